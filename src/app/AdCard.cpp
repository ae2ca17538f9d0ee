/*
 * Appends a full-screen advert card to a list of draw items, or nothing when the ad service is not
 * showing one. Its rectangles are laid out for 1280 by 800 and stretched to the screen, each axis
 * by its own factor.
 */
#include "app/AdCard.h"

#include "platform/ads/AdService.h"

namespace hunt {

void addAdCard(const AdService& ads, vec2 screen, std::vector<UiDrawItem>& items) {
    if (!ads.showing()) return;
    const float s = screen.y / 800.0f;
    auto add = [&](UiDrawItem::Kind kind, Rect rect, Color color, std::string text, int size) {
        UiDrawItem item;
        item.kind = kind;
        // On a 1920 by 1200 screen the 800 by 480 panel becomes 1200 by 720.
        item.rect = {rect.x * screen.x / 1280.0f, rect.y * s, rect.width * screen.x / 1280.0f, rect.height * s};
        item.color = color;
        item.text = std::move(text);
        item.fontSize = static_cast<int>(size * s);
        item.align = "center";
        // The items share one depth, so only list order separates backdrop from text.
        item.depth = 1000000;
        items.push_back(std::move(item));
    };
    add(UiDrawItem::Kind::Widget, {0, 0, 1280, 800}, {0.06f, 0.08f, 0.05f, 0.96f}, "", 0);
    add(UiDrawItem::Kind::Widget, {240, 160, 800, 480}, {0.85f, 0.72f, 0.38f, 1}, "", 0);
    add(UiDrawItem::Kind::Label, {240, 250, 800, 90}, {0.1f, 0.08f, 0.05f, 1}, "HUNT", 72);
    add(UiDrawItem::Kind::Label, {240, 360, 800, 60}, {0.1f, 0.08f, 0.05f, 1}, "Four areas, twenty-four hunts.", 34);
    add(UiDrawItem::Kind::Label, {240, 540, 800, 50}, {0.2f, 0.16f, 0.1f, 1}, "Tap anywhere to close", 28);
}

}  // namespace hunt
