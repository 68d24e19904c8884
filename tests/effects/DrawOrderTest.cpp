/*
 * Checks how sprites, skeletons and texts get their drawing order. SetOrder turns an object's
 * height into an order, so that what stands lower on the screen is drawn in front, or takes it
 * from the parent's height or order. GetParentOrderScr copies the order of a parent's skeleton
 * down to a sprite, its first child or a text. The tests set positions and flags first, then run a
 * frame and read the order back.
 */
#include "tests/effects/EffectsWorld.h"

#include "effects/GetParentOrderScr.h"
#include "effects/SetOrder.h"
#include "platform/ui/SpriteRenderer.h"
#include "platform/ui/WorldText.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using holdout::SetOrder;

// The order starts at -1000, far from the values the tests expect, so a sprite that no script has
// touched is easy to tell. The position is set after the parent is attached.
engine::GameObject& SpriteAt(effectstest::EffectsWorld& fx, const std::string& name, engine::Vector3 at,
                             engine::Transform* parent = nullptr) {
    engine::GameObject& o = fx.world->CreateObject(name, parent);
    o.transform().setPosition(at);
    o.AddComponent<ui::SpriteRenderer>().sortingOrder = -1000;
    return o;
}

std::int32_t SpriteOrder(const engine::GameObject& o) { return o.GetComponent<ui::SpriteRenderer>()->sortingOrder; }
std::int32_t FigureOrder(const engine::GameObject& o) { return o.GetComponent<skeleton::SkeletonAnimation>()->sortingOrder; }

TEST(SetOrder, TheLowerObjectGetsTheHigherOrder) {
    effectstest::EffectsWorld fx;
    struct Case {
        float y;
        std::int32_t addY;
        std::int32_t order;
    };
    // The order is the negated height cut towards zero, plus AddY. So -230.7 gives 230 and not
    // 231, 40.9 gives -40 and not -41, and -100 with AddY 5 gives 105.
    const Case cases[] = {{-230.7f, 0, 230}, {-100, 0, 100}, {-100, 5, 105}, {40.9f, 0, -40}, {0, -3, -3}};
    for (const Case& c : cases) {
        engine::GameObject& o = SpriteAt(fx, "Thing", {7, c.y, 0});
        o.AddComponent<SetOrder>().AddY = c.addY;
        fx.Frames(1);
        EXPECT_EQ(SpriteOrder(o), c.order) << "y " << c.y << ", AddY " << c.addY;
    }
}

// Both objects move from y -200 to y -300 after their first frame. Only the one with
// isChangeAlways goes from 200 to 300.
TEST(SetOrder, OrdersASkeletonByItsHeightAndFollowsItOnlyWhenAskedTo) {
    effectstest::EffectsWorld fx;
    for (bool always : {false, true}) {
        engine::GameObject& o = fx.Walker(always ? "Moving" : "Fixed");
        o.transform().setPosition({0, -200, 0});
        auto& order = o.AddComponent<SetOrder>();
        order.isSpineAnim = true;
        order.isChangeAlways = always;
        fx.Frames(1);
        EXPECT_EQ(FigureOrder(o), 200);
        o.transform().setPosition({0, -300, 0});
        fx.Frames(1);
        EXPECT_EQ(FigureOrder(o), always ? 300 : 200) << (always ? "recomputed" : "kept from the start");
    }
}

TEST(SetOrder, ChildrenCanTakeTheParentsHeightOrStandJustInFrontOfIt) {
    effectstest::EffectsWorld fx;
    engine::GameObject& parent = fx.Walker("Parent");
    parent.transform().setPosition({0, -150, 0});
    parent.GetComponent<skeleton::SkeletonAnimation>()->sortingOrder = 42;

    engine::GameObject& shadow = SpriteAt(fx, "Shadow", {0, -400, 0}, &parent.transform());
    shadow.AddComponent<SetOrder>().isOrderFromPosParent = true;
    engine::GameObject& marker = SpriteAt(fx, "Marker", {0, 100, 0}, &parent.transform());
    auto& above = marker.AddComponent<SetOrder>();
    above.isAboveParent = above.isParentSpine = true;
    engine::GameObject& badge = SpriteAt(fx, "Badge", {0, 90, 0}, &marker.transform());
    badge.AddComponent<SetOrder>().isAboveParent = true;  // over the marker's sprite
    engine::GameObject& alone = SpriteAt(fx, "Alone", {0, -60, 0});
    // Both flags ask for a parent that is not there, so the script must fall back on the object's
    // own height, where y -60 gives 60.
    auto& orphan = alone.AddComponent<SetOrder>();
    orphan.isAboveParent = orphan.isOrderFromPosParent = true;
    fx.Frames(1);

    EXPECT_EQ(SpriteOrder(shadow), 150) << "from the parent's height, not its own";
    EXPECT_EQ(SpriteOrder(marker), 43);
    // The marker ends at 42 + 1 = 43, so the badge gets 44 if the marker was updated first. If
    // not, it reads the marker's starting -1000 and gets -999. The next frame settles it.
    EXPECT_TRUE(SpriteOrder(badge) == 44 || SpriteOrder(badge) == -999) << "in front of the marker as it stood";
    fx.Frames(1);
    EXPECT_EQ(SpriteOrder(badge), 44);
    EXPECT_EQ(SpriteOrder(alone), 60) << "without a parent: its own height";
}

TEST(GetParentOrderScr, ASpriteAndItsFirstChildFollowTheParentSkeletonsOrder) {
    effectstest::EffectsWorld fx;
    engine::GameObject& hero = fx.Walker("Hero");
    auto* figure = hero.GetComponent<skeleton::SkeletonAnimation>();
    figure->sortingOrder = 230;
    engine::GameObject& bar = SpriteAt(fx, "HealthBar", {0, 60, 0}, &hero.transform());
    bar.AddComponent<holdout::GetParentOrderScr>();
    engine::GameObject& fill = SpriteAt(fx, "Fill", {0, 60, 0}, &bar.transform());
    engine::GameObject& label = fx.world->CreateObject("AmmoTx", &hero.transform());
    label.AddComponent<ui::WorldText>();
    label.AddComponent<holdout::GetParentOrderScr>().IsText = true;

    // The second order is lower than the first, so a script that copied the value only once, or
    // only ever raised it, would fail.
    for (std::int32_t order : {230, 180}) {
        figure->sortingOrder = order;
        fx.Frames(1);
        EXPECT_EQ(SpriteOrder(bar), order);
        EXPECT_EQ(SpriteOrder(fill), order + 1) << "the child just in front";
        EXPECT_EQ(label.GetComponent<ui::WorldText>()->sortingOrder, order);
    }
}

}  // namespace
