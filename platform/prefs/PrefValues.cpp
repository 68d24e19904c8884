/*
 * Keeps the entries in one ordered map whose values are either an integer or a text, so a key
 * never holds both kinds. Both setters validate before touching the map and end in Refuse when a
 * check fails, which logs the key and supplies the false they return.
 */
#include "platform/prefs/PrefValues.h"

#include <nlohmann/json.hpp>
#include <spdlog/spdlog.h>

#include <utility>

namespace prefs {

bool PrefValues::HasKey(const std::string& key) const {
    return entries_.contains(key);
}

int32_t PrefValues::GetInt(const std::string& key, int32_t def) const {
    const auto it = entries_.find(key);
    if (it == entries_.end()) {
        return def;
    }
    const auto* value = std::get_if<int32_t>(&it->second);
    return value != nullptr ? *value : def;
}

std::string PrefValues::GetString(const std::string& key, std::string def) const {
    const auto it = entries_.find(key);
    if (it == entries_.end()) {
        return def;
    }
    const auto* value = std::get_if<std::string>(&it->second);
    return value != nullptr ? *value : def;
}

namespace {

bool Refuse(const std::string& key) {
    // The key itself may be the invalid part, so it is dumped as ASCII-only JSON with bad bytes
    // replaced; a plain dump would throw here.
    spdlog::warn("prefs: ignored a change of key {}: keys and texts must be UTF-8",
                 nlohmann::json(key).dump(-1, ' ', true, nlohmann::json::error_handler_t::replace));
    return false;
}

}  // namespace

bool PrefValues::SetInt(const std::string& key, int32_t value) {
    if (!IsValidUtf8(key)) {
        return Refuse(key);
    }
    entries_.insert_or_assign(key, value);
    return true;
}

bool PrefValues::SetString(const std::string& key, std::string value) {
    if (!IsValidUtf8(key) || !IsValidUtf8(value)) {
        return Refuse(key);
    }
    entries_.insert_or_assign(key, std::move(value));
    return true;
}

void PrefValues::DeleteKey(const std::string& key) {
    entries_.erase(key);
}

void PrefValues::DeleteAll() {
    entries_.clear();
}

// By default dump() throws type_error on bytes that are not UTF-8, so its output is discarded and
// only the outcome counts.
bool PrefValues::IsValidUtf8(std::string_view text) {
    // The JSON writer is the one that must accept the text, so let it judge.
    try {
        (void)nlohmann::json(text).dump();
        return true;
    } catch (const nlohmann::json::type_error&) {
        return false;
    }
}

}  // namespace prefs
