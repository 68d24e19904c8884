/*
 * Registers the window marker by name, without fields or methods.
 */
#include "hud/ConstrWindScr.h"

namespace holdout {

void ConstrWindScr::Register(engine::Registry& r) { r.Add<ConstrWindScr>("ConstrWindScr"); }

}  // namespace holdout
