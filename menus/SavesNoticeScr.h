#pragma once

#include "platform/engine/Component.h"
#include "platform/engine/Registry.h"

namespace holdout {

/// The browser's line about a storage it refused: in a web browser, the text on the object shows while the
/// progress store's latest save failed, and the game plays on without saving. The browser build saves once as
/// it starts, so a refusal shows from the first frame. Elsewhere the line stays hidden (the desktop logs it).
class SavesNoticeScr : public engine::Component {
public:
    void Start() override;
    void Update() override;

    static void Register(engine::Registry& r);
};

}  // namespace holdout
