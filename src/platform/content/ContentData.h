#pragma once
#include <map>
#include <string>
#include <vector>

#include "platform/content/Content.h"
#include "platform/content/SettingsReader.h"
#include "platform/content/TreeSpec.h"

namespace hunt {

// Everything an opened content folder holds, parsed and checked once.
struct Content::Data {
    std::string dir;
    std::vector<SceneEntry> scenes;             // in index order
    std::vector<TreeSpec> sceneTrees;           // one per scene, same order
    std::map<std::string, TreeSpec, std::less<>> templates;  // by resource name, exactly as written
    SettingsReader::Settings settings;
};

}  // namespace hunt
