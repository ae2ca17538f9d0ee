/*
 * Indexes a tree once by name, parent and tag, so that a path lookup walks short index lists and
 * not the whole tree. Nodes enter each list in creation order, which decides the winner among
 * equal names. The name and tag indexes hold views into the tree's own strings.
 */
#include "platform/content/TreeResolver.h"

namespace hunt {

TreeResolver::TreeResolver(const TreeSpec& tree) : tree_(tree), children_(tree.nodes.size()) {
    for (size_t i = 0; i < tree.nodes.size(); ++i) {
        const TreeSpec::Node& n = tree.nodes[i];
        byName_[n.name].push_back(static_cast<int>(i));
        if (n.parent >= 0) children_[n.parent].push_back(static_cast<int>(i));
        if (!n.tag.empty()) tags_.insert(n.tag);
    }
}

int TreeResolver::child(int node, std::string_view name) const {
    for (int c : children_[node])
        if (tree_.nodes[c].name == name) return c;
    return -1;
}

int TreeResolver::find(std::string_view path) const {
    const size_t slash = path.find('/');
    auto it = byName_.find(path.substr(0, slash));
    if (it == byName_.end()) return -1;
    if (slash == std::string_view::npos) return it->second.front();
    // Tries every node named like the first step: if only the second of two nodes "A" has a child
    // "B", "A/B" fails from the first and resolves from the second.
    for (int start : it->second) {
        int cur = start;
        std::string_view rest = path.substr(slash + 1);
        while (cur >= 0) {
            const size_t next = rest.find('/');
            cur = child(cur, rest.substr(0, next));
            if (next == std::string_view::npos) break;
            rest.remove_prefix(next + 1);
        }
        if (cur >= 0) return cur;
    }
    return -1;
}

bool TreeResolver::carries(int node, std::string_view type) const {
    for (const auto& c : tree_.nodes[node].components)
        if (c.type->name == type) return true;
    return false;
}

}  // namespace hunt
