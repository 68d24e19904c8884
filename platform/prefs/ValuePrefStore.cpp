/*
 * Forwards the reads and changes of a store to the one PrefValues it owns.
 */
#include "platform/prefs/ValuePrefStore.h"

#include <utility>

namespace prefs {

bool ValuePrefStore::HasKey(const std::string& key) const {
    return values_.HasKey(key);
}

int32_t ValuePrefStore::GetInt(const std::string& key, int32_t def) const {
    return values_.GetInt(key, def);
}

std::string ValuePrefStore::GetString(const std::string& key, std::string def) const {
    return values_.GetString(key, std::move(def));
}

void ValuePrefStore::SetInt(const std::string& key, int32_t value) {
    // The result is dropped, as PrefValues has logged any refusal; a store that must know whether
    // the change was taken calls mutableValues() itself, as FilePrefStore does.
    values_.SetInt(key, value);
}

void ValuePrefStore::SetString(const std::string& key, std::string value) {
    values_.SetString(key, std::move(value));
}

void ValuePrefStore::DeleteKey(const std::string& key) {
    values_.DeleteKey(key);
}

void ValuePrefStore::DeleteAll() {
    values_.DeleteAll();
}

}  // namespace prefs
