// The content loader and all its checks on one hostile file in a copy of the shipped content.
// The first byte picks the file the rest replaces: 0 a scene, 1 a template (copied by the scene),
// 2 templates.json, 3 the scene list, 4 settings.json. Seeds: fuzz/seeds/ContentFuzz.
// templates.json names only the fuzzed template, so that each run reads one or two files, not
// every shipped template (a fuzzed templates.json may name them: they are in the copy).
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <vector>

#include "FuzzContent.h"
#include "game/GameTypes.h"
#include "platform/content/Content.h"
#include "platform/core/Engine.h"

namespace fs = std::filesystem;
using namespace hunt;

namespace {

const char* const kFiles[] = {"fuzz/scene.json", "fuzz/template.json", "templates.json", "fuzz/scenes.json", "settings.json"};

std::string g_dir;
std::map<std::string, std::string> g_defaults;  // each file's text when it is not the one fuzzed
std::map<std::string, std::string> g_written;   // what each file holds now

std::string readFile(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

void put(const std::string& file, const std::string& text) {
    auto it = g_written.find(file);
    if (it != g_written.end() && it->second == text) return;
    std::ofstream(fs::path(g_dir) / file, std::ios::binary | std::ios::trunc) << text;
    g_written[file] = text;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    registerGameTypes();
    std::string pattern = (fs::temp_directory_path() / "hunt-content-fuzz-XXXXXX").string();
    if (!mkdtemp(pattern.data())) std::abort();
    g_dir = pattern;
    fs::copy(fuzz::shippedContent(), g_dir, fs::copy_options::recursive);
    fs::create_directories(fs::path(g_dir) / "fuzz");
    g_defaults = {
        {kFiles[0], R"({"objects": [{"template": "Fuzz", "name": "Copy"}]})"},
        {kFiles[1], R"({"name": "Fuzz"})"},
        {kFiles[2], R"({"templates": {"Fuzz": "fuzz/template.json"}})"},
        {kFiles[3], R"({"scenes": [{"index": 0, "name": "Fuzz", "file": "fuzz/scene.json"}]})"},
        {kFiles[4], readFile(fs::path(g_dir) / "settings.json")},
    };
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size < 1) return 0;
    const std::string fuzzed = kFiles[data[0] % 5];
    for (const auto& [file, text] : g_defaults)
        put(file, file == fuzzed ? std::string(reinterpret_cast<const char*>(data + 1), size - 1) : text);
    std::vector<ContentError> errors;
    std::unique_ptr<Content> content = Content::open(g_dir, "fuzz/scenes.json", errors);
    size_t length = 0;
    for (const ContentError& e : errors) length += e.text().size();
    if (length > errors.size() * 1000) std::abort();  // a message quoting input at length
    if (content) {
        // What was checked must build.
        Engine engine;
        content->install(engine);
        std::string error;
        for (const SceneEntry& entry : content->scenes()) content->buildScene(engine, entry, error);
    }
    return 0;
}
