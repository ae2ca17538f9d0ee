#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/FieldKind.h"
#include "platform/core/Value.h"

namespace hunt {

class Component;

// Which callbacks a behaviour class overrides, so the engine calls only those.
enum Callback : uint8_t {
    kStart = 1,
    kUpdate = 2,
    kLateUpdate = 4,
    kFixedUpdate = 8,
    kOnGUI = 16,
};

// What file a String or StringList field names, so the content check can confine and load it:
// pictures by their path under the content folder ("textures/stick.png"), sounds by their path
// under its sounds/ folder ("shot.wav").
// What files a field names (under the content folder). TexturesThenSound: a list of pictures whose
// third entry, when there is one, is a sound (a GUI style: normal and pressed pictures, a click).
enum class FieldFile : uint8_t { None, Texture, Sound, Model, TexturesThenSound };

// One field of a component class as content sets it and a trace reads it.
struct FieldDesc {
    std::string name;
    FieldKind kind = FieldKind::Int;
    FieldFile file = FieldFile::None;
    // For FieldKind::Component: the registered name of the type the reference must carry.
    std::function<std::string()> componentTypeOf;
    std::function<Value(const Component&)> get;
    std::function<void(Component&, const Value&)> set;
};

// A public handler with no arguments (on-screen buttons and scripts call these).
struct HandlerDesc {
    std::string name;
    std::function<void(Component&)> call;
};

// A static field of a class: lives for the whole process, shown in a trace's "statics".
struct StaticDesc {
    std::string name;
    FieldKind kind = FieldKind::Int;
    std::function<Value()> get;
    std::function<void(const Value&)> set;
    Value initial;  // the value at process start, for resetting between tests
};

// Everything the engine, the content loader and the trace know about one component class.
struct TypeInfo {
    std::string name;
    std::function<std::unique_ptr<Component>()> create;
    std::vector<FieldDesc> fields;
    std::vector<HandlerDesc> handlers;
    std::vector<StaticDesc> statics;
    // What a scene holding this component must also hold (checked by the content loader):
    // objects by name ("Panel", "A/B"), templates by resource name, and tags.
    std::vector<std::string> requiredObjects;
    std::vector<std::string> requiredTemplates;
    std::vector<std::string> requiredTags;
    // Objects that only some uses of the component look up (the levels that place something
    // there), each with those uses in words ("level 7"). A scene may lack one: opening
    // content for a run does not refuse it, and a check of everything reports it, naming its uses.
    struct UseRequirement {
        std::string object;
        std::string uses;
    };
    std::vector<UseRequirement> requiredObjectsFor;
    // What is wrong with the files one component's content names (a model that does not load), in
    // words naming the file, or "" when nothing is; given the content folder and the values content
    // set, by field name (null for a field left at its default). Checked by the content loader.
    using FieldValues = std::function<const Value*(std::string_view field)>;
    std::function<std::string(const std::string& dir, const FieldValues& values)> checkFiles;
    uint8_t callbacks = 0;  // Callback bits
    bool isBehaviour = false;

    const FieldDesc* field(std::string_view n) const;
    const HandlerDesc* handler(std::string_view n) const;
};

}  // namespace hunt
