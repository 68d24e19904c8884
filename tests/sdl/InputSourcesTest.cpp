/*
 * Tests how SDL events become the game's named axes and buttons, for keyboards and for game
 * controllers. Each test adds a source to the input system, then queues key events or changes a
 * virtual pad, and calls Pump, which hands the queued events to the source and polls the input
 * system for one new frame. Button edges last for one such frame, so the number of Pump calls
 * between two checks matters. Further tests cover the button hints, the stick's dead zone, the
 * seating of pads as players and the capitals shown for Cyrillic keys.
 */
#include "platform/input/InputSystem.h"
#include "platform/sdl/ControllerSource.h"
#include "platform/sdl/FrontEnd.h"
#include "platform/sdl/KeyboardSource.h"
#include "platform/sdl/SdlKeyNames.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <optional>
#include <string>

namespace {

// SDL with no display and no sound; events and controllers work without either.
class SdlEvents : public ::testing::Test {
protected:
    // The drivers are set before SDL starts, and the flush keeps events left in the queue by an
    // earlier test out of this one.
    void SetUp() override {
        setenv("SDL_VIDEODRIVER", "dummy", 1);
        setenv("SDL_AUDIODRIVER", "dummy", 1);
        ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_EVENTS), 0) << SDL_GetError();
        SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
    }
    // SDL counts subsystem starts, so this pairs with the one in SetUp.
    void TearDown() override { SDL_QuitSubSystem(SDL_INIT_EVENTS); }

    // Fills in state and key symbol as well as the scancode, so the event looks like one from a
    // real keyboard.
    static void Push(Uint32 type, SDL_Scancode code) {
        SDL_Event e{};
        e.type = type;
        e.key.state = type == SDL_KEYDOWN ? SDL_PRESSED : SDL_RELEASED;
        e.key.keysym.scancode = code;
        e.key.keysym.sym = SDL_GetKeyFromScancode(code);
        ASSERT_EQ(SDL_PushEvent(&e), 1) << SDL_GetError();
    }
    // What a front end does between two frames.
    template <class Source>
    void Pump(Source& source) {
        SDL_Event e;
        while (SDL_PollEvent(&e)) source.Handle(e);
        // Polling comes after the queue is empty, so the new frame sees everything that happened
        // since the last one. The number rises on each call; the first poll is frame 1.
        input.Poll(++frame);
    }

    input::InputSystem input;
    std::int64_t frame = 0;
};

struct KeyCase {
    SDL_Scancode code;
    const char* axis;
    float value;
};

TEST_F(SdlEvents, KeysDriveEachPlayersAxes) {
    auto keyboard = std::make_shared<sdl::KeyboardSource>();
    input.AddSource(keyboard);
    const KeyCase cases[] = {
        {SDL_SCANCODE_W, "Vertical1", 1},    {SDL_SCANCODE_S, "Vertical1", -1},
        {SDL_SCANCODE_A, "Horizontal1", -1}, {SDL_SCANCODE_D, "Horizontal1", 1},
        {SDL_SCANCODE_UP, "Vertical2", 1},   {SDL_SCANCODE_DOWN, "Vertical2", -1},
        {SDL_SCANCODE_LEFT, "Horizontal2", -1}, {SDL_SCANCODE_RIGHT, "Horizontal2", 1},
    };
    const char* axes[] = {"Horizontal1", "Vertical1", "Horizontal2", "Vertical2"};
    for (const KeyCase& c : cases) {
        Push(SDL_KEYDOWN, c.code);
        Pump(*keyboard);
        // Reads all four axes, so a key that also moves the other player or the other direction
        // fails: with W held, Vertical1 is 1 and the rest are 0.
        for (const char* axis : axes) {
            EXPECT_EQ(input.GetAxis(axis), std::string(axis) == c.axis ? c.value : 0.0f)
                << SDL_GetScancodeName(c.code) << " held, reading " << axis;
        }
        // Released before the next case, or keys would add up: W still held would cancel S.
        Push(SDL_KEYUP, c.code);
        Pump(*keyboard);
        EXPECT_EQ(input.GetAxis(c.axis), 0.0f) << SDL_GetScancodeName(c.code) << " released";
    }

    Push(SDL_KEYDOWN, SDL_SCANCODE_A);
    Push(SDL_KEYDOWN, SDL_SCANCODE_D);
    Pump(*keyboard);
    // Both keys are held, and -1 + 1 gives 0; neither the first nor the last key wins.
    EXPECT_EQ(input.GetAxis("Horizontal1"), 0.0f) << "opposite keys cancel";
}

struct ButtonCase {
    SDL_Scancode code;
    const char* button;
    std::optional<input::Key> key;  ///< the key it is also reported as, if any
};

TEST_F(SdlEvents, KeysHoldFireAndPauseButtons) {
    auto keyboard = std::make_shared<sdl::KeyboardSource>();
    input.AddSource(keyboard);
    const ButtonCase cases[] = {
        {SDL_SCANCODE_SPACE, "Fire1", input::Key::Space},
        {SDL_SCANCODE_RCTRL, "Fire2", input::Key::RightControl},
        {SDL_SCANCODE_RETURN, "Submit", input::Key::Enter},
        {SDL_SCANCODE_ESCAPE, "Pause", input::Key::Escape},
        {SDL_SCANCODE_1, "Spell11", input::Key::Num1},
        {SDL_SCANCODE_2, "Spell21", input::Key::Num2},
        {SDL_SCANCODE_KP_1, "Spell12", std::nullopt},
        {SDL_SCANCODE_KP_2, "Spell22", std::nullopt},
    };
    for (const ButtonCase& c : cases) {
        Push(SDL_KEYDOWN, c.code);
        Pump(*keyboard);
        EXPECT_TRUE(input.GetButtonDown(c.button)) << c.button;
        // The keypad digits have no key of their own here, so just their buttons are checked.
        if (c.key) {
            EXPECT_TRUE(input.GetKeyDown(*c.key)) << c.button;
        }
        // No new events arrive for this frame: the button stays held, but its press was reported
        // in the frame before.
        Pump(*keyboard);
        EXPECT_TRUE(input.GetButton(c.button)) << c.button << " stays held";
        EXPECT_FALSE(input.GetButtonDown(c.button));
        // Keeps the number row and the keypad apart: 1 holds Spell11 and must not hold Spell12.
        for (const char* other : {"Fire1", "Fire2", "Submit", "Pause", "Spell11", "Spell21", "Spell12", "Spell22"}) {
            if (std::string(other) != c.button) {
                EXPECT_FALSE(input.GetButton(other)) << c.button << " held " << other;
            }
        }
        Push(SDL_KEYUP, c.code);
        Pump(*keyboard);
        EXPECT_TRUE(input.GetButtonUp(c.button)) << c.button;
        EXPECT_FALSE(input.GetButton(c.button)) << c.button;
    }

    // Pressed and released between two frames: still one press.
    Push(SDL_KEYDOWN, SDL_SCANCODE_SPACE);
    Push(SDL_KEYUP, SDL_SCANCODE_SPACE);
    Pump(*keyboard);
    EXPECT_TRUE(input.GetButtonDown("Fire1"));
    // The release shows one frame late, so the short press was visible for exactly one frame.
    Pump(*keyboard);
    EXPECT_FALSE(input.GetButton("Fire1"));
}

TEST_F(SdlEvents, KeysPressEachPlayersPanelButtons) {
    auto keyboard = std::make_shared<sdl::KeyboardSource>();
    input.AddSource(keyboard);
    struct PanelKey {
        SDL_Scancode code;
        const char* button;
    };
    const PanelKey cases[] = {
        {SDL_SCANCODE_Q, "Shop1"},         {SDL_SCANCODE_E, "BuyWeapon1"},     {SDL_SCANCODE_R, "ChangeWeapon1"},
        {SDL_SCANCODE_F, "BuyAmmo1"},      {SDL_SCANCODE_G, "BuyBarricade1"},  {SDL_SCANCODE_Z, "AcceptBuild1"},
        {SDL_SCANCODE_X, "CancelBuild1"},  {SDL_SCANCODE_INSERT, "Shop2"},     {SDL_SCANCODE_HOME, "BuyWeapon2"},
        {SDL_SCANCODE_PAGEUP, "ChangeWeapon2"}, {SDL_SCANCODE_DELETE, "BuyAmmo2"}, {SDL_SCANCODE_END, "BuyBarricade2"},
        {SDL_SCANCODE_PAGEDOWN, "AcceptBuild2"}, {SDL_SCANCODE_BACKSPACE, "CancelBuild2"},
    };
    // Press and release share one Pump, so no key is still held when the next case starts, yet the
    // press must be seen for that frame.
    for (const PanelKey& c : cases) {
        Push(SDL_KEYDOWN, c.code);
        Push(SDL_KEYUP, c.code);
        Pump(*keyboard);
        // Compares each key against all 14 panel buttons, so a key bound to two of them, or to the
        // wrong player's, fails.
        for (const PanelKey& other : cases) {
            EXPECT_EQ(input.GetButtonDown(other.button), std::string(other.button) == c.button)
                << SDL_GetScancodeName(c.code) << " pressed, reading " << other.button;
        }
        for (const char* move : {"Horizontal1", "Vertical1", "Horizontal2", "Vertical2"}) {
            EXPECT_EQ(input.GetAxis(move), 0.0f) << SDL_GetScancodeName(c.code) << " moves nobody";
        }
        EXPECT_FALSE(input.GetButton("Fire1") || input.GetButton("Fire2") || input.GetButton("Pause"));
    }
}

TEST_F(SdlEvents, ThePadButtonsNameThemselvesAndAPlayersKeyTurnsTheirHintsToTheKeyboard) {
    auto keyboard = std::make_shared<sdl::KeyboardSource>();
    input.AddSource(keyboard);
    auto hints = sdl::FrontEnd::NamedButtonHints();
    keyboard->ReportTo(hints);
    EXPECT_EQ(hints->Hint("Shop3", 3), "Y") << "players 3 and 4 play with pads";
    EXPECT_EQ(hints->Hint("Spell23", 3), "RT");

    // Both players are put on pads first; otherwise the later switch to the keyboard could not be
    // told from the starting state.
    hints->Used(1, input::ButtonHints::Device::Pad);
    hints->Used(2, input::ButtonHints::Device::Pad);
    EXPECT_EQ(hints->Hint("Shop1", 1), "Y");
    EXPECT_EQ(hints->Hint("AcceptBuild2", 2), "R3");
    Push(SDL_KEYDOWN, SDL_SCANCODE_DOWN);  // player 2's arrows
    Pump(*keyboard);
    // The key-down alone switches the hints; no button has to be read first.
    EXPECT_EQ(hints->DeviceOf(2), input::ButtonHints::Device::Keyboard);
    EXPECT_EQ(hints->DeviceOf(1), input::ButtonHints::Device::Pad) << "another player's key changes nothing";
    Push(SDL_KEYUP, SDL_SCANCODE_DOWN);
    // The digit at the end of a button name is therefore not enough to find the player: here it is
    // 2, but the key belongs to player 1.
    Push(SDL_KEYDOWN, SDL_SCANCODE_J);  // player 1's construction shop, though it reads "BuyStock2"
    Pump(*keyboard);
    EXPECT_EQ(hints->DeviceOf(1), input::ButtonHints::Device::Keyboard);
    Push(SDL_KEYUP, SDL_SCANCODE_J);
}

// The cases fit a round dead zone of 0.25 applied to the length of the tilt, not to each axis.
// (0.2, 0.1) has length 0.224 and gives 0. 0.625 gives (0.625 - 0.25) / 0.75 = 0.5. (0.8, 0.8) has
// length 1.13, which is held to 1, so each axis gets 0.7071.
TEST(ControllerSource, DeadZoneCentresSmallTiltsAndRescalesTheRest) {
    struct Case {
        float x, y, wantX, wantY;
    };
    const Case cases[] = {
        {0.2f, 0.1f, 0, 0}, {0.25f, 0, 0, 0},  {1, 0, 1, 0},
        {0, -1, 0, -1},     {0.625f, 0, 0.5f, 0}, {0.8f, 0.8f, 0.70711f, 0.70711f},
    };
    for (const Case& c : cases) {
        auto [x, y] = sdl::ControllerSource::ApplyDeadZone(c.x, c.y);
        EXPECT_NEAR(x, c.wantX, 1e-4) << c.x << "," << c.y;
        EXPECT_NEAR(y, c.wantY, 1e-4) << c.x << "," << c.y;
    }
}

// A virtual gamepad stands in for a real one: SDL reports it like any controller.
class VirtualPad {
public:
    // Attaching gives a device index, opening it gives the handle, and the handle gives the
    // instance id. The id is what to keep: it stays with the device, while indices shift as
    // devices come and go. If attaching or opening fails, the handle is null and ok() is false.
    VirtualPad() {
        index_ = SDL_JoystickAttachVirtual(SDL_JOYSTICK_TYPE_GAMECONTROLLER, SDL_CONTROLLER_AXIS_MAX,
                                           SDL_CONTROLLER_BUTTON_MAX, 0);
        joystick_ = SDL_JoystickOpen(index_);
        id_ = SDL_JoystickInstanceID(joystick_);
    }
    ~VirtualPad() { Unplug(); }
    void Unplug() {
        // Lets a test unplug the pad early; the destructor's second call then does nothing.
        if (!joystick_) return;
        SDL_JoystickClose(joystick_);
        // Detaching needs the current device index, so the pad is looked up again by its instance
        // id.
        for (int i = 0; i < SDL_NumJoysticks(); ++i) {
            if (SDL_JoystickGetDeviceInstanceID(i) == id_) SDL_JoystickDetachVirtual(i);
        }
        joystick_ = nullptr;
    }
    // Raw SDL range, -32768 to 32767. The new value reaches the source as an event once Pump polls
    // SDL.
    void Axis(SDL_GameControllerAxis axis, Sint16 value) { SDL_JoystickSetVirtualAxis(joystick_, axis, value); }
    void Button(SDL_GameControllerButton button, bool down) {
        SDL_JoystickSetVirtualButton(joystick_, button, down ? SDL_PRESSED : SDL_RELEASED);
    }
    bool ok() const { return joystick_ != nullptr; }
    SDL_JoystickID id() const { return id_; }

private:
    int index_ = -1;
    SDL_Joystick* joystick_ = nullptr;
    SDL_JoystickID id_ = -1;
};

TEST_F(SdlEvents, ControllersJoinAndLeaveAsPlayersWhileRunning) {
    auto pads = std::make_shared<sdl::ControllerSource>();
    input.AddSource(pads);
    auto first = std::make_unique<VirtualPad>();
    auto second = std::make_unique<VirtualPad>();
    ASSERT_TRUE(first->ok() && second->ok()) << SDL_GetError();
    // Pads are seated when their connection events are handled, not when they are attached, so
    // this Pump must come before the checks. Seats go out in order of arrival.
    Pump(*pads);
    ASSERT_EQ(pads->connectedCount(), 2);
    EXPECT_EQ(pads->playerOf(first->id()), 1);
    EXPECT_EQ(pads->playerOf(second->id()), 2);

    second->Axis(SDL_CONTROLLER_AXIS_LEFTX, -32768);
    // SDL's vertical axis grows downwards while the game's grows upwards, so the sign flips. Full
    // left and full up together have length 1.414, which is cut to 1, leaving -0.7071 and 0.7071.
    second->Axis(SDL_CONTROLLER_AXIS_LEFTY, -32768);  // pushed up
    second->Button(SDL_CONTROLLER_BUTTON_A, true);
    // 6000 / 32767 is about 0.18, below the 0.25 where movement starts.
    first->Axis(SDL_CONTROLLER_AXIS_LEFTX, 6000);  // inside the dead zone
    Pump(*pads);
    EXPECT_NEAR(input.GetAxis("Horizontal2"), -0.7071f, 1e-3);
    EXPECT_NEAR(input.GetAxis("Vertical2"), 0.7071f, 1e-3);
    EXPECT_TRUE(input.GetButtonDown("Fire2"));
    EXPECT_FALSE(input.GetButton("Fire1"));
    EXPECT_EQ(input.GetAxis("Horizontal1"), 0.0f);

    first->Button(SDL_CONTROLLER_BUTTON_START, true);
    first->Button(SDL_CONTROLLER_BUTTON_RIGHTSTICK, true);
    Pump(*pads);
    // Pause carries no player number, unlike AcceptBuild1, which only the first pad presses.
    EXPECT_TRUE(input.GetButtonDown("Pause"));
    EXPECT_TRUE(input.GetButtonDown("AcceptBuild1"));
    EXPECT_FALSE(input.GetButton("AcceptBuild2"));

    // A trigger is an axis in SDL but acts as a button here. The last digit of the spell's name is
    // the player, so the second pad must leave Spell11 alone.
    second->Axis(SDL_CONTROLLER_AXIS_TRIGGERLEFT, 32767);
    Pump(*pads);
    EXPECT_TRUE(input.GetButtonDown("Spell12"));
    EXPECT_FALSE(input.GetButton("Spell22"));
    EXPECT_FALSE(input.GetButton("Spell11"));
    second->Axis(SDL_CONTROLLER_AXIS_TRIGGERLEFT, -32768);  // let go (a virtual trigger rests at its lowest)
    second->Axis(SDL_CONTROLLER_AXIS_TRIGGERRIGHT, 32767);
    Pump(*pads);
    EXPECT_TRUE(input.GetButtonUp("Spell12"));
    EXPECT_TRUE(input.GetButtonDown("Spell22"));

    // Start is still down at this point, so the source itself has to let go of Pause when the pad
    // leaves.
    first->Unplug();
    Pump(*pads);
    EXPECT_EQ(pads->connectedCount(), 1);
    EXPECT_FALSE(input.GetButton("Pause")) << "an unplugged pad holds nothing";
    VirtualPad third;
    Pump(*pads);
    EXPECT_EQ(pads->playerOf(third.id()), 1) << "the newcomer takes the free first place";
    // The second pad has held A since the start; another pad leaving and a new one joining must
    // not disturb it.
    EXPECT_TRUE(input.GetButton("Fire2"));
}

TEST_F(SdlEvents, PadButtonsPressTheirPlayersPanel) {
    auto pads = std::make_shared<sdl::ControllerSource>();
    input.AddSource(pads);
    VirtualPad first;
    VirtualPad second;
    ASSERT_TRUE(first.ok() && second.ok()) << SDL_GetError();
    // Seats the pads in the order they were attached, which makes second player 2 for the whole
    // loop.
    Pump(*pads);
    struct PadCase {
        SDL_GameControllerButton button;
        const char* name;
    };
    const PadCase cases[] = {
        {SDL_CONTROLLER_BUTTON_Y, "Shop"},           {SDL_CONTROLLER_BUTTON_X, "BuyWeapon"},
        {SDL_CONTROLLER_BUTTON_B, "ChangeWeapon"},   {SDL_CONTROLLER_BUTTON_RIGHTSHOULDER, "BuyAmmo"},
        {SDL_CONTROLLER_BUTTON_LEFTSHOULDER, "BuyBarricade"}, {SDL_CONTROLLER_BUTTON_RIGHTSTICK, "AcceptBuild"},
        {SDL_CONTROLLER_BUTTON_BACK, "CancelBuild"},
    };
    for (const PadCase& c : cases) {
        second.Button(c.button, true);
        Pump(*pads);
        // The table holds names without a player number; "Shop" becomes "Shop2" for the pad
        // pressed and "Shop1" for the one that must stay quiet.
        EXPECT_TRUE(input.GetButtonDown(std::string(c.name) + "2")) << c.name;
        EXPECT_FALSE(input.GetButton(std::string(c.name) + "1")) << c.name << " belongs to the second pad";
        EXPECT_FALSE(input.GetButton("Fire2")) << c.name;
        second.Button(c.button, false);
        Pump(*pads);
        EXPECT_TRUE(input.GetButtonUp(std::string(c.name) + "2")) << c.name;
    }
}

TEST_F(SdlEvents, PadsChangePlayersAndTakeTheirKeptSeat) {
    auto pads = std::make_shared<sdl::ControllerSource>();
    input.AddSource(pads);
    VirtualPad first;
    VirtualPad second;
    ASSERT_TRUE(first.ok() && second.ok()) << SDL_GetError();
    Pump(*pads);
    // Taken before any move, and kept because the model id is needed again for the preferred
    // order.
    auto listed = pads->pads();
    ASSERT_EQ(listed.size(), 2u);
    EXPECT_EQ(listed[0].player, 1);
    EXPECT_FALSE(listed[0].name.empty());
    // SDL's joystick GUID has 16 bytes, written as two hex digits each.
    EXPECT_EQ(listed[0].id.size(), 32u) << "the model's id as hex";

    // Both arguments are player numbers, not pad indices.
    pads->Move(1, 3);  // the first pad drives player 3, seat 1 is free
    first.Button(SDL_CONTROLLER_BUTTON_A, true);
    Pump(*pads);
    EXPECT_TRUE(input.GetButtonDown("Fire3"));
    EXPECT_FALSE(input.GetButton("Fire1"));
    EXPECT_EQ(pads->playerOf(first.id()), 3);
    pads->Move(2, 3);  // a swap: the second pad takes 3, the first 2
    EXPECT_EQ(pads->playerOf(second.id()), 3);
    EXPECT_EQ(pads->playerOf(first.id()), 2);
    // Neither 9 nor 0 is a seat, so a bad target and a bad origin are both ignored.
    pads->Move(2, 9);
    pads->Move(0, 1);
    EXPECT_EQ(pads->playerOf(first.id()), 2) << "no such player: nothing moves";

    // Kept order: this model drives player 4 when it comes, while that seat is free.
    pads->SetPreferredOrder({"", "", "", listed[0].id});
    // The virtual pads are all of one model, so the id taken from the first pad matches this one
    // too. Its place in the list is the seat: the fourth entry means player 4.
    VirtualPad third;
    Pump(*pads);
    EXPECT_EQ(pads->playerOf(third.id()), 4);
    VirtualPad fourth;
    Pump(*pads);
    // Seats 2, 3 and 4 are held by first, second and third, which leaves 1.
    EXPECT_EQ(pads->playerOf(fourth.id()), 1) << "its seat is taken: the lowest free one";
}

TEST(SdlKeyNames, CyrillicLettersAreShownAsOnTheKeycaps) {
    // Capitals can change both UTF-8 bytes: D1 8F becomes D0 AF for the last letter of the
    // alphabet, while D0 B0 becomes D0 90 for the first. Capitals, other scripts and plain key
    // names come back unchanged.
    const std::pair<const char*, const char*> cases[] = {
        {"й", "Й"}, {"я", "Я"}, {"а", "А"}, {"ё", "Ё"}, {"Ж", "Ж"}, {"ß", "ß"}, {"Right Ctrl", "Right Ctrl"}, {"", ""},
        {"\xd0", "\xd0"},  // a cut sequence stays
    };
    for (const auto& [in, out] : cases) EXPECT_EQ(sdl::SdlKeyNames::CapitalCyrillic(in), out) << in;
}

}  // namespace
