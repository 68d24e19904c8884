/*
 * Defines the out-of-line destructor of the abstract shake interface.
 */
#include "core/CameraShake.h"

namespace holdout {

CameraShake::~CameraShake() = default;

}  // namespace holdout
