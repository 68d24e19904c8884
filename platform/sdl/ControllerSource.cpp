/*
 * Turns SDL game controllers into the named axes and buttons of an input frame. Device events fill
 * and empty the seats in pads_, where the index plus one is the player number. Handle gathers
 * button events as flags in the seat, and Write passes them on and resets the tap flags, while
 * sticks, D-pad and triggers are read from SDL at the moment Write runs.
 */
#include "platform/sdl/ControllerSource.h"

#include "platform/input/InputFrame.h"

#include <SDL.h>
#include <spdlog/spdlog.h>

#include <algorithm>
#include <cmath>
#include <iterator>
#include <stdexcept>
#include <string>

namespace sdl {
namespace {

// SDL's axis runs from -32768 to 32767, so the lowest value divides to slightly below -1 and needs
// the clamp.
float StickValue(SDL_GameController* c, SDL_GameControllerAxis axis) {
    return std::clamp(SDL_GameControllerGetAxis(c, axis) / 32767.0f, -1.0f, 1.0f);
}

struct PadButton {
    SDL_GameControllerButton button;
    const char* name;
    /// The name gets the player number ("Fire1"); otherwise every pad presses the same button.
    bool perPlayer;
    /// As a label shows it.
    const char* label;
};

// Row i belongs to presses[i] of a seat, which Handle fills and Write reads, so both must index
// the table alike.
constexpr PadButton kPadButtons[] = {
    {SDL_CONTROLLER_BUTTON_A, "Fire", true, "A"},
    {SDL_CONTROLLER_BUTTON_START, "Pause", false, "Start"},
    {SDL_CONTROLLER_BUTTON_Y, "Shop", true, "Y"},
    {SDL_CONTROLLER_BUTTON_X, "BuyWeapon", true, "X"},
    {SDL_CONTROLLER_BUTTON_B, "ChangeWeapon", true, "B"},
    {SDL_CONTROLLER_BUTTON_RIGHTSHOULDER, "BuyAmmo", true, "RB"},
    {SDL_CONTROLLER_BUTTON_LEFTSHOULDER, "BuyBarricade", true, "LB"},
    {SDL_CONTROLLER_BUTTON_RIGHTSTICK, "AcceptBuild", true, "R3"},
    {SDL_CONTROLLER_BUTTON_BACK, "CancelBuild", true, "Back"},
};
static_assert(std::size(kPadButtons) == ControllerSource::kButtons);

/// The triggers hold a button of their player while pulled past halfway: the left one casts the
/// first spell, the right one the second.
struct PadTrigger {
    SDL_GameControllerAxis axis;
    const char* name;
    const char* label;
};

constexpr PadTrigger kPadTriggers[] = {
    {SDL_CONTROLLER_AXIS_TRIGGERLEFT, "Spell1", "LT"},
    {SDL_CONTROLLER_AXIS_TRIGGERRIGHT, "Spell2", "RT"},
};
// The comparison is strict: an axis value of 16384 gives just over 0.5 and counts as pulled, 16383
// gives just under and does not.
constexpr float kTriggerPulled = 0.5f;

}  // namespace

void ControllerSource::NamePadButtons(input::ButtonHints& hints) {
    // Hints are filed under the bare name, "Fire", while Write adds the player number for
    // per-player buttons.
    for (const PadButton& b : kPadButtons) hints.SetPadName(b.name, b.label);
    for (const PadTrigger& t : kPadTriggers) hints.SetPadName(t.name, t.label);
}

void ControllerSource::Closer::operator()(SDL_GameController* c) const {
    SDL_GameControllerClose(c);
}

ControllerSource::ControllerSource() {
    if (SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) != 0) {
        throw std::runtime_error(std::string("game controllers unavailable: ") + SDL_GetError());
    }
}

ControllerSource::~ControllerSource() {
    // The controllers must be closed while the subsystem still runs; left to the members' own
    // destruction, they would close after it had quit.
    for (Seat& p : pads_) p.controller.reset();
    SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
}

// True means the event was a controller's, even when no seat holds that controller; false leaves
// it for other handlers.
bool ControllerSource::Handle(const SDL_Event& event) {
    switch (event.type) {
        // SDL puts a device index in which for an added controller, but an instance id for a
        // removed one.
        case SDL_CONTROLLERDEVICEADDED: Open(event.cdevice.which); return true;
        case SDL_CONTROLLERDEVICEREMOVED: Close(event.cdevice.which); return true;
        case SDL_CONTROLLERBUTTONDOWN:
        case SDL_CONTROLLERBUTTONUP: {
            Seat* pad = PadOf(event.cbutton.which);
            if (!pad) return true;
            const bool down = event.type == SDL_CONTROLLERBUTTONDOWN;
            if (down && hints_) hints_->Used(static_cast<int>(pad - pads_.data()) + 1, input::ButtonHints::Device::Pad);
            for (std::size_t i = 0; i < std::size(kPadButtons); ++i) {
                if (event.cbutton.button != kPadButtons[i].button) continue;
                // A button seen going down and up between two frames is a tap.
                Seat::Press& p = pad->presses[i];
                if (down) {
                    p.held = true;
                    p.pressed = true;
                } else {
                    p.held = false;
                    // pressed means the button went down since the last Write. Down and up between
                    // two Writes therefore make a tap, while down, Write, up does not, because
                    // Write has cleared pressed and already reported the button as held.
                    if (p.pressed) p.tapped = true;
                }
            }
            return true;
        }
        default: return false;
    }
}

void ControllerSource::Open(int deviceIndex) {
    const SDL_JoystickID id = SDL_JoystickGetDeviceInstanceID(deviceIndex);
    if (id < 0 || PadOf(id)) return;  // gone already, or announced twice
    char guid[33] = {};
    SDL_JoystickGetGUIDString(SDL_JoystickGetDeviceGUID(deviceIndex), guid, sizeof guid);
    auto free = pads_.end();
    // A free seat whose preferred id matches comes first, then any free seat. Identical
    // controllers share a GUID: if it is preferred for seats 0 and 2, the first one becomes player
    // 1 and the second player 3.
    for (std::size_t i = 0; i < preferred_.size() && i < pads_.size() && free == pads_.end(); ++i) {
        if (!pads_[i].controller && preferred_[i] == guid) free = pads_.begin() + static_cast<std::ptrdiff_t>(i);
    }
    if (free == pads_.end()) free = std::find_if(pads_.begin(), pads_.end(), [](const Seat& p) { return !p.controller; });
    if (free == pads_.end()) {
        spdlog::info("a fifth controller is not used: four players at most");
        return;
    }
    std::unique_ptr<SDL_GameController, Closer> controller(SDL_GameControllerOpen(deviceIndex));
    if (!controller) {
        spdlog::warn("controller {} did not open: {}", deviceIndex, SDL_GetError());
        return;
    }
    const int player = static_cast<int>(free - pads_.begin()) + 1;
    SDL_GameControllerSetPlayerIndex(controller.get(), player - 1);
    const char* name = SDL_GameControllerName(controller.get());
    spdlog::info("controller '{}' plays as player {}", name ? name : "?", player);
    *free = Seat{};
    free->controller = std::move(controller);
    free->instanceId = id;
    free->id = guid;
    free->name = name ? name : "?";
}

std::vector<input::PadSeats::Pad> ControllerSource::pads() const {
    std::vector<Pad> out;
    for (std::size_t i = 0; i < pads_.size(); ++i) {
        if (pads_[i].controller) out.push_back({static_cast<int>(i) + 1, pads_[i].name, pads_[i].id});
    }
    return out;
}

void ControllerSource::Move(int from, int to) {
    if (from < 1 || from > kPlayers || to < 1 || to > kPlayers || from == to) return;
    // The whole seats change places, so held buttons travel with their controller; if the target
    // seat is empty, this is a plain move.
    std::swap(pads_[static_cast<std::size_t>(from - 1)], pads_[static_cast<std::size_t>(to - 1)]);
    for (std::size_t i = 0; i < pads_.size(); ++i) {
        if (pads_[i].controller) SDL_GameControllerSetPlayerIndex(pads_[i].controller.get(), static_cast<int>(i));
    }
}

void ControllerSource::Close(std::int32_t instanceId) {
    // Overwriting the seat closes the controller through its deleter and also drops its held
    // buttons, so none stays pressed.
    if (Seat* pad = PadOf(instanceId)) {
        spdlog::info("controller of player {} removed", static_cast<int>(pad - pads_.data()) + 1);
        *pad = Seat{};
    }
}

ControllerSource::Seat* ControllerSource::PadOf(std::int32_t instanceId) {
    for (Seat& p : pads_) {
        if (p.controller && p.instanceId == instanceId) return &p;
    }
    return nullptr;
}

int ControllerSource::connectedCount() const {
    return static_cast<int>(std::count_if(pads_.begin(), pads_.end(), [](const Seat& p) { return p.controller != nullptr; }));
}

std::optional<int> ControllerSource::playerOf(std::int32_t instanceId) const {
    for (std::size_t i = 0; i < pads_.size(); ++i) {
        if (pads_[i].controller && pads_[i].instanceId == instanceId) return static_cast<int>(i) + 1;
    }
    return std::nullopt;
}

// Works on the stick's length, not on each axis, so the direction is kept. With a dead zone of
// 0.2, for example, (0.6, 0) becomes (0.5, 0), as 0.4 / 0.8 is 0.5, so movement starts from zero
// at the edge. A corner at (1, 1) is cut to length 1, about (0.71, 0.71). The early return also
// avoids dividing by a zero length.
std::array<float, 2> ControllerSource::ApplyDeadZone(float x, float y) {
    const float length = std::sqrt(x * x + y * y);
    if (!(length > kDeadZone)) return {0.0f, 0.0f};
    const float scaled = std::min((length - kDeadZone) / (1.0f - kDeadZone), 1.0f) / length;
    return {std::clamp(x * scaled, -1.0f, 1.0f), std::clamp(y * scaled, -1.0f, 1.0f)};
}

void ControllerSource::Write(input::InputFrame& out, std::int64_t) {
    for (std::size_t i = 0; i < pads_.size(); ++i) {
        Seat& pad = pads_[i];
        if (!pad.controller) continue;
        SDL_GameController* c = pad.controller.get();
        const std::string n = std::to_string(i + 1);
        // SDL's stick y grows downwards; the game's grows up.
        auto [x, y] = ApplyDeadZone(StickValue(c, SDL_CONTROLLER_AXIS_LEFTX), -StickValue(c, SDL_CONTROLLER_AXIS_LEFTY));
        // The D-pad adds to the stick: 0.4 with right pressed makes 1.4, which the clamp below
        // brings to 1. Opposite directions cancel out.
        x += static_cast<float>(SDL_GameControllerGetButton(c, SDL_CONTROLLER_BUTTON_DPAD_RIGHT) -
                                SDL_GameControllerGetButton(c, SDL_CONTROLLER_BUTTON_DPAD_LEFT));
        y += static_cast<float>(SDL_GameControllerGetButton(c, SDL_CONTROLLER_BUTTON_DPAD_UP) -
                                SDL_GameControllerGetButton(c, SDL_CONTROLLER_BUTTON_DPAD_DOWN));
        if (hints_ && (x != 0 || y != 0)) hints_->Used(static_cast<int>(i) + 1, input::ButtonHints::Device::Pad);
        out.AddAxis("Horizontal" + n, std::clamp(x, -1.0f, 1.0f));
        out.AddAxis("Vertical" + n, std::clamp(y, -1.0f, 1.0f));
        for (std::size_t b = 0; b < std::size(kPadButtons); ++b) {
            Seat::Press& p = pad.presses[b];
            const std::string name = kPadButtons[b].perPlayer ? kPadButtons[b].name + n : kPadButtons[b].name;
            if (p.held) out.HoldButton(name);
            else if (p.tapped) out.TapButton(name);
            // held survives until the button-up event; the other two cover only the time since the
            // last Write.
            p.tapped = p.pressed = false;
        }
        for (const PadTrigger& t : kPadTriggers) {
            if (StickValue(c, t.axis) > kTriggerPulled) out.HoldButton(t.name + n);
        }
    }
}

}  // namespace sdl
