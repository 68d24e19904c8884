#pragma once

#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Registry.h"

namespace holdout {

class GBtScr;

/// The label of the offering screen that shows the offer's join code, for its player to tell the
/// one who joins (the code is shown here only, never logged).
class OfferCodeLabel : public engine::Component {
public:
    void Start() override;
    void Update() override;

    static void Register(engine::Registry& r);

private:
    engine::Ref<GBtScr> front_;
};

}  // namespace holdout
