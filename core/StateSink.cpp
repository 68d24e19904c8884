#include "core/StateSink.h"

namespace holdout {

StateSink::~StateSink() = default;

}  // namespace holdout
