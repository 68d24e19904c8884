#pragma once

#include "platform/prefs/PrefValues.h"
#include "platform/prefs/ValuePrefStore.h"

#include <string>

namespace prefs {

/// A preference store that lives only in memory, for tests of the code that keeps progress.
/// It remembers what the latest successful Save held, counts Save calls, and can be told to fail them
/// (quietly: unlike the file store it logs nothing).
class MemoryPrefStore final : public ValuePrefStore {
public:
    bool Save() override;
    std::string lastError() const override;

    /// Every Save call so far, failed ones included.
    int saveCount() const { return saveCount_; }
    /// The entries as the latest successful Save left them: what a restart would find.
    const PrefValues& saved() const { return saved_; }
    /// A non-empty reason makes every following Save fail with it; an empty one makes them succeed again.
    void setSaveFailure(std::string reason);

private:
    PrefValues saved_;
    int saveCount_ = 0;
    std::string saveFailure_;
    std::string lastError_;
};

}  // namespace prefs
