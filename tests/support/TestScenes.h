#pragma once
#include <functional>
#include <map>
#include <string>

#include "platform/core/Engine.h"
#include "platform/core/SceneSource.h"
#include "support/ShippedTemplates.h"

namespace hunt::test {

// Builds scenes from C++ functions, for engine-level tests that need scene loads
// without content files. Each index has a builder; templates are builders too, or, after
// useShippedTemplates(), the shipped templates for every resource not built by hand.
class TestScenes : public SceneSource {
public:
    using Builder = std::function<void(Engine&)>;
    using TemplateBuilder = std::function<GameObject*(Engine&)>;

    void add(int index, std::string name, Builder build) {
        builders_[index] = std::move(build);
        entries_.push_back({index, std::move(name), ""});
    }
    void addTemplate(std::string resource, TemplateBuilder build) { templates_[std::move(resource)] = std::move(build); }
    // Resources without a builder come from the shipped content/ (read now, before a test sets
    // its own build settings).
    void useShippedTemplates() { shipped_ = ShippedTemplates::content(); }
    void install(Engine& engine) {
        engine.sceneList().entries = entries_;
        engine.setSceneSource(this);
    }

    bool buildScene(Engine& engine, const SceneEntry& entry, std::string&) override {
        auto it = builders_.find(entry.index);
        if (it != builders_.end()) it->second(engine);
        return true;
    }
    bool hasTemplate(std::string_view resource) const override {
        return templates_.count(std::string(resource)) > 0 || (shipped_ && shipped_->hasTemplate(resource));
    }
    GameObject* instantiate(Engine& engine, std::string_view resource, vec3 position, quat rotation) override {
        auto it = templates_.find(std::string(resource));
        if (it == templates_.end()) return shipped_ ? shipped_->instantiate(engine, resource, position, rotation) : nullptr;
        GameObject* o = it->second(engine);
        o->transform().setPosition(position);
        o->transform().setRotation(rotation);
        return o;
    }

private:
    std::map<int, Builder> builders_;
    std::map<std::string, TemplateBuilder> templates_;
    std::vector<SceneEntry> entries_;
    Content* shipped_ = nullptr;
};

}  // namespace hunt::test
