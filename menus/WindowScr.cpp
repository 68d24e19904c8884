/*
 * Offers a command, callable by name, that removes the object carrying this component.
 */
#include "menus/WindowScr.h"

#include "platform/engine/World.h"

namespace holdout {

void WindowScr::WindowDestroy() { world().Destroy(&gameObject()); }

void WindowScr::Register(engine::Registry& r) {
    r.Add<WindowScr>("WindowScr").method("WindowDestroy", &WindowScr::WindowDestroy);
}

}  // namespace holdout
