/*
 * Turns a settings file into key/value strings in stages: the text is read whole, checked against
 * the limits, then streamed through SettingsSax, which appends each pair as it is met.
 */
#include "platform/content/SettingsReader.h"

#include <nlohmann/json.hpp>

#include "platform/content/JsonFile.h"
#include "platform/content/SettingsSax.h"

namespace hunt {

SettingsReader::Settings SettingsReader::read(const std::string& dir, const std::string& file,
                                              std::vector<ContentError>& errors) {
    Settings out;
    std::string text, why;
    if (!JsonFile::readText(dir, file, text, why)) {
        errors.push_back({file, "", "the file " + why});
        return out;
    }
    size_t byte = 0;
    if (std::string limit = JsonFile::checkLimits(text, byte); !limit.empty()) {
        // checkLimits counts bytes from 0 and lineColumn from 1, hence the + 1.
        errors.push_back({file, JsonFile::lineColumn(text, byte + 1), std::move(limit)});
        return out;
    }
    const size_t before = errors.size();
    SettingsSax sax(file, text, out, errors);
    // Pairs stored before a syntax error stay in the result.
    if (!nlohmann::json::sax_parse(text, &sax) && errors.size() == before)
        errors.push_back({file, "", "malformed JSON"});
    return out;
}

}  // namespace hunt
