/*
 * Receives parser events and appends a key/value pair for each scalar directly inside the
 * top-level object. Every value event ends in scalar(), open() or close(), which share depth_, the
 * number of containers now open, and key_, the setting being read. Wrong shapes are reported
 * without stopping the parse, so one pass can report several; only a syntax error ends it.
 */
#include "platform/content/SettingsSax.h"

#include "platform/content/JsonFile.h"

namespace hunt {

SettingsSax::SettingsSax(const std::string& file, const std::string& text, SettingsReader::Settings& out,
                         std::vector<ContentError>& errors)
    : file_(file), text_(text), out_(out), errors_(errors) {}

bool SettingsSax::null() { return scalar(std::nullopt); }
bool SettingsSax::boolean(bool v) { return scalar(std::string(v ? "true" : "false")); }
bool SettingsSax::number_integer(nlohmann::json::number_integer_t v) { return scalar(std::to_string(v)); }
bool SettingsSax::number_unsigned(nlohmann::json::number_unsigned_t v) { return scalar(std::to_string(v)); }
// The raw text keeps the spelling: 0.10 stays "0.10", where std::to_string would give "0.100000".
bool SettingsSax::number_float(nlohmann::json::number_float_t, const nlohmann::json::string_t& raw) { return scalar(raw); }
bool SettingsSax::string(nlohmann::json::string_t& v) { return scalar(v); }
bool SettingsSax::binary(nlohmann::json::binary_t&) { return scalar(std::nullopt); }
bool SettingsSax::start_object(std::size_t) { return open(true); }
bool SettingsSax::start_array(std::size_t) { return open(false); }
bool SettingsSax::end_object() { return close(); }
bool SettingsSax::end_array() { return close(); }

bool SettingsSax::key(nlohmann::json::string_t& k) {
    // Keys deeper down are ignored, so key_ still names the setting that holds them.
    if (depth_ == 1) key_ = k;
    return true;
}

bool SettingsSax::parse_error(std::size_t byte, const std::string&, const nlohmann::detail::exception& e) {
    errors_.push_back({file_, JsonFile::lineColumn(text_, byte), "malformed JSON: " + JsonFile::parseMessage(e.what())});
    return false;
}

// An empty optional stands for a value that no setting may have, such as null.
bool SettingsSax::scalar(std::optional<std::string> v) {
    if (depth_ == 0) {
        notFlat("");
    } else if (depth_ == 1 && topIsObject_) {
        if (v)
            out_.emplace_back(key_, std::move(*v));
        else
            notFlat(key_);
    }
    return true;
}

bool SettingsSax::open(bool object) {
    if (depth_ == 0 && !object) {
        topIsObject_ = false;
        notFlat("");
    } else if (depth_ == 1 && topIsObject_) {
        // For {"a": {"b": 1}} the inner object opens at depth 1, so "a" is reported once; the 1
        // then arrives at depth 2 and is dropped.
        notFlat(key_);
    }
    // Counted after the checks, because notFlat() picks its message by the depth outside the new
    // container.
    ++depth_;
    return true;
}

bool SettingsSax::close() {
    --depth_;
    return true;
}

void SettingsSax::notFlat(const std::string& key) {
    if (depth_ == 0)
        errors_.push_back({file_, "", "the settings must be an object of strings, booleans and numbers"});
    else
        errors_.push_back(
            {file_, JsonFile::child("", key), "setting " + JsonFile::quote(key) + " must be a string, a boolean or a number"});
}

}  // namespace hunt
