#pragma once
#include "platform/core/Core.h"

namespace hunt {

// The menu camera's tour of the four areas: every frame it glides toward the camera station of
// the area the menu shows (MenuManager's SwapeLevels), swings about that area's centre at a slow
// constant rate and keeps facing the centre. Its buttons choose or step the area. The station and
// centre names it looks up are the area table's.
//
//   SwapeLevels   area       station       centre
//   1             Jungle     JunglePos     target3 ("CamP2")
//   2             Desert     DesertPos     target1
//   3             Mountain   MountainPos   target2 ("CamP3")
//   4             Snow       SnowPos       target4
//   any other     the camera holds still
class CamRotate : public Behaviour {
public:
    ObjectRef target1;      // centre of the Desert area (designer)
    ObjectRef target2;      // centre of the Mountain area: "CamP3", found at start
    ObjectRef target3;      // centre of the Jungle area: "CamP2", found at start
    ObjectRef target4;      // centre of the Snow area (designer)
    ObjectRef DesertPos;    // Desert station: "DesertPos" when the scene has one, else the designer's
    ObjectRef MountainPos;  // Mountain station: "MountainPos" only when the scene has no "DesertPos"
    ObjectRef SnowPos;      // Snow station (designer)
    ObjectRef JunglePos;    // Jungle station: "JunglePos", found at start
    ObjectRef GoForHuntButton;  // the menu's go-hunting button (designer)
    float Speed = 0;            // orbit rate, degrees per second (5.1 from start)

    static void reflect(Reflect<CamRotate>& r);
    void start() override;
    void update() override;

    // Shows that area and its go-hunting button.
    void Jungle();
    void Desert();
    void Mountain();
    void Snow();
    // The next area, Snow wrapping to Jungle (only an exact 5 wraps).
    void SwapeCamPos();
    // One area on or back, with no bound (outside 1 to 4 the camera and the level panels hold still).
    void NextLevel();
    void PrevLevel();

    // The approach rate toward the station, per second.
    float approachRate() const { return smooth; }

private:
    void setArea(int area);

    float smooth = 5.5f;
};

}  // namespace hunt
