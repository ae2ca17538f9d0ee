/*
 * Reads a parsed scene or template into one flat list of nodes, where a parent always stands
 * before its children and is named by index. readObject() handles plain objects and passes
 * template instances to readInstance(), which copies the template's nodes in and applies the
 * instance's own keys over the copy's root; both then descend through readChildren(). Only after
 * the whole tree is read does resolve() bind references, so a path may name a later object. Most
 * errors are reported and reading continues, so one run can show many. The total size is held in
 * tree.parts, checked through room() before anything is added.
 */
#include "platform/content/TreeReader.h"

#include "platform/content/JsonFile.h"
#include "platform/content/TreeResolver.h"
#include "platform/core/MathUtil.h"
#include "platform/core/TypeRegistry.h"

namespace hunt {

using json = nlohmann::ordered_json;

TreeReader::TreeReader(std::string file, std::string dir, std::function<bool(std::string_view)> templateExists,
                       TemplateLookup lookup, std::vector<ContentError>& errors)
    : file_(std::move(file)), lookup_(std::move(lookup)),
      fields_(file_, std::move(dir), std::move(templateExists), errors), errors_(errors) {}

// Only asks; callers add to tree.parts themselves. With 49999 parts, one more is accepted and two
// are refused. After a refusal full_ stays set, so smaller additions are refused too, without a
// second error.
bool TreeReader::room(const TreeSpec& tree, size_t more, const std::string& pointer) {
    if (full_) return false;
    if (tree.parts + more <= kMaxParts) return true;
    full_ = true;
    error(pointer, "the file would hold more than " + std::to_string(kMaxParts) +
                       " parts (objects, components and field values, template copies included; the limit)");
    return false;
}

namespace {

// The parts a component adds to a tree: itself and each value (a list one per item).
size_t partsOf(const TreeSpec::Component& c) {
    // A component with one number and one list of three references counts 1 + 1 + (1 + 3) = 6: the
    // list itself counts as well as its items.
    size_t n = 1;
    for (const auto& f : c.fields) {
        n += 1 + f.refs.size();
        if (const auto* v = std::get_if<std::vector<std::string>>(&f.value)) n += v->size();
        if (const auto* v = std::get_if<std::vector<double>>(&f.value)) n += v->size();
    }
    return n;
}

}  // namespace

void TreeReader::error(const std::string& pointer, std::string message) {
    errors_.push_back({file_, pointer, std::move(message)});
}

TreeSpec TreeReader::readScene(const json& j) {
    TreeSpec tree;
    tree.file = file_;
    if (!j.is_object()) {
        error("", "a scene file must be an object {\"objects\": [...]}");
        return tree;
    }
    // Unknown keys are reported but do not stop the read; the objects are still checked.
    for (const auto& [key, value] : j.items())
        if (key != "objects") error(JsonFile::child("", key), "unknown key " + JsonFile::quote(key) + " (a scene file holds \"objects\")");
    auto it = j.find("objects");
    if (it == j.end()) {
        error("", "a scene file needs \"objects\"");
    } else if (!it->is_array()) {
        error("/objects", "\"objects\" must be an array of objects");
    } else {
        for (size_t i = 0; i < it->size(); ++i) readObject((*it)[i], JsonFile::child("/objects", i), -1, tree);
    }
    resolve(tree, true);
    return tree;
}

TreeSpec TreeReader::readTemplate(const json& j) {
    TreeSpec tree;
    tree.file = file_;
    readObject(j, "", -1, tree);
    // Paths not found in the template stay open without an error, to be tried again in each tree
    // that copies it.
    resolve(tree, false);
    return tree;
}

void TreeReader::checkKeys(const json& j, const std::string& pointer, bool instance) {
    static const char* const kObjectKeys[] = {"name", "tag", "active", "position", "rotation", "scale",
                                              "components", "children"};
    for (const auto& [key, value] : j.items()) {
        bool known = instance && key == "template";
        for (const char* k : kObjectKeys) known = known || key == k;
        if (!known) error(JsonFile::child(pointer, key), "unknown key " + JsonFile::quote(key));
    }
}

// On failure out is left untouched, so the caller's earlier value, a default or one copied from a
// template, stays in force.
bool TreeReader::readVec3(const json& j, const std::string& pointer, const char* what, vec3& out) {
    // The range is tested before get<float>(), since converting a double beyond a float's range is
    // undefined.
    if (j.is_array() && j.size() == 3 && FieldReader::fitsFloat(j[0]) && FieldReader::fitsFloat(j[1]) &&
        FieldReader::fitsFloat(j[2])) {
        out = vec3(j[0].get<float>(), j[1].get<float>(), j[2].get<float>());
        return true;
    }
    error(pointer, std::string("\"") + what + "\" must be an array of 3 numbers (each within about 3.4e38)");
    return false;
}

// Writes only the keys that are present and well formed. That is why it serves both a new node and
// the root of a template copy, where absent keys must keep the template's values.
void TreeReader::readPose(const json& j, const std::string& pointer, TreeSpec::Node& node) {
    if (auto it = j.find("name"); it != j.end()) {
        if (it->is_string())
            node.name = it->get<std::string>();
        else
            error(JsonFile::child(pointer, "name"), "\"name\" must be a string");
    }
    if (auto it = j.find("tag"); it != j.end()) {
        if (it->is_string())
            node.tag = it->get<std::string>();
        else
            error(JsonFile::child(pointer, "tag"), "\"tag\" must be a string");
    }
    if (auto it = j.find("active"); it != j.end()) {
        if (it->is_boolean())
            node.active = it->get<bool>();
        else
            error(JsonFile::child(pointer, "active"), "\"active\" must be true or false");
    }
    if (auto it = j.find("position"); it != j.end()) readVec3(*it, JsonFile::child(pointer, "position"), "position", node.position);
    if (auto it = j.find("rotation"); it != j.end()) {
        // Read into a temporary because the file gives angles and the node stores a quaternion; a
        // bad array leaves the rotation as it was.
        vec3 euler;
        if (readVec3(*it, JsonFile::child(pointer, "rotation"), "rotation", euler)) node.rotation = eulerToQuat(euler);
    }
    if (auto it = j.find("scale"); it != j.end()) readVec3(*it, JsonFile::child(pointer, "scale"), "scale", node.scale);
}

void TreeReader::readObject(const json& j, const std::string& pointer, int parent, TreeSpec& tree) {
    if (!j.is_object()) {
        error(pointer, "an object must be a JSON object with at least a \"name\"");
        return;
    }
    // Tested before checkKeys(), because "template" is an unknown key for a plain object.
    if (j.contains("template")) {
        readInstance(j, pointer, parent, tree);
        return;
    }
    if (!room(tree, 1, pointer)) return;
    checkKeys(j, pointer, false);
    TreeSpec::Node node;
    node.parent = parent;
    // A nameless object is still added, so that errors in its components and children are found in
    // the same run.
    if (!j.contains("name")) error(pointer, "the object has no \"name\"");
    readPose(j, pointer, node);
    // The node is passed on by index, not by reference: reading children appends to tree.nodes,
    // which may move its elements.
    const int index = static_cast<int>(tree.nodes.size());
    tree.nodes.push_back(std::move(node));
    ++tree.parts;
    readComponents(j, pointer, index, false, tree);
    readChildren(j, pointer, index, tree);
}

void TreeReader::readInstance(const json& j, const std::string& pointer, int parent, TreeSpec& tree) {
    checkKeys(j, pointer, true);
    const json& name = j.at("template");
    if (!name.is_string()) {
        error(JsonFile::child(pointer, "template"), "\"template\" must be a template resource name");
        return;
    }
    const TreeSpec* source = lookup_(name.get<std::string>(), file_, JsonFile::child(pointer, "template"));
    // A null source has already been reported by the lookup. An empty one must stop here, because
    // tree.nodes[offset] below needs at least one copied node. The whole template is charged
    // before copying, so a large one cannot pass the limit midway.
    if (!source || source->nodes.empty() || !room(tree, source->parts, pointer)) return;
    tree.parts += source->parts;

    // The copy: its own references keep pointing into the copy; the rest resolve in this tree.
    const int offset = static_cast<int>(tree.nodes.size());
    // With 5 nodes already in the tree, offset is 5: template node 2 with parent 0 lands at 7 with
    // parent 5, and a reference to node 1 becomes 6. The template's root, whose parent is
    // negative, is hung under the instance's parent.
    for (const TreeSpec::Node& n : source->nodes) {
        TreeSpec::Node copy = n;
        copy.parent = n.parent < 0 ? parent : n.parent + offset;
        for (auto& c : copy.components) {
            // Overwrites a via left by a nested instance, so an error names the place in this
            // file; origin still tells where the text was written.
            c.via = pointer;
            for (auto& f : c.fields)
                for (auto& r : f.refs) {
                    // Negative values are not indices, so they must not be shifted; open
                    // references keep theirs until resolve() looks for their path.
                    if (r.node >= 0) r.node += offset;
                    r.via = pointer;
                }
        }
        tree.nodes.push_back(std::move(copy));
    }
    // Must follow the copy, so that the instance's values win over the template's.
    readPose(j, pointer, tree.nodes[offset]);
    readComponents(j, pointer, offset, true, tree);
    readChildren(j, pointer, offset, tree);
}

void TreeReader::readComponents(const json& j, const std::string& pointer, int node, bool overrides, TreeSpec& tree) {
    auto it = j.find("components");
    if (it == j.end()) return;
    const std::string at = JsonFile::child(pointer, "components");
    if (!it->is_array()) {
        error(at, "\"components\" must be an array of components");
        return;
    }
    for (size_t i = 0; i < it->size(); ++i) {
        TreeSpec::Component c;
        // A component that cannot be read is skipped and the next one tried, whereas a full tree
        // ends the loop, as nothing more would fit.
        if (!readComponent((*it)[i], JsonFile::child(at, i), c)) continue;
        if (!room(tree, partsOf(c), JsonFile::child(at, i))) return;
        tree.parts += partsOf(c);
        auto& list = tree.nodes[node].components;
        TreeSpec::Component* target = nullptr;
        // Only instances merge by type. In a plain object, two entries of one type make two
        // components; in an instance, the second goes into the first, even if that first was added
        // by the instance itself.
        if (overrides)
            for (auto& existing : list)
                if (existing.type == c.type) {
                    target = &existing;
                    break;
                }
        if (!target) {
            list.push_back(std::move(c));
            continue;
        }
        // An instance's entry for a type the copy's root carries overrides those fields of the first one.
        for (auto& f : c.fields) {
            bool replaced = false;
            for (auto& old : target->fields)
                if (old.desc == f.desc) {
                    old = std::move(f);
                    replaced = true;
                    break;
                }
            if (!replaced) target->fields.push_back(std::move(f));
        }
    }
}

// False means that the type is unusable and out must be dropped. A bad field is reported and left
// out, but the component is still returned with the fields that were read.
bool TreeReader::readComponent(const json& j, const std::string& pointer, TreeSpec::Component& out) {
    if (!j.is_object()) {
        error(pointer, "a component must be an object with a \"type\"");
        return false;
    }
    auto typeIt = j.find("type");
    if (typeIt == j.end() || !typeIt->is_string()) {
        error(typeIt == j.end() ? pointer : JsonFile::child(pointer, "type"),
              "a component needs a \"type\" naming a component type");
        return false;
    }
    const std::string& typeName = typeIt->get_ref<const std::string&>();
    const TypeInfo* type = TypeRegistry::instance().find(typeName);
    // A registered type without a create function is refused too, because TreeBuilder calls it for
    // every component.
    if (!type || !type->create) {
        error(JsonFile::child(pointer, "type"), "unknown component type " + JsonFile::quote(typeName));
        return false;
    }
    out.type = type;
    out.origin = {file_, pointer};
    for (const auto& [key, value] : j.items()) {
        if (key == "type") continue;
        const std::string at = JsonFile::child(pointer, key);
        const FieldDesc* desc = type->field(key);
        if (!desc) {
            error(at, "component " + JsonFile::quote(type->name) + " has no field " + JsonFile::quote(key));
            continue;
        }
        TreeSpec::Field f;
        if (fields_.read(*type, *desc, value, at, f)) out.fields.push_back(std::move(f));
    }
    return true;
}

void TreeReader::readChildren(const json& j, const std::string& pointer, int parent, TreeSpec& tree) {
    auto it = j.find("children");
    if (it == j.end()) return;
    const std::string at = JsonFile::child(pointer, "children");
    if (!it->is_array()) {
        error(at, "\"children\" must be an array of objects");
        return;
    }
    // Each child goes back through readObject(), so it may itself be a template instance. It is
    // appended behind its parent, which keeps the parent-first order.
    for (size_t i = 0; i < it->size(); ++i) readObject((*it)[i], JsonFile::child(at, i), parent, tree);
}

// A reference that came with a template copy is reported at the instance, the place in this file
// that brought it in, and the message adds where the template wrote it.
void TreeReader::refError(const TreeSpec::Ref& ref, std::string message) {
    if (ref.via.empty())
        errors_.push_back({file_, ref.origin.pointer, std::move(message)});
    else
        errors_.push_back(
            {file_, ref.via, std::move(message) + " (written in " + ref.origin.file + " at " + ref.origin.pointer + ")"});
}

void TreeReader::resolve(TreeSpec& tree, bool scene) {
    // Made once all nodes are in place, so paths can lead to objects inside template copies as
    // well.
    const TreeResolver resolver(tree);
    for (auto& node : tree.nodes)
        for (auto& c : node.components)
            for (auto& f : c.fields)
                for (auto& r : f.refs) {
                    if (!r.external()) continue;
                    const int found = resolver.find(r.path);
                    if (found < 0) {
                        // Only a scene must be complete; for a template the same miss is left for
                        // the tree or scene that receives the copy.
                        if (scene) refError(r, "reference " + JsonFile::quote("@" + r.path) + " names no object of this scene");
                        continue;
                    }
                    // Bound even if the component check below fails; the error is reported, but
                    // the reference keeps the index.
                    r.node = found;
                    if (!r.type.empty() && !resolver.carries(found, r.type))
                        refError(r, JsonFile::quote("@" + r.path) + " names an object without a " + JsonFile::quote(r.type) + " component");
                }
}

}  // namespace hunt
