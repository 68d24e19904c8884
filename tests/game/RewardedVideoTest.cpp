/*
 * Opens the sponsor card from the levels screen, by click and by input buttons, and checks that it
 * pays five diamonds only when closed after its countdown. Both tests note the balance first, try
 * to close the card too early, run the countdown's frames and then close it. The click test also
 * follows what surrounds the card: the scene's navigator is switched off while it is up, the
 * payment reaches the save folder, and the video button comes back after the pacing interval.
 */
#include "tests/game/GameFixture.h"

#include "ads/SponsorCardPacing.h"
#include "ads/SponsorCardScr.h"
#include "core/GeneralScr.h"
#include "menus/MenuNavigatorScr.h"
#include "platform/engine/World.h"
#include "platform/input/InputSystem.h"
#include "platform/input/ScriptedInput.h"
#include "platform/prefs/FilePrefStore.h"

#include <gtest/gtest.h>

namespace {

holdout::GeneralScr& General(gametest::GameFixture& g) { return *g.world().Find("GeneralObj")->GetComponent<holdout::GeneralScr>(); }

// Being found is not enough: an object that is inactive, or sits under an inactive parent, counts
// as not shown.
bool Shown(gametest::GameFixture& g, const std::string& name) {
    const engine::GameObject* o = g.world().Find(name);
    return o != nullptr && o->activeInHierarchy();
}

engine::Component& SceneNavigator(gametest::GameFixture& g) { return *g.world().Find("Canvas")->GetComponent("MenuNavigatorScr"); }

// 306 frames: five seconds at sixty frames a second, and six frames to spare.
constexpr int kCardFrames = 5 * 60 + 6;

TEST(RewardedVideo, TheSponsorCardWatchedToTheEndPaysFiveDiamondsSavedAtOnce) {
    gametest::GameFixture g("Levels_level");
    g.Frames(10);
    ASSERT_TRUE(Shown(g, "VideoAdsBt")) << "the desktop network always has a card ready";
    const std::int32_t before = General(g).Almazes;

    ASSERT_TRUE(g.Click("VideoAdsBt"));
    g.Frames(2);
    ASSERT_TRUE(Shown(g, "SponsorCard(Clone)"));
    EXPECT_FALSE(Shown(g, "VideoAdsBt")) << "the ad on screen is used up";
    EXPECT_FALSE(SceneNavigator(g).enabled()) << "keys work only the card";
    // Both clicks must return true although neither button may act, so the proof is in the scene
    // name and the card checked below.
    ASSERT_TRUE(g.Click("PlayBt"));
    ASSERT_TRUE(g.Click("CloseBt"));
    g.Frames(2);
    EXPECT_EQ(g.world().activeSceneName(), "Levels_level") << "the card stands over the screen's buttons";
    EXPECT_TRUE(Shown(g, "SponsorCard(Clone)")) << "the close button is locked during the countdown";

    g.Frames(kCardFrames);
    ASSERT_TRUE(g.Click("CloseBt"));
    g.Frames(3);
    EXPECT_FALSE(Shown(g, "SponsorCard(Clone)"));
    EXPECT_TRUE(SceneNavigator(g).enabled());
    EXPECT_EQ(General(g).Almazes, before + 5);
    // A second store opened on the save folder sees only what was written there, and the default
    // of -1 exposes a missing key.
    EXPECT_EQ(prefs::FilePrefStore(g.saveDir).GetInt("Almazes", -1), before + 5) << "stored before the next frame";
    g.Frames(240);
    EXPECT_EQ(General(g).Almazes, before + 5) << "paid once";
    EXPECT_FALSE(Shown(g, "VideoAdsBt")) << "the next card waits for three minutes of play";
    // These frames come on top of the 240 above, so the wait ends past the interval.
    g.Frames(static_cast<int>(holdout::SponsorCardPacing::kSecondsBetweenCards * 60));
    EXPECT_TRUE(Shown(g, "VideoAdsBt")) << "then it is ready";
}

TEST(RewardedVideo, KeysOpenAndCloseTheCard) {
    gametest::GameFixture g("Levels_level");
    auto keys = std::make_shared<input::ScriptedInput>();
    g.world().service<input::InputSystem>()->AddSource(keys);
    g.Frames(10);
    const std::int32_t before = General(g).Almazes;
    // The first press shows the focus on Play; the video button is up and to the right.
    auto tap = [&](const std::string& button) {
        keys->TapButton(button);
        g.Frames(2);
    };
    auto step = [&](const std::string& axis, float value) {
        // The axis goes back to zero for two frames, so each step is a separate push and not one
        // long hold.
        keys->SetAxis(axis, value);
        g.Frames(2);
        keys->SetAxis(axis, 0);
        g.Frames(2);
    };
    tap("Fire1");
    auto& nav = static_cast<holdout::MenuNavigatorScr&>(SceneNavigator(g));
    const engine::GameObject* video = g.world().Find("VideoAdsBt");
    // Pushes right, then up, in turn, and stops once the button has the focus. After eight steps
    // it gives up and the assertion below reports it.
    for (int i = 0; i < 8 && nav.focused() != video; ++i) step(i % 2 == 0 ? "Vertical1" : "Horizontal1", 1);
    ASSERT_EQ(nav.focused(), video);
    tap("Fire1");
    ASSERT_TRUE(Shown(g, "SponsorCard(Clone)")) << "fire on the focused video button opens the card";
    tap("Fire1");
    tap("Fire1");
    tap("Pause");
    EXPECT_TRUE(Shown(g, "SponsorCard(Clone)")) << "neither fire nor back closes it early";
    g.Frames(kCardFrames);
    tap("Fire1");
    g.Frames(2);
    EXPECT_FALSE(Shown(g, "SponsorCard(Clone)"));
    EXPECT_EQ(General(g).Almazes, before + 5);
}

}  // namespace
