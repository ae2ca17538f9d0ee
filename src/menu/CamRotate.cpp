#include "menu/CamRotate.h"

#include <algorithm>

#include "menu/MenuManager.h"

namespace hunt {

namespace {

// The menu controller, looked up by its object's name each time it is needed.
MenuManager* menu() {
    GameObject* o = GameObject::find("MenuManager");
    return o ? o->getComponent<MenuManager>() : nullptr;
}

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
    r.requireObject("MenuManager").requireObject("CamP2").requireObject("CamP3").requireObject("JunglePos");
}

void CamRotate::start() {
    Speed = 5.1f;
    target2 = GameObject::find("CamP3");
    target3 = GameObject::find("CamP2");
    JunglePos = GameObject::find("JunglePos");
    if (GameObject* desert = GameObject::find("DesertPos"))
        DesertPos = desert;
    else if (GameObject* mountain = GameObject::find("MountainPos"))
        MountainPos = mountain;
    if (target1) transform().lookAt(target1->transform().position());
}

void CamRotate::update() {
    MenuManager* m = menu();
    if (!m) return;
    const ObjectRef* station = nullptr;
    const ObjectRef* centre = nullptr;
    switch (m->SwapeLevels) {
        case 1: station = &JunglePos, centre = &target3; break;
        case 2: station = &DesertPos, centre = &target1; break;
        case 3: station = &MountainPos, centre = &target2; break;
        case 4: station = &SnowPos, centre = &target4; break;
        default: return;
    }
    if (!*station || !*centre) return;
    const float dt = Time::deltaTime();
    Transform& t = transform();
    const vec3 p = t.position();
    const vec3 s = (*station)->transform().position();
    t.setPosition(p + (s - p) * std::min(dt * smooth, 1.0f));
    const vec3 c = (*centre)->transform().position();
    t.rotateAround(c, vec3(0, 1, 0), Speed * dt);
    t.lookAt(c);
}

void CamRotate::setArea(int area) {
    if (MenuManager* m = menu()) m->SwapeLevels = area;
    if (GoForHuntButton) GoForHuntButton->setActive(true);
}

void CamRotate::Jungle() { setArea(1); }
void CamRotate::Desert() { setArea(2); }
void CamRotate::Mountain() { setArea(3); }
void CamRotate::Snow() { setArea(4); }

void CamRotate::SwapeCamPos() {
    if (MenuManager* m = menu()) {
        m->SwapeLevels += 1;
        if (m->SwapeLevels == 5) m->SwapeLevels = 1;
    }
}

void CamRotate::NextLevel() {
    if (MenuManager* m = menu()) m->SwapeLevels += 1;
}

void CamRotate::PrevLevel() {
    if (MenuManager* m = menu()) m->SwapeLevels -= 1;
}

}  // namespace hunt
