#pragma once
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/content/ContentError.h"
#include "platform/content/TreeSpec.h"

namespace hunt {

// Converts one component field from its JSON to the Value (or the references) its kind holds,
// reporting a value of the wrong kind, a malformed reference, an unknown component type or
// handler, an unknown template, a number beyond a float's range, and a picture or sound that is
// missing or lies outside the content folder. Whether a reference resolves is decided later, on the tree.
class FieldReader {
public:
    // file: named in errors; dir: the content folder; templateExists: whether templates.json names a resource.
    FieldReader(std::string file, std::string dir, std::function<bool(std::string_view)> templateExists,
                std::vector<ContentError>& errors);

    // Whether a JSON number fits a float field (finite, within about 3.4e38).
    static bool fitsFloat(const nlohmann::ordered_json& j);
    // What the entry at index of a field naming files names (a GUI style's third entry is a sound).
    static FieldFile entryKind(FieldFile file, size_t index);
    // "sound ", "model " or "picture ": what a file field names, for messages.
    static const char* kindWord(FieldFile file);
    // The path under the content folder of a file a field names ("" stays ""): sounds are named under sounds/.
    static std::string contentPathOf(FieldFile file, const std::string& value);

    // Reads the value at pointer into out; false (with every error found) when it is wrong.
    bool read(const TypeInfo& owner, const FieldDesc& desc, const nlohmann::ordered_json& j,
              const std::string& pointer, TreeSpec::Field& out);

private:
    // The reference kinds: one reference, or one per list item.
    bool readRefs(const TypeInfo& owner, const FieldDesc& desc, const nlohmann::ordered_json& j,
                  const std::string& pointer, std::vector<TreeSpec::Ref>& refs);
    // The value kinds.
    bool readValue(const TypeInfo& owner, const FieldDesc& desc, const nlohmann::ordered_json& j,
                   const std::string& pointer, Value& value);
    bool readNumbers(const nlohmann::ordered_json& j, size_t minCount, size_t maxCount, float* out) const;
    // A number (or any number in an array) beyond a float's range, reported; false when there is one.
    bool checkRange(const TypeInfo& owner, const FieldDesc& desc, const nlohmann::ordered_json& j,
                    const std::string& pointer);
    // The file a String value names, when the field names one: inside the folder and a regular file.
    // index: the entry's place in a list (0 for a single value).
    bool checkFile(const TypeInfo& owner, const FieldDesc& desc, const std::string& value, const std::string& pointer,
                   size_t index = 0);
    // One reference item; null allowed. Returns false with an error at pointer. Checks the "@..."
    // spelling, then reads the rest as its kind spells it (colon: where the last ':' is after the '@').
    bool readRef(FieldKind kind, const TypeInfo& owner, const FieldDesc& desc, const nlohmann::ordered_json& j,
                 const std::string& pointer, TreeSpec::Ref& ref);
    // "@Object:Type.Handler", the type registered and having that handler.
    bool readHandlerRef(const std::string& text, size_t colon, const std::string& pointer, const std::string& malformed,
                        TreeSpec::Ref& ref);
    // "@Name" (the field's declared type) or "@Name:Type" (a registered type, the declared one if any).
    bool readComponentRef(const std::string& text, size_t colon, const std::string& declared, const std::string& pointer,
                          const std::string& what, TreeSpec::Ref& ref);
    // "@Name", or "@Name:Type" when Type is registered.
    static void readObjectRef(std::string_view rest, size_t colon, TreeSpec::Ref& ref);
    bool fail(const std::string& pointer, std::string message);
    std::string kindError(const TypeInfo& owner, const FieldDesc& desc) const;

    std::string file_;
    std::string dir_;
    std::function<bool(std::string_view)> templateExists_;
    std::vector<ContentError>& errors_;
};

}  // namespace hunt
