#pragma once
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/content/ContentData.h"
#include "platform/content/TreeReader.h"

namespace hunt {

// Reads a content folder with one scene list and checks all of it: the list, templates.json and
// every template file, settings.json, every scene file, and the scene content each component
// declares it needs. Every error found is collected; nothing stops at the first.
class ContentLoader {
public:
    // everyUse: also report objects that only some uses of a component need (for a content check;
    // a run needs only those of the uses it comes to, which the game itself looks after).
    ContentLoader(std::string dir, std::vector<ContentError>& errors, bool everyUse = false);

    // Every scene and template of one load together (see TreeReader::kMaxParts for a part).
    static constexpr size_t kMaxFolderParts = 250000;
    // Templates whose copies hold copies of templates, and so on: at most this many levels.
    static constexpr int kMaxNesting = 16;

    // The folder's data read through the given scene list; meaningful only when no error was added.
    std::unique_ptr<Content::Data> load(const std::string& sceneList);

private:
    struct TemplateSlot {
        enum class State { Unread, Reading, Done, Failed };
        std::string file;
        State state = State::Unread;
        TreeSpec tree;
    };

    void readTemplateList();
    void readSceneList(const std::string& listFile, Content::Data& data);
    // The expanded tree of a template, read on first use; null (reported at file/pointer) when unknown or circular.
    const TreeSpec* templateTree(const std::string& resource, const std::string& file, const std::string& pointer);
    void readTemplateFile(TemplateSlot& slot);
    // scene: also objects and tags; a template file checks only the templates its components need.
    void checkRequirements(const TreeSpec& tree, bool scene);
    bool templateExists(std::string_view resource) const { return templates_.count(resource) != 0; }
    TreeReader reader(const std::string& file);
    // Counts a tree read into the folder's parts; false (reported once) past kMaxFolderParts.
    bool spend(const TreeSpec& tree);

    std::string dir_;
    std::vector<ContentError>& errors_;
    bool everyUse_ = false;
    std::map<std::string, TemplateSlot, std::less<>> templates_;
    std::vector<std::string> templateOrder_;  // as listed in templates.json
    size_t parts_ = 0;
    bool overBudget_ = false;
    int nesting_ = 0;  // template files being read, one inside another
};

}  // namespace hunt
