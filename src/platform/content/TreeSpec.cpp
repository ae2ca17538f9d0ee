/*
 * Separates the field kinds filled through Field::refs from those that carry a Value; unlisted
 * kinds count as values.
 */
#include "platform/content/TreeSpec.h"

namespace hunt {

bool isReferenceKind(FieldKind kind) {
    switch (kind) {
        case FieldKind::Object:
        case FieldKind::Component:
        case FieldKind::ObjectList:
        case FieldKind::Handler:
        case FieldKind::HandlerList: return true;
        default: return false;
    }
}

}  // namespace hunt
