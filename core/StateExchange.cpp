/*
 * Provides the destructor that classes implementing the interface call when destroyed.
 */
#include "core/StateExchange.h"

namespace holdout {

StateExchange::~StateExchange() = default;

}  // namespace holdout
