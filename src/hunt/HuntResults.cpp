/*
 * Keeps a running copy of the rifle's tally and freezes it when the hunt ends. start clears the
 * shared HuntTally and stores the time limit; lateUpdate copies the counts each frame until the
 * MasterChild on the same object reports a win or a loss, then record fills the matching panel,
 * once.
 */
#include "hunt/HuntResults.h"

#include <algorithm>

#include "hunt/HuntTally.h"
#include "hunt/MasterChild.h"
#include "platform/ui/UILabel.h"
#include "progress/GameMaster.h"
#include "progress/LevelCatalogue.h"
#include "progress/SavedKeys.h"
#include "progress/StarRating.h"

namespace hunt {

void HuntResults::reflect(Reflect<HuntResults>& r) {
    r.field("wonTime", &HuntResults::wonTime)
        .field("wonShots", &HuntResults::wonShots)
        .field("starsLabel", &HuntResults::starsLabel)
        .field("bestLabel", &HuntResults::bestLabel)
        .field("lostTime", &HuntResults::lostTime)
        .field("lostShots", &HuntResults::lostShots)
        .field("shotsFired", &HuntResults::shotsFired)
        .field("hits", &HuntResults::hits)
        .field("headShots", &HuntResults::headShots)
        .field("accuracy", &HuntResults::accuracy)
        .field("stars", &HuntResults::stars)
        .field("bestStars", &HuntResults::bestStars)
        .field("recorded", &HuntResults::recorded);
}

void HuntResults::start() {
    HuntTally::reset();
    const LevelInfo* level = LevelCatalogue::find(GameMaster::LevelNo);
    // The catalogue's limit comes first. For a level it doesn't list, the referee's clock stands
    // in, which works only while that clock still holds its starting value.
    if (level) timeLimit_ = level->timeLimit;
    else if (const auto* master = gameObject()->getComponent<MasterChild>()) timeLimit_ = master->Levelstime;
    bestStars = SavedKeys::bestStars(GameMaster::LevelNo);
}

std::string HuntResults::shotsText(int shots, int hitCount, int accuracyPercent) {
    return "Shots " + std::to_string(shots) + "  \u00b7  hits " + std::to_string(hitCount) + "  \u00b7  accuracy " +
           std::to_string(accuracyPercent) + " %";
}

void HuntResults::lateUpdate() {
    if (recorded) return;  // the figures stay those the panel shows
    // Copied before the outcome is tested, so record works with the counts of the very frame in
    // which the end is seen.
    shotsFired = HuntTally::shots();
    hits = HuntTally::hits();
    headShots = HuntTally::headShots();
    accuracy = HuntTally::accuracyPercent();
    const auto* master = gameObject()->getComponent<MasterChild>();
    if (master && !recorded && (master->isCompleted || master->isGameOver)) record(*master);
}

void HuntResults::record(const MasterChild& master) {
    recorded = true;
    const float left = master.Levelstime;
    // A clock that ran slightly past zero is clamped, so the time taken never exceeds the limit:
    // 120 with -0.02 left gives 120, not 120.02.
    const float taken = timeLimit_ - std::max(0.0f, left);
    auto set = [](const Ref<UILabel>& label, const std::string& text) {
        if (UILabel* l = label.get()) l->text = text;
    };
    const std::string shotsLine = shotsText(shotsFired, hits, accuracy);
    // If both flags are set the hunt counts as lost: no stars are earned and the saved best stays
    // as it is.
    if (master.isCompleted && !master.isGameOver) {
        stars = StarRating::stars(true, left, timeLimit_, accuracy);
        const bool better = SavedKeys::raiseBestStars(GameMaster::LevelNo, stars);
        // A weaker win keeps the earlier best: 2 stars after a best of 3 leaves 3 for the label.
        bestStars = std::max(bestStars, stars);
        set(wonTime, "Time taken " + MasterChild::timeText(taken) + "  \u00b7  " + MasterChild::timeText(left) + " left");
        set(wonShots, shotsLine);
        set(starsLabel, StarRating::text(stars));
        set(bestLabel, better ? "New best!" : "Best " + StarRating::text(bestStars));
    } else {
        // The lost panel names the whole limit as used, so taken plays no part here.
        const int left_stags = master.RemianedStages;
        set(lostTime, "All " + MasterChild::timeText(timeLimit_) + " used  \u00b7  " + std::to_string(left_stags) +
                          (left_stags == 1 ? " stag" : " stags") + " got away");
        set(lostShots, shotsLine);
    }
}

}  // namespace hunt
