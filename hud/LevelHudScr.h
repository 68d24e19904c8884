#pragma once

#include "platform/engine/Component.h"
#include "platform/engine/Registry.h"

namespace holdout {

/// Whether the level interface shows: the player's choice for the run (F1 in the window, --hud off for
/// pictures and headless runs), kept from level to level.
struct LevelHudChoice {
    bool shown = true;
};

/// On the level canvas: F1 hides and shows the whole level interface. While it is hidden the canvas neither
/// draws nor takes presses, and the keys and pads still work its buttons. A window that opens over the level
/// (pause, win, defeat, the construction window) brings the interface back, so it is never opened unseen.
class LevelHudScr : public engine::Component {
public:
    bool shown() const { return shown_; }
    void Show(bool shown);

    void Start() override;
    void Update() override;

    static void Register(engine::Registry& r);

private:
    /// A window opened since the interface was hidden.
    bool WindowOpened() const;

    bool shown_ = true;
    int childrenWhenHidden_ = 0;
};

}  // namespace holdout
