/*
 * Turns a button click into a list of calls made by name. Start hooks ExecuteScript to the button,
 * and a click walks the records: find the object, find the component, call the operation. A record
 * whose object or component is absent returns from the whole method, so the removal at the end is
 * skipped as well.
 */
#include "core/ExecuteScriptScr.h"

#include "platform/engine/World.h"
#include "platform/ui/Button.h"

#include <spdlog/spdlog.h>

namespace holdout {

void ExecuteScriptScr::Start() {
    if (!AutoAddButtonEvent) return;
    if (ui::Button* button = gameObject().GetComponent<ui::Button>()) {
        button->onClick.AddListener(*this, [this] { ExecuteScript(); });
    }
}

void ExecuteScriptScr::ExecuteScript() {
    engine::GameObject& self = gameObject();
    for (const ExecuteStruct& record : exestruct) {
        engine::GameObject* target = record._Object == "Self" ? &self : world().Find(record._Object);
        Finded = target;
        if (target == nullptr) {
            spdlog::warn("{}: no object '{}'; the remaining calls are skipped", self.name(), record._Object);
            return;
        }
        // The object is looked up before this test, so a record without an operation still stops
        // the list when its object is absent.
        if (record.___Method.empty()) continue;
        engine::Component* component = target->GetComponent(record.__Script);
        if (component == nullptr) {
            spdlog::warn("{}: no {} on '{}'; the remaining calls are skipped", self.name(), record.__Script, target->name());
            return;
        }
        const bool called = record.____Parametr.empty() ? component->Call(record.___Method, &self)
                                                        : component->Call(record.___Method, record.____Parametr);
        // An unknown operation just warns; the later records still run.
        if (!called) spdlog::warn("{}: {} has no operation '{}'", self.name(), record.__Script, record.___Method);
    }
    if (!isDeleteSelf) return;
    engine::Transform* doomed = &self.transform();
    // The climb stops at the root: LevelParent 3 under a single parent destroys that parent.
    for (std::int32_t i = 0; i < LevelParent && doomed->parent() != nullptr; ++i) doomed = doomed->parent();
    world().Destroy(&doomed->gameObject());
}

void ExecuteScriptScr::Register(engine::Registry& r) {
    r.Add<ExecuteScriptScr>("ExecuteScriptScr")
        .field("AutoAddButtonEvent", &ExecuteScriptScr::AutoAddButtonEvent)
        .field("isDeleteSelf", &ExecuteScriptScr::isDeleteSelf)
        .field("LevelParent", &ExecuteScriptScr::LevelParent)
        .field("exestruct", &ExecuteScriptScr::exestruct)
        .method("ExecuteScript", &ExecuteScriptScr::ExecuteScript);
}

}  // namespace holdout
