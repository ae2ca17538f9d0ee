/*
 * Decides whether a button can be pressed and carries a press out by finding each bound handler by
 * type and name at run time. A press does not ask acceptsPress itself, so that check is left to
 * the caller.
 */
#include "platform/ui/UIButton.h"

#include "platform/audio/AudioSystem.h"
#include "platform/audio/OneShot.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Reflect.h"
#include "platform/core/TypeInfo.h"
#include "platform/ui/UiAlpha.h"

namespace hunt {

void UIButton::reflect(Reflect<UIButton>& r) {
    r.field("rect", &UIButton::rect)
        .field("color", &UIButton::color)
        .field("caption", &UIButton::caption)
        .field("depth", &UIButton::depth)
        .field("onClick", &UIButton::onClick)
        .field("isEnabled", &UIButton::isEnabled)
        .field("clickSound", &UIButton::clickSound);
}

bool UIButton::acceptsPress() const {
    const GameObject* o = gameObject();
    // A button whose UiAlpha is 0 takes no press either, even with both flags on.
    return isEnabled && enabled && o && !o->removed() && o->activeInHierarchy() && UiAlpha::of(*o) > 0;
}

void UIButton::press() {
    // A handler may rebind, deactivate or remove this button: work from a copy of the links.
    const std::vector<HandlerLink> links = onClick;
    // The name is copied up front because the log lines below may be written after a handler has
    // removed the button.
    const std::string self = gameObject() ? gameObject()->name() : std::string("?");
    if (!clickSound.empty() && gameObject()) AudioSystem::playEffect(*gameObject(), {.clip = clickSound});
    for (const HandlerLink& link : links) {
        const std::string what = "@" + link.type + "." + link.handler;
        // Resolved when the link's turn comes, not before the loop, so an object removed by an
        // earlier handler is noticed here and the remaining links still run.
        GameObject* target = link.object.get();
        if (!target) {
            Log::write("UIButton '" + self + "': the object of handler " + what + " is gone");
            continue;
        }
        Component* component = target->getComponent(link.type);
        if (!component || !component->type()) {
            Log::write("UIButton '" + self + "': object '" + target->name() + "' has no " + link.type);
            continue;
        }
        const HandlerDesc* handler = component->type()->handler(link.handler);
        if (!handler) {
            Log::write("UIButton '" + self + "': " + link.type + " has no handler " + link.handler);
            continue;
        }
        handler->call(*component);
    }
}

}  // namespace hunt
