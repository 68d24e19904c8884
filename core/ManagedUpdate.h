#pragma once

#include "platform/engine/Component.h"

namespace holdout {

/// A component whose per-frame step `UpdateMe` is called by the scene's UpdateDispatcher
/// instead of an engine hook: one central call for the many zombies, movers and bullets.
/// It joins the dispatcher's list the first time it is activated.
class ManagedUpdate : public engine::Component {
public:
    void OnEnable() override;
    virtual void UpdateMe() {}

private:
    bool registered_ = false;
};

}  // namespace holdout
