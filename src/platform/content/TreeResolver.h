#pragma once
#include <string_view>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "platform/content/TreeSpec.h"

namespace hunt {

// Name lookups over one tree, whatever the activation of its nodes: references and a scene's
// requirements resolve through it. The tree must outlive the resolver and not change meanwhile.
class TreeResolver {
public:
    explicit TreeResolver(const TreeSpec& tree);

    // The first node, in creation order, that a path "A" or "A/B/C" names (each step the first
    // direct child of that name); -1 when none.
    int find(std::string_view path) const;
    // Whether the node carries a component of that registered type name.
    bool carries(int node, std::string_view type) const;
    // Whether some node of the tree has the tag.
    bool hasTag(std::string_view tag) const { return tags_.count(tag) != 0; }

private:
    int child(int node, std::string_view name) const;

    const TreeSpec& tree_;
    std::unordered_map<std::string_view, std::vector<int>> byName_;
    std::vector<std::vector<int>> children_;
    std::unordered_set<std::string_view> tags_;
};

}  // namespace hunt
