/*
 * Plays clips by keeping one layer per clip that still counts, each with its own time and weight.
 * awake finds the parts, records their rest poses and joins the AnimationSystem, which then calls
 * step once a frame. crossFade only sets up targets and start weights; step moves the weights
 * through blend, and pose sums the layers and writes the result to the parts, always starting from
 * the rest pose so that errors do not build up.
 */
#include "platform/anim/Animation.h"

#include <algorithm>

#include "platform/anim/AnimationSystem.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Reflect.h"

namespace hunt {

namespace {

// The first object named `name` below root, nearest levels first.
GameObject* findDescendant(GameObject& root, std::string_view name) {
    // Searches level by level, leaving out root itself. On one level the first match in list order
    // wins, and everything below a removed object is skipped along with it.
    std::vector<GameObject*> level(root.transform().children()), next;
    while (!level.empty()) {
        for (GameObject* o : level)
            if (!o->removed() && o->name() == name) return o;
        next.clear();
        for (GameObject* o : level)
            if (!o->removed()) next.insert(next.end(), o->transform().children().begin(), o->transform().children().end());
        level.swap(next);
    }
    return nullptr;
}

AnimationSystem* systemOf(const Component& c) {
    GameObject* o = c.gameObject();
    return o ? o->scene().engine().system<AnimationSystem>() : nullptr;
}

}  // namespace

void Animation::reflect(Reflect<Animation>& r) {
    r.field("clips", &Animation::clips).field("clip", &Animation::clip_).field("fadeTime", &Animation::fadeTime_);
}

void Animation::awake() {
    // The parts must be found before measure, which reads the body and the model root from their
    // slots.
    for (size_t i = 0; i < kAnimPartCount; ++i) findPart(i);
    measure();
    layers_.reserve(clips.size() + 1);
    if (!clip_.empty()) {
        if (holds(clip_)) {
            // The first clip starts at full weight as the target, without fading in.
            layers_.push_back({clip_, ProceduralClip::kindOf(clip_), 0, 1, 1, true});
        } else {
            logUnknown(clip_);
            clip_.clear();
        }
    }
    fadeElapsed_ = fadeTime_;  // no fade is running at first
    if (AnimationSystem* s = systemOf(*this)) s->add(this);
}

void Animation::onDestroy() {
    // The system keeps plain pointers, so a player has to leave before it is destroyed or the next
    // engine step would use a dead one.
    if (AnimationSystem* s = systemOf(*this)) s->remove(this);
}

bool Animation::holds(std::string_view name) const {
    return std::find(clips.begin(), clips.end(), name) != clips.end();
}

Animation::Layer* Animation::layer(std::string_view name) {
    for (Layer& l : layers_)
        if (l.name == name) return &l;
    return nullptr;
}

const Animation::Layer* Animation::layer(std::string_view name) const {
    for (const Layer& l : layers_)
        if (l.name == name) return &l;
    return nullptr;
}

void Animation::logUnknown(const std::string& name) {
    if (std::find(loggedUnknown_.begin(), loggedUnknown_.end(), name) != loggedUnknown_.end()) return;
    loggedUnknown_.push_back(name);
    std::string held;
    for (const std::string& c : clips) held += (held.empty() ? "" : ", ") + c;
    const std::string owner = gameObject() ? gameObject()->name() : std::string("?");
    Log::write("Animation on '" + owner + "': no clip named '" + name + "' (it holds: " +
               (held.empty() ? std::string("none") : held) + ")");
}

void Animation::crossFade(const std::string& name, float seconds) {
    if (!holds(name)) {
        logUnknown(name);
        return;
    }
    if (name == clip_) return;
    // Every layer fades from the weight it has now, so interrupting a fade causes no jump: a clip
    // caught at 0.4 goes down from 0.4, not from 1.
    for (Layer& l : layers_) {
        l.startWeight = l.weight;
        l.target = false;
    }
    Layer* next = layer(name);
    if (!next) {
        layers_.push_back({name, ProceduralClip::kindOf(name), 0, 0, 0, false});
        // Taken again after push_back, which may have moved the layers in memory.
        next = &layers_.back();
    }
    if (next->weight <= 0) next->time = 0;  // fades in from nothing: starts from its beginning
    next->target = true;
    clip_ = name;
    fadeTime_ = std::max(seconds, 0.0f);
    fadeElapsed_ = 0;
    // step would never finish a fade of zero length, since 0 elapsed is not below 0, so the switch
    // is completed here.
    if (fadeTime_ <= 0) blend(1);
}

bool Animation::isPlaying(std::string_view name) const {
    const Layer* l = layer(name);
    return l && (l->target || l->weight > 0);
}

float Animation::weight(std::string_view name) const {
    const Layer* l = layer(name);
    return l ? l->weight : 0.0f;
}

// A clip called back while still fading out keeps its time, so this can be longer than the time
// since the last crossFade.
float Animation::clipTime() const {
    const Layer* l = layer(clip_);
    return l ? l->time : 0.0f;
}

void Animation::step(float dt) {
    dt = std::max(dt, 0.0f);
    for (Layer& l : layers_) l.time += dt;
    // Passing this test means fadeTime_ is above 0, so the division below is defined. With a 0.25
    // s fade and 0.1 s steps, progress runs 0.4, 0.8, 1.
    if (fadeElapsed_ < fadeTime_) {
        fadeElapsed_ = std::min(fadeElapsed_ + dt, fadeTime_);
        blend(fadeElapsed_ / fadeTime_);
    }
    pose();
}

void Animation::blend(float progress) {
    const float s = std::clamp(progress, 0.0f, 1.0f);
    for (Layer& l : layers_) {
        const float target = l.target ? 1.0f : 0.0f;
        // At the end the exact target is assigned instead of computed, so a faded-out weight is
        // exactly 0 and its layer is dropped below. Halfway, a clip that started at 0.4 and is
        // leaving stands at 0.2.
        l.weight = s >= 1 ? target : l.startWeight + (target - l.startWeight) * s;
    }
    if (s < 1) return;
    // The fade is over: clips that faded out are dropped.
    layers_.erase(std::remove_if(layers_.begin(), layers_.end(), [](const Layer& l) { return !l.target && l.weight <= 0; }),
                  layers_.end());
}

// The pose the object has at this moment becomes its rest pose, for a replacement too. When
// nothing is found, wanted turns false and later steps stop searching.
void Animation::findPart(size_t index) {
    PartSlot& s = parts_[index];
    GameObject* self = gameObject();
    GameObject* o = self ? findDescendant(*self, animPartName(static_cast<AnimPart>(index))) : nullptr;
    s.object = ObjectRef(o);
    s.wanted = o != nullptr;
    s.posed = false;
    if (o) {
        s.restPosition = o->transform().localPosition();
        s.restRotation = o->transform().localRotation();
    }
}

// Puts the body's world position into this object's frame for the height, and into the model
// root's frame for the pivot. It runs only at awake, before any clip has moved a part; without a
// body both keep their defaults.
void Animation::measure() {
    rig_ = {};
    modelPivot_ = vec3(0);
    GameObject* self = gameObject();
    GameObject* body = part(AnimPart::Body);
    if (!self || !body) return;
    const vec3 centre = body->transform().position();
    rig_.bodyHeight = vec3(glm::inverse(self->transform().localToWorld()) * glm::vec4(centre, 1)).y;
    if (GameObject* model = part(AnimPart::Model))
        modelPivot_ = vec3(glm::inverse(model->transform().localToWorld()) * glm::vec4(centre, 1));
}

void Animation::pose() {
    std::array<PartPose, kAnimPartCount> poses{};
    for (const Layer& l : layers_) ProceduralClip::addPose(l.kind, l.time, l.weight, rig_, poses);
    for (size_t i = 0; i < kAnimPartCount; ++i) {
        PartSlot& s = parts_[i];
        GameObject* o = s.object.get();
        if (!o) {
            if (!s.wanted) continue;
            findPart(i);  // the part was removed: a replacement may carry its name
            o = s.object.get();
            if (!o) continue;
        }
        const PartPose& p = poses[i];
        const bool rest = p.isRest();
        // A part already at rest is not written, which leaves it free for other code to move. One
        // that was posed gets a last write with a zero pose, which puts it back at rest.
        if (rest && !s.posed) continue;
        Transform& t = o->transform();
        quat r = s.restRotation;
        // Each turn is applied in the axes left by the one before, so the order yaw, pitch, roll
        // matters.
        if (p.yaw != 0) r = r * glm::angleAxis(glm::radians(p.yaw), vec3(0, 1, 0));
        if (p.pitch != 0) r = r * glm::angleAxis(glm::radians(p.pitch), vec3(1, 0, 0));
        if (p.roll != 0) r = r * glm::angleAxis(glm::radians(p.roll), vec3(0, 0, 1));
        t.setLocalRotation(r);
        // Turning about a pivot keeps the pivot where it was at rest.
        const vec3 pivot = static_cast<AnimPart>(i) == AnimPart::Model ? modelPivot_ : vec3(0);
        // With rest at the origin, unturned, and a pivot of (0, 1, 0), a pitch of 90 degrees takes
        // the pivot to (0, 0, 1). The position becomes (0, 1, -1), which brings the pivot back to
        // (0, 1, 0). The sink then lowers the part along its parent's Y.
        t.setLocalPosition(s.restPosition + s.restRotation * pivot - r * pivot - vec3(0, p.sink, 0));
        s.posed = !rest;
    }
}

}  // namespace hunt
