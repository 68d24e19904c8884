// Player 1's construction shop window: barricades bought into stock, the list of stocked kinds,
// placing one from stock through the hero's preview, and the one-time purchase.

#include "heroes/HeroScr.h"
#include "hud/BuyBt2Scr.h"
#include "hud/BuyBtScr.h"
#include "hud/ConstrBtScr.h"
#include "hud/OpenShopScr.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "tests/hud/HudTestWorld.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace holdout::hudtest::constructionshop {
namespace {

using nlohmann::json;

json Label(const char* name) { return {{"name", name}, {"components", {Rect(), {{"type", "Text"}}}}}; }
json Picture(const char* name) { return {{"name", name}, {"components", {Rect(), {{"type", "Image"}}}}}; }
// Starts switched off, so a check that finds it active proves that the component switched it on.
json Hidden(const char* name) { return {{"name", name}, {"active", false}}; }

/// One of the three shop buttons, each with its own OpenShopScr.
json ShopButton(const char* name, std::vector<const char*> methods, bool active) {
    // The list holds one call per method, so a single click can run several. ConstructBt names
    // OpenShopWindow and ConstructCreateButtons, which lets one press open the window and fill its
    // list. The target is the button's own name, so each button calls the OpenShopScr it carries
    // itself.
    json calls = json::array();
    for (const char* m : methods) calls.push_back({{"target", name}, {"component", "OpenShopScr"}, {"method", m}, {"argument", ""}});
    return {{"name", name},
            {"active", active},
            {"components",
             {{{"type", "Button"}, {"onClick", calls}},
              {{"type", "OpenShopScr"},
               {"ShopWindow", "Window"},
               {"ConstructBt", "ConstructBt"},
               {"ConstructOkBt", "ConstructOkBt"},
               {"ConstructCancelBt", "ConstructCancelBt"},
               {"ConstructButtons", {"Entry"}},
               {"ItemImages", {"Kind0", "Kind1", "Kind2"}}}}}};
}

// Builds the whole shop as one template. Of the three shop buttons only ConstructBt starts active,
// and the window starts inactive, so the purchase buttons inside it do not wake until it is
// opened. Picture and Price are child names in both purchase buttons; a search by name from the
// shop gives BuyStock's, which stands first.
json ShopJson() {
    json buyStock = {{"name", "BuyStock"},
                     {"components",
                      {{{"type", "Button"}},
                       {{"type", "BuyBt2Scr"}, {"Cost", 30}, {"BuyIndex", 1}, {"StartColor", "#00FF00"}, {"Particles", "Burst"}}}},
                     {"children", {Picture("Picture"), Label("Price"), Hidden("Full"), Label("InStock")}}};
    // Price has to stay the second child here: the checks reach it through GetChild(1), because
    // searching the shop for that name gives BuyStock's price instead.
    json buyOnce = {{"name", "BuyOnce"},
                    {"components",
                     {{{"type", "Button"}},
                      {{"type", "BuyBtScr"}, {"Cost", 50}, {"BuyIndex", 3}, {"StartColor", "#00FF00"}, {"Particles", "Burst"}}}},
                    {"children", {Picture("Picture"), Label("Price"), Hidden("Done")}}};
    // Title is in the list before any entry is added. It has no ConstrBtScr, so entries() passes
    // over it, and a rebuild of the list must leave it in place.
    json window = {{"name", "Window"},
                   {"tag", "Windows"},
                   {"active", false},
                   {"children",
                    {{{"name", "Content"},
                      {"children", {{{"name", "List"}, {"components", {Rect(900, 400)}}, {"children", {Label("Title")}}}, buyStock, buyOnce}}}}}};
    return {{"name", "Shop"},
            {"children",
             {ShopButton("ConstructBt", {"OpenShopWindow", "ConstructCreateButtons"}, true),
              ShopButton("ConstructOkBt", {"ConstructOk"}, false), ShopButton("ConstructCancelBt", {"ConstructCancel"}, false),
              window}}};
}

// Several entries cloned from this template can be in the list at once, so the click target is "."
// and not a name they would all share.
json EntryJson() {
    return {{"name", "Entry"},
            {"components",
             {Rect(180, 110), {{"type", "Button"}, {"onClick", {{{"target", "."}, {"component", "ConstrBtScr"}, {"method", "ClickBuy"}, {"argument", ""}}}}},
              {{"type", "ConstrBtScr"}}}},
            {"children", {Picture("Picture"), Label("Stock")}}};
}

struct ShopWindow {
    // The world must be declared before hero: members are initialised in declaration order, and
    // hero is bound to the builder that this world creates.
    HudTestWorld w;
    HeroScr& hero;
    engine::GameObject* shop = nullptr;

    // Registers the kind sprites and the Entry template before the shop is instantiated, because
    // the shop's OpenShopScr components refer to them by name. The money is set before the first
    // frame, so no update of the shop sees a different amount.
    explicit ShopWindow(float money = 0) : hero(w.AddBuilder(1)) {
        for (const char* kind : {"Kind0", "Kind1", "Kind2"}) {
            // A single pixel is enough, since the checks compare the sprite's name and never its
            // picture.
            w.world->assets().Put<ui::Sprite>(kind, ui::Sprite::FromPixels(kind, 1, 1, std::vector<std::uint8_t>(4, 255)));
        }
        w.PutTemplate("Entry", EntryJson().dump());
        engine::TemplateRef t = w.PutTemplate("Shop", ShopJson().dump());
        shop = &w.world->Instantiate(*t.get(), {}, {});
        shop->transform().SetParent(&w.world->Find("Canvas")->transform(), false);
        w.general->Money = money;
        w.Frames(1);
    }
    // Finds inactive parts too, which the closed window and the hidden buttons need. The result is
    // dereferenced unchecked, so the name must exist in the shop.
    engine::GameObject& part(const std::string& name) { return *UniScrs::FindObject(*shop, name); }
    // Each of the three shop buttons has its own OpenShopScr with its own fields; this is the one
    // that ConstructBt's clicks run on.
    OpenShopScr& open() { return *part("ConstructBt").GetComponent<OpenShopScr>(); }
    // The frame after the click lets the components' updates run, so callers can check the outcome
    // at once.
    void click(const std::string& name) {
        part(name).GetComponent<ui::Button>()->Click();
        w.Frames(1);
    }
    std::vector<engine::GameObject*> entries() {
        std::vector<engine::GameObject*> out;
        for (engine::Transform* t : part("List").transform().children()) {
            // A destroyed entry can still be among the list's children for a while, so it is
            // filtered out here; otherwise a rebuilt list would seem to hold both old and new
            // entries.
            if (!t->gameObject().destroyed() && t->gameObject().GetComponent<ConstrBtScr>() != nullptr) out.push_back(&t->gameObject());
        }
        return out;
    }
    // Returns a reference, so tests both set and read the stock through it. The kind is a
    // zero-based index and is not range checked.
    std::int32_t& stock(int kind) { return w.general->BuyArray2[static_cast<std::size_t>(kind)]; }
    // Placement swaps the buttons: confirm and cancel show while the one that opens the shop is
    // hidden. All three are checked, so a half-finished swap does not count as placing.
    bool placing() { return part("ConstructOkBt").activeSelf() && part("ConstructCancelBt").activeSelf() && !part("ConstructBt").activeSelf(); }
};

bool Clickable(engine::GameObject& o) { return o.GetComponent<ui::Button>()->interactable; }
ui::Text& TextOf(engine::GameObject& o) { return *o.GetComponent<ui::Text>(); }

TEST(BuyBt2Scr, BuysIntoStockUpToItsLimit) {
    struct Case {
        float money;
        int stock;
        float moneyAfter;
        int stockAfter;
        bool clickableAfter;
        bool fullAfter;
    };
    const Case cases[] = {
        {100, 9, 70, 10, false, true},  // the last one: full and switched off
        {100, 0, 70, 1, true, false},
        {40, 3, 10, 4, false, false},   // too poor for another
        {20, 3, 20, 3, false, false},   // too poor: nothing bought
        {500, 10, 500, 10, false, true},  // full: nothing bought
    };
    for (const Case& c : cases) {
        // A new world for each case starts the counts of sounds and particles from zero.
        ShopWindow s(c.money);
        s.stock(1) = c.stock;
        s.click("ConstructBt");  // the buttons wake with the window
        // Calls the component directly instead of clicking the button, so the refusals come from
        // ClickBuy's own conditions and not from the button being switched off.
        s.part("BuyStock").GetComponent<BuyBt2Scr>()->ClickBuy();
        s.w.Frames(1);
        SCOPED_TRACE(testing::Message() << "money " << c.money << ", stock " << c.stock);
        EXPECT_FLOAT_EQ(s.w.general->Money, c.moneyAfter);
        EXPECT_EQ(s.stock(1), c.stockAfter);
        EXPECT_EQ(s.stock(0) + s.stock(2), 0) << "only its own kind";
        EXPECT_EQ(Clickable(s.part("BuyStock")), c.clickableAfter);
        EXPECT_EQ(s.part("Full").activeSelf(), c.fullAfter);
        EXPECT_EQ(TextOf(s.part("InStock")).text, std::to_string(c.stockAfter));
        EXPECT_EQ(TextOf(s.part("Price")).text, "30 $");
        // The colour goes with the button's state: the green StartColor while another can be
        // bought, red otherwise. A full stock is therefore red too, even with 500 in the purse.
        EXPECT_EQ(TextOf(s.part("Price")).color, (c.clickableAfter ? engine::Color{0, 1, 0, 1} : engine::Color{1, 0, 0, 1}));
        // The sound and the burst appear once for a purchase and not at all for a refused click,
        // so a refusal has no side effect beyond the unchanged money and stock.
        EXPECT_EQ(s.w.Played(18), c.stockAfter != c.stock ? 1 : 0);
        EXPECT_EQ(s.w.Count("Burst(Clone)"), c.stockAfter != c.stock ? 1 : 0);
    }
}

TEST(BuyBtScr, BuysItsItemOnce) {
    ShopWindow s(120);
    s.click("ConstructBt");
    BuyBtScr& once = *s.part("BuyOnce").GetComponent<BuyBtScr>();
    EXPECT_TRUE(Clickable(s.part("BuyOnce")));
    EXPECT_EQ(TextOf(s.part("BuyOnce").transform().GetChild(1)->gameObject()).text, "50 $");
    // After the first purchase 120 - 50 = 70 is left, which would pay for a second one. Only the
    // record of the earlier purchase can stop this call, not a lack of money.
    once.ClickBuy();
    once.ClickBuy();  // bought already: nothing more
    s.w.Frames(1);
    EXPECT_FLOAT_EQ(s.w.general->Money, 70);
    EXPECT_EQ(s.w.general->BuyArray[3], 1);
    EXPECT_TRUE(s.part("Done").activeSelf());
    EXPECT_FALSE(s.part("BuyOnce").transform().GetChild(1)->gameObject().activeSelf()) << "the price goes";
    EXPECT_FALSE(Clickable(s.part("BuyOnce")));
    EXPECT_EQ(s.w.Played(18), 1);

    // One below the cost of 50, the largest whole amount that must still be refused.
    ShopWindow poor(49);
    poor.click("ConstructBt");
    poor.part("BuyOnce").GetComponent<BuyBtScr>()->ClickBuy();
    EXPECT_FLOAT_EQ(poor.w.general->Money, 49);
    EXPECT_EQ(poor.w.general->BuyArray[3], 0);
    EXPECT_FALSE(Clickable(poor.part("BuyOnce")));
    EXPECT_EQ(TextOf(poor.part("BuyOnce").transform().GetChild(1)->gameObject()).color, (engine::Color{1, 0, 0, 1}));
}

TEST(OpenShopScr, ListsTheStockedKindsEachTimeTheWindowOpens) {
    ShopWindow s;
    // Kind 1 is left out of stock so that list position and kind differ: the second entry has to
    // show kind 2, not kind 1.
    s.stock(0) = 2;
    s.stock(2) = 1;
    s.click("ConstructBt");
    ASSERT_TRUE(s.part("Window").activeSelf());
    EXPECT_EQ(s.w.Played(25), 1);
    auto listed = s.entries();
    ASSERT_EQ(listed.size(), 2u);
    // The entries stand 200 apart, more than their width of 180, so neighbours do not overlap. The
    // empty kind leaves no gap: kind 2 takes the second place.
    const float xs[] = {-327, -127};
    const int kinds[] = {0, 2};
    for (std::size_t i = 0; i < listed.size(); ++i) {
        EXPECT_EQ(listed[i]->GetComponent<ConstrBtScr>()->BuyIndex, kinds[i]);
        EXPECT_EQ(listed[i]->GetComponent<ui::RectTransform>()->anchoredPosition(), (engine::Vector2{xs[i], -107}));
        EXPECT_EQ(listed[i]->transform().GetChild(0)->gameObject().GetComponent<ui::Image>()->sprite.name, "Kind" + std::to_string(kinds[i]));
        EXPECT_EQ(TextOf(listed[i]->transform().GetChild(1)->gameObject()).text, std::to_string(s.stock(kinds[i])));
    }
    EXPECT_EQ(s.part("List").transform().GetChild(0)->gameObject().name(), "Title") << "the first child stays";

    s.click("ConstructBt");  // closes; the list is left alone
    EXPECT_FALSE(s.part("Window").activeSelf());
    // Stocked while the window is closed, so the new kind can appear only if the next opening
    // reads the stock again.
    s.stock(1) = 1;
    s.click("ConstructBt");
    // Adding to the two old entries would give 2 + 3 = 5, so a count of 3 shows that they were
    // removed first.
    EXPECT_EQ(s.entries().size(), 3u) << "rebuilt, not added to";
    EXPECT_EQ(s.open().NumItems, 3);
}

TEST(OpenShopScr, PlacesAStockedBarricadeOnConfirmAndKeepsTheStockOnCancel) {
    ShopWindow s;
    s.stock(1) = 2;
    s.click("ConstructBt");
    ASSERT_EQ(s.entries().size(), 1u);
    // The entry's click runs ClickBuy, which hands the kind to the hero as a preview. Despite the
    // name nothing is taken from stock yet; that happens on confirm.
    s.entries()[0]->GetComponent<ui::Button>()->Click();
    s.w.Frames(1);
    ASSERT_NE(s.hero.PendingPreview(), nullptr);
    EXPECT_EQ(s.hero.ConstructIndex, 1);
    EXPECT_TRUE(s.placing());
    EXPECT_FALSE(s.part("Window").activeSelf());
    EXPECT_TRUE(s.entries().empty()) << "the chosen entry goes";

    s.click("ConstructCancelBt");
    EXPECT_EQ(s.hero.PendingPreview(), nullptr);
    EXPECT_EQ(s.stock(1), 2);
    EXPECT_FALSE(s.part("ConstructOkBt").activeSelf());
    EXPECT_FALSE(s.part("ConstructCancelBt").activeSelf());
    EXPECT_TRUE(s.part("ConstructBt").activeSelf());

    // The chosen entry was removed from the list, so the window has to be opened again to rebuild
    // it before entries()[0] can be used.
    s.click("ConstructBt");
    s.entries()[0]->GetComponent<ui::Button>()->Click();
    s.w.Frames(1);
    // Read before confirming, because the preview is gone afterwards and the barricade must stand
    // exactly where it was.
    const engine::Vector3 at = s.hero.PendingPreview()->transform().position();
    s.click("ConstructOkBt");
    EXPECT_EQ(s.w.Count("Barricade1(Clone)"), 1);
    EXPECT_EQ(s.w.world->Find("Barricade1(Clone)")->transform().position(), at);
    EXPECT_EQ(s.w.Count("Puff(Clone)"), 1);
    EXPECT_EQ(s.w.Played(20), 1);
    EXPECT_EQ(s.hero.PendingPreview(), nullptr);
    EXPECT_EQ(s.stock(1), 1);
    EXPECT_TRUE(s.part("ConstructBt").activeSelf());
    EXPECT_FALSE(s.part("ConstructOkBt").activeSelf());
}

TEST(OpenShopScr, AnExpiredPreviewEndsThePlacement) {
    ShopWindow s;
    s.stock(2) = 1;
    s.click("ConstructBt");
    s.entries()[0]->GetComponent<ui::Button>()->Click();
    s.w.Frames(1);
    ASSERT_TRUE(s.placing());
    // Neither confirm nor cancel is clicked here, so the shop has to find out by itself that the
    // preview is gone and bring its buttons back.
    s.w.world->Destroy(s.hero.PendingPreview());  // as the preview does on its own after a while
    s.w.Frames(2);
    EXPECT_TRUE(s.part("ConstructBt").activeSelf());
    EXPECT_FALSE(s.part("ConstructOkBt").activeSelf());
    EXPECT_FALSE(s.part("ConstructCancelBt").activeSelf());
    EXPECT_EQ(s.stock(2), 1) << "nothing was built";
}

TEST(OpenShopScr, ABlockedSpotOnlyClicks) {
    ShopWindow s;
    s.stock(0) = 1;
    s.click("ConstructBt");
    s.entries()[0]->GetComponent<ui::Button>()->Click();
    s.w.Frames(1);
    s.w.AddBlocker(s.hero.PendingPreview()->transform().position());
    s.w.Frames(2);
    // Opening the window has already played this sound, so the check compares against the count so
    // far instead of an absolute number.
    const int clicks = s.w.Played(25);
    s.click("ConstructOkBt");
    EXPECT_EQ(s.w.Played(25), clicks + 1);
    EXPECT_EQ(s.w.Played(20), 0);
    EXPECT_EQ(s.w.Count("Barricade0(Clone)"), 0);
    // A refused confirm keeps the preview and the placement buttons, so the player can still
    // choose another spot or cancel.
    EXPECT_NE(s.hero.PendingPreview(), nullptr);
    EXPECT_EQ(s.stock(0), 1);
    EXPECT_TRUE(s.placing());
}

TEST(OpenShopScr, TheLuckyBuildUpgradeSometimesBuildsTheBestKindButTakesTheChosenOne) {
    constexpr int kTries = 200;
    for (int flag : {0, 1}) {
        ShopWindow s;
        s.w.general->SpellsArray[14] = flag;
        // Exactly one in stock per try, so the count ends at zero only if each confirm takes one
        // of the chosen kind, whichever kind gets built.
        s.stock(0) = kTries;
        int best = 0;
        int chosen = 0;
        for (int i = 0; i < kTries; ++i) {
            // Goes straight to the hero and skips the shop window. The window would normally show
            // the confirm button, so the next line has to switch it on.
            s.hero.SetConstruct(0);
            s.part("ConstructOkBt").SetActive(true);
            s.click("ConstructOkBt");
            // Counted before the barricades are destroyed below. With the spot cleared after each
            // try, a count covers that try alone and the sums do not count a barricade twice.
            best += s.w.Count("Barricade2(Clone)");
            chosen += s.w.Count("Barricade0(Clone)");
            for (engine::GameObject* b : s.w.world->FindGameObjectsWithTag("Items")) s.w.world->Destroy(b);  // keep the spot free
            s.w.Frames(1);
        }
        SCOPED_TRACE(testing::Message() << "upgrade flag " << flag);
        EXPECT_EQ(best + chosen, kTries) << "every confirm built one barricade";
        EXPECT_EQ(s.stock(0), 0) << "the chosen kind is taken from stock every time";
        EXPECT_EQ(s.stock(2), 0);
        if (flag == 0) {
            EXPECT_EQ(best, 0);
        } else {
            // The outcome is random, so the bounds are wide. With about 30 expected in 200 tries
            // the standard deviation is near 5, which puts 10 about four deviations below and 60
            // about six above.
            EXPECT_GT(best, 10);  // about 30 of 200
            EXPECT_LT(best, 60);
        }
    }
}

}  // namespace
}  // namespace holdout::hudtest::constructionshop
