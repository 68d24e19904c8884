/*
 * Follows a barricade from its preview to the finished object, through direct calls on the hero,
 * the canvas confirm button and a player's input button. A hero holds at most one pending preview,
 * which moves with him and counts the colliders it overlaps. Building replaces it with a
 * barricade, while cancelling or letting time run out removes it. Player numbers in names and
 * button arguments start at 1, while indexes into the canvas and hero lists start at 0.
 */
#include "tests/heroes/ConstructionTestWorld.h"

#include "heroes/HeroBuildInput.h"
#include "toolkit/UniScrs.h"

#include <gtest/gtest.h>

namespace holdout::herotest {
namespace {

void ExpectAt(const engine::GameObject& o, float x, float y) {
    EXPECT_FLOAT_EQ(o.transform().position().x, x);
    EXPECT_FLOAT_EQ(o.transform().position().y, y);
}

TEST(Construction, APreviewStandsInFrontOfTheHeroAndFollowsHim) {
    struct FacingCase {
        const char* name;
        bool mirrored;
        float created, following;
    };
    // Offsets from a hero at x 0: the preview appears 200 units in front, then following puts it
    // at 195 on the right but 225 on the left.
    const FacingCase cases[] = {{"facing right", false, 200, 195}, {"facing left", true, -200, -225}};
    for (const FacingCase& c : cases) {
        SCOPED_TRACE(c.name);
        ConstructionTestWorld w;
        HeroScr& hero = w.AddBuilder(2);
        w.Frames(1);
        UniScrs::SetAnimFlipX(&hero.gameObject(), c.mirrored);
        // True means that no preview is pending and a new one may be started.
        ASSERT_TRUE(hero.CheckConstruct());
        hero.SetConstruct(1);
        engine::GameObject* preview = hero.PendingPreview();
        ASSERT_NE(preview, nullptr);
        EXPECT_EQ(preview->name(), "Preview1(Clone)");
        EXPECT_EQ(preview->transform().parent()->GetSiblingIndex(), 4) << "under the construction holder";
        EXPECT_EQ(hero.ConstructObject.get(), preview);
        EXPECT_EQ(hero.ConstructIndex, 1);
        // Player 2 has index 1.
        EXPECT_EQ(ConstructionTestWorld::Preview(hero)->HeroIdx, 1);
        EXPECT_FALSE(hero.CheckConstruct());
        // It is created 50 units above the hero's height and comes down to his level with the
        // first frame of following.
        ExpectAt(*preview, c.created, -150);

        hero.SetConstruct(2);
        EXPECT_EQ(hero.ConstructIndex, 1) << "a second preview is refused";
        w.Frames(1);
        EXPECT_EQ(hero.gameObject().transform().GetChild(4)->childCount(), 1);
        ExpectAt(*preview, c.following, -200);
        // The hero moves 100 right and 50 down; the preview must end at 295 or -125, at height
        // -250.
        hero.gameObject().transform().setPosition({100, -250, 0});
        w.Frames(1);
        ExpectAt(*preview, 100 + c.following, -250);
    }
}

TEST(Construction, ThePreviewIsBlockedUntilEveryOverlappingColliderHasLeft) {
    ConstructionTestWorld w;
    HeroScr& hero = w.AddBuilder();
    w.Frames(1);
    hero.SetConstruct(0);
    w.Frames(2);
    PlacedBlock* block = ConstructionTestWorld::Preview(hero);
    ASSERT_NE(block, nullptr);
    EXPECT_EQ(block->TypeColor(), 0);
    EXPECT_TRUE(block->SpotFree());

    // The preview covers x 155 to 235 around (195, -200), so the zombie, the barricade at 230 and
    // the wreck at 160 all overlap it.
    w.AddZombie({195, -200, 0});
    engine::GameObject& barricade = w.world->Instantiate(*w.world->templates().Get("Barricade0"), {230, -200, 0}, {});
    engine::GameObject& wreck = w.AddBlocker({160, -190, 0});
    w.Frames(2);
    EXPECT_EQ(block->_count, 3);
    EXPECT_EQ(block->TypeColor(), 1);

    // Colliders leave in different ways here: one is destroyed and one moves off, and each must
    // lower the count by one.
    w.world->Destroy(&barricade);
    wreck.transform().setPosition({1000, 0, 0});
    w.Frames(2);
    EXPECT_EQ(block->_count, 1) << "the zombie is still there";
    EXPECT_EQ(block->TypeColor(), 1);

    // Now the preview itself moves away, following the hero to x -405, and leaves the zombie
    // behind.
    hero.gameObject().transform().setPosition({-600, -200, 0});
    w.Frames(3);
    EXPECT_EQ(block->_count, 0);
    EXPECT_EQ(block->TypeColor(), 0);
}

TEST(Construction, AnUnconfirmedPreviewBlinksAfterFiveSecondsAndGoesAtEight) {
    ConstructionTestWorld w;
    HeroScr& hero = w.AddBuilder(3);
    w.Frames(1);
    hero.SetConstruct(2);
    // Index 2 is player 3's button; the canvas is told by hand, as SetConstruct is called directly
    // on the hero.
    w.canvas->ShowAcceptBuildBt(2, true);
    engine::Ref<engine::GameObject> preview(hero.PendingPreview());
    auto* sprite = preview->GetComponent<ui::SpriteRenderer>();
    w.Seconds(4.9f);
    EXPECT_TRUE(sprite->enabled());
    w.Seconds(0.2f);
    EXPECT_FALSE(sprite->enabled()) << "5.1 s: blinking, hidden first";
    w.Seconds(0.25f);
    EXPECT_TRUE(sprite->enabled()) << "5.35 s";
    w.Seconds(2.5f);
    ASSERT_TRUE(preview) << "7.85 s";
    // The sound belongs to the removal, so it must not be heard while the preview only blinks.
    EXPECT_EQ(w.Played(19), 0);
    w.Seconds(0.25f);
    EXPECT_FALSE(preview) << "8.1 s";
    EXPECT_EQ(w.Count("Puff(Clone)"), 1);
    EXPECT_EQ(w.Played(19), 1);
    // Running out of time also takes the confirm button away and frees the hero for a new preview.
    EXPECT_FALSE(w.ConfirmShown(3));
    EXPECT_TRUE(hero.CheckConstruct());
}

TEST(Construction, BuildReplacesThePreviewAndCancelOnlyRemovesIt) {
    ConstructionTestWorld w;
    HeroScr& hero = w.AddBuilder();
    w.Frames(1);
    hero.BuildConstruct();
    w.Frames(1);
    EXPECT_EQ(w.Count("Barricade0(Clone)"), 0) << "nothing to build without a preview";
    EXPECT_EQ(w.Count("BuildFx(Clone)"), 0);

    hero.SetConstruct(2);
    w.Frames(1);
    hero.BuildConstruct();
    // The hero is free again in the same call, before another frame has run.
    EXPECT_TRUE(hero.CheckConstruct());
    // The same reference that held the preview now holds the finished barricade.
    engine::GameObject* built = hero.ConstructObject.get();
    ASSERT_NE(built, nullptr);
    EXPECT_EQ(built->name(), "Barricade2(Clone)");
    EXPECT_EQ(built->tag(), "Items");
    ExpectAt(*built, 195, -200);
    // Without a parent the barricade stays where it was built when the hero walks on.
    EXPECT_EQ(built->transform().parent(), nullptr);
    w.Frames(1);
    EXPECT_EQ(w.Count("Preview2(Clone)"), 0);
    EXPECT_EQ(w.Count("BuildFx(Clone)"), 1);

    hero.SetConstruct(0);
    hero.CancelConstruct();
    w.Frames(1);
    EXPECT_TRUE(hero.CheckConstruct());
    EXPECT_EQ(w.Count("Preview0(Clone)"), 0);
    EXPECT_EQ(w.Count("Barricade0(Clone)"), 0);
}

TEST(Construction, TheCanvasConfirmBuildsAFreePreviewOnAFreeSpotOnly) {
    ConstructionTestWorld w;
    HeroScr& first = w.AddBuilder(1);
    HeroScr& second = w.AddBuilder(2, {}, {600, -250, 0});
    w.Frames(1);
    second.SetConstruct(1);
    w.canvas->ShowAcceptBuildBt(1, true);
    // Placed exactly where player 2's preview will stand: 600 + 195 at the hero's height.
    engine::GameObject& wreck = w.AddBlocker({795, -250, 0});
    w.Frames(2);

    // The argument is the player's number as text, as the button passes it. A blocked spot keeps
    // both the preview and its button, so the player can try again.
    w.canvas->ConstructOk("2");
    EXPECT_NE(second.PendingPreview(), nullptr) << "blocked: nothing happens";
    EXPECT_TRUE(w.ConfirmShown(2));
    EXPECT_EQ(w.Played(20), 0);

    // Empty, not a number, or no player of this level of two heroes: each is ignored without
    // touching player 2's preview.
    for (const char* wrong : {"", "x", "0", "3", "-1"}) {
        w.canvas->ConstructOk(wrong);
        EXPECT_NE(second.PendingPreview(), nullptr) << wrong;
    }

    w.world->Destroy(&wreck);
    // Frames must run before confirming, so that the overlap with the destroyed wreck is taken off
    // the count.
    w.Frames(2);
    w.canvas->ConstructOk("2");
    EXPECT_EQ(second.PendingPreview(), nullptr);
    EXPECT_FALSE(w.ConfirmShown(2));
    // The canvas remembers whose preview was confirmed and which kind it was; both are 1 here, one
    // for player 2 and one for Barricade1.
    EXPECT_EQ(w.canvas->HeroIdx, 1);
    EXPECT_EQ(w.canvas->HeroObj.get(), &second.gameObject());
    EXPECT_EQ(w.canvas->FakeConstructIndex, 1);
    EXPECT_EQ(w.Played(20), 1);
    w.Frames(1);
    ASSERT_EQ(w.Count("Barricade1(Clone)"), 1);
    ExpectAt(*w.world->Find("Barricade1(Clone)"), 795, -250);
    ASSERT_EQ(w.Count("Puff(Clone)"), 1);
    // The puff appears 30 units left of the barricade and 50 above it.
    ExpectAt(*w.world->Find("Puff(Clone)"), 765, -200);

    // Nothing pending for player 1: the confirm button only goes away.
    w.canvas->ShowAcceptBuildBt(0, true);
    w.canvas->ConstructOk("1");
    EXPECT_FALSE(w.ConfirmShown(1));
    EXPECT_EQ(w.Played(20), 1);
    EXPECT_TRUE(first.CheckConstruct());
}

TEST(Construction, TheBuildButtonOfAPlayerPressesHisShownConfirmButton) {
    ConstructionTestWorld w;
    HeroScr& hero = w.AddBuilder(1);
    hero.gameObject().AddComponent<HeroBuildInput>();
    HeroScr& bot = w.AddBuilder(2, {{"IsBot", true}}, {600, -200, 0});
    bot.gameObject().AddComponent<HeroBuildInput>();
    w.Frames(1);
    hero.SetConstruct(0);
    bot.SetConstruct(0);
    // Player 2's button is shown on purpose, so only his being a bot can stop the press; player
    // 1's stays hidden.
    w.canvas->ShowAcceptBuildBt(1, true);
    w.Frames(1);

    w.script->TapButton("AcceptBuild1");
    w.script->TapButton("AcceptBuild2");
    w.Frames(1);
    EXPECT_NE(hero.PendingPreview(), nullptr) << "player 1's confirm button is hidden";
    EXPECT_NE(bot.PendingPreview(), nullptr) << "a bot presses nothing";

    // The same press works as soon as the button is shown.
    w.canvas->ShowAcceptBuildBt(0, true);
    w.script->TapButton("AcceptBuild1");
    w.Frames(1);
    EXPECT_EQ(hero.PendingPreview(), nullptr);
    EXPECT_FALSE(w.ConfirmShown(1));
    w.Frames(1);
    EXPECT_EQ(w.Count("Barricade0(Clone)"), 1);
}

}  // namespace
}  // namespace holdout::herotest
