#pragma once

#include "core/GeneralScr.h"
#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Registry.h"
#include "twodevice/GBtScr.h"

namespace holdout {

/// Watches the link on a waiting screen: once the other device is connected, goes on to the level
/// selection. When the link reports a failure (the game cannot be offered, or joining failed), the
/// general controller removes a waiting indicator and shows the connection-error window, so that
/// nobody waits for a connection that cannot come; the window names a join code the other device
/// refused, a host name that was not found, an address where nobody answers and one that is none.
class WaitToConnectScr : public engine::Component {
public:
    engine::Ref<GBtScr> _GBtScr;
    engine::Ref<GeneralScr> _GeneralScr;

    void Start() override;
    void Update() override;

    static void Register(engine::Registry& r);

    /// Texts of the error window for a wrong code and for a device blocked after wrong codes.
    static constexpr const char* kWrongCodeText = "414";
    static constexpr const char* kBlockedText = "415";
    static constexpr const char* kNoSuchHostText = "421";
    static constexpr const char* kNoAnswerText = "422";
    static constexpr const char* kBadAddressText = "423";

private:
    /// The error window's text for why the last attempt failed; nullptr: the window's own.
    static const char* Why(const GBtScr& front);
    void TellFailure(const GBtScr& front);

    bool leaving_ = false;
    bool failureSeen_ = false;
};

}  // namespace holdout
