#pragma once
#include "platform/core/Core.h"

namespace hunt {

// The gun showroom: five rifles as a ring. The chosen rifle grows (its scale tween played
// forward) and its description slides in (position tween forward); its two neighbours on the ring
// shrink and their descriptions slide out. The tweens are played every frame, so each settles at
// its end. Next and Prev step round the ring with wrap-around; BackMenu leaves for the start-up scene.
class GunStoreManager : public Behaviour {
public:
    ObjectRef M24;         // "M24": rifle 1, with a TweenScale
    ObjectRef M24_Semi;    // "M24_Semi": rifle 2
    ObjectRef Sniper;      // "Sniper": rifle 3
    ObjectRef Awp;         // "awp": rifle 4
    ObjectRef Futuristic;  // "futuristic": rifle 5
    ObjectRef Des1;        // "M24Des": rifle 1's description, with a TweenPosition
    ObjectRef Des2;        // "M24_SemiDes"
    ObjectRef Des3;        // "SniperDes"
    ObjectRef Des4;        // "AwpDes"
    ObjectRef Des5;        // "FutusDes"
    int32_t GunNo = 1;     // the rifle shown, 1 to 5 (1 from start)

    static void reflect(Reflect<GunStoreManager>& r);
    void start() override;
    void update() override;

    // One rifle on; after 5 comes 1.
    void Next();
    // One rifle back; before 1 comes 5.
    void Prev();
    // Loads the start-up scene (index 0), which leads on to the menu.
    void BackMenu();

    // The rifle GunNo names (M24 for 1 … Futuristic for 5): the one whose description shows.
    const ObjectRef& chosenRifle() const;
};

}  // namespace hunt
