#pragma once

#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Registry.h"

#include <vector>

namespace holdout {

class ManagedUpdate;

/// The per-frame dispatcher of a level scene: keeps the registered components in a growing
/// list and calls each one's UpdateMe once per frame, in registration order, skipping those that
/// have been destroyed (and, while they are, those that are inactive or disabled).
class UpdateDispatcher : public engine::Component {
public:
    void Add(ManagedUpdate& component);
    void Update() override;
    std::size_t registered() const { return list_.size(); }

    static void Register(engine::Registry& r);

private:
    std::vector<engine::Ref<ManagedUpdate>> list_;
};

}  // namespace holdout
