#pragma once
#include <map>
#include <string>

namespace hunt::test {

// A small valid folder; each case replaces some of its files.
inline const std::map<std::string, std::string> kBase = {
    {"scenes.json", R"({"scenes": [{"index": 0, "name": "Main", "file": "scenes/main.json"}]})"},
    {"classic/scenes.json", R"({"scenes": [{"index": 0, "name": "Title", "file": "classic/title.json"}]})"},
    {"classic/title.json", R"({"objects": []})"},
    {"templates.json", R"({"templates": {"Hole": "templates/hole.json"}})"},
    {"templates/hole.json", R"({"name": "Hole", "components": [{"type": "CtTarget"}], "children": [{"name": "Spark"}]})"},
    {"settings.json", R"({"adsGameId": "1234567"})"},
    {"scenes/main.json", R"({"objects": [{"name": "A", "components": [{"type": "CtTarget"}]}, {"name": "B"}]})"},
};

}  // namespace hunt::test
