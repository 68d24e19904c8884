#pragma once

#include <cstdint>
#include <string>

namespace prefs {

/// The key-value store that keeps the player's progress between runs.
///
/// A key holds either an integer or a text; setting one kind replaces the other. Reading a key as the kind it
/// does not hold gives the default, as does reading a missing key. Changes live in memory until Save() writes
/// them out. Keys and texts are UTF-8. Main thread only.
class PrefStore {
public:
    virtual ~PrefStore() = default;

    virtual bool HasKey(const std::string& key) const = 0;
    virtual int32_t GetInt(const std::string& key, int32_t def = 0) const = 0;
    virtual std::string GetString(const std::string& key, std::string def = "") const = 0;
    virtual void SetInt(const std::string& key, int32_t value) = 0;
    virtual void SetString(const std::string& key, std::string value) = 0;
    virtual void DeleteKey(const std::string& key) = 0;
    virtual void DeleteAll() = 0;

    /// Writes every change so far to lasting storage. On failure the previous stored state stays as it was,
    /// the reason is logged (once while it repeats) and kept in lastError(), and the result is false.
    virtual bool Save() = 0;

    /// What went wrong in the latest failed load or Save; empty once a Save succeeds.
    virtual std::string lastError() const = 0;
};

}  // namespace prefs
