/*
 * Keeps the settings page and the saved keys in step in both directions. Handlers write a change
 * straight to SavedKeys, and show() reads everything back into sliders, figures and captions, so
 * the page holds no values of its own apart from whether it is open. Two tables tie settings to
 * their widgets through member pointers, which lets show() and Slid() loop over them. Widgets that
 * are not assigned are skipped.
 */
#include "progress/SettingsPage.h"

#include <algorithm>
#include <cmath>

#include "platform/ui/UILabel.h"
#include "platform/ui/UISlider.h"

namespace hunt {

namespace {

using P = SettingsPage;

struct SliderRow {
    const SavedKeys::Setting* setting;
    Ref<UISlider> P::*slider;
    Ref<UILabel> P::*figure;
};
// A further slider needs a row here as well as its members and their reflect entries; show() and
// Slid() both walk this table.
constexpr SliderRow kSliders[] = {
    {&SavedKeys::kLookSensitivity, &P::lookSlider, &P::lookValue},
    {&SavedKeys::kScopeSensitivity, &P::scopeSlider, &P::scopeValue},
    {&SavedKeys::kControlSize, &P::sizeSlider, &P::sizeValue},
    {&SavedKeys::kControlOpacity, &P::opacitySlider, &P::opacityValue},
    {&SavedKeys::kGyroSensitivity, &P::gyroSlider, &P::gyroValue},
};

struct SwitchRow {
    const SavedKeys::Setting* setting;
    Ref<UILabel> P::*caption;
};
// Stag calls, sound and music are absent because their state is not read with on(): the first has
// its own rule for a missing key, the other two are strings.
constexpr SwitchRow kSwitches[] = {
    {&SavedKeys::kInvertLook, &P::invertLabel},
    {&SavedKeys::kLeftHanded, &P::leftHandedLabel},
    {&SavedKeys::kGyroAim, &P::gyroLabel},
};

void flipSetting(const SavedKeys::Setting& s) { SavedKeys::setSetting(s, SavedKeys::on(s) ? 0 : 1); }

}  // namespace

void SettingsPage::reflect(Reflect<SettingsPage>& r) {
    r.field("page", &P::page)
        .field("lookSlider", &P::lookSlider)
        .field("scopeSlider", &P::scopeSlider)
        .field("sizeSlider", &P::sizeSlider)
        .field("opacitySlider", &P::opacitySlider)
        .field("gyroSlider", &P::gyroSlider)
        .field("lookValue", &P::lookValue)
        .field("scopeValue", &P::scopeValue)
        .field("sizeValue", &P::sizeValue)
        .field("opacityValue", &P::opacityValue)
        .field("gyroValue", &P::gyroValue)
        .field("invertLabel", &P::invertLabel)
        .field("leftHandedLabel", &P::leftHandedLabel)
        .field("gyroLabel", &P::gyroLabel)
        .field("callsLabel", &P::callsLabel)
        .field("soundLabel", &P::soundLabel)
        .field("musicLabel", &P::musicLabel)
        .field("isOpen", &P::isOpen);
    r.handler("Open", &P::Open)
        .handler("Close", &P::Close)
        .handler("Slid", &P::Slid)
        .handler("InvertLook", &P::InvertLook)
        .handler("LeftHanded", &P::LeftHanded)
        .handler("GyroAim", &P::GyroAim)
        .handler("StagCalls", &P::StagCalls)
        .handler("Sound", &P::Sound)
        .handler("Music", &P::Music);
}

std::string SettingsPage::switchText(const char* name, bool on) { return std::string(name) + (on ? ": On" : ": Off"); }

float SettingsPage::position(const SavedKeys::Setting& s, int value) {
    // The test avoids dividing by zero when a range has no width. Look sensitivity 100 in 25 to
    // 300 gives 75 / 275, about 0.27.
    return s.max > s.min ? std::clamp(static_cast<float>(value - s.min) / static_cast<float>(s.max - s.min), 0.0f, 1.0f) : 0;
}

int SettingsPage::valueAt(const SavedKeys::Setting& s, float at) {
    // For 25 to 300 there are 55 steps, so position 0.5 is 27.5 steps, rounds to 28 and gives 25 +
    // 140 = 165. The outer clamp matters for a range that is not a multiple of kStep, where
    // rounding up could pass the maximum.
    const float steps = static_cast<float>(s.max - s.min) / kStep;
    return std::clamp(s.min + kStep * static_cast<int>(std::lround(std::clamp(at, 0.0f, 1.0f) * steps)), s.min, s.max);
}

void SettingsPage::start() { show(); }

// Refreshing on each frame is why the switch handlers below can write their key and return without
// calling show().
void SettingsPage::update() { show(); }

void SettingsPage::show() {
    if (GameObject* root = page.get()) root->setActive(isOpen);
    if (!isOpen) return;
    for (const SliderRow& row : kSliders) {
        const int value = SavedKeys::setting(*row.setting);
        // A slider being dragged keeps its own position; writing back the rounded one would make
        // it jump from step to step.
        if (UISlider* slider = (this->*row.slider).get(); slider && !slider->dragging())
            slider->value = position(*row.setting, value);
        if (UILabel* figure = (this->*row.figure).get()) figure->text = std::to_string(value) + " %";
    }
    for (const SwitchRow& row : kSwitches)
        if (UILabel* caption = (this->*row.caption).get()) caption->text = switchText(row.setting->name, SavedKeys::on(*row.setting));
    if (UILabel* l = callsLabel.get()) l->text = switchText(SavedKeys::kCallIndicator.name, SavedKeys::callIndicatorOn());
    if (UILabel* l = soundLabel.get()) l->text = switchText("Sound", SavedKeys::isOn(SavedKeys::kSoundOn));
    if (UILabel* l = musicLabel.get()) l->text = switchText("Music", SavedKeys::isOn(SavedKeys::kMusicOn));
}

void SettingsPage::Open() {
    isOpen = true;
    // Loads the saved values into the sliders at once, which matters because Slid() saves from all
    // of them, not just the one that moved.
    show();
}

void SettingsPage::Close() {
    isOpen = false;
    show();
}

void SettingsPage::Slid() {
    for (const SliderRow& row : kSliders) {
        const UISlider* slider = (this->*row.slider).get();
        if (!slider) continue;
        const int value = valueAt(*row.setting, slider->value);
        // Sliders that did not move normally round back to their saved value, and this test spares
        // them a write.
        if (value != SavedKeys::setting(*row.setting)) SavedKeys::setSetting(*row.setting, value);
    }
    show();
}

void SettingsPage::InvertLook() { flipSetting(SavedKeys::kInvertLook); }
void SettingsPage::LeftHanded() { flipSetting(SavedKeys::kLeftHanded); }
void SettingsPage::GyroAim() { flipSetting(SavedKeys::kGyroAim); }
// Starts from what is shown, not from the raw key. With the key missing and sound off the caption
// reads On, so the first press must store 0; flipSetting would see the fallback 0 and store 1.
void SettingsPage::StagCalls() { SavedKeys::setSetting(SavedKeys::kCallIndicator, SavedKeys::callIndicatorOn() ? 0 : 1); }
// Does nothing until the key holds "True" or "False", which normaliseSwitches() ensures.
void SettingsPage::Sound() { SavedKeys::flip(SavedKeys::kSoundOn); }
void SettingsPage::Music() { SavedKeys::flip(SavedKeys::kMusicOn); }

}  // namespace hunt
