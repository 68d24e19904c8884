#pragma once

#include "platform/prefs/PrefStore.h"
#include "platform/prefs/PrefValues.h"

#include <string>

namespace prefs {

/// A preference store whose entries live in memory; the kinds of store differ only in how Save() makes them last.
class ValuePrefStore : public PrefStore {
public:
    bool HasKey(const std::string& key) const override;
    int32_t GetInt(const std::string& key, int32_t def = 0) const override;
    std::string GetString(const std::string& key, std::string def = "") const override;
    void SetInt(const std::string& key, int32_t value) override;
    void SetString(const std::string& key, std::string value) override;
    void DeleteKey(const std::string& key) override;
    void DeleteAll() override;

    /// The entries as they are now, saved or not.
    const PrefValues& values() const { return values_; }

protected:
    PrefValues& mutableValues() { return values_; }

private:
    PrefValues values_;
};

}  // namespace prefs
