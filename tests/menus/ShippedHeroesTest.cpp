// The hero slots of the level selection and the upgrade shop as the game ships them in data/,
// played with a finger and with the keys.

#include "core/HeroKind.h"
#include "core/LangTable.h"
#include "core/Upgrade.h"
#include "heroes/HeroScr.h"
#include "menus/SpellScr.h"
#include "platform/skeleton/SkeletonGraphic.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "tests/menus/MenuTestWorld.h"
#include "zombies/HitRules.h"

#include <gtest/gtest.h>

#include <initializer_list>
#include <map>
#include <set>
#include <utility>
#include <vector>

namespace holdout {
namespace {

using menutest::MenuTestWorld;

// Plays the hero slots and the shop on the shipped scenes. The tests write diamonds and chosen
// heroes into `store` before a scene opens, press buttons by name, then read the result from the
// labels, from general() and from what was saved.
struct ShippedHeroesTest : ::testing::Test, MenuTestWorld {
    ShippedHeroesTest() : MenuTestWorld(Data::Shipped) {}

    void SetUp() override {
        if (!GeneratedArtPresent()) GTEST_SKIP() << "the shipped scenes name the generated art: build gen_art first";
    }
    // Two frames follow each press so that a scene change or a newly created object is there
    // before the caller looks.
    void PressAndRun(const std::string& name) {
        ASSERT_TRUE(Press(name)) << name;
        Frames(2);
    }
    /// Opens the shop straight for player 1 with hero index `hero`.
    void OpenShop(int hero, int diamonds = 0) {
        store->SetInt("Almazes", diamonds);
        // Four hero indices from 0, one per player, separated by "|". Object names count from 1,
        // so hero 2 gives "2|0|0|0" and the shop shows Hero3. Both values must be in the store
        // before the scene opens and reads them.
        store->SetString("SelectedHeroes", std::to_string(hero) + "|0|0|0");
        Open("Hero_level");
    }
    bool Shown(const std::string& name) const { return world->Find(name) != nullptr; }
    std::string Label(const std::string& name) const { return At(name).GetComponent<ui::Text>()->text; }
    // Gives the asset's name only when the skeleton was really created. A portrait that names its
    // asset but shows no figure returns "", and so fails the comparison with the expected name.
    std::string Portrait(const std::string& name) const {
        const auto* figure = At(name).GetComponent<skeleton::SkeletonGraphic>();
        return figure->instance() != nullptr ? figure->skeletonDataAsset.name : "";
    }
    // Finds the shop's cells by their tag; in an open shop these are the cells of the one hero on
    // show.
    std::vector<SpellScr*> Upgrades() const {
        std::vector<SpellScr*> out;
        for (engine::GameObject* o : world->FindGameObjectsWithTag("Spells")) out.push_back(o->GetComponent<SpellScr>());
        return out;
    }
};

TEST_F(ShippedHeroesTest, EachPlayingSlotChoosesItsHeroAndTheChoiceIsKept) {
    Open("Levels_level");
    // With nothing stored yet, the screen starts with one player, who has the first hero.
    EXPECT_TRUE(Shown("Slot1"));
    EXPECT_FALSE(Shown("Slot2"));
    EXPECT_EQ(Portrait("Slot1Portrait"), "Hero1");
    PressAndRun("Players3Bt");
    for (int i = 1; i <= 4; ++i) EXPECT_EQ(Shown("Slot" + std::to_string(i)), i <= 3) << i;

    // Both slots start at hero 0. Up gives 1; Down goes round the end of the four heroes and gives
    // 3.
    PressAndRun("Slot2UpBt");
    PressAndRun("Slot3DownBt");
    // The fourth entry stays in the list at 0 although only three players take part.
    EXPECT_EQ(general().SelectedHeroes, (std::vector<std::int32_t>{0, 1, 3, 0}));
    EXPECT_EQ(store->saved().GetString("SelectedHeroes", ""), "0|1|3|0");
    EXPECT_EQ(Label("Slot2HeroTx"), "Medic");
    EXPECT_EQ(Label("Slot3HeroTx"), "Commando");
    // Index 3 is the fourth hero, whose skeleton is named Hero4.
    EXPECT_EQ(Portrait("Slot3Portrait"), "Hero4");

    // The store outlives the restart, so the heroes must come back from it and not from memory.
    Restart();
    Open("Levels_level");
    EXPECT_EQ(general().SelectedHeroes, (std::vector<std::int32_t>{0, 1, 3, 0}));
}

TEST_F(ShippedHeroesTest, ASlotsUpgradeButtonOpensTheShopOfThatPlayersHeroAndBackLeadsHome) {
    store->SetInt("Almazes", 500);
    // Player 2 has hero index 2, the engineer, while player 1 has 0. A shop that opened for the
    // wrong player would show Hero1.
    store->SetString("SelectedHeroes", "0|2|0|0");
    Open("Levels_level");
    PressAndRun("Players2Bt");
    PressAndRun("Slot2UpgradeBt");
    ASSERT_EQ(world->activeSceneName(), "Hero_level");
    // Players are counted from 0 here, so the second slot gives 1.
    EXPECT_EQ(general().CurrPlayerIdxUpgrade, 1);
    for (int h = 1; h <= 4; ++h) EXPECT_EQ(Shown("Hero" + std::to_string(h)), h == 3) << h;
    EXPECT_EQ(Portrait("HeroPortrait"), "Hero3");
    EXPECT_EQ(Label("Hero3NameTx"), "Engineer");
    // The buy button is dead until an upgrade is selected, so nothing can be bought by pressing it
    // first.
    EXPECT_FALSE(At("OkSpellBt").GetComponent<ui::Button>()->interactable);

    PressAndRun("Hero3Upgrade11");
    EXPECT_EQ(Label("DescrTx"), "<color=yellow>Blast armour. </color>Zombie explosions do the engineer only a tenth of their damage.");
    PressAndRun("OkSpellBt");
    // The row is the hero index and the column is the number at the end of the cell's name:
    // Hero3Upgrade11 is [2][11].
    EXPECT_EQ(general().HeroUpgrades[2][11], 1);
    // The price is read from the cell, so changing it in the data does not break the test.
    EXPECT_EQ(general().Almazes, 500 - At("Hero3Upgrade11").GetComponent<SpellScr>()->Cost);
    EXPECT_TRUE(Shown("Hero3Upgrade11BoughtMark"));
    EXPECT_NE(world->Find("LevelBoughtBurst(Clone)"), nullptr);

    PressAndRun("BackBt");
    EXPECT_EQ(world->activeSceneName(), "Levels_level");
}

// Ties the cells named in the code to the titles in the shop. If a cell were moved in only one of
// the two, players would buy one upgrade and get the effect of another.
TEST_F(ShippedHeroesTest, EachNamedUpgradeIsTheCellTheShopSellsUnderThatTitle) {
    struct Named {
        UpgradeCell cell;
        const char* title;
    };
    std::vector<Named> named;
    // Hero kinds count from 1, so the loop includes Count itself; the hero indices used below
    // count from 0 and stop before it. These five upgrades are sold to every hero.
    for (std::int32_t kind = HeroKind::Soldier; kind <= HeroKind::Count; ++kind) {
        named.push_back({Upgrade::Of(kind, Upgrade::LightArmour), "Light armour"});
        named.push_back({Upgrade::Of(kind, Upgrade::HeavyArmour), "Heavy armour"});
        named.push_back({Upgrade::Of(kind, Upgrade::FasterMove), "Fast legs"});
        named.push_back({Upgrade::Of(kind, Upgrade::QuickTrigger), "Quick trigger"});
        named.push_back({Upgrade::Of(kind, Upgrade::CrowdNoSlowdown), "Iron will"});
    }
    // These cells belong to one hero each and already carry their own row, so they need no
    // Upgrade::Of.
    for (const Named n : std::initializer_list<Named>{
             {Upgrade::AcidProofSuit, "Acid-proof suit"}, {Upgrade::TowerRange, "Long-range tower"},
             {Upgrade::TowerDamage, "High-voltage tower"}, {Upgrade::TowerEndurance, "Sturdy tower"},
             {Upgrade::MoreDynamite, "More dynamite"}, {Upgrade::QuickFuse, "Quick fuse"},
             {Upgrade::WarmCoat, "Warm coat"}, {Upgrade::HealAll, "Field hospital"},
             {Upgrade::StrongHeal, "Strong medicine"}, {Upgrade::HealCures, "Antidote"},
             {Upgrade::HeavyMines, "Heavy mines"}, {Upgrade::WideMines, "Wide-blast mines"},
             {Upgrade::DoubleSupply, "Double supply"}, {Upgrade::SupplyForAll, "Supply for all"},
             {Upgrade::DurableBot, "Durable robot"}, {Upgrade::ArmedBot, "Armed robot"},
             {Upgrade::SpareBot, "Spare robot"}, {Upgrade::BlastArmour, "Blast armour"},
             {Upgrade::MightyBlast, "Mighty blast"}, {Upgrade::QuickBlast, "Quick blast"},
             {Upgrade::WideBlast, "Wide blast"}, {Upgrade::QuickShield, "Quick shield"},
             {Upgrade::LongShield, "Long shield"}, {Upgrade::Regeneration, "Regeneration"}}) {
        named.push_back(n);
    }
    // Keyed by row and column, the same pair an UpgradeCell holds.
    std::map<std::pair<std::int32_t, std::int32_t>, std::string> sold;
    for (int hero = 0; hero < HeroKind::Count; ++hero) {
        Restart();
        OpenShop(hero);
        // Taken again after each opening, since every restart comes with its own language table.
        // The titles are read from the "en" section, whatever language the game runs in.
        const IniParser2& lang = *general().language;
        for (const SpellScr* up : Upgrades()) sold[{hero, up->Index}] = LangTable::Text(lang, "en", up->TitleNameIni);
    }
    // Both sides come to 44: four heroes with eleven cells each, against 4 x 5 shared names plus
    // 24 of single heroes.
    EXPECT_EQ(sold.size(), named.size()) << "every cell the shop sells has a name";
    for (const Named& n : named) {
        const auto it = sold.find({n.cell.row, n.cell.column});
        // Has to be an ASSERT: the next line reads through the iterator, which must not be done at
        // end().
        ASSERT_NE(it, sold.end()) << n.title << " is not sold";
        EXPECT_EQ(it->second, n.title) << "row " << n.cell.row << ", column " << n.cell.column;
    }
}

TEST_F(ShippedHeroesTest, EveryHeroSellsElevenUpgradesOfItsOwnRowWithTextsAndPictures) {
    // Eleven columns from 0 to 11; column 5 is not sold by any hero.
    const std::set<std::int32_t> columns{0, 1, 2, 3, 4, 6, 7, 8, 9, 10, 11};
    for (int hero = 0; hero < 4; ++hero) {
        Restart();
        OpenShop(hero);
        const IniParser2& lang = *general().language;
        std::set<std::int32_t> sold;
        // Started anew for each hero: two heroes may use the same picture, but one shop may not
        // show it twice.
        std::set<std::string> looks;
        for (const SpellScr* up : Upgrades()) {
            const std::string what = up->gameObject().name();
            EXPECT_EQ(up->heroNumber(), hero + 1) << what;
            EXPECT_GT(up->Cost, 0) << what;
            // insert reports false in `second` when the value was already there, which is how a
            // repeated column is found.
            EXPECT_TRUE(sold.insert(up->Index).second) << what << " sells a cell twice";
            for (const char* section : {"en", "ru"}) {
                EXPECT_FALSE(LangTable::Text(lang, section, up->TitleNameIni).empty()) << what << " [" << section << "]";
                EXPECT_FALSE(LangTable::Text(lang, section, up->TextNameIni).empty()) << what << " [" << section << "]";
            }
            const auto* icon = up->gameObject().GetComponent<ui::Image>();
            EXPECT_NE(icon->sprite.get(), nullptr) << what << ": " << icon->sprite.name;
            std::string look = icon->sprite.name;
            // The badge is optional: without a fifth child the look is the icon alone. With one it
            // becomes "icon+badge", so two upgrades may share an icon as long as their badges
            // differ.
            if (engine::Transform* badge = up->transform().GetChild(4)) {
                const auto* image = badge->gameObject().GetComponent<ui::Image>();
                EXPECT_NE(image->sprite.get(), nullptr) << what << ": " << image->sprite.name;
                look += "+" + image->sprite.name;
            }
            EXPECT_TRUE(looks.insert(look).second) << what << " looks like another upgrade";
        }
        // Comparing whole sets catches a missing column as well as an extra one.
        EXPECT_EQ(sold, columns) << "hero " << hero;
        EXPECT_EQ(ButtonLayoutProblems(13), std::vector<std::string>{}) << "hero " << hero;
    }
}

TEST_F(ShippedHeroesTest, ArmourBoughtInTheShopSoftensTheBlowsOnThatHeroKindOnly) {
    OpenShop(0, 100);
    PressAndRun("Hero1Upgrade0");
    PressAndRun("OkSpellBt");
    ASSERT_EQ(general().HeroUpgrades[0][0], 1);

    engine::GameObject& soldier = world->CreateObject("TestSoldier");
    auto& hero = soldier.AddComponent<HeroScr>();
    // One hero object plays both kinds, so the kind is the only difference. Kind 1 reads row 0,
    // where the armour was bought, and a blow of 10 becomes 8; kind 2 reads row 1, has nothing and
    // takes the full 10.
    for (const auto& [kind, damage] : {std::pair{1, 8.0f}, std::pair{2, 10.0f}}) {
        hero.TypeOfHero = kind;
        EXPECT_FLOAT_EQ(HitRules::Armoured(&general(), hero, 10), damage) << "hero kind " << kind;
    }
}

TEST_F(ShippedHeroesTest, TheMenusWorkWithTheKeys) {
    auto tap = [this](const char* button) {
        keys->TapButton(button);
        Frames(2);
    };
    // The axis goes back to 0 for a frame of its own, so that the next push counts as a new step.
    auto push = [this](const char* axis, float value) {
        keys->SetAxis(axis, value);
        Frames(1);
        keys->SetAxis(axis, 0);
        Frames(1);
    };
    Open("Main_level");
    tap("Fire1");  // shows the focus on Play
    tap("Fire1");
    ASSERT_EQ(world->activeSceneName(), "Levels_level");

    tap("Fire2");  // the focus shows on Play again
    // From Play, one step up and one to the right land on the button for three players. The second
    // player's keys do this, after the first player's opened the screen.
    push("Vertical2", 1);
    push("Horizontal2", 1);
    tap("Fire2");
    EXPECT_EQ(general().PlayersCount, 3);
    EXPECT_TRUE(Shown("Slot3")) << "the slots follow the count";

    // In the menus Pause means back: from the level selection to the main menu, and at the end of
    // this test from the shop to the level selection.
    tap("Pause");
    EXPECT_EQ(world->activeSceneName(), "Main_level");

    Restart();
    OpenShop(1, 100);
    tap("Fire1");  // shows the focus on the first upgrade
    // Pressing a cell only selects it and wakes the buy button; the purchase itself would take
    // another press there.
    tap("Fire1");
    EXPECT_TRUE(Shown("Hero2Upgrade0SelectMark"));
    EXPECT_TRUE(At("OkSpellBt").GetComponent<ui::Button>()->interactable);
    tap("Pause");
    EXPECT_EQ(world->activeSceneName(), "Levels_level");
}

}  // namespace
}  // namespace holdout
