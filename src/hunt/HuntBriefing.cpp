/*
 * Shows a card before the first hunt in an area and retires it on Begin. start decides from the
 * menu-launch flag and the area's saved key whether it shows; while it does, update listens for
 * Space, hides the card as long as the referee's isEscaped is set, and rewrites the text each
 * frame through fill. Only Begin saves the key, so a hunt left with the card still open shows it
 * again at the next start from the menu.
 */
#include "hunt/HuntBriefing.h"

#include <cmath>
#include <glm/trigonometric.hpp>

#include "hunt/MasterChild.h"
#include "platform/input/Input.h"
#include "platform/prefs/PlayerPrefs.h"
#include "platform/ui/UILabel.h"
#include "progress/AreaTable.h"
#include "progress/GameMaster.h"
#include "progress/LevelCatalogue.h"
#include "progress/SavedKeys.h"

namespace hunt {

void HuntBriefing::reflect(Reflect<HuntBriefing>& r) {
    r.field("master", &HuntBriefing::master)
        .field("card", &HuntBriefing::card)
        .field("titleLabel", &HuntBriefing::titleLabel)
        .field("goalLabel", &HuntBriefing::goalLabel)
        .field("herdLabel", &HuntBriefing::herdLabel)
        .field("controlLabel1", &HuntBriefing::controlLabel1)
        .field("controlLabel2", &HuntBriefing::controlLabel2)
        .field("touchLines", &HuntBriefing::touchLines)
        .field("mouseLines", &HuntBriefing::mouseLines)
        .field("showing", &HuntBriefing::showing);
    r.handler("Begin", &HuntBriefing::Begin);
}

void HuntBriefing::start() {
    const Environment area = LevelCatalogue::areaOf(GameMaster::LevelNo);
    const char* key = SavedKeys::briefedKey(area);
    // The key is tested for being empty before it is looked up: an area without a key gets no
    // card, and Begin skips the save for it by the same test.
    showing = GameMaster::LaunchedFromMenu && *key && PlayerPrefs::GetInt(key) != 1;
    // Used up by this hunt, so a later one shows a card only if the flag is set again.
    GameMaster::LaunchedFromMenu = false;
    if (GameObject* c = card.get()) c->setActive(showing);
}

std::string HuntBriefing::bearingText(float degrees) {
    static const char* const kWays[8][2] = {
        {"\u2191", "ahead"},        {"\u2197", "ahead to your right"}, {"\u2192", "to your right"},
        {"\u2198", "behind you to the right"}, {"\u2193", "behind you"}, {"\u2199", "behind you to the left"},
        {"\u2190", "to your left"}, {"\u2196", "ahead to your left"}};
    float d = std::fmod(degrees, 360.0f);
    if (d < 0) d += 360;
    // Each way covers 45 degrees centred on its direction: 100 gives 122.5 / 45, floored to 2, to
    // your right; 350 gives 8, which % 8 wraps to 0, ahead.
    const int way = static_cast<int>(std::floor((d + 22.5f) / 45.0f)) % 8;
    return std::string(kWays[way][0]) + "  The herd is " + kWays[way][1];
}

void HuntBriefing::fill() {
    const MasterChild* referee = master.get();
    const std::vector<GameObject*> stags = GameObject::findGameObjectsWithTag("Enemy");
    if (UILabel* l = titleLabel.get()) {
        const Environment area = LevelCatalogue::areaOf(GameMaster::LevelNo);
        const AreaInfo* info = AreaTable::find(area);
        l->text = std::string("Your first hunt in the ") + (info ? info->name : "wild");
    }
    if (UILabel* l = goalLabel.get()) {
        const float seconds = referee ? referee->Levelstime : 0;
        l->text = "Bring down " + std::to_string(stags.size()) + (stags.size() == 1 ? " stag" : " stags") + " in " +
                  MasterChild::timeText(seconds) + ".";
    }
    // Chosen anew on each fill, so the lines switch to touch if a finger first lands while the
    // card is open.
    const std::vector<std::string>& lines = Input::fingerSeen() ? touchLines : mouseLines;
    UILabel* labels[] = {controlLabel1.get(), controlLabel2.get()};
    for (size_t i = 0; i < 2; ++i)
        if (labels[i]) labels[i]->text = i < lines.size() ? lines[i] : "";
    UILabel* herd = herdLabel.get();
    const GameObject* player = referee ? referee->Player.get() : nullptr;
    // An empty herd has to leave here, since its size is the divisor for the centre below.
    if (!herd || !player || stags.empty()) return;
    vec3 centre(0);
    for (const GameObject* s : stags) centre += s->transform().position();
    centre /= static_cast<float>(stags.size());
    const vec3 to = centre - player->transform().position();
    const vec3 forward = player->transform().forward();
    // Both angles are measured from +z towards +x, so their difference is relative to the player's
    // facing. It can pass 180 either way; bearingText wraps it.
    const float bearing = glm::degrees(std::atan2(to.x, to.z) - std::atan2(forward.x, forward.z));
    // Ground distance without height, rounded to the nearest 5: 83 / 5 = 16.6 becomes 17, shown as
    // 85.
    const int metres = static_cast<int>(std::lround(std::sqrt(to.x * to.x + to.z * to.z) / 5.0f) * 5);
    herd->text = bearingText(bearing) + ", about " + std::to_string(metres) + " m away.";
}

void HuntBriefing::update() {
    if (!showing) return;
    if (Input::getKeyDown("Space")) {
        Begin();
        return;
    }
    const MasterChild* referee = master.get();
    if (GameObject* c = card.get()) c->setActive(!(referee && referee->isEscaped));
    fill();
}

void HuntBriefing::Begin() {
    if (!showing) return;
    showing = false;
    if (GameObject* c = card.get()) c->setActive(false);
    const char* key = SavedKeys::briefedKey(LevelCatalogue::areaOf(GameMaster::LevelNo));
    if (*key) PlayerPrefs::SetInt(key, 1);  // written through at once
}

}  // namespace hunt
