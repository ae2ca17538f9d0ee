/*
 * Turns one JSON field into either a stored value or a set of references, chosen by the kind in
 * its FieldDesc. read sends reference kinds through readRefs to readRef, which splits the text by
 * the spelling for that kind, and sends the others to readValue. Numbers bound for floats pass
 * checkRange before anything narrows them, and names of files pass checkFile. Problems go through
 * fail, which adds to the shared error list and returns false, so a false result has already been
 * reported and callers need not add a message.
 */
#include "platform/content/FieldReader.h"

#include <cmath>
#include <cstdint>
#include <limits>

#include "platform/content/ContentPath.h"
#include "platform/content/JsonFile.h"
#include "platform/core/MathUtil.h"
#include "platform/core/TypeRegistry.h"

namespace hunt {

using json = nlohmann::ordered_json;

namespace {

// The registered name a Component field's reference must carry; "?" when its type is not registered
// (a base class of several components), in which case any component is accepted here.
std::string declaredType(const FieldDesc& desc) { return desc.componentTypeOf ? desc.componentTypeOf() : "?"; }

bool isListKind(FieldKind kind) { return kind == FieldKind::ObjectList || kind == FieldKind::HandlerList; }

// Gives the kind of one element, so readRefs can hand list items to the same readRef that serves
// single references.
FieldKind itemKind(FieldKind kind) {
    if (kind == FieldKind::ObjectList) return FieldKind::Object;
    if (kind == FieldKind::HandlerList) return FieldKind::Handler;
    return kind;
}

}  // namespace

// The reader keeps a reference to errors, not a copy, so that vector must outlive it.
FieldReader::FieldReader(std::string file, std::string dir, std::function<bool(std::string_view)> templateExists,
                         std::vector<ContentError>& errors)
    : file_(std::move(file)), dir_(std::move(dir)), templateExists_(std::move(templateExists)), errors_(errors) {}

// Compared as a double by magnitude, before any cast: 1e39 and -1e39 fail, while a tiny 1e-50
// passes and may simply become 0 as a float.
bool FieldReader::fitsFloat(const json& j) {
    return j.is_number() && std::fabs(j.get<double>()) <= std::numeric_limits<float>::max();
}

// "sound ", "model " or "picture ": what a file field names, for messages.
const char* FieldReader::kindWord(FieldFile file) {
    // Each word ends in a space because checkFile joins it directly to the quoted path.
    switch (file) {
        case FieldFile::Sound: return "sound ";
        case FieldFile::Model: return "model ";
        default: return "picture ";
    }
}

// "bell.wav" as a sound becomes "sounds/bell.wav"; other kinds are already relative to the content
// folder. The empty name gets no prefix, or "no file" would turn into the folder "sounds/".
std::string FieldReader::contentPathOf(FieldFile file, const std::string& value) {
    if (value.empty() || file != FieldFile::Sound) return value;
    return "sounds/" + value;
}

// Looks at the value itself and one level into an array, and stops at the first number too large:
// [1, 1e39, 1e40] reports only the entry at index 1. Anything that is not a number is passed over
// here, so that readValue can report it as the wrong kind.
bool FieldReader::checkRange(const TypeInfo& owner, const FieldDesc& desc, const json& j, const std::string& pointer) {
    auto beyond = [&](const json& v, const std::string& at) {
        return fail(at, "field " + JsonFile::quote(desc.name) + " of " + JsonFile::quote(owner.name) + ": " +
                            JsonFile::quote(v.dump()) + " is beyond the range of a float (about 3.4e38)");
    };
    if (j.is_number() && !fitsFloat(j)) return beyond(j, pointer);
    if (j.is_array())
        for (size_t i = 0; i < j.size(); ++i)
            if (j[i].is_number() && !fitsFloat(j[i])) return beyond(j[i], JsonFile::child(pointer, i));
    return true;
}

// For TexturesThenSound, indexes 0 and 1 are textures and 2 onwards are sounds. Other kinds ignore
// the index.
FieldFile FieldReader::entryKind(FieldFile file, size_t index) {
    if (file != FieldFile::TexturesThenSound) return file;
    return index >= 2 ? FieldFile::Sound : FieldFile::Texture;
}

// An empty name counts as no file and passes. The prefixed path is used only for the check and the
// message; readValue stores the name as written, so code that opens the file has to apply
// contentPathOf itself.
bool FieldReader::checkFile(const TypeInfo& owner, const FieldDesc& desc, const std::string& value,
                            const std::string& pointer, size_t index) {
    const FieldFile kind = entryKind(desc.file, index);
    if (kind == FieldFile::None || value.empty()) return true;
    const std::string path = contentPathOf(kind, value);
    const std::string why = ContentPath::check(dir_, path);
    if (why.empty()) return true;
    return fail(pointer, "field " + JsonFile::quote(desc.name) + " of " + JsonFile::quote(owner.name) + ": " +
                             kindWord(kind) + JsonFile::quote(path) + " " + why);
}

// The result is always false, which lets callers report and leave with a single return.
bool FieldReader::fail(const std::string& pointer, std::string message) {
    errors_.push_back({file_, pointer, std::move(message)});
    return false;
}

std::string FieldReader::kindError(const TypeInfo& owner, const FieldDesc& desc) const {
    return "field " + JsonFile::quote(desc.name) + " of " + JsonFile::quote(owner.name) + " must be " + fieldKindName(desc.kind);
}

// The size is checked before the first write, so out needs room for maxCount floats. Entries past
// the array's end keep what the caller put there, and a failure part way leaves the earlier ones
// overwritten. Callers run checkRange first, because casting a double beyond float's range is
// undefined.
bool FieldReader::readNumbers(const json& j, size_t minCount, size_t maxCount, float* out) const {
    if (!j.is_array() || j.size() < minCount || j.size() > maxCount) return false;
    for (size_t i = 0; i < j.size(); ++i) {
        if (!j[i].is_number()) return false;
        out[i] = static_cast<float>(j[i].get<double>());
    }
    return true;
}

// The descriptor is set even when reading fails. After that only one of out.refs and out.value is
// filled, depending on the kind.
bool FieldReader::read(const TypeInfo& owner, const FieldDesc& desc, const json& j, const std::string& pointer,
                       TreeSpec::Field& out) {
    out.desc = &desc;
    if (isReferenceKind(desc.kind)) return readRefs(owner, desc, j, pointer, out.refs);
    return readValue(owner, desc, j, pointer, out.value);
}

bool FieldReader::readRefs(const TypeInfo& owner, const FieldDesc& desc, const json& j, const std::string& pointer,
                           std::vector<TreeSpec::Ref>& refs) {
    const FieldKind kind = desc.kind;
    // A single reference still takes one slot, even when it is null, so refs then has exactly one
    // entry.
    if (!isListKind(kind)) {
        refs.resize(1);
        return readRef(kind, owner, desc, j, pointer, refs[0]);
    }
    if (!j.is_array()) return fail(pointer, kindError(owner, desc));
    bool ok = true;
    // Sized up front so that refs[i] matches item i of the JSON; a null item keeps its place as an
    // entry with an empty path.
    refs.resize(j.size());
    // The &= does not short-circuit, so later items are still read after a bad one: ["@Door",
    // "Door", 7] reports both index 1 and index 2.
    for (size_t i = 0; i < j.size(); ++i)
        ok &= readRef(itemKind(kind), owner, desc, j[i], JsonFile::child(pointer, i), refs[i]);
    return ok;
}

bool FieldReader::readValue(const TypeInfo& owner, const FieldDesc& desc, const json& j, const std::string& pointer,
                            Value& value) {
    const FieldKind kind = desc.kind;
    // Must come before the switch, where readNumbers narrows to float. Returning here also avoids
    // a second message about the same value.
    if (kind == FieldKind::Float || kind == FieldKind::FloatList || kind == FieldKind::Vec2 || kind == FieldKind::Vec3 ||
        kind == FieldKind::Rotation || kind == FieldKind::Color || kind == FieldKind::Rect)
        if (!checkRange(owner, desc, j, pointer)) return false;
    // The fourth entry starts at 1 to serve as alpha for a colour given with three channels: [1,
    // 0.5, 0] becomes 1, 0.5, 0, 1. The other kinds either overwrite it or do not use it.
    float f[4] = {0, 0, 0, 1};
    // A case that finds the wrong JSON type breaks out to the shared kindError at the end; one
    // that has already reported something more exact returns false directly.
    switch (kind) {
        case FieldKind::Bool:
            if (!j.is_boolean()) break;
            value = j.get<bool>();
            return true;
        case FieldKind::Int: {
            // A number written as 1.0 is stored as floating point, so it is refused here although
            // its value is whole.
            if (!j.is_number_integer()) break;
            // The library keeps non-negative integers it parses as unsigned and negative ones as
            // signed, so each is compared in its own type and a huge unsigned value cannot wrap to
            // a negative one. 2147483647 and -2147483648 fit; 2147483648 does not.
            const bool fits = j.is_number_unsigned()
                                  ? j.get<uint64_t>() <= uint64_t(std::numeric_limits<int32_t>::max())
                                  : j.get<int64_t>() >= std::numeric_limits<int32_t>::min() &&
                                        j.get<int64_t>() <= std::numeric_limits<int32_t>::max();
            if (!fits) return fail(pointer, kindError(owner, desc) + " (32-bit)");
            value = j.is_number_unsigned() ? int64_t(j.get<uint64_t>()) : j.get<int64_t>();
            return true;
        }
        case FieldKind::Float:
            if (!j.is_number()) break;
            // Kept as a double; checkRange has only made sure that a later cast to float stays in
            // range.
            value = j.get<double>();
            return true;
        case FieldKind::String:
            if (!j.is_string()) break;
            if (!checkFile(owner, desc, j.get_ref<const std::string&>(), pointer)) return false;
            value = j.get<std::string>();
            return true;
        case FieldKind::Vec2:
            if (!readNumbers(j, 2, 2, f)) break;
            value = vec2(f[0], f[1]);
            return true;
        case FieldKind::Vec3:
            if (!readNumbers(j, 3, 3, f)) break;
            value = vec3(f[0], f[1], f[2]);
            return true;
        case FieldKind::Rotation:
            if (!readNumbers(j, 3, 3, f)) break;
            // The three numbers are Euler angles on disk, but the stored value is the quaternion
            // made from them.
            value = eulerToQuat(vec3(f[0], f[1], f[2]));
            return true;
        case FieldKind::Color:
            if (!readNumbers(j, 3, 4, f)) break;
            // Loops over the entries present in the JSON, so the default alpha is not examined.
            // The first channel outside the range ends the check: [255, 0, 300] reports index 0
            // only.
            for (size_t i = 0; i < j.size(); ++i)
                if (f[i] < 0 || f[i] > 1)
                    return fail(JsonFile::child(pointer, i),
                                "field " + JsonFile::quote(desc.name) + " of " + JsonFile::quote(owner.name) + ": colour channels are 0 to 1");
            value = Color{f[0], f[1], f[2], f[3]};
            return true;
        case FieldKind::Rect:
            if (!readNumbers(j, 4, 4, f)) break;
            value = Rect{f[0], f[1], f[2], f[3]};
            return true;
        case FieldKind::StringList: {
            if (!j.is_array()) break;
            std::vector<std::string> v;
            bool ok = true;
            for (const auto& item : j) {
                // An item that is not a string ends the list at once, with the error placed on the
                // whole field.
                if (!item.is_string()) return fail(pointer, kindError(owner, desc));
                // v.size() is the index of the current item, since it is pushed only afterwards.
                // It picks the file kind in checkFile and points the error at the right entry.
                // Missing files do not stop the loop, so each one is reported.
                ok &= checkFile(owner, desc, item.get_ref<const std::string&>(), JsonFile::child(pointer, v.size()), v.size());
                v.push_back(item.get<std::string>());
            }
            if (!ok) return false;
            value = std::move(v);
            return true;
        }
        case FieldKind::FloatList: {
            if (!j.is_array()) break;
            std::vector<double> v;
            for (const auto& item : j) {
                if (!item.is_number()) return fail(pointer, kindError(owner, desc));
                v.push_back(item.get<double>());
            }
            value = std::move(v);
            return true;
        }
        case FieldKind::Template:
            // Null is a valid "no template" and is stored as a Prefab built without a name.
            if (j.is_null()) {
                value = Prefab{};
                return true;
            }
            if (!j.is_string()) break;
            // Only the name is looked up here; the template's own file is not read.
            if (!templateExists_(j.get_ref<const std::string&>()))
                return fail(pointer, "unknown template " + JsonFile::quote(j.get_ref<const std::string&>()) + " (not in templates.json)");
            value = Prefab{j.get<std::string>()};
            return true;
        default: break;
    }
    return fail(pointer, kindError(owner, desc));
}

bool FieldReader::readRef(FieldKind kind, const TypeInfo& owner, const FieldDesc& desc, const json& j,
                          const std::string& pointer, TreeSpec::Ref& ref) {
    // Recorded before the null test, so even an empty reference knows which file and pointer it
    // came from.
    ref.origin = {file_, pointer};
    // Null succeeds with the path left unset, which is how an absent reference differs from a
    // malformed one: text that yields an empty path is an error further down.
    if (j.is_null()) return true;
    const std::string item = kind == FieldKind::Handler ? "a handler binding \"@Object:Type.Handler\""
                             : kind == FieldKind::Component
                                 ? "a component reference \"@Name\" or \"@Name:Type\""
                                 : "an object reference \"@Name\"";
    const std::string what = "field " + JsonFile::quote(desc.name) + " of " + JsonFile::quote(owner.name);
    // The type test has to come first, because get_ref throws on a value that is not a string. The
    // size test refuses both "" and a bare "@".
    if (!j.is_string() || j.get_ref<const std::string&>().size() < 2 || j.get_ref<const std::string&>()[0] != '@')
        return fail(pointer, what + " must be " + item + " or null");
    const std::string& text = j.get_ref<const std::string&>();
    const std::string_view rest = std::string_view(text).substr(1);
    // The last colon is used, so object names may contain colons: "@Door:Left:Hinge" gives colon 9
    // and splits into "Door:Left" and "Hinge". Positions count from after the '@', and the helpers
    // rely on that.
    const size_t colon = rest.rfind(':');
    const std::string malformed = what + " must be " + item + ", not " + JsonFile::quote(text);

    if (kind == FieldKind::Handler) return readHandlerRef(text, colon, pointer, malformed, ref);
    if (kind == FieldKind::Component) {
        if (!readComponentRef(text, colon, declaredType(desc), pointer, what, ref)) return false;
    } else {
        readObjectRef(rest, colon, ref);
    }
    // Catches text such as "@:Hinge" with Hinge registered, where a type is named but no object.
    // Handler references have returned by now and make this test themselves.
    if (ref.path.empty()) return fail(pointer, malformed);
    return true;
}

bool FieldReader::readHandlerRef(const std::string& text, size_t colon, const std::string& pointer,
                                 const std::string& malformed, TreeSpec::Ref& ref) {
    const std::string_view rest = std::string_view(text).substr(1);
    // Searching from the colon leaves dots in the object name alone. In "@Door:Hinge.Open" the
    // colon is at 4 and the dot at 10, giving "Door", "Hinge" and "Open". Any further dot belongs
    // to the handler name.
    const size_t dot = colon == std::string_view::npos ? std::string_view::npos : rest.find('.', colon);
    // Refuses a missing separator and each empty part, as in "@:Hinge.Open", "@Door:.Open" and
    // "@Door:Hinge.". The substr calls below depend on both positions being valid.
    if (colon == 0 || dot == std::string_view::npos || dot == colon + 1 || dot + 1 == rest.size())
        return fail(pointer, malformed);
    ref.path = std::string(rest.substr(0, colon));
    ref.type = std::string(rest.substr(colon + 1, dot - colon - 1));
    ref.handler = std::string(rest.substr(dot + 1));
    const TypeInfo* type = TypeRegistry::instance().find(ref.type);
    if (!type) return fail(pointer, "unknown component type " + JsonFile::quote(ref.type) + " in " + JsonFile::quote(text));
    if (!type->handler(ref.handler))
        return fail(pointer, "component type " + JsonFile::quote(ref.type) + " has no handler " + JsonFile::quote(ref.handler));
    return true;
}

bool FieldReader::readComponentRef(const std::string& text, size_t colon, const std::string& declared,
                                   const std::string& pointer, const std::string& what, TreeSpec::Ref& ref) {
    const std::string_view rest = std::string_view(text).substr(1);
    // With no type written, the field's declared type is taken. A declared "?" leaves the type
    // empty, meaning no particular component type is asked for.
    if (colon == std::string_view::npos) {
        ref.path = std::string(rest);
        ref.type = declared == "?" ? "" : declared;
        return true;
    }
    ref.path = std::string(rest.substr(0, colon));
    ref.type = std::string(rest.substr(colon + 1));
    // Text after the last colon is taken as a type here, so "@Door:Left" fails unless Left is
    // registered. An object whose name holds a colon needs its type spelled out as well.
    if (!TypeRegistry::instance().find(ref.type))
        return fail(pointer, "unknown component type " + JsonFile::quote(ref.type) + " in " + JsonFile::quote(text));
    // The names must match exactly; a different registered type is refused even if the two are
    // related in C++.
    if (declared != "?" && declared != ref.type)
        return fail(pointer, what + " holds a " + JsonFile::quote(declared) + ", but " + JsonFile::quote(text) + " names a " +
                                 JsonFile::quote(ref.type));
    return true;
}

// "@Door:Left" stays one name, "Door:Left", while no type called Left is registered. Registering
// one later changes how the same text is read: object "Door" carrying Left. This cannot fail; an
// empty path is left for readRef to report.
void FieldReader::readObjectRef(std::string_view rest, size_t colon, TreeSpec::Ref& ref) {
    // An object reference may name a type the object must carry; a name holding ':' stays whole.
    if (colon != std::string_view::npos && TypeRegistry::instance().find(rest.substr(colon + 1))) {
        ref.path = std::string(rest.substr(0, colon));
        ref.type = std::string(rest.substr(colon + 1));
    } else {
        ref.path = std::string(rest);
    }
}

}  // namespace hunt
