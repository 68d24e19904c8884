#pragma once

namespace engine {

/// The window's display mode, for the settings: the window front end sets one; headless runs have none.
class DisplayControl {
public:
    virtual ~DisplayControl() = default;
    virtual bool fullscreen() const = 0;
    /// Desktop-sized full screen, or back to the window.
    virtual void SetFullscreen(bool on) = 0;

protected:
    DisplayControl() = default;
    DisplayControl(const DisplayControl&) = default;
    DisplayControl& operator=(const DisplayControl&) = default;
};

}  // namespace engine
