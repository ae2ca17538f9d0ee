#pragma once
#include <string>
#include <vector>

#include "platform/core/Core.h"

// Component types the content tests register: fields of every kind, a handler, and declared needs.
namespace hunt::test {

// Names of "object:type" in the order awake() was called; null when no test listens.
inline std::vector<std::string>* g_awakeLog = nullptr;

// A reference target: has a handler, a number and a label.
class CtTarget : public Behaviour {
public:
    float speed = 0;
    std::string label;
    int fired = 0;
    static void reflect(Reflect<CtTarget>& r) {
        r.field("speed", &CtTarget::speed).field("label", &CtTarget::label).handler("Fire", &CtTarget::fire);
    }
    void fire() { ++fired; }
    void awake() override {
        if (g_awakeLog) g_awakeLog->push_back(gameObject()->name() + ":CtTarget");
    }
};

// One field of every kind, and what awake() saw of them.
class CtProbe : public Behaviour {
public:
    bool flag = false;
    int32_t count = 0;
    float speed = 0;
    std::string label;
    vec2 size = vec2(0);
    vec3 offset = vec3(0);
    quat turn = quat(1, 0, 0, 0);
    Color tint;
    Rect area;
    ObjectRef target;
    Ref<CtTarget> targetComp;
    Ref<Behaviour> anyBehaviour;  // a base type the registry does not name
    std::vector<ObjectRef> targets;
    std::vector<std::string> words;
    std::vector<float> weights;
    HandlerLink onClick;
    std::vector<HandlerLink> onDone;
    Prefab spawn;

    bool sawTarget = false;  // target was set (and alive) when awake() ran
    int inactiveCalls = 0;   // onActiveChanged(false) calls

    static void reflect(Reflect<CtProbe>& r) {
        r.field("flag", &CtProbe::flag)
            .field("count", &CtProbe::count)
            .field("speed", &CtProbe::speed)
            .field("label", &CtProbe::label)
            .field("size", &CtProbe::size)
            .field("offset", &CtProbe::offset)
            .field("turn", &CtProbe::turn)
            .field("tint", &CtProbe::tint)
            .field("area", &CtProbe::area)
            .field("target", &CtProbe::target)
            .field("targetComp", &CtProbe::targetComp)
            .field("anyBehaviour", &CtProbe::anyBehaviour)
            .field("targets", &CtProbe::targets)
            .field("words", &CtProbe::words)
            .field("weights", &CtProbe::weights)
            .field("onClick", &CtProbe::onClick)
            .field("onDone", &CtProbe::onDone)
            .field("spawn", &CtProbe::spawn);
    }
    void awake() override {
        sawTarget = target.alive();
        if (g_awakeLog) g_awakeLog->push_back(gameObject()->name() + ":CtProbe");
    }
    void onActiveChanged(bool active) override { inactiveCalls += !active; }
};

// Looks up scene content at run time, and says so.
class CtNeedy : public Behaviour {
public:
    static void reflect(Reflect<CtNeedy>& r) {
        r.requireObject("Pause").requireObject("HUD/Score").requireTemplate("Bang").requireTag("Enemy");
    }
};

// Names a picture and sounds, as the drawing and sound components do.
class CtMedia : public Behaviour {
public:
    std::string picture;
    std::vector<std::string> sounds;
    std::string model;
    static void reflect(Reflect<CtMedia>& r) {
        r.field("picture", &CtMedia::picture).names(FieldFile::Texture).field("sounds", &CtMedia::sounds).names(FieldFile::Sound);
        r.field("model", &CtMedia::model).names(FieldFile::Model);
    }
};

inline void registerContentTestTypes() {
    auto& registry = TypeRegistry::instance();
    registry.add<CtTarget>("CtTarget");
    registry.add<CtProbe>("CtProbe");
    registry.add<CtNeedy>("CtNeedy");
    registry.add<CtMedia>("CtMedia");
}

}  // namespace hunt::test
