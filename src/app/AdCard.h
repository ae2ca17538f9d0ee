#pragma once
#include <vector>

#include "platform/core/Types.h"
#include "platform/ui/UiDrawItem.h"

namespace hunt {

class AdService;

// The house-ad card drawn over everything while the ad service shows one: a full-screen panel
// with the game's own advert and a hint that a tap closes it.
void addAdCard(const AdService& ads, vec2 screen, std::vector<UiDrawItem>& items);

}  // namespace hunt
