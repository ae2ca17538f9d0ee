#include "app/ScriptPlayer.h"

#include <algorithm>

#include "platform/core/Engine.h"
#include "platform/core/TypeInfo.h"
#include "platform/input/InputSystem.h"

namespace hunt {

namespace {
// Times within this are equal: frame times are sums and quotients of doubles.
constexpr double kEpsilon = 1e-9;
}  // namespace

ScriptPlayer::ScriptPlayer(Script script, Engine& engine, InputSystem& input)
    : script_(std::move(script)), engine_(engine), input_(input) {
    const auto& lines = script_.lines();
    order_.resize(lines.size());
    for (size_t i = 0; i < order_.size(); ++i) order_[i] = i;
    std::stable_sort(order_.begin(), order_.end(), [&](size_t a, size_t b) { return lines[a].at < lines[b].at; });
}

bool ScriptPlayer::finished() const {
    return next_ == order_.size() && releases_.empty() && calls_.empty() && waiting_.empty() &&
           std::none_of(std::begin(fingers_), std::end(fingers_), [](const Finger& f) { return f.down; });
}

int ScriptPlayer::beforeFrame(double now) {
    int dumps = 0;
    // Let go of what is over first, so a new press of the same control wins.
    if (!releases_.empty()) {
        std::vector<Release> keep, later;
        for (Release& r : releases_) {
            if (r.due <= now + kEpsilon)
                release(r, later);
            else
                keep.push_back(std::move(r));
        }
        for (Release& r : later) keep.push_back(std::move(r));
        releases_.swap(keep);
    }
    // Finger lines held over from the last frame, before those due now.
    if (!waiting_.empty()) {
        std::vector<const ScriptLine*> held;
        held.swap(waiting_);
        for (const ScriptLine* line : held) applyFinger(*line, now, waiting_);
    }
    // Due lines, in file order.
    const auto& lines = script_.lines();
    size_t end = next_;
    while (end < order_.size() && lines[order_[end]].at <= now + kEpsilon) ++end;
    if (end > next_) {
        std::vector<size_t> due(order_.begin() + static_cast<long>(next_), order_.begin() + static_cast<long>(end));
        std::sort(due.begin(), due.end());
        next_ = end;
        for (size_t i : due) apply(lines[i], now, dumps);
    }
    return dumps;
}

void ScriptPlayer::input() {
    // Handlers may load scenes or add objects; they run one after another, in file order.
    std::vector<const ScriptLine*> due;
    due.swap(calls_);
    for (const ScriptLine* line : due) call(*line);
}

void ScriptPlayer::apply(const ScriptLine& line, double now, int& dumps) {
    InputState& next = input_.next();
    // "Next frame" for one-frame controls: any time after this frame's.
    const double nextFrame = now + 2 * kEpsilon;
    switch (line.kind) {
        case ScriptLine::Kind::Call:
        case ScriptLine::Kind::Remove:
            calls_.push_back(&line);
            break;
        case ScriptLine::Kind::Press:
            next.buttonOverrides[line.name] = true;
            releases_.push_back({nextFrame, line.kind, line.name});
            break;
        case ScriptLine::Kind::Hold:
            next.buttonOverrides[line.name] = true;
            releases_.push_back({now + line.duration, line.kind, line.name});
            break;
        case ScriptLine::Kind::Axis:
            next.axisOverrides[line.name] = line.value;
            releases_.push_back({now + line.duration, line.kind, line.name});
            break;
        case ScriptLine::Kind::Key:
            next.keys.insert(line.name);
            releases_.push_back({line.duration > 0 ? now + line.duration : nextFrame, line.kind, line.name});
            break;
        case ScriptLine::Kind::Tap: {
            const int id = nextTouchId_++;
            next.touchDown(id, line.point);
            releases_.push_back({nextFrame, line.kind, "", id});
            break;
        }
        case ScriptLine::Kind::Down:
        case ScriptLine::Kind::Move:
        case ScriptLine::Kind::Up:
            applyFinger(line, now, waiting_);
            break;
        case ScriptLine::Kind::Gyro:
            // Held as the sensor's last reading is, then back to still.
            next.gyroRate = line.rate;
            releases_.push_back({now + line.duration, line.kind, ""});
            break;
        case ScriptLine::Kind::Mouse:
            // Gathered into the frame's motion as the window's motion events are (the input
            // system clears it after the frame), so it turns the view exactly as the mouse does.
            next.mouseDelta += line.point;
            break;
        case ScriptLine::Kind::Dump:
            ++dumps;
            break;
    }
}

void ScriptPlayer::applyFinger(const ScriptLine& line, double now, std::vector<const ScriptLine*>& waiting) {
    const bool queued = std::any_of(waiting.begin(), waiting.end(), [&](const ScriptLine* w) { return w->finger == line.finger; });
    if (queued || !touchFinger(line, now)) waiting.push_back(&line);
}

bool ScriptPlayer::touchFinger(const ScriptLine& line, double now) {
    Finger& f = fingers_[line.finger];
    const int id = kFirstFingerId + line.finger;
    InputState& next = input_.next();
    const bool downOrUp = line.kind != ScriptLine::Kind::Move;
    // Lines that come due in one frame apply in file order, so one may find its finger out of step.
    if (f.down == (line.kind == ScriptLine::Kind::Down)) {
        engine_.emit("log", {{"text", "script line " + std::to_string(line.line) + ": finger " + std::to_string(line.finger) +
                                          (f.down ? " is already down" : " is not down")}});
        return true;
    }
    if (downOrUp && f.changed >= now - kEpsilon) return false;  // it went down or lifted in this frame
    switch (line.kind) {
        case ScriptLine::Kind::Down:
            next.touchDown(id, line.point);
            break;
        case ScriptLine::Kind::Move:
            next.touchMove(id, line.point);
            break;
        default: {
            const Touch* t = next.touch(id);
            next.touchUp(id, t ? t->position : line.point);
            break;
        }
    }
    if (downOrUp) f = {line.kind == ScriptLine::Kind::Down, now};
    return true;
}

void ScriptPlayer::release(Release& r, std::vector<Release>& later) {
    InputState& next = input_.next();
    switch (r.kind) {
        case ScriptLine::Kind::Press:
        case ScriptLine::Kind::Hold:
            if (r.final) {
                // Still our "up" from the frame before: hand the button back to the devices.
                auto it = next.buttonOverrides.find(r.name);
                if (it != next.buttonOverrides.end() && !it->second) next.buttonOverrides.erase(it);
            } else {
                next.buttonOverrides[r.name] = false;
                Release up = r;
                up.final = true;
                up.due = r.due;  // due again at once: the next frame
                later.push_back(up);
            }
            break;
        case ScriptLine::Kind::Axis:
            next.axisOverrides.erase(r.name);
            break;
        case ScriptLine::Kind::Gyro:
            next.gyroRate = vec3(0);
            break;
        case ScriptLine::Kind::Key:
            next.keys.erase(r.name);
            break;
        case ScriptLine::Kind::Tap:
            if (const Touch* t = next.touch(r.touchId)) next.touchUp(r.touchId, t->position);
            break;
        default:
            break;
    }
}

void ScriptPlayer::call(const ScriptLine& line) {
    if (line.kind == ScriptLine::Kind::Remove) {
        // Every active object of that name (or tag) goes, as if the game had removed it.
        std::vector<GameObject*> doomed;
        for (GameObject* o : engine_.scene().objects())
            if (!o->removed() && o->activeInHierarchy() && (line.byTag ? o->tag() : o->name()) == line.name) doomed.push_back(o);
        for (GameObject* o : doomed) GameObject::destroy(o);
        if (doomed.empty())
            engine_.emit("log", {{"text", "script line " + std::to_string(line.line) + ": nothing to remove " + (line.byTag ? "tagged " : "named ") + line.name}});
        return;
    }
    for (GameObject* o : engine_.scene().objects()) {
        if (o->removed()) continue;
        if (!line.object.empty() && o->name() != line.object) continue;
        for (const auto& c : o->components()) {
            if (!c->type() || c->type()->name != line.type) continue;
            if (const HandlerDesc* h = c->type()->handler(line.handler)) {
                h->call(*c);
                return;
            }
        }
    }
    std::string text = "script line " + std::to_string(line.line) + ": no live " + line.type + " component";
    if (!line.object.empty()) text += " on an object named \"" + line.object + "\"";
    text += " for " + line.type + "." + line.handler;
    engine_.emit("log", {{"text", text}});
}

}  // namespace hunt
