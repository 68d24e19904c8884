#pragma once

#include "platform/engine/Component.h"
#include "platform/engine/Registry.h"

#include <cstdint>
#include <string>

namespace holdout {

/// The first steps of level 1: the first time a player starts it, short prompts show one after another under the
/// wave label — how to move, fire, open the shop, cast a spell and place a barricade — with player 1's keys as they
/// are bound now and the pad's buttons. Each stays kShowSeconds; a key or pad button pressed once it has been up
/// kLeastSeconds shows the next at once, so keys pressed to play skip nothing unread. The time stands still while
/// the game is paused or the level interface is hidden (F1). Once the last one goes the stored flag is set and they never show again; a level left half
/// way shows them again next time.
///
/// Child 0 is the prompt (a text), child 1 the line under it ("2/5 · any key: next").
class FirstStepsScr : public engine::Component {
public:
    static constexpr int kSteps = 5;
    static constexpr float kShowSeconds = 7;
    static constexpr float kLeastSeconds = 1;

    /// The prompt shown now, 0 to kSteps - 1; kSteps once they are over (or were seen before).
    int step() const { return step_; }
    /// The words of prompt `step` in the level's language.
    std::string PromptText(int step) const;

    void Start() override;
    void Update() override;

    static void Register(engine::Registry& r);

private:
    void Show();
    void Finish();

    int step_ = kSteps;
    float shownFor_ = 0;
};

}  // namespace holdout
