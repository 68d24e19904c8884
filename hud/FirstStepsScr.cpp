/*
 * Walks a new player through a fixed series of prompts, by time or by key press. Start reads the
 * stored flag and either switches the object off or shows the first prompt; Update counts the time
 * and moves on; Finish stores the flag after the last one. The shared state is step_, which is
 * below kSteps while a prompt shows and equal to it when there is nothing left to do, and
 * shownFor_, the time the current prompt has been up.
 */
#include "hud/FirstStepsScr.h"

#include "core/GeneralScr.h"
#include "core/LangTable.h"
#include "core/SaveKeys.h"
#include "hud/HudWidgets.h"
#include "hud/LevelHudScr.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/World.h"
#include "platform/input/ButtonHints.h"
#include "platform/input/InputSystem.h"
#include "platform/input/KeyNames.h"
#include "platform/prefs/PrefStore.h"

#include <vector>

namespace holdout {

namespace {

constexpr int kPromptChild = 0;
constexpr int kProgressChild = 1;
/// The texts: the five prompts in order, then the progress line.
constexpr std::int32_t kFirstPrompt = 806;
// The prompts take 806 to 810 (806 + 4 for the last step), so a sixth prompt would collide with
// this number.
constexpr std::int32_t kProgress = 811;

/// Player 1's keys first, then the pad's buttons, for each prompt.
struct Prompt {
    // The order matters: PromptText passes the names on in this order, keys before pad buttons, to
    // fill the text.
    std::vector<input::PlayerAction> keys;
    std::vector<const char*> padButtons;
};

// Does no range check of its own; PromptText rejects steps outside 0 to kSteps - 1 before calling
// it.
const Prompt& PromptOf(int step) {
    using A = input::PlayerAction;
    // Built once, on first use. Row n belongs to text kFirstPrompt + n, so rows and texts must be
    // reordered together.
    static const Prompt kPrompts[FirstStepsScr::kSteps] = {
        {{A::MoveUp, A::MoveLeft, A::MoveDown, A::MoveRight}, {}},
        {{A::Fire}, {"Fire"}},
        {{A::Shop}, {"Shop"}},
        {{A::Spell1, A::Spell2}, {"Spell1", "Spell2"}},
        {{A::BuyBarricade, A::ConfirmBarricade, A::CancelBarricade}, {"BuyBarricade", "AcceptBuild", "CancelBuild"}},
    };
    return kPrompts[step];
}

}  // namespace

// Key names are looked up on every call, so a prompt shows the bindings in force when it is built.
// The barricade prompt, for instance, passes six names: three keys, then three pad buttons.
std::string FirstStepsScr::PromptText(int step) const {
    const GeneralScr* general = GeneralScr::Of(world());
    if (general == nullptr || step < 0 || step >= kSteps) return "";
    const Prompt& prompt = PromptOf(step);
    const auto* hints = world().service<input::ButtonHints>();
    std::vector<std::string> names;
    for (input::PlayerAction action : prompt.keys) {
        names.push_back(input::ButtonHints::ShortKeyName(input::KeyNames::NameOfAction(world(), 1, action)));
    }
    // Without button hints an empty name is still added, which keeps the number and positions of
    // the names the same.
    for (const char* button : prompt.padButtons) names.push_back(hints != nullptr ? hints->PadName(button) : "");
    return LangTable::Fill(general->Text(kFirstPrompt + step), names);
}

void FirstStepsScr::Start() {
    const prefs::PrefStore* store = world().service<prefs::PrefStore>();
    // A missing store counts as seen, so the prompts stay away when the flag could not be kept.
    const bool seen = store == nullptr ||
                      store->GetInt(SaveKeys::FirstStepsSeen.key, SaveKeys::FirstStepsSeen.fallback) != 0;
    if (seen) {
        step_ = kSteps;
        gameObject().SetActive(false);
        return;
    }
    step_ = 0;
    Show();
}

void FirstStepsScr::Update() {
    if (step_ >= kSteps) return;
    const GeneralScr* general = GeneralScr::Of(world());
    // The pause and hidden checks return before the time is added, which is what makes the
    // prompt's time stand still.
    if (general != nullptr && general->isPaused) return;
    // Nor while F1 has the interface hidden: they wait to be read.
    const auto* hud = gameObject().GetComponentInParent<LevelHudScr>();
    if (hud != nullptr && !hud->shown()) return;
    shownFor_ += world().clock().deltaTime();
    const auto* input = world().service<input::InputSystem>();
    // F1 brings the interface back; that press is not a "next".
    const bool skipped = shownFor_ >= kLeastSeconds && input != nullptr && input->AnyDown() &&
                         !input->GetKeyDown(input::Key::F1);
    if (!skipped && shownFor_ < kShowSeconds) return;
    // From the last prompt this goes from 4 to 5, which equals kSteps and also stops later
    // updates.
    ++step_;
    if (step_ >= kSteps) {
        Finish();
    } else {
        Show();
    }
}

void FirstStepsScr::Show() {
    // Each prompt starts its own count, so the least and full times apply to it afresh.
    shownFor_ = 0;
    HudWidgets::SetLabel(HudWidgets::Child(&gameObject(), kPromptChild), PromptText(step_));
    const GeneralScr* general = GeneralScr::Of(world());
    const std::string progress = general != nullptr ? general->Text(kProgress) : "";
    // Steps count from 0 but are shown from 1: step_ 1 fills in "2" and "5".
    HudWidgets::SetLabel(HudWidgets::Child(&gameObject(), kProgressChild),
                         LangTable::Fill(progress, {std::to_string(step_ + 1), std::to_string(kSteps)}));
}

void FirstStepsScr::Finish() {
    if (prefs::PrefStore* store = world().service<prefs::PrefStore>()) {
        store->SetInt(SaveKeys::FirstStepsSeen.key, 1);
        store->Save();
    }
    gameObject().SetActive(false);
}

void FirstStepsScr::Register(engine::Registry& r) { r.Add<FirstStepsScr>("FirstStepsScr"); }

}  // namespace holdout
