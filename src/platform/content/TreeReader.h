#pragma once
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/content/ContentError.h"
#include "platform/content/FieldReader.h"
#include "platform/content/TreeSpec.h"

namespace hunt {

// Reads one scene or template file into its TreeSpec, expanding template instances, and reports
// every error in it: unknown keys, a missing name, unknown component types and fields, values of
// the wrong kind, unknown templates, and references that do not resolve or name an object
// without the component they need.
class TreeReader {
public:
    // The expanded tree of a template for an instance written at (file, pointer); null when there
    // is none, the lookup having reported why.
    using TemplateLookup =
        std::function<const TreeSpec*(const std::string& resource, const std::string& file, const std::string& pointer)>;

    // file: the file read, relative to dir, the content folder.
    TreeReader(std::string file, std::string dir, std::function<bool(std::string_view)> templateExists,
               TemplateLookup lookup, std::vector<ContentError>& errors);

    // What one tree may hold with every template copy in it made: objects, components and field
    // values (each list item one) count one part each.
    static constexpr size_t kMaxParts = 50000;

    // A scene file, {"objects": [OBJECT, ...]}: every reference must resolve within it.
    TreeSpec readScene(const nlohmann::ordered_json& j);
    // A template file, one OBJECT: references it does not resolve itself are left to the tree
    // or scene its copies are built into.
    TreeSpec readTemplate(const nlohmann::ordered_json& j);

private:
    void readObject(const nlohmann::ordered_json& j, const std::string& pointer, int parent, TreeSpec& tree);
    void readInstance(const nlohmann::ordered_json& j, const std::string& pointer, int parent, TreeSpec& tree);
    // name, tag, active, position, rotation and scale, where present.
    void readPose(const nlohmann::ordered_json& j, const std::string& pointer, TreeSpec::Node& node);
    bool readVec3(const nlohmann::ordered_json& j, const std::string& pointer, const char* what, vec3& out);
    bool readComponent(const nlohmann::ordered_json& j, const std::string& pointer, TreeSpec::Component& out);
    void readComponents(const nlohmann::ordered_json& j, const std::string& pointer, int node, bool overrides,
                        TreeSpec& tree);
    void readChildren(const nlohmann::ordered_json& j, const std::string& pointer, int parent, TreeSpec& tree);
    void checkKeys(const nlohmann::ordered_json& j, const std::string& pointer, bool instance);
    void resolve(TreeSpec& tree, bool scene);
    void refError(const TreeSpec::Ref& ref, std::string message);
    void error(const std::string& pointer, std::string message);
    // Whether the tree has room for more parts; reports, once, when it has not.
    bool room(const TreeSpec& tree, size_t more, const std::string& pointer);

    std::string file_;
    TemplateLookup lookup_;
    FieldReader fields_;
    std::vector<ContentError>& errors_;
    bool full_ = false;  // the tree reached kMaxParts; nothing more is read into it
};

}  // namespace hunt
