/*
 * Runs the player's rifle: trigger, scope, camera zoom, animation flags and the sights on screen.
 * start() finds the scene objects and templates; each update() counts the timers down, reads the
 * trigger and scope button, then passes the result on to the minimap, cameras and animator. Only a
 * shot through the scope reaches fire(), which spawns the bullet, shell and muzzle effect and
 * starts the flash. markHit() starts a marker timer, and onGUI() draws whatever the timers and the
 * scope state call for.
 */
#include "player/GunBehaviour.h"

#include <algorithm>
#include <glm/gtc/matrix_transform.hpp>

#include "hunt/HuntTally.h"
#include "platform/core/Engine.h"
#include "platform/core/MathUtil.h"
#include "platform/gui/Gui.h"
#include "platform/input/Input.h"
#include "platform/kit/PlayerController.h"
#include "platform/kit/WeaponPose.h"
#include "platform/physics/Rigidbody.h"
#include "player/Movement.h"
#include "progress/SavedKeys.h"

namespace hunt {

void GunBehaviour::reflect(Reflect<GunBehaviour>& r) {
    r.field("map", &GunBehaviour::map)
        .field("crosshairText", &GunBehaviour::crosshairText).names(FieldFile::Texture)
        .field("crosshairR", &GunBehaviour::crosshairR)
        .field("NormalCamera", &GunBehaviour::NormalCamera)
        .field("ZoomText", &GunBehaviour::ZoomText).names(FieldFile::Texture)
        .field("ZoomR", &GunBehaviour::ZoomR)
        .field("Projectile", &GunBehaviour::Projectile)
        .field("fireDelay", &GunBehaviour::fireDelay)
        .field("Muzzle", &GunBehaviour::Muzzle)
        .field("BulletSpawn", &GunBehaviour::BulletSpawn)
        .field("MuzzleSpawn", &GunBehaviour::MuzzleSpawn)
        .field("shell", &GunBehaviour::shell)
        .field("ShellSpawn", &GunBehaviour::ShellSpawn)
        .field("audio", &GunBehaviour::audio)
        .field("Zooming", &GunBehaviour::Zooming)
        .field("ZoomIn", &GunBehaviour::ZoomIn)
        .field("ZoomOut", &GunBehaviour::ZoomOut)
        .field("Smooth", &GunBehaviour::Smooth)
        .field("flashText", &GunBehaviour::flashText)
        .field("flashTime", &GunBehaviour::flashTime)
        .field("viewKick", &GunBehaviour::viewKick)
        .field("hitMarkerText", &GunBehaviour::hitMarkerText)
        .field("headMarkerText", &GunBehaviour::headMarkerText)
        .field("hitMarkerR", &GunBehaviour::hitMarkerR)
        .field("hitMarkerTime", &GunBehaviour::hitMarkerTime)
        .handler("ShootFalse", &GunBehaviour::ShootFalse)
        .requireObject("Minimap")
        .requireObject("MuzzleSpawn")
        .requireObject("GunView")
        .requireTemplate("GoodBullet")
        .requireTemplate("Muzzle")
        .requireTemplate("Shell")
        .requireTag("Player");
}

namespace {
constexpr float kShown = 1e-4f;  // seconds: less than this left of a flash or a marker is none
}  // namespace

GunBehaviour* GunBehaviour::inPlay() {
    // Asked only when a shot strikes an animal, so a look through the scene costs nothing that matters.
    Engine* engine = Engine::currentOrNull();
    if (!engine) return nullptr;
    // The first enabled rifle on an active object wins, in the scene's object order.
    for (GameObject* o : engine->scene().objects())
        if (o->activeInHierarchy() && !o->removed())
            if (auto* rifle = o->getComponent<GunBehaviour>(); rifle && rifle->enabled) return rifle;
    return nullptr;
}

// Restarts one timer at its full time; the other keeps running, and onGUI() decides which marker
// shows.
void GunBehaviour::markHit(bool head) { (head ? headLeft_ : hitLeft_) = hitMarkerTime; }

void GunBehaviour::start() {
    GameObject* minimap = GameObject::find("Minimap");
    map = minimap;
    if (minimap) minimap->setActive(true);
    Projectile = Resources::load("GoodBullet");
    Muzzle = Resources::load("Muzzle");
    shell = Resources::load("Shell");
    // Replaces whatever the field held before, so a change to the delay has to be made here.
    fireDelay = 0.11f;
    anim = gameObject()->getComponent<Animator>();
    audio = gameObject()->getComponent<AudioSource>();
    Zooming = false;
    MuzzleSpawn = GameObject::find("MuzzleSpawn");
}

void GunBehaviour::setFlag(const char* name, bool value) {
    // Without an animator the flags are dropped and the rifle works on.
    if (Animator* a = anim.get()) a->setBool(name, value);
}

void GunBehaviour::ShootFalse() { setFlag("shoot", false); }

void GunBehaviour::update() {
    fireCounter += Time::deltaTime();
    // What is left of a flash or a marker at less than a frame's rounding is gone.
    for (float* left : {&flashLeft_, &hitLeft_, &headLeft_}) *left = *left - Time::deltaTime() > kShown ? *left - Time::deltaTime() : 0;
    // While time stands still (the classic screens' dialogs and results) the trigger and the
    // scope button do nothing: a shot made then would hang in the air until the hunt goes on.
    const bool stopped = Time::stopped();
    // Holding the trigger repeats: at 0.02 s a frame and a delay of 0.11, the counter passes it on
    // the sixth frame, at 0.12.
    if (!stopped && Input::getButton("Fire1") && fireCounter > fireDelay) {
        // Unscoped, the trigger still restarts the delay and plays the shoot animation, but no
        // bullet leaves and no shot is counted.
        if (Zooming) fire();
        fireCounter = 0;
        setFlag("shoot", true);
    }
    // Not tied to `stopped`, so a trigger released while time stands still does not leave the
    // animation shooting.
    if (Input::getButtonUp("Fire1")) setFlag("shoot", false);
    if (!stopped && Input::getButtonDown("Fire3")) Zooming = !Zooming;
    // Every frame, so the minimap comes back whenever the scope is off.
    if (GameObject* m = map.get()) m->setActive(!Zooming);
    // The zoom flag, the field of view and the GunView camera change only while the normal camera
    // is in use; otherwise they stay as they were.
    if (NormalCamera && NormalCamera->enabled) {
        setFlag("zoom", Zooming);
        if (Camera* main = Camera::main()) {
            // Each frame closes a share of the gap: with Smooth 10 and 0.02 s it is 0.2, so a gap
            // of 40 shrinks to 32. The cap at 1 keeps a long frame from passing the goal.
            const float t = std::min(1.0f, Time::deltaTime() * static_cast<float>(Smooth));
            const float goal = static_cast<float>(Zooming ? ZoomIn : ZoomOut);
            main->fieldOfView += (goal - main->fieldOfView) * t;
        }
        if (GameObject* gunView = GameObject::find("GunView"))
            if (auto* cam = gunView->getComponent<Camera>()) cam->enabled = !Zooming;
    }
    // Copies the walking and aiming state from the player's Movement each frame, since the
    // animator flags are set on this object.
    if (GameObject* player = GameObject::findWithTag("Player"))
        if (auto* movement = player->getComponent<Movement>()) {
            setFlag("walk", movement->Walk);
            setFlag("aim", movement->aim);
            setFlag("aimY", movement->aimY);
        }
}

// Each part of a shot stands alone: a missing spawn point, sound or component skips just that
// part, and the shot is still counted in HuntTally.
void GunBehaviour::fire() {
    HuntTally::shotFired();
    ejectShell();
    if (SavedKeys::soundOn())
        if (AudioSource* a = audio.get()) a->play();
    if (GameObject* spawn = BulletSpawn.get()) {
        Transform& at = spawn->transform();
        if (GameObject* shot = GameObject::instantiate(Projectile, at.position(), at.rotation()))
            if (auto* body = shot->getComponent<Rigidbody>()) {
                // The push goes along the spawn point's forward axis, so turning that object turns
                // the shot; the random torque only adds spin.
                body->addForce(at.forward() * 10.0f, ForceMode::Force);
                body->addTorque(quatToEuler(Random::rotationUniform()) * 10.0f, ForceMode::Force);
            }
    }
    if (GameObject* spawn = MuzzleSpawn.get())
        GameObject::instantiate(Muzzle, spawn->transform().position(), spawn->transform().rotation());
    // Shown from this frame on: the shot's own frame is the first of flashTime.
    flashLeft_ = flashTime;
    if (auto* pose = gameObject()->getComponent<WeaponPose>()) pose->cycleBolt();
    // The kick goes to the player's controller, not to the rifle, and so needs the object tagged
    // Player.
    if (GameObject* player = GameObject::findWithTag("Player"))
        if (auto* motor = player->getComponent<PlayerController>()) motor->kick(viewKick);
}

void GunBehaviour::ejectShell() {
    GameObject* spawn = ShellSpawn.get();
    if (!spawn) return;
    Transform& at = spawn->transform();
    GameObject* s = GameObject::instantiate(shell, at.position(), at.rotation());
    if (!s) return;
    if (auto* body = s->getComponent<Rigidbody>()) {
        body->addForce(at.forward() * 2.0f, ForceMode::Force);
        body->addTorque(quatToEuler(Random::rotationUniform()) * 10.0f, ForceMode::Force);
    }
    // Timed removal keeps spent shells from piling up over many shots.
    GameObject::destroy(s, 2);
}

glm::mat4 GunBehaviour::shapeKeepingMatrix(float screenWidth, float screenHeight) const {
    // One scale for both axes, taken from the height, keeps round sights round; the rest of the
    // width is split evenly. Were the native size 1280 by 800, a 1920 by 1080 screen would give
    // 1.35, a picture 1728 wide and a margin of 96. On a narrower screen the margin turns negative
    // and both sides are cut equally.
    const float s = screenHeight / native_height;
    return glm::scale(glm::translate(glm::mat4(1.0f), vec3((screenWidth - native_width * s) / 2, 0, 0)), vec3(s, s, 1.0f));
}

void GunBehaviour::onGUI() {
    Gui::setDepth(100);
    // This matrix stretches each axis to fill the screen and stays set if the return below is
    // taken; the sights replace it with the shape-keeping one.
    Gui::setMatrix(glm::scale(glm::mat4(1.0f), vec3(static_cast<float>(Gui::screenWidth()) / native_width,
                                                     static_cast<float>(Gui::screenHeight()) / native_height, 1.0f)));
    if (!NormalCamera || !NormalCamera->enabled) return;
    Gui::setMatrix(shapeKeepingMatrix(static_cast<float>(Gui::screenWidth()), static_cast<float>(Gui::screenHeight())));
    if (Zooming) {
        Gui::drawTexture(ZoomR, ZoomText);
        // Drawn after the scope picture and in the same rectangle, so the flash lies over it.
        if (flashLeft_ > 0 && !flashText.empty()) Gui::drawTexture(ZoomR, flashText);
    } else {
        Gui::drawTexture(crosshairR, crosshairText);
    }
    // A head hit takes precedence while both timers run; once it ends, a body marker with time
    // left shows again.
    const std::string* marker = headLeft_ > 0 ? &headMarkerText : hitLeft_ > 0 ? &hitMarkerText : nullptr;
    if (marker && !marker->empty()) Gui::drawTexture(hitMarkerR, *marker);
}

}  // namespace hunt
