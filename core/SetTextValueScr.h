#pragma once

#include "platform/engine/Component.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Registry.h"

#include <cstdint>
#include <string>

namespace ui {
class Text;
}

namespace holdout {

/// A label that shows a field of a component, by names: the field _____Value of the component
/// of class ___Script on the object __Object, refreshed every TimeIntervalSet frames.
class SetTextValueScr : public engine::Component {
public:
    std::string __Object;
    std::string ___Script;
    std::string ____Method;
    std::string _____Value;
    /// Refresh period in frames.
    std::int32_t TimeIntervalSet = 1;

    void Start() override;
    void Update() override;

    static void Register(engine::Registry& r);

private:
    void Refresh();

    std::int32_t timer = 0;
    engine::Ref<engine::GameObject> Finded;
    engine::Ref<engine::Component> _mono;
    engine::Ref<ui::Text> tmprotx;
};

}  // namespace holdout
