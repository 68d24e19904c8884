#pragma once

#include "platform/engine/Component.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Registry.h"

#include <vector>

namespace holdout {

/// Marks the objects of a window that code addresses by their place in this list (first,
/// second, third listed child): the counters and labels of the pause, win, defeat and
/// disconnect windows.
class GetChilds : public engine::Component {
public:
    std::vector<engine::Ref<engine::GameObject>> Childs;

    /// Listed child `index`, or nullptr when there is none (or it is gone).
    engine::GameObject* Child(std::size_t index) const;

    static void Register(engine::Registry& r);
};

}  // namespace holdout
