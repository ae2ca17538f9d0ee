/*
 * Times three costs of the content layer on a generated menu: opening a content folder, loading
 * its scene into an engine, and copying a template. The first use of the shared folder registers
 * the component types and writes the JSON files under the temporary directory, and later uses read
 * the same files. The two scene benchmarks install the opened content in an engine before asking
 * it to load scene 0. The folder is deleted when the process ends.
 */
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "platform/content/Content.h"
#include "platform/core/Core.h"
#include "platform/core/Engine.h"

using namespace hunt;

namespace {

// Stand-ins for the retained UI's components: a few fields of each kind a menu sets.
class BenchWidget : public Component {
public:
    Rect rect;
    Color color;
    float alpha = 1;
    int32_t depth = 0;
    std::string text;
    bool visible = true;
    // The strings given here are the keys the JSON components use, so renaming one means changing
    // the generated files too.
    static void reflect(Reflect<BenchWidget>& r) {
        r.field("rect", &BenchWidget::rect)
            .field("color", &BenchWidget::color)
            .field("alpha", &BenchWidget::alpha)
            .field("depth", &BenchWidget::depth)
            .field("text", &BenchWidget::text)
            .field("visible", &BenchWidget::visible);
    }
};

class BenchButton : public Behaviour {
public:
    // Written in the JSON as object, component type and handler: "@Menu:BenchMenu.Play" links to
    // the handler registered under "Play" in BenchMenu::reflect.
    HandlerLink onClick;
    ObjectRef target;
    Ref<BenchWidget> background;
    vec3 pressedScale = vec3(1);
    static void reflect(Reflect<BenchButton>& r) {
        r.field("onClick", &BenchButton::onClick)
            .field("target", &BenchButton::target)
            .field("background", &BenchButton::background)
            .field("pressedScale", &BenchButton::pressedScale)
            .handler("Press", &BenchButton::press);
    }
    // Empty on purpose of measurement: handlers have to exist to be registered, but the benchmarks
    // load and link them without doing any work in them.
    void press() {}
};

class BenchMenu : public Behaviour {
public:
    std::vector<ObjectRef> levels;
    std::vector<std::string> names;
    Prefab marker;
    static void reflect(Reflect<BenchMenu>& r) {
        r.field("levels", &BenchMenu::levels).field("names", &BenchMenu::names).field("marker", &BenchMenu::marker);
        r.handler("Play", &BenchMenu::play).handler("Back", &BenchMenu::back);
    }
    void play() {}
    void back() {}
};

// Makes the parent folders first, since a stream cannot create "templates/" or "scenes/" itself.
// The temporary stream closes at the end of its statement, so the text is on disk before
// Content::open reads it.
void write(const std::filesystem::path& file, const std::string& text) {
    std::filesystem::create_directories(file.parent_path());
    std::ofstream(file) << text;
}

// A level-select menu of about 150 objects: 24 three-object buttons made from a template, a
// 40-row list of labelled entries, panels, and a menu object referring to all the buttons.
struct MenuFolder {
    std::string dir;
    // Tally kept by hand beside the JSON text: 2 + 24 * 3 + 1 + 40 + 1 + 3 * 11 = 149. Change it
    // together with the generated objects, as it is reported as a counter.
    int objects = 0;

    MenuFolder() {
        std::string pattern = (std::filesystem::temp_directory_path() / "hunt-bench-XXXXXX").string();
        // mkdtemp replaces the X's inside pattern itself, so pattern holds the real folder name
        // afterwards.
        dir = mkdtemp(pattern.data()) ? pattern : std::string();
        auto& registry = TypeRegistry::instance();
        // The names must equal the "type" strings in the files below, and openMenu() reaches this
        // constructor before it opens the content.
        registry.add<BenchWidget>("BenchWidget");
        registry.add<BenchButton>("BenchButton");
        registry.add<BenchMenu>("BenchMenu");

        const std::filesystem::path root(dir);
        write(root / "scenes.json", R"({"scenes": [{"index": 0, "name": "Menu", "file": "scenes/menu.json"}]})");
        write(root / "settings.json", R"({"adsGameId": "1234567"})");
        write(root / "templates.json", R"({"templates": {"LevelButton": "templates/level_button.json"}})");
        write(root / "templates/level_button.json", R"({"name": "LevelButton",
          "components": [{"type": "BenchWidget", "rect": [0, 0, 96, 96], "color": [1, 1, 1, 1]},
                         {"type": "BenchButton", "background": "@LevelButton", "pressedScale": [0.9, 0.9, 1],
                          "onClick": "@Menu:BenchMenu.Play"}],
          "children": [{"name": "Number", "position": [0, -10, 0],
                        "components": [{"type": "BenchWidget", "text": "1", "depth": 2, "color": [0, 0, 0]}]},
                       {"name": "Lock", "active": false, "components": [{"type": "BenchWidget", "depth": 3}]}]})");

        std::string s = R"({"objects": [{"name": "Menu", "components": [{"type": "BenchMenu", "marker": "LevelButton", "levels": [)";
        // These references need the names given to the buttons under Grid further down, Level0 to
        // Level23.
        for (int i = 0; i < 24; ++i) s += (i ? ", " : "") + std::string("\"@Grid/Level") + std::to_string(i) + "\"";
        s += R"(], "names": ["Forest", "Hills", "Swamp"]}], "children": [{"name": "Grid", "children": [)";
        objects += 2;
        // Each entry renames its template copy and gives its widget a depth of i. Buttons fill
        // rows of six, 110 apart: i = 13 lands at x = 13 % 6 * 110 = 110, y = 13 / 6 * 110 = 220.
        for (int i = 0; i < 24; ++i) {
            s += (i ? ", " : "") + std::string(R"({"template": "LevelButton", "name": "Level)") + std::to_string(i) +
                 R"(", "position": [)" + std::to_string(i % 6 * 110) + ", " + std::to_string(i / 6 * 110) +
                 R"(, 0], "components": [{"type": "BenchWidget", "depth": )" + std::to_string(i) + "}]}";
            // The template's root plus its Number and Lock children.
            objects += 3;
        }
        s += R"(]}, {"name": "List", "children": [)";
        ++objects;
        // Each row points at itself for its background and at Menu for its target and click, so
        // references to both near and distant objects get resolved.
        for (int i = 0; i < 40; ++i) {
            s += (i ? ", " : "") + std::string(R"({"name": "Row)") + std::to_string(i) +
                 R"(", "position": [0, )" + std::to_string(i * 20) + R"(, 0], "components": [
                   {"type": "BenchWidget", "rect": [0, 0, 400, 18], "text": "Entry", "alpha": 0.8, "visible": true},
                   {"type": "BenchButton", "target": "@Menu", "background": "@Row)" + std::to_string(i) +
                 R"(", "onClick": "@Menu:BenchMenu.Back"}]})";
            ++objects;
        }
        // Closes List and then Menu, which makes Panels a second root object beside Menu.
        s += R"(]}]}, {"name": "Panels", "children": [)";
        ++objects;
        // Only Panel0 starts active. Item names repeat from panel to panel.
        for (int i = 0; i < 3; ++i) {
            s += (i ? ", " : "") + std::string(R"({"name": "Panel)") + std::to_string(i) + R"(", "active": )" +
                 (i ? "false" : "true") + R"(, "children": [)";
            ++objects;
            for (int k = 0; k < 10; ++k) {
                s += (k ? ", " : "") + std::string(R"({"name": "Item)") + std::to_string(k) +
                     R"(", "components": [{"type": "BenchWidget", "text": "Label", "color": [0.2, 0.4, 0.6, 1]}]})";
                ++objects;
            }
            s += "]}";
        }
        s += "]}]}";
        write(root / "scenes/menu.json", s);
    }
    ~MenuFolder() {
        // With an error_code, a failed removal is reported in ec instead of thrown out of the
        // destructor.
        std::error_code ec;
        std::filesystem::remove_all(dir, ec);
    }
};

// A function-local static, built on the first call and shared by all three benchmarks, so the
// types are registered once.
MenuFolder& menu() {
    static MenuFolder folder;
    return folder;
}

// Aborts when the folder does not open, so callers can use the result without a null check.
std::unique_ptr<Content> openMenu() {
    std::vector<ContentError> errors;
    auto content = Content::open(menu().dir, "scenes.json", errors);
    if (!content) std::abort();
    return content;
}

}  // namespace

// Parsing and checking the menu's content folder (done once at start-up).
static void BM_ContentOpenMenuFolder(benchmark::State& state) {
    // The returned content is destroyed at the end of each pass, so freeing it is part of the
    // measured time.
    for (auto _ : state) benchmark::DoNotOptimize(openMenu());
    state.counters["objects"] = menu().objects;
}
BENCHMARK(BM_ContentOpenMenuFolder)->Unit(benchmark::kMillisecond);

// Loading the menu scene from checked content: unloading the previous copy, building about 150
// objects, setting their fields and waking them. Must stay well under 20 ms.
static void BM_ContentBuildMenuScene(benchmark::State& state) {
    Engine engine;
    auto content = openMenu();
    content->install(engine);
    std::string error;
    for (auto _ : state) {
        if (!engine.loadSceneNow(0, error)) state.SkipWithError(error.c_str());
        benchmark::DoNotOptimize(engine.scene().size());
    }
    // Counted from the live scene, unlike the generator's own tally used above.
    state.counters["objects"] = static_cast<double>(engine.scene().size());
}
BENCHMARK(BM_ContentBuildMenuScene)->Unit(benchmark::kMillisecond);

// Copies of a three-object template, as a spawner makes them during play (16 per iteration).
static void BM_ContentInstantiateTemplate(benchmark::State& state) {
    Engine engine;
    auto content = openMenu();
    content->install(engine);
    std::string error;
    engine.loadSceneNow(0, error);
    for (auto _ : state) {
        for (int i = 0; i < 16; ++i)
            benchmark::DoNotOptimize(content->instantiate(engine, "LevelButton", vec3(i, 0, 0), quat(1, 0, 0, 0)));
        // Reloading, untimed, replaces the scene holding the 16 copies (48 objects), so each pass
        // starts from the same menu instead of an ever larger scene.
        state.PauseTiming();
        engine.loadSceneNow(0, error);
        state.ResumeTiming();
    }
    // Items are template copies, not objects, so the reported rate is copies per second.
    state.SetItemsProcessed(state.iterations() * 16);
}
BENCHMARK(BM_ContentInstantiateTemplate)->Unit(benchmark::kMicrosecond);
