/*
 * Refreshes the label on its own object from the saved best each frame, so a changed result shows
 * without any notification.
 */
#include "menu/LevelStars.h"

#include "platform/ui/UILabel.h"
#include "progress/SavedKeys.h"
#include "progress/StarRating.h"

namespace hunt {

void LevelStars::reflect(Reflect<LevelStars>& r) {
    r.field("level", &LevelStars::level).field("wonColor", &LevelStars::wonColor).field("unwonColor", &LevelStars::unwonColor);
}

void LevelStars::update() {
    auto* label = gameObject()->getComponent<UILabel>();
    if (!label) return;
    // One read feeds both text and colour, so they agree.
    const int best = SavedKeys::bestStars(level);
    label->text = StarRating::text(best);
    label->color = best > 0 ? wonColor : unwonColor;
}

}  // namespace hunt
