#pragma once

#include "platform/engine/Component.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Registry.h"
#include "platform/engine/Template.h"

namespace holdout {

/// The ice crust over a frozen hero (and the acid blot over a burnt one): grows for 30 frames
/// from IceStart and shatters at IceEnd, leaving IceCrashObj beside it. The hero drives it on
/// its effect children.
class IceScr : public engine::Component {
public:
    /// Local scale x and y the crust starts from, grows by each frame, and stops growing at.
    static constexpr float kStartScale = 0.0005f;
    static constexpr float kGrowth = 0.0005f;
    static constexpr float kFullScale = 0.0155f;

    /// Growing.
    bool isIce = false;
    /// The shatter effect, and the last one made.
    engine::TemplateRef IceCrashObj;
    engine::Ref<engine::GameObject> CreatedIceCrashObj;

    void Update() override;

    void IceStart();
    void IceEnd();

    static void Register(engine::Registry& r);
};

}  // namespace holdout
