/*
 * Reads a content folder into a Content::Data, noting faults in errors_ and mostly carrying on, so
 * that one run reports many. The template list comes first because trees refer to templates by
 * name; settings, template files, the scene list and the scenes follow. A template file is read
 * when first needed, by the loop in load() or by a tree that copies it through templateTree(), and
 * the state of its slot records how far it got. Finished trees draw on one budget of parts, and
 * once that is overrun no further template or scene file is read.
 */
#include "platform/content/ContentLoader.h"

#include <algorithm>
#include <limits>
#include <set>
#include <tuple>

#include <nlohmann/json.hpp>

#include "platform/content/ContentPath.h"
#include "platform/content/JsonFile.h"
#include "platform/content/TreeReader.h"
#include "platform/content/TreeResolver.h"

namespace hunt {

using json = nlohmann::ordered_json;

namespace {
constexpr const char* kTemplateList = "templates.json";
constexpr const char* kSettings = "settings.json";
}  // namespace

ContentLoader::ContentLoader(std::string dir, std::vector<ContentError>& errors, bool everyUse)
    : dir_(std::move(dir)), errors_(errors), everyUse_(everyUse) {}

// The result is never null. After errors it holds whatever could be read, so a caller must look at
// the errors before using it.
std::unique_ptr<Content::Data> ContentLoader::load(const std::string& sceneList) {
    auto data = std::make_unique<Content::Data>();
    data->dir = dir_;
    readTemplateList();
    data->settings = SettingsReader::read(dir_, kSettings, errors_);
    // Follows the order of templates.json. A slot may be Done before its turn, when an earlier
    // template copied it.
    for (const std::string& name : templateOrder_) {
        TemplateSlot& slot = templates_.find(name)->second;
        if (slot.state == TemplateSlot::State::Unread) readTemplateFile(slot);
        // False because a template file is not a scene: objects and tags its components look up
        // are checked against the scenes instead.
        if (slot.state == TemplateSlot::State::Done) checkRequirements(slot.tree, false);
    }
    readSceneList(sceneList, *data);
    // Each pass adds exactly one tree, an empty one when the file was not read, so that
    // sceneTrees[i] stays the tree of scenes[i]. Content::buildScene() relies on this.
    for (const auto& entry : data->scenes) {
        json j;
        if (overBudget_ || !JsonFile::load(dir_, entry.file, j, errors_)) {
            data->sceneTrees.emplace_back();
            continue;
        }
        data->sceneTrees.push_back(reader(entry.file).readScene(j));
        // A tree over the budget keeps its place but loses its nodes, which leaves the check below
        // nothing to walk.
        if (!spend(data->sceneTrees.back())) data->sceneTrees.back().nodes.clear();
        checkRequirements(data->sceneTrees.back(), true);
    }
    // The trees are moved out last, because reading the scenes and checking them both use the
    // slots. The slots are left with moved-from trees, so a loader serves for one load().
    for (auto& [name, slot] : templates_)
        if (slot.state == TemplateSlot::State::Done) data->templates.emplace(name, std::move(slot.tree));
    return data;
}

void ContentLoader::readTemplateList() {
    json j;
    if (!JsonFile::load(dir_, kTemplateList, j, errors_)) return;
    if (!j.is_object()) {
        errors_.push_back({kTemplateList, "", "templates.json must be an object {\"templates\": {name: file, ...}}"});
        return;
    }
    // An unknown key is an error but does not stop the reading, so faults in the templates
    // themselves are reported too.
    for (const auto& [key, value] : j.items())
        if (key != "templates")
            errors_.push_back({kTemplateList, JsonFile::child("", key), "unknown key " + JsonFile::quote(key)});
    auto it = j.find("templates");
    if (it == j.end() || !it->is_object()) {
        errors_.push_back({kTemplateList, it == j.end() ? "" : "/templates",
                           "\"templates\" must be an object of resource names and template files"});
        return;
    }
    for (const auto& [name, file] : it->items()) {
        const std::string at = JsonFile::child("/templates", name);
        TemplateSlot slot;
        if (!file.is_string()) {
            errors_.push_back({kTemplateList, at, "the template file of " + JsonFile::quote(name) + " must be a path"});
            slot.state = TemplateSlot::State::Failed;
        } else {
            slot.file = file.get<std::string>();
            if (const std::string why = ContentPath::check(dir_, slot.file); !why.empty()) {
                errors_.push_back({kTemplateList, at, "template file " + JsonFile::quote(slot.file) + " " + why});
                slot.state = TemplateSlot::State::Failed;
            }
        }
        // A failed slot is stored as well. The name then counts as known, and templateTree()
        // returns null for it without a second, misleading "unknown template" error.
        templateOrder_.push_back(name);
        templates_[name] = std::move(slot);
    }
}

// Gives the finished tree of a template, reading its file first if need be, or null. The file and
// pointer passed in are those of the place that asks for the copy, so errors found here point at
// the user of the template.
const TreeSpec* ContentLoader::templateTree(const std::string& resource, const std::string& file,
                                            const std::string& pointer) {
    auto it = templates_.find(resource);
    if (it == templates_.end()) {
        errors_.push_back({file, pointer, "unknown template " + JsonFile::quote(resource) + " (not in templates.json)"});
        return nullptr;
    }
    // The reference stays good while other templates are read below, since slots are added only by
    // readTemplateList(), before any file is read.
    TemplateSlot& slot = it->second;
    // Bounds the recursion between this method and readTemplateFile(). Only an unread template
    // would go deeper, so a finished one is still handed out at the limit. The refused slot stays
    // Unread, and the loop in load() can read it later from the top level.
    if (slot.state == TemplateSlot::State::Unread && nesting_ >= kMaxNesting) {
        errors_.push_back({file, pointer, "templates copied inside templates nest more than " +
                                              std::to_string(kMaxNesting) + " deep here (the limit)"});
        return nullptr;
    }
    if (slot.state == TemplateSlot::State::Unread) readTemplateFile(slot);
    switch (slot.state) {
        case TemplateSlot::State::Done: return &slot.tree;
        // Reading means that the file is being read further up the call chain. If A copies B and B
        // copies A, then reading A reads B, which asks for A while its slot is still in this
        // state.
        case TemplateSlot::State::Reading:
            errors_.push_back({file, pointer, "template " + JsonFile::quote(resource) + " would contain a copy of itself"});
            return nullptr;
        default: return nullptr;  // its own error is reported already
    }
}

void ContentLoader::readTemplateFile(TemplateSlot& slot) {
    // Set before the file is parsed, because the reader may come back through templateTree() for
    // this same slot; that is how a cycle is noticed.
    slot.state = TemplateSlot::State::Reading;
    json j;
    if (overBudget_ || !JsonFile::load(dir_, slot.file, j, errors_)) {
        slot.state = TemplateSlot::State::Failed;
        return;
    }
    // Counts the template files being read inside one another: 1 while A is read, 2 while a
    // template that A copies is read.
    ++nesting_;
    slot.tree = reader(slot.file).readTemplate(j);
    --nesting_;
    slot.state = spend(slot.tree) ? TemplateSlot::State::Done : TemplateSlot::State::Failed;
    // Drops the partial result, so a template that broke the budget does not hold memory.
    if (slot.state == TemplateSlot::State::Failed) slot.tree = {};
}

// The reader reaches templates only through these two callbacks. They capture this loader, so the
// reader must not outlive it.
TreeReader ContentLoader::reader(const std::string& file) {
    return TreeReader(
        file, dir_, [this](std::string_view r) { return templateExists(r); },
        [this](const std::string& r, const std::string& f, const std::string& p) { return templateTree(r, f, p); },
        errors_);
}

// Adds a tree to the running total and tells whether it may be kept. Were the limit 100 with 90
// spent, a tree of 10 parts would pass and one of 11 would not. The tree that crosses the limit is
// the one reported; later calls return false at once, so the error appears once.
bool ContentLoader::spend(const TreeSpec& tree) {
    if (overBudget_) return false;
    parts_ += tree.parts;
    if (parts_ <= kMaxFolderParts) return true;
    overBudget_ = true;
    errors_.push_back({tree.file, "", "the content would hold more than " + std::to_string(kMaxFolderParts) +
                                          " parts with this file (objects, components and field values of every "
                                          "scene and template, copies included; the limit)"});
    return false;
}

void ContentLoader::readSceneList(const std::string& listFile, Content::Data& data) {
    json j;
    if (!JsonFile::load(dir_, listFile, j, errors_)) return;
    auto fail = [&](const std::string& where, std::string message) {
        errors_.push_back({listFile, where, std::move(message)});
    };
    if (!j.is_object()) {
        fail("", "a scene list must be an object {\"scenes\": [...]}");
        return;
    }
    for (const auto& [key, value] : j.items())
        if (key != "scenes") fail(JsonFile::child("", key), "unknown key " + JsonFile::quote(key));
    auto list = j.find("scenes");
    if (list == j.end() || !list->is_array()) {
        fail(list == j.end() ? "" : "/scenes", "\"scenes\" must be an array of {\"index\", \"name\", \"file\"}");
        return;
    }
    // A run starts at one of the scenes: a list without any cannot be played.
    if (list->empty()) fail("/scenes", "the scene list has no scenes; a run needs at least one to start at");
    // Both maps keep the pointer of the entry that first used the value, for the message about a
    // duplicate.
    std::map<int64_t, std::string> indexSeen;
    std::map<std::string, std::string> nameSeen;
    for (size_t i = 0; i < list->size(); ++i) {
        const json& e = (*list)[i];
        const std::string at = JsonFile::child("/scenes", i);
        if (!e.is_object()) {
            fail(at, "a scene entry must be an object {\"index\", \"name\", \"file\"}");
            continue;
        }
        for (const auto& [key, value] : e.items())
            if (key != "index" && key != "name" && key != "file") fail(JsonFile::child(at, key), "unknown key " + JsonFile::quote(key));
        // Cleared by any fault in the entry, while the checks go on so that one entry can report
        // several.
        bool ok = true;
        // Finds one member and tests its kind with the json method passed in, returning null after
        // reporting a fault. A missing member is reported at the entry, a wrong kind at the member
        // itself.
        auto member = [&](const char* key, bool (json::*isKind)() const noexcept, const char* what) -> const json* {
            auto it = e.find(key);
            if (it == e.end()) {
                fail(at, std::string("the scene entry has no \"") + key + "\"");
            } else if (!((*it).*isKind)()) {
                fail(JsonFile::child(at, key), std::string("\"") + key + "\" must be " + what);
            } else {
                return &*it;
            }
            ok = false;
            return nullptr;
        };
        const json* index = member("index", &json::is_number_integer, "an integer");
        const json* name = member("name", &json::is_string, "a string");
        const json* file = member("file", &json::is_string, "a path relative to the content folder");
        // The upper bound makes the cast to int further down lossless.
        if (index && (index->get<int64_t>() < 0 || index->get<int64_t>() > std::numeric_limits<int>::max())) {
            fail(JsonFile::child(at, "index"), "\"index\" must be 0 or more");
            ok = false;
        }
        // When a member is missing or of the wrong kind, ok is already false and the index is not
        // recorded, so a later entry may use it without being called a duplicate. Names are
        // recorded whatever ok says.
        if (index && ok) {
            auto [seen, fresh] = indexSeen.emplace(index->get<int64_t>(), at);
            if (!fresh) {
                fail(JsonFile::child(at, "index"),
                     "scene index " + std::to_string(seen->first) + " is listed twice (also at " + seen->second + ")");
                ok = false;
            }
        }
        if (name) {
            auto [seen, fresh] = nameSeen.emplace(name->get<std::string>(), at);
            if (!fresh) {
                fail(JsonFile::child(at, "name"),
                     "scene name " + JsonFile::quote(seen->first) + " is listed twice (also at " + seen->second + ")");
                ok = false;
            }
        }
        if (file) {
            if (const std::string why = ContentPath::check(dir_, file->get<std::string>()); !why.empty()) {
                fail(JsonFile::child(at, "file"), "scene file " + JsonFile::quote(file->get<std::string>()) + " " + why);
                ok = false;
            }
        }
        // With ok still true, none of the three pointers is null.
        if (ok)
            data.scenes.push_back({static_cast<int>(index->get<int64_t>()), name->get<std::string>(), file->get<std::string>()});
    }
    // The file may list scenes in any order: indexes 3, 0, 1 become 0, 1, 3. This must come before
    // load() reads the trees, which follow this order.
    std::stable_sort(data.scenes.begin(), data.scenes.end(),
                     [](const SceneEntry& a, const SceneEntry& b) { return a.index < b.index; });
}

// Checks that what the component types ask for exists. Templates and files are checked for both
// kinds of tree; objects and tags only when scene is true, as they are looked up in the whole
// tree.
void ContentLoader::checkRequirements(const TreeSpec& tree, bool scene) {
    const TreeResolver resolver(tree);
    // The number tells the kinds of thing apart: 0 a template, 1 an object, 2 a tag. Five
    // components of one type that lack the same object give one error.
    std::set<std::tuple<const TypeInfo*, int, std::string>> reported;  // each missing thing once per file
    for (const auto& node : tree.nodes) {
        for (const auto& c : node.components) {
            // A component that came with a template copy is reported at the place in this file
            // that made the copy, since its own pointer belongs to the file it was written in.
            const std::string& where = c.via.empty() ? c.origin.pointer : c.via;
            const std::string who = "component " + JsonFile::quote(c.type->name) + " needs ";
            auto report = [&](int what, const std::string& name, std::string message) {
                if (reported.emplace(c.type, what, name).second) errors_.push_back({tree.file, where, who + message});
            };
            // A template's own components had their templates checked with the template file.
            const bool fromTemplate = !c.via.empty();
            for (const auto& t : c.type->requiredTemplates)
                if (!fromTemplate && !templateExists(t)) report(0, t, "the template " + JsonFile::quote(t) + ", which templates.json does not name");
            // The files it names (a model), checked where they are written.
            if (!fromTemplate && c.type->checkFiles) {
                // The type's check asks for fields by name, and gets null for one that the
                // component does not hold.
                const std::string problem = c.type->checkFiles(dir_, [&c](std::string_view field) -> const Value* {
                    for (const auto& f : c.fields)
                        if (f.desc && f.desc->name == field) return &f.value;
                    return nullptr;
                });
                if (!problem.empty()) errors_.push_back({tree.file, where, problem});
            }
            if (!scene) continue;
            for (const auto& o : c.type->requiredObjects)
                if (resolver.find(o) < 0) report(1, o, "an object " + JsonFile::quote(o) + " in its scene, and the scene has none");
            // Uses the same kind number as the loop above, so an object missing from both lists is
            // reported once for the type.
            for (const auto& [o, uses] : c.type->requiredObjectsFor)
                if (everyUse_ && resolver.find(o) < 0)
                    report(1, o, "an object " + JsonFile::quote(o) + " in its scene for " + uses + ", and the scene has none");
            for (const auto& t : c.type->requiredTags)
                if (!resolver.hasTag(t)) report(2, t, "an object tagged " + JsonFile::quote(t) + " in its scene, and the scene has none");
            // Copies of the templates it makes at run time live in this scene, so what their
            // components look up must be here too.
            for (const auto& t : c.type->requiredTemplates) {
                // A template that is unknown or failed has no tree to look into and is passed over
                // here.
                auto slot = templates_.find(t);
                if (slot == templates_.end() || slot->second.state != TemplateSlot::State::Done) continue;
                for (const auto& copyNode : slot->second.tree.nodes)
                    for (const auto& cc : copyNode.components) {
                        const std::string whose = "the template " + JsonFile::quote(t) + " (made by " + JsonFile::quote(c.type->name) + ") needs ";
                        // The key is the type of the copied component, in the same set as before.
                        // An object already reported for a component of that type placed in the
                        // scene is therefore not reported again for the copy.
                        for (const auto& o : cc.type->requiredObjects)
                            if (resolver.find(o) < 0 && reported.emplace(cc.type, 1, o).second)
                                errors_.push_back({tree.file, where, whose + "an object " + JsonFile::quote(o) + " in the scene that makes it, and the scene has none"});
                        for (const auto& g : cc.type->requiredTags)
                            if (!resolver.hasTag(g) && reported.emplace(cc.type, 2, g).second)
                                errors_.push_back({tree.file, where, whose + "an object tagged " + JsonFile::quote(g) + " in the scene that makes it, and the scene has none"});
                    }
            }
        }
    }
}

}  // namespace hunt
