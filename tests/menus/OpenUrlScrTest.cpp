/*
 * Presses a link button for several addresses and compares what reached a recording link opener,
 * so no browser is started. Each address gets a restarted world with its own opener and scene; a
 * last part runs the component in a world without an opener.
 */
#include "menus/OpenUrlScr.h"

#include "platform/engine/RecordingLinkOpener.h"
#include "tests/menus/MenuTestWorld.h"

#include <gtest/gtest.h>

namespace holdout {
namespace {

using menutest::MenuTestWorld;

TEST(OpenUrlScrTest, ALinkButtonOpensItsWebAddressAndNothingElse) {
    struct Case {
        const char* url;
        bool opens;
    };
    const Case cases[] = {{"https://holdout.example/", true}, {"file:///etc/passwd", false}, {"", false}};
    MenuTestWorld menu(MenuTestWorld::Data::InMemory);
    for (const Case& c : cases) {
        // Restart drops the files and services of the last case, so the opener and the scene are
        // set again before Open.
        menu.Restart();
        auto opener = std::make_shared<engine::RecordingLinkOpener>();
        menu.world->SetService<engine::LinkOpener>(opener);
        menu.PutScene("Main_level", MenuTestWorld::GeneralObject() + R"(, {"name": "Canvas", "components": [{"type": "Canvas"}],
            "children": [{"name": "SiteBt", "components": [{"type": "RectTransform", "sizeDelta": [200, 60]}, {"type": "Image"},
              {"type": "Button"}, {"type": "OpenUrlScr", "url": ")" + std::string(c.url) + R"("},
              {"type": "ExecuteScriptScr", "exestruct": [{"_Object": "Self", "__Script": "OpenUrlScr", "___Method": "ClickOpen",
               "____Parametr": ""}]}]}]})");
        menu.Open("Main_level");
        ASSERT_TRUE(menu.Press("SiteBt"));
        EXPECT_EQ(opener->opened(), c.opens ? std::vector<std::string>{c.url} : std::vector<std::string>{}) << c.url;
    }
    // A world that cannot open links (no opener) leaves the button harmless.
    menu.Restart();
    menu.PutScene("Main_level", MenuTestWorld::GeneralObject() + R"(, {"name": "Site", "components": [
        {"type": "OpenUrlScr", "url": "https://holdout.example/"}]})");
    menu.Open("Main_level");
    // This object has no button, so the method is called by name. The call must still answer true
    // with nothing there to open the address.
    EXPECT_TRUE(menu.At("Site").GetComponent<OpenUrlScr>()->Call("ClickOpen"));
}

}  // namespace
}  // namespace holdout
