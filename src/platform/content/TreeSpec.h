#pragma once
#include <string>
#include <vector>

#include "platform/core/TypeInfo.h"
#include "platform/core/Types.h"
#include "platform/core/Value.h"

namespace hunt {

// The checked, compact form of one content file's object tree (a scene or a template) with every
// template copy expanded: nodes in creation order, components with their field values already
// converted, and references bound to nodes wherever the tree itself resolves them.
struct TreeSpec {
    // Where something was written: a file relative to the content folder and a JSON pointer in it.
    struct Origin {
        std::string file;
        std::string pointer;
    };

    // One reference of a field: "@Path", "@Path:Type" or "@Path:Type.Handler", or null.
    struct Ref {
        int node = -1;        // the node it names; -1 while unresolved or null
        std::string path;     // the object part after "@" ("A" or "A/B"); empty for null
        std::string type;     // the component type the object must carry; empty for any
        std::string handler;  // the handler name (handler kinds only)
        Origin origin;        // where it was written
        // Pointer, in this tree's file, of the template instance that brought the reference in;
        // empty when it was written in this tree's own file.
        std::string via;
        bool isNull() const { return path.empty(); }
        // Left to the enclosing tree, or to the live scene when the template is instantiated.
        bool external() const { return node < 0 && !path.empty(); }
    };

    // One field value as content sets it.
    struct Field {
        const FieldDesc* desc = nullptr;
        Value value;            // for the value kinds
        std::vector<Ref> refs;  // for the reference kinds: one for a single reference, one per list item
    };

    struct Component {
        const TypeInfo* type = nullptr;
        std::vector<Field> fields;  // in file order; a template instance's overrides replace in place
        Origin origin;
        std::string via;  // as Ref::via
    };

    struct Node {
        std::string name;
        std::string tag;
        bool active = true;
        vec3 position = vec3(0);  // local
        quat rotation = quat(1, 0, 0, 0);
        vec3 scale = vec3(1);
        int parent = -1;  // index of the parent node, -1 for a root
        std::vector<Component> components;
    };

    std::string file;         // the file the tree was read from, relative to the content folder
    std::vector<Node> nodes;  // pre-order; a template's root is nodes[0]
    size_t parts = 0;         // objects, components and field values (list items one each), copies included
};

// Whether a field kind holds references (Object, Component, ObjectList, Handler, HandlerList).
bool isReferenceKind(FieldKind kind);

}  // namespace hunt
