/*
 * Reaches the transform through the owning object, which must be set, and gives "?" for a
 * component without a type.
 */
#include "platform/core/Component.h"

#include "platform/core/GameObject.h"
#include "platform/core/TypeInfo.h"

namespace hunt {

Transform& Component::transform() const { return object_->transform(); }

const std::string& Component::typeName() const {
    static const std::string unnamed = "?";
    return type_ ? type_->name : unnamed;
}

}  // namespace hunt
