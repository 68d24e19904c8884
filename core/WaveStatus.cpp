#include "core/WaveStatus.h"

namespace holdout {

WaveStatus::~WaveStatus() = default;

}  // namespace holdout
