/*
 * Opens one small scene on each kind of platform and checks which objects are active.
 * WebButtonsScr switches on the objects it lists by path only in a browser, while HideForWebScr
 * hides its own object there. A world without PlatformInfo has to behave like the desktop.
 */
#include "menus/HideForWebScr.h"
#include "menus/WebButtonsScr.h"

#include "platform/engine/PlatformInfo.h"
#include "tests/menus/MenuTestWorld.h"

#include <gtest/gtest.h>

#include <optional>

namespace holdout {
namespace {

using menutest::MenuTestWorld;

TEST(WebVariantsTest, BrowserOnlyObjectsShowInABrowserAndBrowserLessOnesHideThere) {
    struct Case {
        std::optional<engine::PlatformKind> kind;  // none: a world that does not say
        bool web;
    };
    const Case cases[] = {{std::nullopt, false},
                          {engine::PlatformKind::Desktop, false},
                          {engine::PlatformKind::Phone, false},
                          {engine::PlatformKind::WebBrowser, true}};
    MenuTestWorld menu(MenuTestWorld::Data::InMemory);
    for (const Case& c : cases) {
        // Restarting drops the service of the case before, which keeps the world of the first case
        // without one.
        menu.Restart();
        if (c.kind) menu.world->SetService(std::make_shared<engine::PlatformInfo>(*c.kind));
        // Hint starts active and Extra inactive, so the script has to both hide and show to pass
        // all the cases.
        menu.PutScene("Main_level", MenuTestWorld::GeneralObject() + R"(, {"name": "Canvas", "components": [
            {"type": "Canvas"}, {"type": "WebButtonsScr", "WebComponents": ["Canvas/Hint", "Canvas/Extra"]}],
            "children": [{"name": "Hint"}, {"name": "Extra", "active": false},
                         {"name": "ExitBt", "components": [{"type": "HideForWebScr"}]}]})");
        menu.Open("Main_level");
        const int kind = c.kind ? static_cast<int>(*c.kind) : -1;
        EXPECT_EQ(menu.AtPath("Canvas/Hint").activeSelf(), c.web) << kind;
        EXPECT_EQ(menu.AtPath("Canvas/Extra").activeSelf(), c.web) << kind;
        EXPECT_EQ(menu.AtPath("Canvas/ExitBt").activeSelf(), !c.web) << kind;
    }
}

}  // namespace
}  // namespace holdout
