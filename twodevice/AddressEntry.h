#pragma once

#include "platform/engine/Component.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Registry.h"
#include "platform/engine/Template.h"

#include <array>
#include <cstddef>
#include <string>
#include <string_view>

namespace holdout {

/// The window where the joining player types the other computer's address, "host[:port]" (an IPv4
/// or IPv6 address or a host name), for when the search cannot hear the game (networks that keep
/// broadcasts from other machines). It is read as `--connect` reads it; Ok with an address opens the
/// join-code keypad (PadObj) for it, and the window goes; Ok with anything else names the mistake in
/// ErrorTx and keeps what was typed.
///
/// Everything is typed three ways: the keyboard (while the window is up it types, and moves nothing:
/// Backspace deletes, Enter is Ok, Escape cancels), the on-screen keys it lays out in Keys from KeyObj
/// (the pointer, or a pad through the menu's navigation), and its buttons pressing "Del", "Ok" and
/// "Cancel" (Press).
class AddressEntry : public engine::Component {
public:
    /// Letters of an address at most; more are not taken.
    static constexpr std::size_t kMaxLetters = 64;
    /// The on-screen keys, row by row: everything an address may hold.
    static constexpr std::array<std::string_view, 4> kKeyRows = {"1234567890-", "qwertyuiop_", "asdfghjkl.:", "zxcvbnm[]%"};
    /// Canvas units from one key to the next, and where the top-left key stands in Keys.
    static constexpr float kKeyStepX = 68, kKeyStepY = 60;

    /// The join-code keypad that follows a good address.
    engine::TemplateRef PadObj;
    /// One on-screen key: a button whose first text label shows its letter.
    engine::TemplateRef KeyObj;
    /// Where the keys go ("Keys" when not set), the label of what is typed ("AddressTx") and the
    /// one for a mistake ("ErrorTx").
    engine::Ref<engine::GameObject> Keys;
    engine::Ref<engine::GameObject> AddressTx;
    engine::Ref<engine::GameObject> ErrorTx;

    void Start() override;
    void Update() override;
    /// One key: a letter of kKeyRows, "Del", "Ok" or "Cancel".
    void Press(const std::string& key);
    /// Takes what the keyboard typed: the letters an address may hold, the rest dropped.
    void Type(std::string_view text);
    const std::string& typed() const { return typed_; }

    /// Whether a letter may be part of an address here.
    static bool Allowed(char c);
    /// The text of the mistake in ErrorTx (the number of its interface text).
    static constexpr std::int32_t kBadAddressText = 423;

    static void Register(engine::Registry& r);

private:
    void MakeKeys();
    void Show();
    void Submit();
    engine::GameObject* Child(engine::Ref<engine::GameObject>& ref, const char* name);

    std::string typed_;
    bool wrong_ = false;
};

}  // namespace holdout
