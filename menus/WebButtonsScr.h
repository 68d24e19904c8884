#pragma once

#include "platform/engine/Component.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Registry.h"

#include <vector>

namespace holdout {

/// Objects only the browser build shows: on start they are shown in a web browser and hidden on
/// the desktop and on phones.
class WebButtonsScr : public engine::Component {
public:
    std::vector<engine::Ref<engine::GameObject>> WebComponents;

    void Start() override;

    static void Register(engine::Registry& r);
};

}  // namespace holdout
