#pragma once
#include <string>
#include <vector>

#include "platform/core/Reflect.h"
#include "platform/gui/GuiStyle.h"

namespace hunt {

// A button style in content and traces: ["normal.png", "active.png", "click.wav"] (pictures under
// content/, then the sound a press makes, under content/sounds/): a single picture serves both
// states, a missing third entry makes no sound, an empty list draws nothing visible.
template <>
struct FieldTraits<GuiStyle> {
    static constexpr FieldKind kind = FieldKind::StringList;
    static constexpr FieldFile file = FieldFile::TexturesThenSound;  // normal, pressed, click
    static Value get(const GuiStyle& s) {
        std::vector<std::string> list{s.normal, s.active};
        if (!s.sound.empty()) list.push_back(s.sound);
        return Value(std::move(list));
    }
    static void set(GuiStyle& m, const Value& v) {
        const auto* p = std::get_if<std::vector<std::string>>(&v);
        if (!p) return;
        m.normal = p->empty() ? std::string() : (*p)[0];
        m.active = p->size() > 1 ? (*p)[1] : m.normal;
        m.sound = p->size() > 2 ? (*p)[2] : std::string();
    }
};

}  // namespace hunt
