#pragma once

#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Registry.h"

#include <string>

namespace holdout {

class ButtonToggle;

/// A sound setting of the menus: a tab group of two tabs, "on" and "off", over one channel of the
/// audio manager ("Sound" for the sound cues, "Music" for the music). The switch belongs to the
/// audio manager, so it holds from scene to scene for the rest of the run; it is not stored.
class AudioSwitchScr : public engine::Component {
public:
    /// "Sound" or "Music".
    std::string Channel = "Sound";
    /// The tab that turns the channel on and the one that turns it off.
    engine::Ref<ButtonToggle> OnTab;
    engine::Ref<ButtonToggle> OffTab;

    /// Selects the tab that matches the switch as it is.
    void Start() override;

    // ----- Commands callable by name -----
    /// "1" turns the channel on, "0" off; anything else does nothing.
    void SetOn(const std::string& on);

    static void Register(engine::Registry& r);
};

}  // namespace holdout
