/*
 * Enters the core's component classes in the engine's registry. Each class supplies its own
 * Register, so a new one needs just a call here.
 */
#include "core/CoreRegistration.h"

#include "core/CounterScr.h"
#include "core/ExecuteScriptScr.h"
#include "core/GeneralScr.h"
#include "core/GetChilds.h"
#include "core/SetTextValueScr.h"
#include "core/ini_get.h"

namespace holdout {

void RegisterCore(engine::Registry& registry) {
    GeneralScr::Register(registry);
    GetChilds::Register(registry);
    ini_get::Register(registry);
    ExecuteScriptScr::Register(registry);
    CounterScr::Register(registry);
    SetTextValueScr::Register(registry);
}

}  // namespace holdout
