/*
 * Turns a key press into a click on the button of the same object. Start only warns about an
 * unknown key name, while Update asks for the press every frame.
 */
#include "menus/WebButtonScr.h"

#include "platform/engine/World.h"
#include "platform/input/InputSystem.h"
#include "platform/input/Key.h"
#include "platform/ui/Button.h"

#include <spdlog/spdlog.h>

namespace holdout {

void WebButtonScr::Start() {
    if (!input::KeyFromName(Key)) spdlog::warn("{}: no key is named \"{}\"; the shortcut does nothing", gameObject().name(), Key);
}

void WebButtonScr::Update() {
    const input::InputSystem* keys = world().service<input::InputSystem>();
    if (keys == nullptr || !keys->GetKeyDown(std::string_view(Key))) return;
    // Looked up at the press and not at start, so a button added later is found too.
    _Button = gameObject().GetComponent<ui::Button>();
    // The pointer's rule holds for the key too: a locked button stays locked.
    if (ui::Button* button = _Button.get(); button != nullptr && button->interactable) button->Click();
}

void WebButtonScr::Register(engine::Registry& r) { r.Add<WebButtonScr>("WebButtonScr").field("Key", &WebButtonScr::Key); }

}  // namespace holdout
