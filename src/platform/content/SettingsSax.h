#pragma once
#include <cstddef>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/content/ContentError.h"
#include "platform/content/SettingsReader.h"

namespace hunt {

// The parser's events for settings.json: keeps each top-level scalar, numbers with the text they
// were written with, and reports nested values, nulls and malformed JSON.
class SettingsSax {
public:
    SettingsSax(const std::string& file, const std::string& text, SettingsReader::Settings& out,
                std::vector<ContentError>& errors);

    // The event interface nlohmann::json::sax_parse calls; each returns whether to go on.
    bool null();
    bool boolean(bool v);
    bool number_integer(nlohmann::json::number_integer_t v);
    bool number_unsigned(nlohmann::json::number_unsigned_t v);
    bool number_float(nlohmann::json::number_float_t, const nlohmann::json::string_t& raw);
    bool string(nlohmann::json::string_t& v);
    bool binary(nlohmann::json::binary_t&);
    bool start_object(std::size_t);
    bool start_array(std::size_t);
    bool end_object();
    bool end_array();
    bool key(nlohmann::json::string_t& k);
    bool parse_error(std::size_t byte, const std::string&, const nlohmann::detail::exception& e);

private:
    bool scalar(std::optional<std::string> v);
    bool open(bool object);
    bool close();
    void notFlat(const std::string& key);

    const std::string& file_;
    const std::string& text_;
    SettingsReader::Settings& out_;
    std::vector<ContentError>& errors_;
    std::string key_;
    int depth_ = 0;
    bool topIsObject_ = true;
};

}  // namespace hunt
