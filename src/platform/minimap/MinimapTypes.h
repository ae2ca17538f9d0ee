#pragma once

namespace hunt {

class TypeRegistry;

// Registers Minimap under that content name.
void registerMinimapTypes(TypeRegistry& registry);

}  // namespace hunt
