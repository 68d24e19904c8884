#include "app/ComponentTable.h"

namespace holdout {

std::shared_ptr<engine::Registry> BuildComponentTable() {
    auto registry = std::make_shared<engine::Registry>();
    return registry;
}

}  // namespace holdout
