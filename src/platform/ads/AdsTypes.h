#pragma once

namespace hunt {

class TypeRegistry;

// The ad service has no components (the game reaches it through Advertisement); this exists so that
// every service folder is registered the same way, and registers nothing.
void registerAdsTypes(TypeRegistry& registry);

}  // namespace hunt
