#pragma once

#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Registry.h"

#include <string>

namespace holdout {

class ButtonToggle;

/// The sound setting of the menus: a tab group of two tabs, "on" and "off", over the audio
/// manager's master switch (sounds and music together). The switch belongs to the audio manager,
/// so it holds from scene to scene for the rest of the run; it is not stored.
class SoundSwitchScr : public engine::Component {
public:
    /// The tab that turns the sound on and the one that turns it off.
    engine::Ref<ButtonToggle> OnTab;
    engine::Ref<ButtonToggle> OffTab;

    /// Selects the tab that matches the switch as it is.
    void Start() override;

    // ----- Commands callable by name -----
    /// "1" turns sound and music on, "0" off; anything else does nothing.
    void SetSound(const std::string& on);

    static void Register(engine::Registry& r);
};

}  // namespace holdout
