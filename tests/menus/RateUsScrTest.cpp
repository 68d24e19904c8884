/*
 * Checks the rating window: how its stars fill, when it takes clicks, and what its Ok button does.
 * OpenWindow builds a fresh world with the window in it and waits until it accepts clicks, so a
 * test can begin pressing at once or open the window again with another address. Outcomes are read
 * from the star pictures, the window's Number, the recording link opener, and cue 25, which sounds
 * for each accepted click.
 */
#include "menus/RateUsScr.h"

#include "platform/engine/RecordingLinkOpener.h"
#include "platform/ui/Image.h"
#include "tests/menus/MenuTestWorld.h"

#include <gtest/gtest.h>

namespace holdout {
namespace {

using menutest::MenuTestWorld;

/// RateUs > Star1 … Star5 (each clicks ClickStar with its number), OkBt (ClickOk).
struct RateUsScrTest : ::testing::Test, MenuTestWorld {
    RateUsScrTest() : MenuTestWorld(Data::InMemory) { OpenWindow("https://holdout.example/rate"); }

    void OpenWindow(const std::string& url) {
        // Called by the constructor and again inside tests, so it starts from a new world and a
        // new opener. Links opened by an earlier case are not counted.
        Restart();
        opener = std::make_shared<engine::RecordingLinkOpener>();
        world->SetService<engine::LinkOpener>(opener);
        world->files().Put("sprites/stars.json", R"({"sprites": [
            {"name": "Empty", "size": [4, 4], "shapes": [{"color": "#333333", "rect": [0, 0, 4, 4]}]},
            {"name": "Full", "size": [4, 4], "shapes": [{"color": "#FFCC00", "rect": [0, 0, 4, 4]}]}]})");
        auto button = [](const std::string& name, int x, const std::string& method, const std::string& arg) {
            const int y = method == "ClickOk" ? -100 : 0;
            return R"({"name": ")" + name + R"(", "components": [{"type": "RectTransform", "anchoredPosition": [)" +
                   std::to_string(x) + ", " + std::to_string(y) + R"(], "sizeDelta": [60, 60]}, {"type": "Image", "sprite": "Empty"},
                   {"type": "Button"}, {"type": "ExecuteScriptScr", "exestruct": [{"_Object": "RateUs",
                    "__Script": "RateUsScr", "___Method": ")" + method + R"(", "____Parametr": ")" + arg + R"("}]}]})";
        };
        std::string stars, paths;
        for (int n = 1; n <= 5; ++n) {
            // Star n stands at -400 + 100 * n, so the row runs from -300 to 100. At 60 wide the
            // stars leave gaps of 40, and no press can land on two.
            stars += button("Star" + std::to_string(n), -400 + 100 * n, "ClickStar", std::to_string(n)) + ", ";
            // The paths are listed in star order, which lets the window match a clicked number to
            // the pictures to fill.
            paths += std::string(n > 1 ? ", " : "") + "\"Canvas/RateUs/Star" + std::to_string(n) + "\"";
        }
        PutScene("Main_level", GeneralObject() + R"(, {"name": "Canvas", "components": [{"type": "Canvas"}], "children": [
            {"name": "RateUs", "components": [{"type": "RectTransform", "sizeDelta": [700, 300]}, {"type": "RateUsScr",
              "Stars": [)" + paths + R"(], "UrlToOpen": ")" + url + R"(", "StarImgs": ["Empty", "Full"]}],
             "children": [)" + stars + button("OkBt", 0, "ClickOk", "") + "]}]}");
        Open("Main_level");
        // At 1/60 second a frame, 40 frames are about 0.67 seconds, a little more than the half
        // second the window stays deaf.
        Frames(kPastDeafTime);  // the window takes clicks from its first half second on
        audio->ClearLog();
    }
    static constexpr int kPastDeafTime = 40;
    /// Each star's picture, 'F' full or 'E' empty.
    std::string Stars() const {
        std::string out;
        for (int n = 1; n <= 5; ++n) {
            out += At("Star" + std::to_string(n)).GetComponent<ui::Image>()->sprite.name == "Full" ? 'F' : 'E';
        }
        return out;
    }
    RateUsScr& window() const { return *At("RateUs").GetComponent<RateUsScr>(); }

    std::shared_ptr<engine::RecordingLinkOpener> opener;
};

TEST_F(RateUsScrTest, ForItsFirstHalfSecondTheWindowTakesNoClick) {
    engine::GameObject& rateUs = At("RateUs");
    // The fixture has already waited the deaf time out. Hiding and showing the window starts it
    // again, and as Press runs no frames, both presses fall at its very beginning.
    rateUs.SetActive(false);
    rateUs.SetActive(true);  // shown again now
    ASSERT_TRUE(Press("Star5"));
    ASSERT_TRUE(Press("OkBt"));
    EXPECT_EQ(Stars(), "EEEEE") << "a press begun before the window showed rates nothing";
    EXPECT_TRUE(opener->opened().empty());
    EXPECT_TRUE(Heard(25).empty());
    Frames(kPastDeafTime);
    ASSERT_TRUE(Press("Star2"));
    EXPECT_EQ(Stars(), "FFEEE");
}

TEST_F(RateUsScrTest, TheStarsFillUpToTheOneLastClicked) {
    ASSERT_TRUE(Press("Star3"));
    EXPECT_EQ(Stars(), "FFFEE");
    EXPECT_EQ(window().Number, 3);
    ASSERT_TRUE(Press("Star1"));
    EXPECT_EQ(Stars(), "FEEEE");
    EXPECT_EQ(window().Number, 1);
    ASSERT_TRUE(Press("Star5"));
    EXPECT_EQ(Stars(), "FFFFF");
    const auto clicks = Heard(25);
    ASSERT_EQ(clicks.size(), 3u);
    EXPECT_FALSE(clicks[0].keep);
}

TEST_F(RateUsScrTest, AStarNumberOtherThanOneToFiveChangesNothing) {
    ASSERT_TRUE(Press("Star2"));
    // Removes the click of Star2, so that any cue 25 heard below would come from a bad argument.
    audio->ClearLog();
    // These are non-numbers, numbers outside 1 to 5, and numbers with something after them. If
    // "2.5" were read as 2, Number and the stars would look unchanged, and only the check for
    // silence could show it.
    for (const char* bad : {"x", "", "0", "6", "-1", "2.5", "3x"}) {
        window().ClickStar(bad);
        EXPECT_EQ(window().Number, 2) << bad;
        EXPECT_EQ(Stars(), "FFEEE") << bad;
    }
    EXPECT_TRUE(Heard(25).empty());
}

TEST_F(RateUsScrTest, OkClosesTheWindowAndOpensThePageOnlyForFiveStars) {
    struct Case {
        const char* star;  // the last star clicked, or none
        bool opens;
    };
    const Case cases[] = {{nullptr, false}, {"Star4", false}, {"Star5", true}};
    for (const Case& c : cases) {
        OpenWindow("https://holdout.example/rate");
        if (c.star != nullptr) {
            ASSERT_TRUE(Press(c.star));
        }
        ASSERT_TRUE(Press("OkBt"));
        Frames(1);
        EXPECT_EQ(world->Find("RateUs"), nullptr) << (c.star ? c.star : "none");
        EXPECT_EQ(world->CountObjectsNamed("Star1"), 0);
        EXPECT_EQ(opener->opened(), c.opens ? std::vector<std::string>{"https://holdout.example/rate"}
                                            : std::vector<std::string>{});
        // One click for Ok and one more for the star, if one was pressed.
        EXPECT_EQ(Heard(25).size(), c.star != nullptr ? 2u : 1u);
    }
}

TEST_F(RateUsScrTest, AnAddressThatIsNotAWebPageIsNeverOpened) {
    for (const char* url : {"file:///home", "javascript:alert(1)", ""}) {
        OpenWindow(url);
        // Five stars would normally open the page, so here only the address can hold it back. The
        // window must close all the same.
        ASSERT_TRUE(Press("Star5"));
        ASSERT_TRUE(Press("OkBt"));
        Frames(1);
        EXPECT_TRUE(opener->opened().empty()) << url;
        EXPECT_EQ(world->Find("RateUs"), nullptr) << url;
    }
}

}  // namespace
}  // namespace holdout
