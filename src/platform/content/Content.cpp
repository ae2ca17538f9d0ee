#include "platform/content/Content.h"

#include <cstdlib>
#include <filesystem>
#include <unordered_set>

#include "platform/content/ContentData.h"
#include "platform/content/ContentLoader.h"
#include "platform/content/TreeBuilder.h"
#include "platform/core/BuildSettings.h"
#include "platform/core/Engine.h"

namespace hunt {

Content::Content(std::unique_ptr<Data> data) : data_(std::move(data)) {}

Content::~Content() = default;

std::unique_ptr<Content> Content::open(const std::string& dir, const std::string& sceneList,
                                       std::vector<ContentError>& errors, bool everyUse) {
    const size_t before = errors.size();
    ContentLoader loader(dir, errors, everyUse);
    std::unique_ptr<Data> data = loader.load(sceneList);
    if (errors.size() != before) return nullptr;
    BuildSettings::clear();
    for (const auto& [key, value] : data->settings) BuildSettings::set(key, value);
    return std::unique_ptr<Content>(new Content(std::move(data)));
}

std::vector<ContentError> Content::checkAll(const std::string& dir, const std::vector<std::string>& sceneLists) {
    std::vector<ContentError> all;
    std::unordered_set<std::string> seen;
    for (const std::string& list : sceneLists) {
        std::vector<ContentError> errors;
        open(dir, list, errors, true);
        // Templates and settings are checked with each list; report them once.
        for (auto& e : errors)
            if (seen.insert(e.text()).second) all.push_back(std::move(e));
    }
    return all;
}

const std::vector<SceneEntry>& Content::scenes() const { return data_->scenes; }

void Content::install(Engine& engine) {
    engine.sceneList().entries = data_->scenes;
    engine.setSceneSource(this);
}

bool Content::buildScene(Engine& engine, const SceneEntry& entry, std::string& error) {
    for (size_t i = 0; i < data_->scenes.size(); ++i) {
        if (data_->scenes[i].index != entry.index) continue;
        TreeBuilder::build(engine, data_->sceneTrees[i]);
        return true;
    }
    error = "scene " + std::to_string(entry.index) + " (\"" + entry.name + "\") is not in the content's scene list";
    return false;
}

bool Content::hasTemplate(std::string_view resource) const { return data_->templates.count(resource) != 0; }

GameObject* Content::instantiate(Engine& engine, std::string_view resource, vec3 position, quat rotation) {
    auto it = data_->templates.find(resource);
    if (it == data_->templates.end()) return nullptr;
    const TreeBuilder::Pose pose{position, rotation};
    return TreeBuilder::build(engine, it->second, &pose);
}

std::string defaultContentDir() {
    namespace fs = std::filesystem;
    if (const char* env = std::getenv("HUNT_CONTENT"); env && *env) return env;
    // An installed build keeps its content beside the executable, under ../share/hunt/content.
    std::error_code ec;
    const fs::path exe = fs::read_symlink("/proc/self/exe", ec);
    if (!ec) {
        const fs::path installed = (exe.parent_path() / ".." / "share" / "hunt" / "content").lexically_normal();
        if (fs::is_directory(installed, ec)) return installed.string();
    }
    return HUNT_SOURCE_CONTENT;
}

}  // namespace hunt
