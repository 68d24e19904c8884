#include "core/CoreRegistration.h"

#include "core/GeneralScr.h"
#include "core/GetChilds.h"

namespace holdout {

void RegisterCore(engine::Registry& registry) {
    GeneralScr::Register(registry);
    GetChilds::Register(registry);
}

}  // namespace holdout
