#pragma once
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/audio/AudioSource.h"
#include "platform/gui/GuiSystem.h"
#include "platform/kit/PlayerInput.h"
#include "support/EngineFixture.h"

namespace hunt::test {

// The classic scene list (0 title, 1 level select, 2 to 9 wolf hunts, 10 a spare scene) built in
// code: each index runs `build` when it loads; templates ("Wolf_Walk") are the shipped ones. The
// shared engine with the GUI passes at 1280 by 800; keeps the url and quit events.
struct ClassicFixture : EngineFixture {
    GuiSystem* gui = nullptr;
    std::function<void(int)> build = [](int) {};
    std::vector<std::string> urls;
    int quits = 0;

    void event(std::string_view name, std::span<const EventField> fields) override {
        if (name == "url") urls.push_back(std::get<std::string>(fields[0].value));
        if (name == "quit") ++quits;
    }

    void SetUp() override {
        EngineFixture::SetUp();
        scenes.useShippedTemplates();
        BuildSettings::set("developerAccount", "Hunt Games");
        gui = engine->addSystem(std::make_unique<GuiSystem>(*engine));
        gui->setScreenSize(1280, 800);
        const char* names[] = {"Title", "LevelSelect", "WolfHunt1", "WolfHunt2", "WolfHunt3", "WolfHunt4",
                               "WolfHunt5", "WolfHunt6", "WolfHunt7", "WolfHunt8", "Spare"};
        for (int i = 0; i <= 10; ++i) scenes.add(i, names[i], [this, i](Engine&) { build(i); });
        scenes.install(*engine);
    }

    // Builds a scene at once, after any load a button asked for.
    void load(int index) {
        if (engine->pendingScene() >= 0) frames();
        std::string error;
        ASSERT_TRUE(engine->loadSceneNow(index, error)) << error;
    }
    // A finger down at a screen pixel this frame and up the next (the press lands in the second).
    void tap(float x, float y) {
        input->next().touches = {Touch{1, vec2(x, y), Touch::Phase::Began}};
        frames();
        input->next().touches = {Touch{1, vec2(x, y), Touch::Phase::Ended}};
        frames();
        input->next().touches.clear();
    }
    // Taps the middle of a rectangle of the reference layout.
    void tap(const Rect& r) { tap(r.x + r.width / 2, r.y + r.height / 2); }
    // Escape goes down this frame and up the next.
    void pressEscape() { pressKey("Escape"); }
    // Whether the last repaint drew this picture (or a button with it).
    bool drew(const std::string& texture) const {
        for (const GuiDrawItem& d : gui->drawList())
            if (d.texture == texture) return true;
        return false;
    }
    int buttonsDrawn() const {
        int n = 0;
        for (const GuiDrawItem& d : gui->drawList()) n += d.kind == GuiDrawItem::Kind::Button;
        return n;
    }
    // The player with its input switch, as the wolf hunts have it.
    PlayerInput* makePlayer() {
        GameObject* p = make("Player");
        p->setTag("Player");
        return p->addComponent<PlayerInput>();
    }
};

}  // namespace hunt::test
