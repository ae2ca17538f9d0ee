/*
 * Moves the menu camera around the area chosen in the menu. The choice lives in MenuManager's
 * SwapeLevels, which the button handlers change and update() reads in every frame, so the camera
 * follows a new choice without being told. Each frame it eases toward the area's station, turns
 * about the area's centre and then looks at that centre.
 */
#include "menu/CamRotate.h"

#include <algorithm>

#include "menu/MenuManager.h"
#include "progress/AreaTable.h"

namespace hunt {

namespace {

// The menu controller, looked up by its object's name each time it is needed.
MenuManager* menu() {
    // Null when the object or its component is absent; callers then leave the selection or the
    // camera as it is.
    GameObject* o = GameObject::find("MenuManager");
    return o ? o->getComponent<MenuManager>() : nullptr;
}

using C = CamRotate;
// Each area's camera station and centre fields, in area order (SwapeLevels 1 to 4).
constexpr ObjectRef C::*kStations[4] = {&C::JunglePos, &C::DesertPos, &C::MountainPos, &C::SnowPos};
// The target numbers do not follow the area order: area 1 turns about target3, area 2 about
// target1 and area 3 about target2.
constexpr ObjectRef C::*kCentres[4] = {&C::target3, &C::target1, &C::target2, &C::target4};

const AreaInfo& jungle() { return AreaTable::of(Environment::Jungle); }
const AreaInfo& desert() { return AreaTable::of(Environment::Desert); }
const AreaInfo& mountain() { return AreaTable::of(Environment::Mountain); }

}  // namespace

void CamRotate::reflect(Reflect<CamRotate>& r) {
    r.field("target1", &CamRotate::target1)
        .field("target2", &CamRotate::target2)
        .field("target3", &CamRotate::target3)
        .field("target4", &CamRotate::target4)
        .field("DesertPos", &CamRotate::DesertPos)
        .field("MountainPos", &CamRotate::MountainPos)
        .field("SnowPos", &CamRotate::SnowPos)
        .field("JunglePos", &CamRotate::JunglePos)
        .field("GoForHuntButton", &CamRotate::GoForHuntButton)
        .field("Speed", &CamRotate::Speed);
    r.handler("Jungle", &CamRotate::Jungle)
        .handler("Desert", &CamRotate::Desert)
        .handler("Mountain", &CamRotate::Mountain)
        .handler("Snow", &CamRotate::Snow)
        .handler("SwapeCamPos", &CamRotate::SwapeCamPos)
        .handler("NextLevel", &CamRotate::NextLevel)
        .handler("PrevLevel", &CamRotate::PrevLevel);
    r.requireObject("MenuManager").requireObject(jungle().menuCentre).requireObject(mountain().menuCentre);
    r.requireObject(jungle().menuStation);
}

void CamRotate::start() {
    // Replaces whatever value the scene gave the field.
    Speed = 5.1f;
    target2 = GameObject::find(mountain().menuCentre);
    target3 = GameObject::find(jungle().menuCentre);
    JunglePos = GameObject::find(jungle().menuStation);
    // At most one of these two stations is looked up and replaced; the other keeps the value it
    // had.
    if (GameObject* station = GameObject::find(desert().menuStation))
        DesertPos = station;
    else if (GameObject* other = GameObject::find(mountain().menuStation))
        MountainPos = other;
    if (target1) transform().lookAt(target1->transform().position());
}

void CamRotate::update() {
    MenuManager* m = menu();
    if (!m) return;
    const int area = m->SwapeLevels;
    // Guards the table lookups below, which use area - 1 as index. For a number outside 1 to 4 the
    // camera stands still.
    if (area < 1 || area > 4) return;
    const ObjectRef* station = &(this->*kStations[area - 1]);
    const ObjectRef* centre = &(this->*kCentres[area - 1]);
    if (!*station || !*centre) return;
    const float dt = Time::deltaTime();
    Transform& t = transform();
    const vec3 p = t.position();
    const vec3 s = (*station)->transform().position();
    // Covers a share of the remaining gap, so the move slows as it nears the station. A product of
    // 0.1 closes a tenth of it; the cap at 1 keeps a long frame from overshooting.
    t.setPosition(p + (s - p) * std::min(dt * smooth, 1.0f));
    const vec3 c = (*centre)->transform().position();
    t.rotateAround(c, vec3(0, 1, 0), Speed * dt);
    // Comes last because both the move and the turn change the position from which the camera
    // looks.
    t.lookAt(c);
}

void CamRotate::setArea(int area) {
    if (MenuManager* m = menu()) m->SwapeLevels = area;
    // The hunt button appears with the first area picked here; SwapeCamPos(), NextLevel() and
    // PrevLevel() do not show it.
    if (GoForHuntButton) GoForHuntButton->setActive(true);
}

void CamRotate::Jungle() { setArea(1); }
void CamRotate::Desert() { setArea(2); }
void CamRotate::Mountain() { setArea(3); }
void CamRotate::Snow() { setArea(4); }

void CamRotate::SwapeCamPos() {
    if (MenuManager* m = menu()) {
        m->SwapeLevels += 1;
        // Stepping on from area 4 gives 5, which wraps to 1.
        if (m->SwapeLevels == 5) m->SwapeLevels = 1;
    }
}

void CamRotate::NextLevel() {
    // Steps without wrapping: from 4 it gives 5, a number update() does not act on.
    if (MenuManager* m = menu()) m->SwapeLevels += 1;
}

void CamRotate::PrevLevel() {
    if (MenuManager* m = menu()) m->SwapeLevels -= 1;
}

}  // namespace hunt
