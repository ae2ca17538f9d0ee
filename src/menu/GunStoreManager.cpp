/*
 * Drives the showroom from a single number, GunNo. Next and Prev only change that number; update
 * reads it every frame and tells the tweens which way to play, so a press takes effect at the next
 * update. start fills the object references by scene name and returns to rifle 1. An object
 * without its tween is skipped, so one missing rifle or description does not stop the others.
 */
#include "menu/GunStoreManager.h"

#include "platform/ui/TweenPosition.h"
#include "platform/ui/TweenScale.h"

namespace hunt {

namespace {

void scale(const ObjectRef& rifle, bool forward) {
    TweenScale* t = componentOf<TweenScale>(rifle);
    if (!t) return;
    if (forward)
        t->playForward();
    else
        t->playBack();
}

void slide(const ObjectRef& description, bool forward) {
    TweenPosition* t = componentOf<TweenPosition>(description);
    if (!t) return;
    if (forward)
        t->playForward();
    else
        t->playBack();
}

constexpr bool kForward = true;
constexpr bool kBack = false;

}  // namespace

void GunStoreManager::reflect(Reflect<GunStoreManager>& r) {
    r.field("M24", &GunStoreManager::M24)
        .field("M24_Semi", &GunStoreManager::M24_Semi)
        .field("Sniper", &GunStoreManager::Sniper)
        .field("Awp", &GunStoreManager::Awp)
        .field("Futuristic", &GunStoreManager::Futuristic)
        .field("Des1", &GunStoreManager::Des1)
        .field("Des2", &GunStoreManager::Des2)
        .field("Des3", &GunStoreManager::Des3)
        .field("Des4", &GunStoreManager::Des4)
        .field("Des5", &GunStoreManager::Des5)
        .field("GunNo", &GunStoreManager::GunNo);
    r.handler("Next", &GunStoreManager::Next).handler("Prev", &GunStoreManager::Prev).handler("BackMenu", &GunStoreManager::BackMenu);
    // The same ten names that start looks up, in their exact spelling: "awp" and "futuristic" are
    // lower case here although the fields are not. A renamed object has to change in both lists.
    for (const char* name : {"M24", "M24_Semi", "Sniper", "awp", "futuristic", "M24Des", "M24_SemiDes", "SniperDes", "AwpDes",
                             "FutusDes"})
        r.requireObject(name);
}

void GunStoreManager::start() {
    GunNo = 1;
    M24 = GameObject::find("M24");
    M24_Semi = GameObject::find("M24_Semi");
    Sniper = GameObject::find("Sniper");
    Awp = GameObject::find("awp");
    Futuristic = GameObject::find("futuristic");
    Des1 = GameObject::find("M24Des");
    Des2 = GameObject::find("M24_SemiDes");
    Des3 = GameObject::find("SniperDes");
    Des4 = GameObject::find("AwpDes");
    Des5 = GameObject::find("FutusDes");
}

void GunStoreManager::update() {
    // The chosen rifle and its description play forward, its two neighbours on the ring back
    // (for rifle 1, all four others), in this order.
    switch (GunNo) {
        // The full reset: rifle 1 is the one shown after start, so this case sends all four others
        // back whatever state they were in. The other cases touch only three rifles, which is
        // enough because Next and Prev move by one place and the rifle just left is then a
        // neighbour.
        case 1:
            scale(Futuristic, kBack);
            scale(M24, kForward);
            scale(M24_Semi, kBack);
            scale(Sniper, kBack);
            scale(Awp, kBack);
            slide(Des1, kForward);
            slide(Des2, kBack);
            slide(Des3, kBack);
            slide(Des4, kBack);
            slide(Des5, kBack);
            break;
        case 2:
            scale(M24, kBack);
            scale(M24_Semi, kForward);
            scale(Sniper, kBack);
            slide(Des2, kForward);
            slide(Des1, kBack);
            slide(Des3, kBack);
            break;
        case 3:
            scale(M24_Semi, kBack);
            scale(Sniper, kForward);
            scale(Awp, kBack);
            slide(Des3, kForward);
            slide(Des2, kBack);
            slide(Des4, kBack);
            break;
        case 4:
            slide(Des4, kForward);
            slide(Des3, kBack);
            slide(Des5, kBack);
            scale(Futuristic, kBack);
            scale(Awp, kForward);
            scale(Sniper, kBack);
            break;
        // The ring closes here: the neighbours of 5 are 4 and 1, so M24 and Des1 go back along
        // with Awp and Des4.
        case 5:
            slide(Des4, kBack);
            slide(Des5, kForward);
            slide(Des1, kBack);
            scale(Awp, kBack);
            scale(Futuristic, kForward);
            scale(M24, kBack);
            break;
        default:
            break;
    }
}

void GunStoreManager::Next() {
    GunNo += 1;
    // From 5 the sum is 6, which wraps to 1, so GunNo stays within the cases update handles.
    if (GunNo > 5) GunNo = 1;
}

void GunStoreManager::Prev() {
    GunNo -= 1;
    if (GunNo < 1) GunNo = 5;
}

void GunStoreManager::BackMenu() { SceneManager::loadScene(0); }

const ObjectRef& GunStoreManager::chosenRifle() const {
    // Static because the method returns a reference: the empty result has to outlive the call.
    static const ObjectRef kNone;
    switch (GunNo) {
        case 1: return M24;
        case 2: return M24_Semi;
        case 3: return Sniper;
        case 4: return Awp;
        case 5: return Futuristic;
        default: return kNone;
    }
}

}  // namespace hunt
