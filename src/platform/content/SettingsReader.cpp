#include "platform/content/SettingsReader.h"

#include <nlohmann/json.hpp>

#include "platform/content/JsonFile.h"
#include "platform/content/SettingsSax.h"

namespace hunt {

SettingsReader::Settings SettingsReader::read(const std::string& dir, const std::string& file,
                                              std::vector<ContentError>& errors) {
    Settings out;
    std::string text;
    if (!JsonFile::exists(dir, file) || !JsonFile::readText(dir, file, text)) {
        errors.push_back({file, "", "the file does not exist or cannot be read"});
        return out;
    }
    const size_t before = errors.size();
    SettingsSax sax(file, text, out, errors);
    if (!nlohmann::json::sax_parse(text, &sax) && errors.size() == before)
        errors.push_back({file, "", "malformed JSON"});
    return out;
}

}  // namespace hunt
