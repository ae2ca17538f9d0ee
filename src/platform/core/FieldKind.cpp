/*
 * Gives each field kind an English phrase with its article, ready to stand inside a sentence such
 * as a content error message. The phrases are string literals, so the caller never frees them.
 */
#include "platform/core/FieldKind.h"

namespace hunt {

const char* fieldKindName(FieldKind kind) {
    switch (kind) {
        case FieldKind::Bool: return "a boolean";
        case FieldKind::Int: return "an integer";
        case FieldKind::Float: return "a number";
        case FieldKind::String: return "a string";
        case FieldKind::Vec2: return "an array of 2 numbers";
        case FieldKind::Vec3: return "an array of 3 numbers";
        case FieldKind::Rotation: return "an array of 3 Euler angles in degrees";
        case FieldKind::Color: return "a colour [r, g, b, a]";
        case FieldKind::Rect: return "a rectangle [x, y, width, height]";
        case FieldKind::Object: return "an object reference \"@Name\"";
        case FieldKind::Component: return "a component reference \"@Name\" or \"@Name:Type\"";
        case FieldKind::ObjectList: return "an array of object references";
        case FieldKind::StringList: return "an array of strings";
        case FieldKind::FloatList: return "an array of numbers";
        case FieldKind::Handler: return "a handler binding \"@Object:Type.Handler\"";
        case FieldKind::HandlerList: return "an array of handler bindings";
        case FieldKind::Template: return "a template resource name";
    }
    // Reached only by a value outside the enumerators, such as a cast integer. With no default
    // case in the switch, a compiler that warns about unhandled enumerators can point out a newly
    // added kind.
    return "a value";
}

}  // namespace hunt
