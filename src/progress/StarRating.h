#pragma once
#include <string>

namespace hunt {

// The stars a won hunt earns (docs/results.md): one for the win, one more for finishing with at
// least a third of the level's time left, one more for hitting a stag with at least 60 % of the
// shots fired. A lost hunt earns none.
class StarRating {
public:
    static constexpr float kTimeShare = 1.0f / 3.0f;  // of the time limit, left at the win
    static constexpr int kAccuracyPercent = 60;       // hits per shot fired

    static int stars(bool won, float timeLeft, float timeLimit, int accuracyPercent);
    // "★★☆": `earned` filled stars of three.
    static std::string text(int earned);
};

}  // namespace hunt
