#pragma once

#include "platform/engine/Component.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Registry.h"

#include <cstdint>
#include <string>

namespace holdout {

class LevelsBtScr;

/// The window that asks before diamonds are spent on a locked level: "Open level 2 for 300
/// diamonds?" with Yes and No. The level selection opens it (LevelsBtScr::AskToBuy); Yes buys the
/// level it asked about, No (and the pause button, through the child named CancelBt) closes it
/// and spends nothing. Its full-window shade keeps the pointer off the menu behind it, and the
/// menu's key navigation works its buttons only while it is up.
class LevelOfferScr : public engine::Component {
public:
    /// The question's label.
    engine::Ref<engine::GameObject> QuestionTx;
    /// The level asked about (an index of the level list).
    std::int32_t Level = -1;

    /// Asks whether to spend `cost` diamonds on level `level` of `seller`.
    void Ask(LevelsBtScr& seller, std::int32_t level, std::int32_t cost);
    /// The question as it reads in the language now.
    const std::string& question() const { return question_; }

    // ----- Commands callable by name -----
    void Yes();
    void No();

    static void Register(engine::Registry& r);

private:
    void Close();

    engine::Ref<LevelsBtScr> seller_;
    std::string question_;
};

}  // namespace holdout
