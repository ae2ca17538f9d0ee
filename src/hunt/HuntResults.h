#pragma once
#include <string>

#include "platform/core/Core.h"

namespace hunt {

class MasterChild;
class UILabel;

// The hunt's results, on the referee's object: keeps the rifle's tally for the trace until the hunt
// is won or lost, then fills the panel's lines with it (time taken and left, shots, hits, accuracy). A win
// earns stars by StarRating's rules; the level's best is saved (SavedKeys::raiseBestStars).
class HuntResults : public Behaviour {
public:
    Ref<UILabel> wonTime;    // level-complete panel: time taken and left
    Ref<UILabel> wonShots;   // level-complete panel: shots, hits, accuracy
    Ref<UILabel> starsLabel; // level-complete panel: the stars earned
    Ref<UILabel> bestLabel;  // level-complete panel: a new best, or the best so far
    Ref<UILabel> lostTime;   // game-over panel: the time used and the stags left
    Ref<UILabel> lostShots;  // game-over panel: shots, hits, accuracy
    int32_t shotsFired = 0;
    int32_t hits = 0;
    int32_t headShots = 0;
    int32_t accuracy = 0;    // per cent
    int32_t stars = 0;       // earned by this hunt (0 until won)
    int32_t bestStars = 0;   // the level's best after this hunt
    bool recorded = false;   // the outcome has been written into the panel

    static void reflect(Reflect<HuntResults>& r);
    void start() override;
    void lateUpdate() override;

    // "Shots 7 · hits 5 · accuracy 71 %".
    static std::string shotsText(int shots, int hits, int accuracyPercent);

private:
    void record(const MasterChild& master);
    float timeLimit_ = 0;  // the level's time limit (the clock at the hunt's start)
};

}  // namespace hunt
