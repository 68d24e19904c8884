/*
 * Checks how a barricade shows its state: a picture for its health, a short red flash when hit,
 * and a puff with a sound when it is destroyed. The tests write Hp directly and then run a frame,
 * since the item reacts to its health in its frame update. The flash is different: ZombieHit
 * colours the renderer at once.
 */
#include "tests/defences/PickupsTestWorld.h"

#include <gtest/gtest.h>

namespace holdout::herotest {
namespace {

ItemScr& AddItem(PickupsTestWorld& w, std::size_t pictures, engine::Vector3 at = {100, -200, 0}) {
    engine::GameObject& o = w.world->CreateObject("Barricade");
    o.setTag("Items");
    o.transform().setPosition(at);
    o.AddComponent<ui::SpriteRenderer>().sprite.name = "own";
    auto& item = o.AddComponent<ItemScr>();
    // The pictures carry names and no image, which is enough because the tests compare names.
    for (std::size_t i = 0; i < pictures; ++i) item.DamageSprites.push_back({"d" + std::to_string(i), nullptr});
    return item;
}

TEST(ItemScr, ShowsOnePictureForEachQuarterOfHealth) {
    struct Band {
        float hp;
        const char* picture;
    };
    PickupsTestWorld w;
    ItemScr& item = AddItem(w, 4);
    w.Frames(1);
    EXPECT_FLOAT_EQ(item.Hp, 100);
    auto* renderer = item.gameObject().GetComponent<ui::SpriteRenderer>();
    // Each limit belongs to the better picture: 75 still shows d0 and 74.9 shows d1. The values on
    // both sides of a limit pin this down.
    for (const Band& b : {Band{100, "d0"}, Band{75, "d0"}, Band{74.9f, "d1"}, Band{50, "d1"}, Band{49, "d2"},
                          Band{25, "d2"}, Band{24, "d3"}, Band{0.5f, "d3"}}) {
        item.Hp = b.hp;
        w.Frames(1);
        EXPECT_EQ(renderer->sprite.name, b.picture) << b.hp;
    }
}

TEST(ItemScr, WithoutPicturesTheItemKeepsItsOwn) {
    PickupsTestWorld w;
    ItemScr& item = AddItem(w, 0);
    w.Frames(1);
    item.Hp = 10;
    w.Frames(1);
    EXPECT_EQ(item.gameObject().GetComponent<ui::SpriteRenderer>()->sprite.name, "own");
}

TEST(ItemScr, AFlashLastsThreeTenthsOfASecondFromTheFirstHit) {
    PickupsTestWorld w;
    ItemScr& item = AddItem(w, 0);
    w.Frames(1);
    auto* renderer = item.gameObject().GetComponent<ui::SpriteRenderer>();
    item.ZombieHit();
    EXPECT_TRUE(item.flashing());
    EXPECT_EQ(renderer->color, (engine::Color{1, 0.2f, 0.2f, 1}));
    w.Seconds(0.1f);
    // The second hit comes at 0.1 s. If it restarted the flash, red would last until 0.4 s and the
    // check at 0.35 s would fail.
    item.ZombieHit();
    w.Seconds(0.15f);
    EXPECT_EQ(renderer->color, (engine::Color{1, 0.2f, 0.2f, 1}));
    w.Seconds(0.1f);  // 0.35 s after the first hit
    EXPECT_FALSE(item.flashing());
    EXPECT_EQ(renderer->color, engine::Color::white());
    w.Seconds(0.1f);  // the second hit's own return changes nothing
    EXPECT_EQ(renderer->color, engine::Color::white());
}

TEST(ItemScr, GoesWithAPuffAndASoundInTheFrameAfterItsHealthRunsOut) {
    PickupsTestWorld w;
    ItemScr& item = AddItem(w, 4, {100, -200, 0});
    engine::Ref<engine::GameObject> keep(&item.gameObject());
    w.Frames(1);
    // Setting the health to zero removes nothing by itself; the item goes in the next frame.
    item.Hp = 0;
    EXPECT_TRUE(keep);
    w.Frames(1);
    EXPECT_FALSE(keep);
    EXPECT_EQ(w.Played(19), 1);
    engine::GameObject* puff = w.world->Find("Puff(Clone)");
    ASSERT_NE(puff, nullptr);
    // The puff appears 30 to the left of the item and 50 above it: (100 - 30, -200 + 50).
    EXPECT_EQ(puff->transform().position(), (engine::Vector3{70, -150, 0}));
}

}  // namespace
}  // namespace holdout::herotest
