/*
 * Leaves the registry untouched, so when it is called makes no difference.
 */
#include "platform/ads/AdsTypes.h"

namespace hunt {

void registerAdsTypes(TypeRegistry&) {}

}  // namespace hunt
