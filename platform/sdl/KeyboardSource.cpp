#include "platform/sdl/KeyboardSource.h"

#include "platform/input/InputFrame.h"

#include <SDL.h>

#include <optional>

namespace sdl {
namespace {

struct AxisKey {
    SDL_Scancode code;
    const char* axis;
    float value;
};

constexpr AxisKey kAxisKeys[] = {
    {SDL_SCANCODE_A, "Horizontal1", -1}, {SDL_SCANCODE_D, "Horizontal1", 1},
    {SDL_SCANCODE_S, "Vertical1", -1},   {SDL_SCANCODE_W, "Vertical1", 1},
    {SDL_SCANCODE_LEFT, "Horizontal2", -1}, {SDL_SCANCODE_RIGHT, "Horizontal2", 1},
    {SDL_SCANCODE_DOWN, "Vertical2", -1},   {SDL_SCANCODE_UP, "Vertical2", 1},
};

struct ButtonKey {
    SDL_Scancode code;
    const char* button;
};

constexpr ButtonKey kButtonKeys[] = {
    {SDL_SCANCODE_SPACE, "Fire1"},  {SDL_SCANCODE_RCTRL, "Fire2"}, {SDL_SCANCODE_RETURN, "Fire2"},
    {SDL_SCANCODE_KP_ENTER, "Fire2"}, {SDL_SCANCODE_ESCAPE, "Pause"},
    // The players' panels.
    {SDL_SCANCODE_Q, "Shop1"}, {SDL_SCANCODE_E, "BuyWeapon1"}, {SDL_SCANCODE_R, "ChangeWeapon1"},
    {SDL_SCANCODE_F, "BuyAmmo1"}, {SDL_SCANCODE_G, "BuyBarricade1"}, {SDL_SCANCODE_Z, "AcceptBuild1"},
    {SDL_SCANCODE_X, "CancelBuild1"},
    {SDL_SCANCODE_INSERT, "Shop2"}, {SDL_SCANCODE_HOME, "BuyWeapon2"}, {SDL_SCANCODE_PAGEUP, "ChangeWeapon2"},
    {SDL_SCANCODE_DELETE, "BuyAmmo2"}, {SDL_SCANCODE_END, "BuyBarricade2"}, {SDL_SCANCODE_PAGEDOWN, "AcceptBuild2"},
    {SDL_SCANCODE_BACKSPACE, "CancelBuild2"},
    // Player 1's construction shop: the window, buying into stock, placing from stock.
    {SDL_SCANCODE_B, "ConstructShop"}, {SDL_SCANCODE_H, "BuyStock1"}, {SDL_SCANCODE_J, "BuyStock2"},
    {SDL_SCANCODE_K, "BuyStock3"}, {SDL_SCANCODE_N, "PlaceStock"}, {SDL_SCANCODE_C, "PlaceStockOk"},
    {SDL_SCANCODE_V, "PlaceStockCancel"},
    // The spell buttons: 1 and 2 for player 1, 1 and 2 of the numeric keypad for player 2.
    {SDL_SCANCODE_1, "Spell11"}, {SDL_SCANCODE_2, "Spell21"}, {SDL_SCANCODE_KP_1, "Spell12"}, {SDL_SCANCODE_KP_2, "Spell22"},
};

std::optional<input::Key> KeyOf(int code) {
    using input::Key;
    auto offset = [](Key first, int n) { return static_cast<Key>(static_cast<int>(first) + n); };
    if (code >= SDL_SCANCODE_A && code <= SDL_SCANCODE_Z) return offset(Key::A, code - SDL_SCANCODE_A);
    if (code >= SDL_SCANCODE_1 && code <= SDL_SCANCODE_9) return offset(Key::Num1, code - SDL_SCANCODE_1);
    if (code >= SDL_SCANCODE_F1 && code <= SDL_SCANCODE_F12) return offset(Key::F1, code - SDL_SCANCODE_F1);
    switch (code) {
        case SDL_SCANCODE_0: return Key::Num0;
        case SDL_SCANCODE_SPACE: return Key::Space;
        case SDL_SCANCODE_RETURN:
        case SDL_SCANCODE_KP_ENTER: return Key::Enter;
        case SDL_SCANCODE_ESCAPE: return Key::Escape;
        case SDL_SCANCODE_TAB: return Key::Tab;
        case SDL_SCANCODE_BACKSPACE: return Key::Backspace;
        case SDL_SCANCODE_LEFT: return Key::Left;
        case SDL_SCANCODE_RIGHT: return Key::Right;
        case SDL_SCANCODE_UP: return Key::Up;
        case SDL_SCANCODE_DOWN: return Key::Down;
        case SDL_SCANCODE_LSHIFT: return Key::LeftShift;
        case SDL_SCANCODE_RSHIFT: return Key::RightShift;
        case SDL_SCANCODE_LCTRL: return Key::LeftControl;
        case SDL_SCANCODE_RCTRL: return Key::RightControl;
        default: return std::nullopt;
    }
}

}  // namespace

bool KeyboardSource::Handle(const SDL_Event& event) {
    if (event.type != SDL_KEYDOWN && event.type != SDL_KEYUP) return false;
    if (event.key.repeat) return true;
    const int code = event.key.keysym.scancode;
    if (event.type == SDL_KEYDOWN) {
        held_.insert(code);
        pressed_.insert(code);
    } else {
        held_.erase(code);
        if (pressed_.count(code)) tapped_.insert(code);
    }
    return true;
}

void KeyboardSource::ReleaseAll() {
    held_.clear();
    pressed_.clear();
    tapped_.clear();
}

void KeyboardSource::Write(input::InputFrame& out, std::int64_t) {
    // A key that went down and up between two frames still counts for the frame it was seen in.
    auto down = [this](int code) { return held_.count(code) || tapped_.count(code); };
    for (const AxisKey& k : kAxisKeys) {
        if (down(k.code)) out.AddAxis(k.axis, k.value);
    }
    for (const ButtonKey& k : kButtonKeys) {
        if (held_.count(k.code)) out.HoldButton(k.button);
        else if (tapped_.count(k.code)) out.TapButton(k.button);
    }
    for (int code : held_) {
        if (auto key = KeyOf(code)) out.HoldKey(*key);
    }
    for (int code : tapped_) {
        if (auto key = KeyOf(code); key && !held_.count(code)) out.TapKey(*key);
    }
    tapped_.clear();
    pressed_.clear();
}

}  // namespace sdl
