/*
 * Turns an input script, one JSON object per row, into checked ScriptLine records. load reads the
 * file under a size limit and hands the text to parse, which cuts it into rows, applies the
 * limits, runs the JSON parser and gives each object to a LineReader. A bad row adds a message and
 * is left out while the reading goes on, so one run reports the faults of many rows. Once the rows
 * are read, checkFingers looks across the accepted ones for touch sequences that make no sense.
 * The script returned alongside errors is therefore partial, and a caller must look at errors
 * before using it, as Runner::loadScript does.
 */
#include "app/Script.h"

#include <algorithm>
#include <cmath>
#include <initializer_list>
#include <nlohmann/json.hpp>

#include "platform/content/JsonFile.h"
#include "platform/core/BoundedFile.h"
#include "platform/core/TypeRegistry.h"
#include "platform/input/InputNames.h"

namespace hunt {

namespace {

using nlohmann::json;

// The action keys a line may carry; exactly one of them names what the line does.
constexpr std::string_view kActions[] = {"call", "press", "hold", "axis", "key", "tap", "dump", "remove", "down", "move", "up", "mouse", "gyro"};

// "call, press, …": the actions, for messages.
std::string actionList() {
    std::string list;
    for (std::string_view a : kActions) list += (list.empty() ? "" : ", ") + std::string(a);
    return list;
}

// Turns one line's JSON into a ScriptLine; "" when fine, else what is wrong.
class LineReader {
public:
    // Both arguments are kept as references, so the JSON and the registry must outlive the reader.
    // parse uses it as a temporary within one statement.
    LineReader(const json& j, const TypeRegistry& registry) : j_(j), registry_(registry) {}

    // Settles the action first, then the time, then lets the action's own reader check the
    // remaining fields. The readers write into out as they go, so after an error it may be half
    // filled and must be dropped.
    std::string read(ScriptLine& out) {
        if (!j_.is_object()) return "expected a JSON object such as {\"at\":1,\"press\":\"Fire1\"}";
        std::string action;
        // The search goes through kActions, not the object's keys, so a message about two actions
        // names them in table order: a line with "press" and "call" is reported as having both
        // "call" and "press".
        for (std::string_view a : kActions) {
            if (!j_.contains(a)) continue;
            if (!action.empty()) return "has both \"" + action + "\" and \"" + std::string(a) + "\"; one action per line";
            action = a;
        }
        if (action.empty()) {
            // Without a known action, the first key other than "at" is taken for a misspelt one:
            // {"at":1,"pres":"Fire1"} is answered with unknown action "pres". A line holding just
            // "at", or nothing, falls through to the next message.
            for (auto it = j_.begin(); it != j_.end(); ++it)
                if (it.key() != "at") return "unknown action \"" + it.key() + "\" (expected one of " + actionList() + ")";
            return "no action (expected one of " + actionList() + ")";
        }
        // The presence test has to come before j_["at"]: indexing a const json object with a key
        // it lacks is undefined behaviour, not an error that can be caught.
        if (!j_.contains("at")) return "missing \"at\" (seconds since the start)";
        if (!j_["at"].is_number()) return "\"at\" must be a number of seconds";
        out.at = j_["at"].get<double>();
        if (!std::isfinite(out.at) || out.at < 0) return "\"at\" must be 0 or more seconds";

        if (action == "call") return readCall(out);
        if (action == "press") return readControl(out, ScriptLine::Kind::Press, {"at", "press"}, false, false);
        if (action == "hold") return readControl(out, ScriptLine::Kind::Hold, {"at", "hold", "for"}, true, false);
        if (action == "axis") return readAxis(out);
        if (action == "key") return readControl(out, ScriptLine::Kind::Key, {"at", "key", "for"}, false, true);
        if (action == "tap") return readTap(out);
        if (action == "mouse") return readMouse(out);
        if (action == "gyro") return readGyro(out);
        if (action == "remove") return readRemove(out);
        if (action == "down" || action == "move" || action == "up") return readFinger(out, action);
        // What is left is "dump". An action added to kActions needs its own branch above;
        // otherwise it ends up here and readDump refuses its key as an unknown field.
        return readDump(out);
    }

private:
    // Refuses keys outside the given list, so a misspelt optional field such as "fingr" is
    // reported instead of being silently ignored.
    std::string onlyKeys(std::initializer_list<std::string_view> allowed) const {
        for (auto it = j_.begin(); it != j_.end(); ++it) {
            bool ok = false;
            for (std::string_view a : allowed) ok = ok || it.key() == a;
            if (!ok) return "unknown field \"" + it.key() + "\"";
        }
        return "";
    }

    // Has three modes: required for hold, axis and gyro, optional for key, and not allowed for
    // press. When an optional "for" is absent, out.duration keeps its default. Zero is refused
    // along with negative values.
    std::string readDuration(ScriptLine& out, bool required, bool optional) const {
        if (!j_.contains("for")) return required ? "missing \"for\" (seconds)" : "";
        if (!required && !optional) return "unknown field \"for\"";
        if (!j_["for"].is_number()) return "\"for\" must be a number of seconds";
        out.duration = j_["for"].get<double>();
        if (!std::isfinite(out.duration) || out.duration <= 0) return "\"for\" must be above 0 seconds";
        return "";
    }

    // The key must already be known to exist: callers pass the action key that read found, or test
    // with contains first.
    std::string readName(const char* key, std::string& out) const {
        const json& v = j_[key];
        if (!v.is_string() || v.get<std::string>().empty())
            return "\"" + std::string(key) + "\" must be a non-empty string";
        out = v.get<std::string>();
        return "";
    }

    // A control or key name the game's input knows, from the given list.
    static std::string knownName(const char* what, const std::string& name, const std::vector<std::string_view>& known) {
        if (InputNames::has(known, name)) return "";
        return std::string("unknown ") + what + " " + JsonFile::quote(name) + " (known: " + InputNames::list(known) + ")";
    }

    // Shared by press, hold and key. The kind decides both which field holds the name and which
    // list it is looked up in: key names for Key, button names for the other two.
    std::string readControl(ScriptLine& out, ScriptLine::Kind kind, std::initializer_list<std::string_view> keys,
                            bool durationRequired, bool durationOptional) const {
        out.kind = kind;
        const char* key = kind == ScriptLine::Kind::Press ? "press" : kind == ScriptLine::Kind::Hold ? "hold" : "key";
        if (auto e = onlyKeys(keys); !e.empty()) return e;
        if (auto e = readName(key, out.name); !e.empty()) return e;
        if (auto e = kind == ScriptLine::Kind::Key ? knownName("key", out.name, InputNames::keys())
                                                   : knownName("button", out.name, InputNames::buttons());
            !e.empty())
            return e;
        return readDuration(out, durationRequired, durationOptional);
    }

    std::string readAxis(ScriptLine& out) const {
        out.kind = ScriptLine::Kind::Axis;
        if (auto e = onlyKeys({"at", "axis", "value", "for"}); !e.empty()) return e;
        if (auto e = readName("axis", out.name); !e.empty()) return e;
        if (auto e = knownName("axis", out.name, InputNames::axes()); !e.empty()) return e;
        if (!j_.contains("value")) return "missing \"value\" (-1 to 1)";
        if (!j_["value"].is_number()) return "\"value\" must be a number from -1 to 1";
        const double v = j_["value"].get<double>();
        // The range is tested on the double, before narrowing: 1.00000001 is refused here, though
        // as a float it would round to exactly 1.
        if (!(v >= -1 && v <= 1)) return "\"value\" must be from -1 to 1";
        out.value = static_cast<float>(v);
        return readDuration(out, true, false);
    }

    // Reads the pixel of a tap, down or move line. Just the form is checked, so negative or
    // off-screen coordinates are accepted.
    std::string readPoint(const char* key, vec2& out) const {
        const json& v = j_[key];
        const std::string wrong = "\"" + std::string(key) + "\" must be [x, y] in screen pixels";
        // The order matters: the array and size tests must pass before v[0] and v[1] may be
        // indexed.
        if (!v.is_array() || v.size() != 2 || !v[0].is_number() || !v[1].is_number()) return wrong;
        out = vec2(v[0].get<float>(), v[1].get<float>());
        // A number can be finite as a double and still too large for a float, such as 1e300, so
        // the test is made after the conversion.
        if (!std::isfinite(out.x) || !std::isfinite(out.y)) return wrong;
        return "";
    }

    std::string readTap(ScriptLine& out) const {
        out.kind = ScriptLine::Kind::Tap;
        if (auto e = onlyKeys({"at", "tap"}); !e.empty()) return e;
        return readPoint("tap", out.point);
    }

    // Relative mouse motion in pixels, as a window's motion events bring it: {"at":1,"mouse":[300,0]}.
    std::string readMouse(ScriptLine& out) const {
        out.kind = ScriptLine::Kind::Mouse;
        if (auto e = onlyKeys({"at", "mouse"}); !e.empty()) return e;
        const json& v = j_["mouse"];
        const std::string wrong = "\"mouse\" must be [dx, dy]: the pixels the mouse moves right and down";
        if (!v.is_array() || v.size() != 2 || !v[0].is_number() || !v[1].is_number()) return wrong;
        // The motion uses the same field as a tap's position, but here it is an offset: [-300, 0]
        // means 300 pixels to the left.
        out.point = vec2(v[0].get<float>(), v[1].get<float>());
        if (!std::isfinite(out.point.x) || !std::isfinite(out.point.y)) return wrong;
        return "";
    }

    // A gyroscope reading held for a time, as a phone's sensor brings it: {"at":1,"gyro":[0,0.5,0],"for":1}.
    std::string readGyro(ScriptLine& out) const {
        out.kind = ScriptLine::Kind::Gyro;
        if (auto e = onlyKeys({"at", "gyro", "for"}); !e.empty()) return e;
        const json& v = j_["gyro"];
        const std::string wrong = "\"gyro\" must be [x, y, z]: radians per second about the device's axes";
        if (!v.is_array() || v.size() != 3 || !v[0].is_number() || !v[1].is_number() || !v[2].is_number()) return wrong;
        out.rate = vec3(v[0].get<float>(), v[1].get<float>(), v[2].get<float>());
        if (!std::isfinite(out.rate.x) || !std::isfinite(out.rate.y) || !std::isfinite(out.rate.z)) return wrong;
        return readDuration(out, true, false);
    }

    // A finger going down at a pixel, moving to one, or lifting: {"at":1,"down":[x,y],"finger":1}.
    std::string readFinger(ScriptLine& out, const std::string& action) const {
        out.kind = action == "down" ? ScriptLine::Kind::Down : action == "move" ? ScriptLine::Kind::Move : ScriptLine::Kind::Up;
        if (auto e = onlyKeys({"at", action, "finger"}); !e.empty()) return e;
        if (out.kind == ScriptLine::Kind::Up) {
            if (!j_["up"].is_boolean() || !j_["up"].get<bool>()) return "\"up\" must be true (the finger lifts where it is)";
        } else if (auto e = readPoint(action.c_str(), out.point); !e.empty()) {
            return e;
        }
        if (j_.contains("finger")) {
            const json& f = j_["finger"];
            // Whole numbers written as 1.0 are refused, since the parser stores them as floating
            // point. The range is checked in 64 bits before narrowing to int, and checkFingers
            // relies on it, as it uses the finger as an array index.
            if (!f.is_number_integer() || f.get<int64_t>() < 0 || f.get<int64_t>() > ScriptLine::kMaxFinger)
                return "\"finger\" must be a whole number from 0 to " + std::to_string(ScriptLine::kMaxFinger);
            out.finger = static_cast<int>(f.get<int64_t>());
        }
        return "";
    }

    std::string readRemove(ScriptLine& out) const {
        out.kind = ScriptLine::Kind::Remove;
        if (auto e = onlyKeys({"at", "remove", "tag"}); !e.empty()) return e;
        if (!j_["remove"].is_string() || j_["remove"].get<std::string>().empty())
            return "\"remove\" must be an object name (or a tag, with \"tag\": true)";
        // Nothing checks here that such an object exists: Runner loads the script before it opens
        // the content.
        out.name = j_["remove"].get<std::string>();
        if (j_.contains("tag")) {
            if (!j_["tag"].is_boolean()) return "\"tag\" must be true or false";
            out.byTag = j_["tag"].get<bool>();
        }
        return "";
    }

    std::string readDump(ScriptLine& out) const {
        out.kind = ScriptLine::Kind::Dump;
        if (auto e = onlyKeys({"at", "dump"}); !e.empty()) return e;
        if (!j_["dump"].is_boolean() || !j_["dump"].get<bool>()) return "\"dump\" must be true";
        return "";
    }

    // Checks the type and handler against the registry, so the component types must be registered
    // before a script is parsed; Runner::prepare does this first.
    std::string readCall(ScriptLine& out) const {
        out.kind = ScriptLine::Kind::Call;
        if (auto e = onlyKeys({"at", "call", "object"}); !e.empty()) return e;
        const json& v = j_["call"];
        if (!v.is_string()) return "\"call\" must be a string \"Type.Handler\"";
        const std::string target = v.get<std::string>();
        // The split is at the last dot, so "A.B.C" gives type "A.B" and handler "C". "Fire",
        // ".Fire" and "Fire." are refused because one side is missing.
        const size_t dot = target.rfind('.');
        if (dot == std::string::npos || dot == 0 || dot + 1 == target.size())
            return "\"call\" must name \"Type.Handler\", not \"" + target + "\"";
        out.type = target.substr(0, dot);
        out.handler = target.substr(dot + 1);
        if (j_.contains("object")) {
            if (auto e = readName("object", out.object); !e.empty()) return e;
        }
        const TypeInfo* info = registry_.find(out.type);
        if (!info) return "unknown component type \"" + out.type + "\"";
        if (!info->handler(out.handler)) {
            std::string known;
            for (const auto& h : info->handlers) known += (known.empty() ? "" : ", ") + h.name;
            return "type " + out.type + " has no handler \"" + out.handler + "\"" +
                   (known.empty() ? " (it has none)" : " (it has " + known + ")");
        }
        return "";
    }

    const json& j_;
    const TypeRegistry& registry_;
};

// Each finger goes down, then moves and lifts, taking the lines in the order they apply (by time,
// file order among equal times): a finger put down twice, or moved or lifted while up, is a fault.
void checkFingers(const std::vector<ScriptLine>& lines, std::vector<std::string>& errors) {
    // Holds pointers into lines, which is sound because that vector does not change during the
    // check.
    std::vector<const ScriptLine*> order;
    for (const ScriptLine& l : lines)
        if (l.kind == ScriptLine::Kind::Down || l.kind == ScriptLine::Kind::Move || l.kind == ScriptLine::Kind::Up) order.push_back(&l);
    std::stable_sort(order.begin(), order.end(), [](const ScriptLine* a, const ScriptLine* b) { return a->at < b->at; });
    // Zero can mean "up" because line numbers start at 1.
    int downAt[ScriptLine::kMaxFinger + 1] = {};  // the line that put each finger down; 0 while up
    for (const ScriptLine* l : order) {
        int& down = downAt[l->finger];
        const std::string where = "line " + std::to_string(l->line) + ": finger " + std::to_string(l->finger);
        if (l->kind == ScriptLine::Kind::Down && down)
            errors.push_back(where + " is already down (line " + std::to_string(down) + " put it down)");
        else if (l->kind != ScriptLine::Kind::Down && !down)
            errors.push_back(where + " is not down (a \"down\" line must come first)");
        else
            down = l->kind == ScriptLine::Kind::Up ? 0 : l->kind == ScriptLine::Kind::Down ? l->line : down;
    }
}

// Counting '\r' as blank lets empty rows of a file with Windows line ends be skipped. An empty row
// is blank too.
bool blank(std::string_view s) {
    for (char c : s)
        if (c != ' ' && c != '\t' && c != '\r') return false;
    return true;
}

}  // namespace

// Messages are appended to errors, which is not cleared first.
Script Script::parse(std::string_view text, const TypeRegistry& registry, std::vector<std::string>& errors) {
    Script script;
    int number = 0;
    size_t begin = 0;
    // With <=, text ending in a newline gives one last empty row, which is skipped as blank. For
    // "a\nb" begin goes 0, 2, 4 and the loop ends, as 4 is past the size of 3.
    while (begin <= text.size()) {
        size_t end = text.find('\n', begin);
        if (end == std::string_view::npos) end = text.size();
        const std::string_view row = text.substr(begin, end - begin);
        // The count and begin both advance before the first continue, so blank and faulty rows
        // still count and messages give the line number an editor shows.
        ++number;
        begin = end + 1;
        if (blank(row)) continue;
        const std::string where = "line " + std::to_string(number) + ": ";
        json j;
        size_t byte = 0;
        // The length is tested first, so the limit check and the parser get rows of bounded size.
        if (row.size() > kMaxLineBytes) {
            errors.push_back(where + "longer than " + std::to_string(kMaxLineBytes) + " bytes (the limit)");
            continue;
        }
        if (std::string limit = JsonFile::checkLimits(row, byte); !limit.empty()) {
            // This offset counts from 0, hence the + 1. The parser's e.byte below already counts
            // from 1.
            errors.push_back(where + limit + " (at column " + std::to_string(byte + 1) + ")");
            continue;
        }
        // parse_error derives from json::exception and must be caught first to keep its column.
        // The second handler takes other failures, such as a number too large for a double, like
        // 1e999.
        try {
            j = json::parse(row);
        } catch (const json::parse_error& e) {
            errors.push_back(where + "not valid JSON (at column " + std::to_string(e.byte) + ")");
            continue;
        } catch (const json::exception& e) {
            errors.push_back(where + "not valid JSON (" + JsonFile::parseMessage(e.what()) + ")");
            continue;
        }
        ScriptLine line;
        line.line = number;
        if (std::string e = LineReader(j, registry).read(line); !e.empty()) {
            errors.push_back(where + e);
            continue;
        }
        // Accepted lines stay in file order, not time order.
        script.lines_.push_back(std::move(line));
    }
    // Rejected lines are not in this list, so a faulty "down" line can bring a second message for
    // the "move" or "up" that follows it.
    checkFingers(script.lines_, errors);
    return script;
}

Script Script::load(const std::string& path, const TypeRegistry& registry, std::vector<std::string>& errors) {
    std::string text, why;
    // why completes the sentence begun with "it". The empty script returned on failure looks the
    // same as one from a blank file; the message in errors tells them apart.
    if (!BoundedFile::read(path, kMaxFileBytes, text, why)) {
        errors.push_back("cannot read the file: it " + why);
        return {};
    }
    return parse(text, registry, errors);
}

}  // namespace hunt
