/*
 * Turns a content folder into trees that an engine can build from. open() has ContentLoader read
 * and check the folder, and gives a Content only when that added no error; buildScene() and
 * instantiate() later hand the stored trees to TreeBuilder. checkAll() runs the same loader over
 * several scene lists just for the errors, and can also try the picture and sound files the trees
 * name.
 */
#include "platform/content/Content.h"

#include <cstdlib>
#include <filesystem>
#include <set>
#include <unordered_set>

#include "platform/content/ContentData.h"
#include "platform/content/ContentLoader.h"
#include "platform/content/ContentPath.h"
#include "platform/content/FieldReader.h"
#include "platform/content/JsonFile.h"
#include "platform/content/TreeBuilder.h"
#include "platform/core/BuildSettings.h"
#include "platform/core/Engine.h"

namespace hunt {

Content::Content(std::unique_ptr<Data> data) : data_(std::move(data)) {}

// Defined here because Data is incomplete in Content.h, and unique_ptr needs the whole type to
// delete it.
Content::~Content() = default;

std::unique_ptr<Content> Content::open(const std::string& dir, const std::string& sceneList,
                                       std::vector<ContentError>& errors, bool everyUse) {
    // The caller's list may already hold errors, so failure is judged by growth and not by the
    // list being non-empty.
    const size_t before = errors.size();
    ContentLoader loader(dir, errors, everyUse);
    std::unique_ptr<Data> data = loader.load(sceneList);
    if (errors.size() != before) return nullptr;
    // Reached only after the error check, so a refused folder does not replace the settings here.
    BuildSettings::clear();
    for (const auto& [key, value] : data->settings) BuildSettings::set(key, value);
    return std::unique_ptr<Content>(new Content(std::move(data)));
}

namespace {

// Each picture and sound the trees name, loaded once (the set holds those already tried).
void checkFiles(const std::string& dir, const Content::Data& data, const Content::FileCheck& loads,
                std::set<std::string>& tried, std::vector<ContentError>& errors) {
    auto check = [&](const TreeSpec::Component& c, const FieldDesc& desc, const std::string& value,
                     const std::string& pointer, size_t index) {
        const FieldFile kind = FieldReader::entryKind(desc.file, index);
        const std::string path = FieldReader::contentPathOf(kind, value);
        // The path is marked as tried before it is checked, so a bad file is reported only at the
        // first field that names it. checkAll() passes the same set for each scene list, which
        // carries this across lists.
        if (path.empty() || !tried.insert(path).second) return;
        std::string real;
        if (!ContentPath::check(dir, path, &real).empty()) return;  // reported where the field was read
        if (const std::string why = loads(kind, real); !why.empty())
            errors.push_back({c.origin.file, pointer,
                              "field " + JsonFile::quote(desc.name) + " of " + JsonFile::quote(c.type->name) + ": " +
                                  FieldReader::kindWord(kind) + JsonFile::quote(path) +
                                  " does not load: " + why});
    };
    auto walk = [&](const TreeSpec& tree) {
        for (const auto& node : tree.nodes)
            for (const auto& c : node.components)
                for (const auto& f : c.fields) {
                    if (f.desc->file == FieldFile::None) continue;
                    const std::string at = JsonFile::child(c.origin.pointer, f.desc->name);
                    // A single value counts as entry 0. List entries pass their own index, since
                    // the kind of file is asked for by position.
                    if (const auto* one = std::get_if<std::string>(&f.value)) check(c, *f.desc, *one, at, 0);
                    if (const auto* list = std::get_if<std::vector<std::string>>(&f.value))
                        for (size_t i = 0; i < list->size(); ++i) check(c, *f.desc, (*list)[i], JsonFile::child(at, i), i);
                }
    };
    // Templates go first, so a file named by both a template and a scene is tried for the
    // template.
    for (const auto& [name, tree] : data.templates) walk(tree);
    for (const auto& tree : data.sceneTrees) walk(tree);
}

}  // namespace

std::vector<ContentError> Content::checkAll(const std::string& dir, const std::vector<std::string>& sceneLists,
                                           const FileCheck& loads) {
    std::vector<ContentError> all;
    std::unordered_set<std::string> seen;
    std::set<std::string> tried;
    for (const std::string& list : sceneLists) {
        std::vector<ContentError> errors;
        ContentLoader loader(dir, errors, true);
        const std::unique_ptr<Data> data = loader.load(list);
        // load() returns data even after errors, so the files of the trees that could be read are
        // still tried.
        if (loads && data) checkFiles(dir, *data, loads, tried, errors);
        // Templates and settings are checked with each list; report them once.
        for (auto& e : errors)
            if (seen.insert(e.text()).second) all.push_back(std::move(e));
    }
    return all;
}

const std::vector<SceneEntry>& Content::scenes() const { return data_->scenes; }

void Content::install(Engine& engine) {
    // The scene list is copied, but the scene source is this object itself, which must stay alive
    // as long as the engine uses it.
    engine.sceneList().entries = data_->scenes;
    engine.setSceneSource(this);
}

bool Content::buildScene(Engine& engine, const SceneEntry& entry, std::string& error) {
    // The entry is matched by its index number alone. Its position i then picks the tree, because
    // scenes and sceneTrees run in the same order.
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
    // An unknown resource gives null without a message; hasTemplate() tells beforehand whether the
    // name exists.
    if (it == data_->templates.end()) return nullptr;
    const TreeBuilder::Pose pose{position, rotation};
    return TreeBuilder::build(engine, it->second, &pose);
}

std::string defaultContentDir() {
    namespace fs = std::filesystem;
    // A non-empty variable wins outright, without a test that the folder exists.
    if (const char* env = std::getenv("HUNT_CONTENT"); env && *env) return env;
    // An installed build keeps its content beside the executable, under ../share/hunt/content.
    std::error_code ec;
    // The error code keeps a failed lookup from throwing, and the source folder is used instead.
    // An executable at /opt/x/bin/game leads to /opt/x/share/hunt/content.
    const fs::path exe = fs::read_symlink("/proc/self/exe", ec);
    if (!ec) {
        const fs::path installed = (exe.parent_path() / ".." / "share" / "hunt" / "content").lexically_normal();
        if (fs::is_directory(installed, ec)) return installed.string();
    }
    return HUNT_SOURCE_CONTENT;
}

}  // namespace hunt
