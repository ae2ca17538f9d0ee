#pragma once
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/content/ContentError.h"
#include "platform/core/SceneSource.h"
#include "platform/core/TypeInfo.h"

namespace hunt {

class Engine;

// A content folder: one scene list (such as content/scenes.json), the
// templates (content/templates.json) and the build settings (content/settings.json).
// Everything is checked before anything is built; builds then trust what was checked.
class Content : public SceneSource {
public:
    ~Content() override;

    // Opens a content folder with the given scene list (a path in the folder, such as "scenes.json"),
    // parses every scene and template file it names and checks them all. Returns null and fills
    // errors (every error found, each naming its file and place) when anything is wrong.
    // Also fills BuildSettings from settings.json. everyUse: also refuse objects that only some
    // uses of a component need (see TypeInfo::requiredObjectsFor); a run leaves those to the game.
    static std::unique_ptr<Content> open(const std::string& dir, const std::string& sceneList,
                                         std::vector<ContentError>& errors, bool everyUse = false);

    // Whether a picture or sound file (its real path) loads: "" when it does, else why not.
    using FileCheck = std::function<std::string(FieldFile kind, const std::string& path)>;

    // Checks each of the folder's scene lists named (a list missing is an error) and every
    // template and setting, and every object that some use of a component needs; every error
    // found. With loads, also every picture and sound a field names, each file once.
    static std::vector<ContentError> checkAll(const std::string& dir, const std::vector<std::string>& sceneLists,
                                              const FileCheck& loads = {});

    // The scene list in index order.
    const std::vector<SceneEntry>& scenes() const;
    // Copies the scene list into an engine and makes this its scene source.
    void install(Engine& engine);

    bool buildScene(Engine& engine, const SceneEntry& entry, std::string& error) override;
    bool hasTemplate(std::string_view resource) const override;
    GameObject* instantiate(Engine& engine, std::string_view resource, vec3 position, quat rotation) override;

    struct Data;

private:
    explicit Content(std::unique_ptr<Data> data);
    std::unique_ptr<Data> data_;
};

// The content folder of this build: $HUNT_CONTENT, else the installed or source content/.
std::string defaultContentDir();

}  // namespace hunt
