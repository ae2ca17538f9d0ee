/*
 * Turns a hunt's outcome into a star count and its text.
 */
#include "progress/StarRating.h"

namespace hunt {

int StarRating::stars(bool won, float timeLeft, float timeLimit, int accuracyPercent) {
    if (!won) return 0;
    int stars = 1;
    // A 90 s limit needs about 30 s left; a limit of zero never earns this star.
    if (timeLimit > 0 && timeLeft >= kTimeShare * timeLimit) ++stars;
    if (accuracyPercent >= kAccuracyPercent) ++stars;
    return stars;
}

std::string StarRating::text(int earned) {
    std::string out;
    for (int i = 0; i < 3; ++i) out += i < earned ? "\u2605" : "\u2606";
    return out;
}

}  // namespace hunt
