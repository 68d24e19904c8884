#pragma once

#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Registry.h"

#include <cstdint>
#include <string>

namespace holdout {

class GeneralScr;

/// One tab of a tab group. The tabs are the children of one parent; the pages are the children
/// of the first child of the tabs' grandparent, one page per tab in the same order:
///
///     Group
///       Pages        page 0, page 1, ...
///       Tabs         tab 0, tab 1, ...
///
/// The selected tab's image is tinted yellow, the others white; a click selects the tab and shows
/// its page alone.
class ButtonToggle : public engine::Component {
public:
    /// Whether this tab is the selected one.
    bool ToggleOn = false;
    /// The tab's position among its siblings (set on start).
    std::int32_t index = 0;
    engine::Ref<GeneralScr> _GeneralScr;

    void Start() override;

    /// Makes this tab the selected one without the click cue: every tab of the group off, every
    /// page hidden, then this tab on and its page shown.
    void Select();

    // ----- Commands callable by name -----
    /// The click cue, then Select().
    void ToggleClick();
    /// Marks the tab on or off and tints its image; the pages are not touched.
    void Toggle(bool isOn);
    /// Toggle by name: "true" or "1" turns it on, "false" or "0" off; anything else does nothing.
    void ToggleCommand(const std::string& isOn);

    static void Register(engine::Registry& r);
};

}  // namespace holdout
