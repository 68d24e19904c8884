#pragma once

namespace holdout {

/// A component that shows interface texts (implemented beside engine::Component): when the player picks
/// another language, the general controller asks every one in the open scene to show its texts again.
class LanguageFollower {
public:
    virtual ~LanguageFollower();

    /// Shows the texts again in the general controller's language now.
    virtual void RefreshTexts() = 0;

protected:
    LanguageFollower() = default;
    LanguageFollower(const LanguageFollower&) = default;
    LanguageFollower& operator=(const LanguageFollower&) = default;
};

}  // namespace holdout
