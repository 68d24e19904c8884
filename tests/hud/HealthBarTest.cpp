/*
 * Checks how a hero's health reaches the bar on screen. HpInObjectScr sits on the owner and gets
 * its bar in one of three ways: by finding it by name, by creating it from a template, or from the
 * player panel. It then passes health values to HpRectangleScr, which turns them into the width
 * and position of the fill on a later frame. That is why a frame runs between setting a value and
 * reading the fill. The fill's arithmetic is tested by itself first, without a world.
 */
#include "heroes/HeroScr.h"
#include "hud/HpInObjectScr.h"
#include "hud/HpRectangleScr.h"
#include "platform/ui/RectTransform.h"
#include "tests/hud/HudTestWorld.h"

#include <gtest/gtest.h>

#include <limits>

namespace holdout::hudtest {
namespace {

TEST(HpRectangleScr, FillShrinksTowardTheLeftEnd) {
    struct Case {
        float fraction, width, x;
    };
    const Case cases[] = {
        {0.25f, 50, -75}, {1.2f, 200, 0}, {-0.1f, 0, -100}, {1, 200, 0}, {0, 0, -100},
        {std::numeric_limits<float>::quiet_NaN(), 0, -100},
    };
    for (const Case& c : cases) {
        const engine::Vector2 fill = HpRectangleScr::Fill(200, c.fraction);
        EXPECT_FLOAT_EQ(fill.x, c.width) << c.fraction;
        // The second component is the fill's x position, not a height.
        EXPECT_FLOAT_EQ(fill.y, c.x) << c.fraction;
    }
}

/// A bar of width 200 (the filled child), named "Bar".
nlohmann::json BarJson(bool destroyable) {
    return {{"name", "Bar"},
            {"components", {Rect(210, 20), {{"type", "HpRectangleScr"}, {"IsDestroyable", destroyable}}}},
            {"children", {{{"name", "Fill"}, {"components", {Rect(200, 12)}}}}}};
}

struct Bars {
    HudTestWorld w;
    engine::GameObject& Owner(engine::Vector3 at = {300, -100, 0}) {
        engine::GameObject& o = w.world->CreateObject("Owner");
        o.transform().setPosition(at);
        return o;
    }
};

TEST(HpInObjectScr, BindsANamedBarAndPassesTheHealthOn) {
    Bars b;
    b.w.PutTemplate("Bar", BarJson(false).dump());
    engine::GameObject& bar = b.w.world->Instantiate(*b.w.world->templates().Get("Bar"), {}, {});
    // The binder looks the bar up by this name, so it must match HpObjectStr below.
    bar.setName("HeroBar");
    engine::GameObject& owner = b.Owner();
    auto& binder = owner.AddComponent<HpInObjectScr>();
    binder.InitHp(100, 10);  // nothing bound yet: ignored
    binder.SetHp(5);
    binder.HpObjectStr = "HeroBar";
    binder.isMoving = true;
    binder.OffsetMoving = {0, 150};
    // isOnEnable is not set here, so the binding is started by hand once the fields are filled in.
    binder.OwnEnable();
    auto* rect = bar.GetComponent<HpRectangleScr>();
    ASSERT_EQ(binder.HpRect.get(), rect);
    EXPECT_EQ(rect->parent.get(), &owner);
    EXPECT_TRUE(rect->isMoving);

    binder.InitHp(100, 25);
    b.w.Frames(1);
    auto* fill = bar.transform().GetChild(0)->gameObject().GetComponent<ui::RectTransform>();
    EXPECT_FLOAT_EQ(rect->MaxWidth, 200);
    EXPECT_FLOAT_EQ(fill->size().x, 50);
    EXPECT_FLOAT_EQ(fill->anchoredPosition().x, -75);
    EXPECT_FLOAT_EQ(fill->size().y, 12) << "the height stays";
    EXPECT_FLOAT_EQ(bar.transform().position().x, 300);
    // The bar follows its owner with the offset added: -100 + 150 = 50.
    EXPECT_FLOAT_EQ(bar.transform().position().y, 50);

    // More than the maximum of 100, so the fill stops at its full width.
    binder.SetHp(120);
    b.w.Frames(1);
    EXPECT_FLOAT_EQ(fill->size().x, 200);
    EXPECT_FLOAT_EQ(fill->anchoredPosition().x, 0);
}

TEST(HpInObjectScr, CreatedBarsGoUnderTheirParentAndLeaveWithTheOwner) {
    for (bool destroyable : {true, false}) {
        Bars b;
        engine::GameObject& holder = b.w.world->CreateObject("Bars");
        engine::GameObject& owner = b.Owner();
        auto& binder = owner.AddComponent<HpInObjectScr>();
        binder.isCreate = true;
        binder.HpTemplate = b.w.PutTemplate("Bar", BarJson(destroyable).dump());
        binder.HpRectStr = "Bars";
        binder.isOnEnable = true;
        // The component was added to an active object before its fields were set. Switching the
        // owner off and on gives it an enable that sees them.
        owner.SetActive(false);
        owner.SetActive(true);  // binds on enable
        HpRectangleScr* rect = binder.HpRect.get();
        ASSERT_NE(rect, nullptr);
        // The reference turns null when the bar is destroyed, so it can still be tested after the
        // owner is gone; a plain pointer would dangle.
        engine::Ref<engine::GameObject> bar(&rect->gameObject());
        EXPECT_EQ(bar->transform().parent(), &holder.transform());
        b.w.Frames(1);
        b.w.world->Destroy(&owner);
        b.w.Frames(2);
        EXPECT_EQ(bar.get() == nullptr, destroyable) << "destroyable " << destroyable;
    }
}

TEST(HpInObjectScr, ThePanelBindsItsBarToTheHeroItServes) {
    HudTestWorld w;
    HeroScr& hero = w.AddHero(1, {{"MaxHp", 80}});
    auto& binder = hero.gameObject().AddComponent<HpInObjectScr>();
    PlayerInterfaceScr& panel = w.AddPanel(1);
    w.PutTemplate("Bar", BarJson(false).dump());
    engine::GameObject& bar = w.world->Instantiate(*w.world->templates().Get("Bar"), {}, {});
    // Set before the first frame, in which the panel finds its hero and gives the hero's binder
    // this bar. The binder itself has no bar name and no template.
    panel.HpBarObj = &bar;
    w.Frames(1);
    auto* rect = bar.GetComponent<HpRectangleScr>();
    ASSERT_EQ(binder.HpRect.get(), rect);
    EXPECT_FLOAT_EQ(rect->MaxHp, 80);
    hero.Hp = 20;
    w.Frames(2);
    EXPECT_FLOAT_EQ(rect->Hp, 20) << "the hero passes its health on every frame";
}

}  // namespace
}  // namespace holdout::hudtest
