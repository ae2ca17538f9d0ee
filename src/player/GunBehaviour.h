#pragma once
#include <glm/mat4x4.hpp>
#include <string>

#include "platform/anim/Animator.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Core.h"
#include "platform/render/Camera.h"

namespace hunt {

// The first-person rifle: fires while the scope is on (trigger "Fire1", one shot whenever more
// than fireDelay seconds have gathered since the last accepted trigger), throws a shell per shot,
// flashes the muzzle, toggles the scope on "Fire3" (the main camera glides between ZoomOut and
// ZoomIn degrees, the gun view and the minimap hide while zoomed) and draws the crosshair or the
// scope picture over the 1280 by 800 reference layout. Each shot also flashes round the scope's
// rim, kicks the view up, cycles the bolt (a WeaponPose on the rifle); a hit shows a marker. While time stands still (Time::stopped)
// the trigger and the scope button do nothing.
class GunBehaviour : public Behaviour {
public:
    static void reflect(Reflect<GunBehaviour>& r);

    ObjectRef map;              // the minimap root ("Minimap"), found at start
    std::string crosshairText;  // picture under content/, drawn while not zoomed
    Rect crosshairR;            // reference units
    Ref<Camera> NormalCamera;   // while disabled, the zoom handling and the drawing pause
    std::string ZoomText;       // scope picture under content/, drawn while zoomed
    Rect ZoomR;                 // reference units
    Prefab Projectile;          // "GoodBullet", loaded at start
    float fireDelay = 0.11f;    // seconds that must be exceeded between accepted triggers
    Prefab Muzzle;              // "Muzzle", loaded at start
    ObjectRef BulletSpawn;      // where shots appear, facing their flight
    ObjectRef MuzzleSpawn;      // "MuzzleSpawn", found at start
    Prefab shell;               // "Shell", loaded at start
    ObjectRef ShellSpawn;       // where shells appear, facing their throw
    Ref<AudioSource> audio;     // the rifle's own source: the shot
    bool Zooming = false;       // looking through the scope
    int ZoomIn = 20;            // degrees of the main camera while zoomed
    int ZoomOut = 60;           // degrees while not zoomed
    int Smooth = 3;             // glide rate, per second
    std::string flashText;      // picture drawn over the scope's for flashTime after each shot: the
                                // flash seen round the scope's rim, never over its circle; "" none
    float flashTime = 0.05f;    // seconds
    float viewKick = 1.5f;      // degrees the view kicks up on each shot (it settles back)
    std::string hitMarkerText;  // picture at the crosshair for hitMarkerTime after a hit on an animal
    std::string headMarkerText; // the same after a head hit
    Rect hitMarkerR;            // reference units
    float hitMarkerTime = 0.35f; // seconds

    // A shot of this rifle struck an animal (head: in its head zone); the hit zones call it.
    void markHit(bool head);
    // The rifle of the scene under way (the first active one), if any.
    static GunBehaviour* inPlay();
    // Seconds the flash, the hit marker and the head marker still show (0: not shown).
    float flashLeft() const { return flashLeft_; }
    float hitMarkerLeft() const { return hitLeft_; }
    float headMarkerLeft() const { return headLeft_; }

    // Sets the animator's "shoot" to false.
    void ShootFalse();

    void start() override;
    void update() override;
    void onGUI() override;

    // The crosshair and the scope keep their shape on every screen: both axes take the height's
    // scale (screen height / native_height) about the middle of the screen, so a wider screen shows
    // more of the scope picture's black sides and a narrower one less. On a screen of the layout's
    // shape it is the scaled-GUI transform itself.
    glm::mat4 shapeKeepingMatrix(float screenWidth, float screenHeight) const;

private:
    void fire();
    void ejectShell();
    void setFlag(const char* name, bool value);

    Ref<Animator> anim;
    float native_width = 1280;
    float native_height = 800;
    float fireCounter = 0;  // seconds since the last accepted trigger
    float flashLeft_ = 0, hitLeft_ = 0, headLeft_ = 0;
};

}  // namespace hunt
