// The hints name the keys the live bindings give each action and the pad buttons, for each player's device now.

#include "platform/engine/World.h"
#include "platform/input/ButtonHints.h"
#include "platform/input/KeyBindings.h"
#include "platform/input/KeyNames.h"
#include "platform/input/KeyboardInput.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

using namespace input;
using input::scancode::Letter;

namespace {

// Look calls Follow first, so a rebind or a new name service put into the world between two Looks
// shows in the second without any other call.
struct Hints {
    engine::World world{std::make_shared<engine::Registry>(), engine::DataFiles(), 1};
    std::shared_ptr<KeyBindings> live = std::make_shared<KeyBindings>();
    ButtonHints hints;
    Hints() {
        // The hints are never handed the bindings: Follow has to find them as a service of the
        // world, so this must come before the first Look.
        world.SetService(live);
        hints.SetPadName("Shop", "Y");
        hints.SetPadName("Pause", "Start");
    }
    std::string Look(const char* button, int player) {
        hints.Follow(world);
        return hints.Hint(button, player);
    }
};

/// A layout that names one key its own way.
class OtherLayout final : public KeyNames {
public:
    // Only Q differs from the US name, so a test can tell a name asked of this layout from one
    // that fell back.
    std::string NameOf(Scancode code) const override { return code == Letter('Q') ? "Й" : UsKeyName(code); }
};

}  // namespace

TEST(ButtonHints, NameTheBoundKeysShortAndThePadsButtonsByDevice) {
    Hints h;
    struct Case {
        const char* button;
        int player;
        const char* shown;
    };
    // The last digit is the player and the rest is the action: "Spell21" is Spell2 of player 1 and
    // shows "2", while "Spell12" is Spell1 of player 2 and shows "Num 1". Names without a digit,
    // such as "Pause", go by the player argument alone. An axis name gives an empty hint.
    const Case keys[] = {
        {"Shop1", 1, "Q"},           {"Spell21", 1, "2"},      {"Fire1", 1, "Space"},
        {"Shop2", 2, "Ins"},         {"ChangeWeapon2", 2, "PgUp"}, {"Spell12", 2, "Num 1"},
        {"Fire2", 2, "RCtrl"},       {"CancelBuild2", 2, "Bksp"},  {"ConstructShop", 1, "B"},
        {"PlaceStockOk", 1, "C"},    {"Pause", 1, "Esc"},
        {"Horizontal1", 1, ""},      {"Shop3", 3, "Y"},        {"Pause", 4, "Start"},  // players 3, 4 start on pads
        {"BuyWeapon3", 3, ""},  // no pad name given
    };
    for (const Case& c : keys) EXPECT_EQ(h.Look(c.button, c.player), c.shown) << c.button << " of player " << c.player;

    // Players 1 and 2 start on the keyboard, so one report is enough to turn player 2, and it must
    // leave player 1 alone.
    h.hints.Used(2, ButtonHints::Device::Pad);
    EXPECT_EQ(h.Look("Shop2", 2), "Y");
    EXPECT_EQ(h.Look("Shop1", 1), "Q") << "player 1 still plays on the keyboard";
    h.hints.Used(3, ButtonHints::Device::Keyboard);
    EXPECT_EQ(h.Look("Shop3", 3), "") << "the keyboard has no keys of player 3";
}

TEST(ButtonHints, ARebindShowsAtOnceAndCountsAsAChange) {
    Hints h;
    EXPECT_EQ(h.Look("Shop2", 2), "Ins");
    // Read after the first Look, so what the first Follow changed is already counted and the next
    // Follow has nothing new to find.
    const auto before = h.hints.version();
    h.hints.Follow(h.world);
    EXPECT_EQ(h.hints.version(), before) << "nothing changed, nothing to look at again";

    h.live->Bind(2, PlayerAction::Shop, Letter('O'));
    EXPECT_EQ(h.Look("Shop2", 2), "O");
    EXPECT_GT(h.hints.version(), before);
    // Taking a key another action had gives that action the old key.
    h.live->Bind(1, PlayerAction::Shop, Letter('E'));
    EXPECT_EQ(h.Look("Shop1", 1), "E");
    // E was BuyWeapon's default key; Shop took it and handed over its own Q.
    EXPECT_EQ(h.Look("BuyWeapon1", 1), "Q");
    h.live->ResetToDefaults();
    EXPECT_EQ(h.Look("Shop2", 2), "Ins");
    EXPECT_EQ(h.Look("Shop1", 1), "Q");
}

TEST(ButtonHints, KeysAreNamedAsTheLayoutPrintsThem) {
    Hints h;
    // The type is given so that the service is registered as KeyNames and not as the derived
    // class.
    h.world.SetService<KeyNames>(std::make_shared<OtherLayout>());
    EXPECT_EQ(h.Look("Shop1", 1), "Й");
    EXPECT_EQ(h.Look("BuyWeapon1", 1), "E");
}

TEST(ButtonHints, AKeyTurnsItsPlayersHintsToTheKeyboard) {
    auto bindings = std::make_shared<KeyBindings>();
    // P was free, so nothing is swapped and right Ctrl ends up with no action, which one of the
    // cases below relies on.
    bindings->Bind(2, PlayerAction::Fire, Letter('P'));
    auto hints = std::make_shared<ButtonHints>();
    KeyboardInput keys(bindings);
    keys.ReportTo(hints);

    struct Case {
        Scancode key;
        ButtonHints::Device first, second;
    };
    using D = ButtonHints::Device;
    const Case cases[] = {
        {scancode::kEscape, D::Pad, D::Pad},  // the pause is every player's
        {scancode::kReturn, D::Pad, D::Pad},
        {Letter('P'), D::Pad, D::Keyboard},   // player 2's fire, as rebound
        {scancode::kRightControl, D::Pad, D::Pad},  // no one's since the rebind
        {Letter('J'), D::Keyboard, D::Pad},  // player 1's construction window
    };
    for (const Case& c : cases) {
        // Both players go back to the pad before each case; otherwise a Keyboard left by the case
        // before would pass for this key's work.
        for (int player = 1; player <= 2; ++player) hints->Used(player, ButtonHints::Device::Pad);
        keys.Press(c.key);
        keys.Release(c.key);
        EXPECT_EQ(hints->DeviceOf(1), c.first) << UsKeyName(c.key);
        EXPECT_EQ(hints->DeviceOf(2), c.second) << UsKeyName(c.key);
    }
}

TEST(ButtonHints, ShortNamesFitASmallTag) {
    struct Case {
        const char* full;
        const char* shown;
    };
    // Names with no shorter form come back unchanged, the empty and the non-ASCII one included.
    const Case cases[] = {
        {"Insert", "Ins"}, {"PageDown", "PgDn"}, {"Keypad 7", "Num 7"}, {"Right Shift", "RShift"},
        {"Q", "Q"},        {"Й", "Й"},           {"Space", "Space"},    {"", ""},
    };
    for (const Case& c : cases) EXPECT_EQ(ButtonHints::ShortKeyName(c.full), c.shown) << c.full;
}
