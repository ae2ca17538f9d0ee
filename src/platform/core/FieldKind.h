#pragma once

namespace hunt {

// What a reflected field holds; content is converted and checked by this kind.
enum class FieldKind {
    Bool,
    Int,          // signed 32-bit
    Float,        // 32-bit
    String,
    Vec2,
    Vec3,
    Rotation,     // a quaternion, written in content as Euler degrees [x, y, z]
    Color,        // [r, g, b, a], each 0 to 1
    Rect,         // [x, y, width, height]
    Object,       // "@Name" or "@Parent/Child"
    Component,    // "@Name" or "@Name:Type"; the component of the field's type on that object
    ObjectList,   // ["@A", "@B", ...]
    StringList,
    FloatList,
    Handler,      // "@Object:Type.Handler"
    HandlerList,
    Template,     // a resource name of content/templates.json
};

const char* fieldKindName(FieldKind kind);

}  // namespace hunt
