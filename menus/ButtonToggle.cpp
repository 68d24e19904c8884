/*
 * Runs a tab group without a controller object: the selected tab walks up to its parent and
 * grandparent to reach the other tabs and the pages. Toggle changes the mark and tint of one tab,
 * Select builds the exclusive choice out of it, and ToggleClick adds the sound. Tab and page are
 * paired by sibling position alone, so reordering either list changes the pairing.
 */
#include "menus/ButtonToggle.h"

#include "core/GeneralScr.h"
#include "platform/engine/Color.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/World.h"
#include "platform/ui/Image.h"

namespace holdout {

namespace {
namespace buttontoggle {

/// The engine's standard yellow.
constexpr engine::Color kYellow{1.0f, 0.92156863f, 0.015686275f, 1.0f};

}  // namespace buttontoggle
}  // namespace

void ButtonToggle::Start() {
    _GeneralScr = GeneralScr::Of(world());
    index = transform().GetSiblingIndex();
    // Marks the preset tab only; the pages stay as the scene set them.
    if (ToggleOn) Toggle(true);
}

void ButtonToggle::Toggle(bool isOn) {
    ToggleOn = isOn;
    if (auto* image = gameObject().GetComponent<ui::Image>()) {
        image->color = isOn ? buttontoggle::kYellow : engine::Color::white();
    }
}

void ButtonToggle::ToggleCommand(const std::string& isOn) {
    if (isOn == "true" || isOn == "1") Toggle(true);
    else if (isOn == "false" || isOn == "0") Toggle(false);
}

void ButtonToggle::ToggleClick() {
    if (GeneralScr* g = _GeneralScr.get()) g->PlayClick();
    Select();
}

void ButtonToggle::Select() {
    // Read again because Select may run before this tab's own Start, for example from
    // AudioSwitchScr::Start.
    index = transform().GetSiblingIndex();
    engine::Transform* tabs = transform().parent();
    const int count = tabs != nullptr ? tabs->childCount() : 1;
    if (tabs != nullptr) {
        for (int i = 0; i < count; ++i) {
            engine::Transform* sibling = tabs->GetChild(i);
            if (auto* tab = sibling != nullptr ? sibling->gameObject().GetComponent<ButtonToggle>() : nullptr) {
                tab->Toggle(false);
            }
        }
    }
    engine::Transform* group = tabs != nullptr ? tabs->parent() : nullptr;
    // When the tabs' parent is itself the group's first child, pages equals tabs; the tests below
    // then keep the tabs from being hidden as if they were pages.
    engine::Transform* pages = group != nullptr ? group->GetChild(0) : nullptr;
    // A group without pages (or with fewer pages than tabs) only marks its tabs.
    if (pages != nullptr && pages != tabs) {
        for (int i = 0; i < count && i < pages->childCount(); ++i) pages->GetChild(i)->gameObject().SetActive(false);
    }
    Toggle(true);
    // With 3 tabs and 2 pages, selecting tab 2 hides both pages and shows none.
    if (pages != nullptr && pages != tabs && index < pages->childCount()) {
        pages->GetChild(index)->gameObject().SetActive(true);
    }
}

void ButtonToggle::Register(engine::Registry& r) {
    r.Add<ButtonToggle>("ButtonToggle")
        .field("ToggleOn", &ButtonToggle::ToggleOn)
        .field("index", &ButtonToggle::index)
        .method("ToggleClick", &ButtonToggle::ToggleClick)
        .method("Toggle", &ButtonToggle::ToggleCommand);
}

}  // namespace holdout
