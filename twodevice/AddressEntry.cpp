/*
 * Collects an address letter by letter and hands it to the join-code keypad once it can be read as
 * a host and port. Keyboard text enters through Type, on-screen keys and buttons through Press,
 * which passes single letters on to Type, so one filter and one length limit serve all. Both work
 * on typed_ and wrong_, and Show redraws the two labels from them after a change. Submit either
 * sets wrong_ and keeps the window, or opens the keypad and destroys the window.
 */
#include "twodevice/AddressEntry.h"

#include "core/GeneralScr.h"
#include "platform/engine/World.h"
#include "platform/input/InputSystem.h"
#include "platform/link/HostPort.h"
#include "platform/link/LanTransport.h"
#include "platform/ui/Button.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "toolkit/UniScrs.h"
#include "twodevice/JoinCodePad.h"

#include <spdlog/spdlog.h>

namespace holdout {

namespace {

/// The sound of a key of the interface.
constexpr std::int32_t kKeySound = 25;

}  // namespace

// The key rows hold only small letters, so capitals from a keyboard need the extra range. A space
// or a slash is refused.
bool AddressEntry::Allowed(char c) {
    for (std::string_view row : kKeyRows) {
        if (row.find(c) != std::string_view::npos) return true;
    }
    return (c >= 'A' && c <= 'Z');
}

// Looks the child up by name only while the reference is empty and stores what it finds, so later
// calls skip the search. Returns null when there is no such child, which callers must check.
engine::GameObject* AddressEntry::Child(engine::Ref<engine::GameObject>& ref, const char* name) {
    if (!ref) {
        if (engine::Transform* t = transform().Find(name)) ref = &t->gameObject();
    }
    return ref.get();
}

void AddressEntry::Start() {
    MakeKeys();
    Show();
}

void AddressEntry::MakeKeys() {
    engine::GameObject* keys = Child(Keys, "Keys");
    // Without a parent or a key template there are no on-screen keys, but the keyboard still
    // works.
    if (keys == nullptr || !KeyObj) return;
    for (std::size_t row = 0; row < kKeyRows.size(); ++row) {
        const std::string_view letters = kKeyRows[row];
        // Each row centred under the one above.
        const float left = -kKeyStepX * static_cast<float>(letters.size() - 1) / 2;
        for (std::size_t i = 0; i < letters.size(); ++i) {
            const std::string letter(1, letters[i]);
            engine::GameObject& key = world().Instantiate(*KeyObj.get(), keys->transform().position(), {}, &keys->transform());
            key.setName("Key_" + letter);
            if (auto* rect = key.GetComponent<ui::RectTransform>()) {
                // Eleven keys run from -340 to 340, the ten of the last row from -306 to 306.
                // Lower rows have a more negative y.
                rect->setAnchoredPosition({left + kKeyStepX * static_cast<float>(i), -kKeyStepY * static_cast<float>(row)});
            }
            if (auto* label = key.GetComponentInChildren<ui::Text>(true)) label->text = letter;
            if (auto* button = key.GetComponent<ui::Button>()) {
                // The handler keeps its own copy of the letter, as the loop's string is gone by
                // the time of a click.
                button->onClick.AddListener(*this, [this, letter] {
                    if (GeneralScr* general = GeneralScr::Of(world())) general->PlaySound(kKeySound);
                    Press(letter);
                });
            }
        }
    }
}

void AddressEntry::Update() {
    auto* input = world().service<input::InputSystem>();
    if (input == nullptr) return;
    // Asked for again in each update while the window is up.
    input->HoldTyping();
    // Text goes in before the two keys are looked at, so letters that arrive in the same frame as
    // Enter are part of what is submitted.
    Type(input->textTyped());
    if (input->GetKeyDown(input::Key::Backspace)) Press("Del");
    if (input->GetKeyDown(input::Key::Enter)) Press("Ok");
}

void AddressEntry::Type(std::string_view text) {
    bool changed = false;
    for (const char c : text) {
        // Bytes of other letters (UTF-8 above 0x7F) are none of an address's.
        if (!Allowed(c) || typed_.size() >= kMaxLetters) continue;
        typed_ += c;
        changed = true;
    }
    // Input that was dropped entirely leaves the error message standing.
    if (changed) {
        wrong_ = false;
        Show();
    }
}

void AddressEntry::Press(const std::string& key) {
    if (key.size() == 1 && Allowed(key[0])) {
        Type(key);
        return;
    }
    if (key == "Del") {
        // Every accepted letter is a single byte, so this removes a whole one; pop_back() on an
        // empty string is undefined.
        if (!typed_.empty()) typed_.pop_back();
        wrong_ = false;
    } else if (key == "Ok") {
        Submit();
        // No Show here: Submit redraws by itself after a mistake, and otherwise the window is on
        // its way out.
        return;
    } else if (key == "Cancel") {
        world().Destroy(&gameObject());
        return;
    } else {
        spdlog::warn("address entry: no key '{}'", key);
    }
    Show();
}

void AddressEntry::Show() {
    if (engine::GameObject* label = Child(AddressTx, "AddressTx")) {
        // What is typed, with the place the next letter goes.
        if (auto* text = label->GetComponent<ui::Text>()) text->text = typed_ + "_";
    }
    if (engine::GameObject* error = Child(ErrorTx, "ErrorTx")) {
        auto* text = error->GetComponent<ui::Text>();
        const GeneralScr* general = GeneralScr::Of(world());
        // The && binds tighter than the ?:, so the text is empty unless there is both a mistake
        // and a GeneralScr to look it up.
        if (text != nullptr) text->text = wrong_ && general != nullptr ? general->Text(kBadAddressText) : std::string();
    }
}

void AddressEntry::Submit() {
    // The same reading as --connect: whatever passes here is what the link is asked to join.
    if (!devicelink::HostPort::Parse(typed_, devicelink::LanTransport::kDefaultPort)) {
        wrong_ = true;
        Show();
        return;
    }
    if (engine::GameObject* pad = UniScrs::CreateUIObject(world(), PadObj, 0, 0, 0, 0, 0, 0, 0)) {
        if (auto* keys = pad->GetComponent<JoinCodePad>()) {
            // Passes on the text as typed, not the parsed result, so a port that was left out
            // stays left out.
            keys->Name = typed_;
            keys->Address = typed_;
        }
    }
    world().Destroy(&gameObject());
}

void AddressEntry::Register(engine::Registry& r) {
    r.Add<AddressEntry>("AddressEntry")
        .field("PadObj", &AddressEntry::PadObj)
        .field("KeyObj", &AddressEntry::KeyObj)
        .field("Keys", &AddressEntry::Keys)
        .field("AddressTx", &AddressEntry::AddressTx)
        .field("ErrorTx", &AddressEntry::ErrorTx)
        .method("Press", &AddressEntry::Press);
}

}  // namespace holdout
