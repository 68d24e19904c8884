/*
 * Joins the scene's UpdateDispatcher on enabling, once only since a second entry would double
 * UpdateMe; with no dispatcher found, the next enabling tries again.
 */
#include "core/ManagedUpdate.h"

#include "core/UpdateDispatcher.h"
#include "platform/engine/World.h"

namespace holdout {

void ManagedUpdate::OnEnable() {
    if (registered_) return;
    if (auto* dispatcher = world().FindObjectOfType<UpdateDispatcher>()) {
        dispatcher->Add(*this);
        registered_ = true;
    }
}

}  // namespace holdout
