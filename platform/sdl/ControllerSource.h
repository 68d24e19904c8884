#pragma once

#include "platform/input/ButtonHints.h"
#include "platform/input/InputSource.h"
#include "platform/input/PadSeats.h"

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

union SDL_Event;
typedef struct _SDL_GameController SDL_GameController;

namespace sdl {

/// Game controllers as the controls of players 1 to 4, plugged in and out while the game runs. The first
/// controller connected plays as player 1, the next as the lowest free player, unless the preferred order
/// (the settings) gives its model another free seat; Move() changes seats while playing.
///   left stick (and the d-pad) moves player n ("Horizontal" + n, "Vertical" + n, up positive) with a dead zone;
///   button A fires ("Fire" + n); Start is the pause button ("Pause");
///   the panel of player n: Y opens and closes the shop ("Shop" + n), X buys the next weapon ("BuyWeapon" + n),
///   B changes weapon ("ChangeWeapon" + n), the right shoulder buys cartridges ("BuyAmmo" + n), the left shoulder
///   buys a barricade ("BuyBarricade" + n), pressing the right stick confirms it ("AcceptBuild" + n) and Back
///   cancels it ("CancelBuild" + n); the left and right triggers cast the first and second spell of player n's
///   bar ("Spell1" + n, "Spell2" + n).
class ControllerSource final : public input::InputSource, public input::PadSeats {
public:
    static constexpr int kPlayers = 4;
    /// Stick travel (0..1) that reads as centred; the rest is rescaled to 0..1.
    static constexpr float kDeadZone = 0.25f;
    /// Pad buttons that press a virtual button.
    static constexpr int kButtons = 9;

    /// Starts SDL's controller support. Throws std::runtime_error when SDL refuses.
    ControllerSource();
    ~ControllerSource() override;
    ControllerSource(const ControllerSource&) = delete;
    ControllerSource& operator=(const ControllerSource&) = delete;

    /// Takes controller events (added, removed, buttons); returns whether it was one.
    bool Handle(const SDL_Event& event);
    void Write(input::InputFrame& out, std::int64_t frame) override;

    int connectedCount() const;
    /// The player (1..4) the joystick with that instance id plays as.
    std::optional<int> playerOf(std::int32_t instanceId) const;

    std::vector<Pad> pads() const override;
    void Move(int from, int to) override;
    void SetPreferredOrder(std::vector<std::string> ids) override { preferred_ = std::move(ids); }

    /// A stick position with the dead zone taken out, each axis −1..1.
    static std::array<float, 2> ApplyDeadZone(float x, float y);

    /// Gives the hints the names of the pad buttons that press a virtual button ("Y", "LB", "LT").
    static void NamePadButtons(input::ButtonHints& hints);
    /// From now on tells the hints which player used their pad.
    void ReportTo(std::shared_ptr<input::ButtonHints> hints) { hints_ = std::move(hints); }

private:
    struct Closer {
        void operator()(SDL_GameController* c) const;
    };
    struct Seat {
        std::unique_ptr<SDL_GameController, Closer> controller;
        std::int32_t instanceId = -1;
        /// Per pad button (see kPadButtons in the source): held now, went down since the last frame,
        /// and went down and up again since then.
        struct Press {
            bool held = false, pressed = false, tapped = false;
        };
        std::array<Press, kButtons> presses{};
        std::string id, name;
    };

    void Open(int deviceIndex);
    void Close(std::int32_t instanceId);
    Seat* PadOf(std::int32_t instanceId);

    std::array<Seat, kPlayers> pads_;
    std::vector<std::string> preferred_;
    std::shared_ptr<input::ButtonHints> hints_;
};

}  // namespace sdl
