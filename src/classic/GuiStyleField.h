#pragma once
#include <string>
#include <vector>

#include "platform/core/Reflect.h"
#include "platform/gui/GuiStyle.h"

namespace hunt {

// A button style in content and traces: ["normal.png", "active.png"] (pictures under content/;
// a single entry serves both states, an empty list draws nothing visible).
template <>
struct FieldTraits<GuiStyle> {
    static constexpr FieldKind kind = FieldKind::StringList;
    static constexpr FieldFile file = FieldFile::Texture;
    static Value get(const GuiStyle& s) { return Value(std::vector<std::string>{s.normal, s.active}); }
    static void set(GuiStyle& m, const Value& v) {
        const auto* p = std::get_if<std::vector<std::string>>(&v);
        if (!p) return;
        m.normal = p->empty() ? std::string() : (*p)[0];
        m.active = p->size() > 1 ? (*p)[1] : m.normal;
    }
};

}  // namespace hunt
