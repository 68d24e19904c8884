/*
 * Reads the parent's identifier anew in each Update, so one written after the start still shows
 * up; without a parent, an IDScr or a text component, nothing is changed.
 */
#include "twodevice/GetID.h"

#include "platform/engine/GameObject.h"
#include "platform/engine/Transform.h"
#include "platform/ui/WorldText.h"
#include "twodevice/IDScr.h"

#include <string>

namespace holdout {

void GetID::Update() {
    engine::Transform* parent = transform().parent();
    const auto* id = parent != nullptr ? parent->gameObject().GetComponent<IDScr>() : nullptr;
    auto* label = gameObject().GetComponent<ui::WorldText>();
    if (id != nullptr && label != nullptr) label->text = std::to_string(id->ID);
}

void GetID::Register(engine::Registry& r) { r.Add<GetID>("GetID"); }

}  // namespace holdout
