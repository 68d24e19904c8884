// SpellButtonScr: what each spell kind makes, how the upgrades change it, the cool-down, and
// which player's hero a button casts for.

#include "tests/defences/SpellsTestWorld.h"

#include "core/Cue.h"
#include "heroes/BotControlScr.h"
#include "platform/engine/World.h"

#include <gtest/gtest.h>

#include <functional>
#include <vector>

namespace holdout::herotest {
namespace {

// The hero stands off the origin on both axes, so an object left at the origin, or placed at its
// bare offset, misses the expected point.
constexpr engine::Vector3 kAt{100, -200, 0};

// One expected cast. The offset dx is mirrored when the hero faces left, dy is not. For spell 1
// the tower stands at 100 + 250 = 350 facing right and at 100 - 250 = -150 facing left, with y at
// -200 + 50 = -150 both times.
struct Placement {
    int spell;
    int heroKind;
    const char* made;  ///< name of the main object; obj holds it
    float dx;          ///< offset from the hero when it faces +x
    float dy;
    const char* effect;  ///< cast effect at the same point, or nullptr
};

// Each spell is cast facing right and then left, both times in a world of its own, so the object
// counted by name can only come from that one cast.
TEST(SpellButtonScr, EachSpellPutsItsObjectBesideTheHeroOnTheSideItFaces) {
    const Placement cases[] = {
        {1, 1, "Tower(Clone)", 250, 50, "CastFx(Clone)"},
        {2, 1, "Dynamite(Clone)", 0, 50, nullptr},
        {3, 2, "Mine(Clone)", 200, 30, "CastFx(Clone)"},
        {6, 3, "Bot(Clone)", 200, 30, "BotFx(Clone)"},
        {7, 4, "SpellBlast(Clone)", 0, -30, nullptr},
    };
    for (const Placement& c : cases) {
        for (bool left : {false, true}) {
            SCOPED_TRACE("spell " + std::to_string(c.spell) + (left ? " facing left" : " facing right"));
            SpellsTestWorld w;
            HeroScr& hero = w.Caster(1, c.heroKind, {}, kAt);
            SpellButtonScr& button = w.Button(1, c.spell);
            // The hero is turned after the button has found it and just before the push, so the
            // cast has to read the direction of that moment and not one remembered earlier.
            if (left) SpellsTestWorld::FaceLeft(hero);
            button.PushSpell();
            const auto made = w.Named(c.made);
            ASSERT_EQ(made.size(), 1u);
            EXPECT_EQ(button.obj.get(), made[0]);
            const float side = left ? -1.0f : 1.0f;
            const engine::Vector3 at{kAt.x + c.dx * side, kAt.y + c.dy, 0};
            EXPECT_EQ(made[0]->transform().position(), at);
            EXPECT_GT(made[0]->transform().localScale().x, 0) << "never mirrored";
            if (c.effect != nullptr) {
                const auto effects = w.Named(c.effect);
                ASSERT_EQ(effects.size(), 1u);
                EXPECT_EQ(effects[0]->transform().position(), at);
            }
            // Dynamite lies at dx 0, so its position is the same for both directions. Its isRight
            // flag is what shows that the facing was passed on.
            if (c.spell == 2) {
                EXPECT_EQ(made[0]->GetComponent<ShashkaScr>()->isRight, !left);
            }
        }
    }
}

// The same upgrades are bought for two casters: the device's own hero kind, and kind 3, for which
// the made object must keep its basic levels. In these cases the row is the hero kind less one.
TEST(SpellButtonScr, DeviceUpgradesCountOnlyForTheDevicesOwnHeroKind) {
    struct Case {
        int spell;
        int kind;  ///< the hero kind whose row is read
        int row;
        std::vector<int> columns;
        // Reads the made object, or the button itself, after the cast. The flag tells whether the
        // bought upgrades should have counted for this caster.
        std::function<void(SpellButtonScr&, bool upgraded)> check;
    };
    const Case cases[] = {
        {1, 1, 0, {7, 8, 9},
         [](SpellButtonScr& b, bool up) {
             auto* tower = b.obj.get()->GetComponent<ElectricTowerScr>();
             EXPECT_EQ(tower->LevelRadius, up ? 3 : 1);
             EXPECT_EQ(tower->LevelDmg, up ? 3 : 1);
             EXPECT_EQ(tower->LevelHp, up ? 5 : 1);
         }},
        {2, 1, 0, {10, 11},
         [](SpellButtonScr& b, bool up) {
             EXPECT_EQ(b.obj.get()->GetComponent<ShashkaScr>()->CountBooms, up ? 3 : 1);
             EXPECT_EQ(b.TimeReload, up ? 20 : 30) << "the shorter cool-down holds from the start";
             EXPECT_EQ(b.Timer, b.TimeReload);
         }},
        {3, 2, 1, {10, 11},
         [](SpellButtonScr& b, bool up) {
             auto* mine = b.obj.get()->GetComponent<MinaScr>();
             EXPECT_EQ(mine->Level, up ? 3 : 1);
             EXPECT_EQ(mine->BoomRadiusSqr, up ? 130000 : 90000);
         }},
    };
    for (const Case& c : cases) {
        // Kind 3 owns none of the devices in the table, so its run proves that a bought upgrade
        // alone is not enough.
        for (int kind : {c.kind, 3}) {
            SCOPED_TRACE("spell " + std::to_string(c.spell) + " cast by hero kind " + std::to_string(kind));
            SpellsTestWorld w;
            // Bought after the world's first frame, in which the general controller reads the
            // stored upgrades, and before the cast that has to take them into account.
            for (int column : c.columns) w.Upgrade(c.row, column);
            w.Caster(1, kind);
            SpellButtonScr& button = w.Button(1, c.spell);
            button.PushSpell();
            // An assertion and not an expectation, because the check goes on to read components
            // through obj.
            ASSERT_NE(button.obj.get(), nullptr);
            c.check(button, kind == c.kind);
        }
    }
}

// The caster, a wounded hero and a dead one stand side by side. Without upgrades only the caster
// gains 20. With columns 7 and 8 it gains 40 and the wounded hero goes from 50 to 90, while column
// 9 clears the caster's ice and acid times.
TEST(SpellButtonScr, TheHealReachesEveryLivingHeroWithTheUpgradeAndGoesAboveFullHealth) {
    struct Case {
        int casterKind;
        std::vector<int> upgrades;  // columns of row 1
        float casterGain;
        float otherGain;
        bool cures;
    };
    const Case cases[] = {
        {2, {}, 20, 0, false},
        {2, {7, 8}, 40, 40, false},
        {2, {9}, 20, 0, true},
        {1, {7, 8, 9}, 20, 0, false},  // the upgrades are the healer's own
    };
    for (const Case& c : cases) {
        SpellsTestWorld w;
        for (int u : c.upgrades) w.Upgrade(1, u);
        HeroScr& caster = w.Caster(1, c.casterKind);
        HeroScr& other = w.AddHero(2, nlohmann::json::object(), {300, -200, 0});
        HeroScr& dead = w.AddHero(3, nlohmann::json::object(), {400, -200, 0});
        SpellButtonScr& button = w.Button(1, 4);
        // These states are set once the button is ready, so the 0.6 s of frames that w.Button runs
        // cannot alter them before the heal.
        caster.IceTime = caster.AcidTime = 100;
        other.Hp = 50;
        dead.Hp = 0;
        dead.isDie = true;
        // The caster starts at full health, so any gain at all takes it above MaxHp. A heal that
        // stopped at the maximum would fail here.
        const float full = caster.Hp;
        ASSERT_EQ(full, caster.MaxHp);
        button.PushSpell();
        SCOPED_TRACE("hero kind " + std::to_string(c.casterKind) + ", " + std::to_string(c.upgrades.size()) + " upgrades");
        EXPECT_EQ(caster.Hp, full + c.casterGain);
        EXPECT_EQ(other.Hp, 50 + c.otherGain);
        EXPECT_EQ(dead.Hp, 0) << "the dead are not healed";
        EXPECT_EQ(caster.IceTime, c.cures ? 0 : 100);
        EXPECT_EQ(caster.AcidTime, c.cures ? 0 : 100);
        // One effect appears per healed hero: two when the other hero gains as well, otherwise
        // one. The dead hero gets none.
        EXPECT_EQ(w.Named("HealFx(Clone)").size(), c.otherGain > 0 ? 2u : 1u);
        for (engine::GameObject* fx : w.Named("HealFx(Clone)")) {
            // The effect stands 80 units above a hero's position, -200 + 80 = -120. Only x 0 and x
            // 300 are accepted, so an effect over the dead hero at x 400 would fail.
            EXPECT_TRUE(fx->transform().position() == engine::Vector3(0, -120, 0) ||
                        fx->transform().position() == engine::Vector3(300, -120, 0));
        }
    }
}

// The gain is five clips of the weapon in hand: weapon 2 has clips of 30, so 5 × 30 = 150, and 300
// with column 6. Column 7 extends the gift to the other hero, whose weapon 3 has clips of 6: 5 × 6
// × 2 = 60.
TEST(SpellButtonScr, AmmunitionIsFiveClipsOfTheWeaponHeldTwiceWithTheUpgrade) {
    struct Case {
        std::vector<int> upgrades;  // columns of row 2
        int casterGain;
        int otherGain;
    };
    const Case cases[] = {{{}, 150, 0}, {{6}, 300, 0}, {{6, 7}, 300, 60}};
    for (const Case& c : cases) {
        SpellsTestWorld w;
        for (int u : c.upgrades) w.Upgrade(2, u);
        // Weapon numbers start at 1 and these lists at 0, so weapon 2 reads index 1. The maximum
        // of 900 leaves room above the largest expected gain of 300.
        const nlohmann::json reserves = {{"WeaponMaxAmmo", {99, 900, 900, 900, 900, 900}}, {"AmmoCount", {0, 30, 6, 0, 0, 0}}};
        nlohmann::json casterFields = reserves;
        casterFields["Weapon"] = 2;
        HeroScr& caster = w.Caster(1, 1, casterFields);
        nlohmann::json otherFields = reserves;
        otherFields["Weapon"] = 3;
        HeroScr& other = w.AddHero(2, otherFields, {300, -200, 0});
        SpellButtonScr& button = w.Button(1, 5);
        caster.WeaponAmmo[1] = 0;  // the start filled the reserves
        other.WeaponAmmo[2] = 0;
        button.PushSpell();
        EXPECT_EQ(caster.WeaponAmmo[1], c.casterGain);
        EXPECT_EQ(other.WeaponAmmo[2], c.otherGain);
        const auto fx = w.Named("AmmoFx(Clone)");
        ASSERT_FALSE(fx.empty());
        // The first effect found belongs over the caster, 150 units above its position: -200 + 150
        // = -50.
        EXPECT_EQ(fx[0]->transform().position(), engine::Vector3(0, -50, 0));
    }
}

// The bot is made by a caster of kind 3 and has to point back to it. The upgrades double its life
// from 30 to 60 and give it weapon 3, but here the cool-down grows with them, from 30 to 70.
TEST(SpellButtonScr, TheBotFollowsItsCasterAndTheUpgradesLengthenItsLifeAndArmIt) {
    for (bool upgraded : {false, true}) {
        SpellsTestWorld w;
        if (upgraded) {
            for (int c : {8, 9, 10}) w.Upgrade(2, c);
        }
        HeroScr& hero = w.Caster(1, 3);
        SpellButtonScr& button = w.Button(1, 6);
        button.PushSpell();
        engine::GameObject* bot = button.obj.get();
        ASSERT_NE(bot, nullptr);
        auto* control = bot->GetComponent<BotControlScr>();
        EXPECT_EQ(control->SpellParent.get(), &hero.gameObject());
        EXPECT_EQ(control->SpellTime, upgraded ? 60 : 30);
        // The weapon is read from the bot's own HeroScr and not from the caster's, as the bot is a
        // hero in its own right.
        EXPECT_EQ(bot->GetComponent<HeroScr>()->Weapon, upgraded ? 3 : 1);
        EXPECT_EQ(button.TimeReload, upgraded ? 70 : 30);
        EXPECT_EQ(button.Timer, button.TimeReload) << "the new cool-down applies to this cast";
    }
}

// The template starts with 30 damage and a squared reach of 10000, and the bar gives a cool-down
// of 30. Row 3 is bought while a hero of kind 2 casts, so unlike the device upgrades these do not
// depend on the caster's kind.
TEST(SpellButtonScr, BlastUpgradesRaiseDamageAndReachAndShortenTheCoolDown) {
    SpellsTestWorld w;
    for (int c : {6, 7, 8}) w.Upgrade(3, c);
    w.Caster(1, 2);  // any caster
    SpellButtonScr& button = w.Button(1, 7);
    button.PushSpell();
    auto* blast = button.obj.get()->GetComponent<HeroBoomScr>();
    EXPECT_EQ(blast->Dmg, 100);
    EXPECT_EQ(blast->SqrtDistance, 690000);
    EXPECT_EQ(button.Timer, 25);
}

// The shield is a child the hero already has, switched on by the cast and off again when its time
// is up. The upgrades add five seconds of protection but also lengthen the cool-down from 30 to
// 40.
TEST(SpellButtonScr, TheShieldProtectsForTenOrFifteenSeconds) {
    for (bool longer : {false, true}) {
        SpellsTestWorld w;
        if (longer) {
            w.Upgrade(3, 9);
            w.Upgrade(3, 10);
        }
        HeroScr& hero = w.Caster(1, 4);
        SpellButtonScr& button = w.Button(1, 8);
        button.PushSpell();
        // The child's address is taken only if the child exists. A hero without it then stops at
        // the assertion below and not at a null pointer.
        engine::GameObject* shield = hero.transform().GetChild(5) ? &hero.transform().GetChild(5)->gameObject() : nullptr;
        ASSERT_NE(shield, nullptr);
        EXPECT_TRUE(hero.IsShieldOn);
        EXPECT_TRUE(shield->activeSelf());
        EXPECT_EQ(w.Named("CastFx(Clone)").size(), 1u);
        EXPECT_EQ(button.Timer, longer ? 40 : 30);
        // The end is caught between two moments, 0.1 s before and 0.1 s after. For the basic
        // shield that is on at 9.9 s and off at 10.1 s, which leaves a little room for frame
        // rounding.
        const float lasts = longer ? 15.0f : 10.0f;
        w.Seconds(lasts - 0.1f);
        EXPECT_TRUE(hero.IsShieldOn);
        w.Seconds(0.2f);
        EXPECT_FALSE(hero.IsShieldOn);
        EXPECT_FALSE(shield->activeSelf());
    }
}

TEST(SpellButtonScr, TheCoolDownGreysTheButtonAndCountsDownInSeconds) {
    SpellsTestWorld w;
    w.Caster(1, 1);
    SpellButtonScr& button = w.Button(1, 1);
    // Shortened from the bar's 30 after the button is ready, so that the whole count can be played
    // through in a few seconds.
    button.TimeReload = 3;
    auto* ui = button.gameObject().GetComponent<ui::Button>();
    engine::GameObject* label = SpellsTestWorld::Child(button, 1);
    w.Frames(1);
    EXPECT_TRUE(ui->interactable);
    EXPECT_FALSE(label->activeSelf());

    ui->Click();  // the layout binds the click to PushSpell
    EXPECT_EQ(w.Named("Tower(Clone)").size(), 1u);
    EXPECT_EQ(w.Played(Cue::SpellCast), 1);
    // The number is checked before another frame runs, so the cast itself must write it. The grey
    // look and the visible label are checked only after the next frame.
    EXPECT_EQ(label->GetComponent<ui::Text>()->text, "3");
    w.Frames(1);
    EXPECT_FALSE(ui->interactable);
    EXPECT_TRUE(label->activeSelf());
    EXPECT_EQ(button.gameObject().GetComponent<ui::Image>()->color, engine::Color(0.5f, 0.5f, 0.5f, 1));
    EXPECT_EQ(SpellsTestWorld::Child(button, 0)->GetComponent<ui::Image>()->color, engine::Color(0.5f, 0.5f, 0.5f, 1));

    // A direct call does not pass through the greyed button, so the script must itself refuse
    // while Timer is above zero. A second tower would show that it does not.
    button.PushSpell();  // a call by name while cooling down
    EXPECT_EQ(w.Named("Tower(Clone)").size(), 1u);
    // The count steps once a second; within at most 3 s the button is ready again.
    int seen = 3;
    // The limit of 240 frames ends the loop if the count ever sticks. The check for zero after the
    // loop then reports it.
    for (int i = 0; i < 3 * 60 + 60 && button.Timer > 0; ++i) {
        w.Frames(1);
        if (button.Timer != seen) {
            // Each change must be a step of exactly one, so the count shows 3, 2, 1 and 0 without
            // skipping. The text is compared only above zero, because the label is hidden at the
            // end.
            EXPECT_EQ(button.Timer, seen - 1);
            seen = button.Timer;
            if (seen > 0) {
                EXPECT_EQ(label->GetComponent<ui::Text>()->text, std::to_string(seen));
            }
        }
    }
    EXPECT_EQ(button.Timer, 0);
    w.Frames(1);
    EXPECT_TRUE(ui->interactable);
    EXPECT_FALSE(label->activeSelf());
    EXPECT_EQ(button.gameObject().GetComponent<ui::Image>()->color, engine::Color::white());
}

// A refused cast must leave no trace: no new object, no sound, an empty obj and a Timer still at
// zero, so that the button is not blocked for a spell that never happened.
TEST(SpellButtonScr, ADeadHeroOrAnUnknownSpellKindCastsNothingAndStartsNoCoolDown) {
    struct Case {
        int spell;
        bool dead;
    };
    // Kinds 0 and 9 lie just outside the range 1 to 8 that these tests cast. The dead caster is
    // tried with a blast and with a tower.
    for (const Case c : {Case{7, true}, Case{1, true}, Case{0, false}, Case{9, false}}) {
        SpellsTestWorld w;
        HeroScr& hero = w.Caster(1, 1);
        SpellButtonScr& button = w.Button(1, c.spell);
        // The hero dies only after the button has found it, so the refusal comes from the hero's
        // state and not from a missing hero.
        hero.isDie = c.dead;
        const std::size_t before = w.world->objects().size();
        button.PushSpell();
        EXPECT_EQ(w.world->objects().size(), before) << "spell " << c.spell;
        EXPECT_EQ(button.obj.get(), nullptr);
        EXPECT_EQ(button.Timer, 0);
        EXPECT_EQ(w.Played(Cue::SpellCast), 0);
    }
}

// The player number is read from the end of the container's name. The bar of player 2 is hidden
// while one player plays, and a bar whose name has no number is hidden in both runs.
TEST(SpellButtonScr, AButtonCastsForThePlayerOfItsContainer) {
    for (int players : {1, 2}) {
        SpellsTestWorld w;
        HeroScr& first = w.Caster(1, 1);
        HeroScr& second = w.AddHero(2, {{"TypeOfHero", 2}}, {500, -200, 0});
        // The list is filled by hand in player order, because w.AddHero is not relied on to do it.
        // The first entry is player 1's hero.
        w.general->CreatedHeroesList = {&first.gameObject(), &second.gameObject()};
        w.general->PlayersCount = players;
        SpellButtonScr& mine = *w.Bar("HeroesSpells2", {1}).front();
        SpellButtonScr& broken = *w.Bar("Spells", {1}).front();
        w.Seconds(0.6f);
        EXPECT_FALSE(broken.gameObject().activeSelf()) << "a container without a player number";
        EXPECT_EQ(mine.gameObject().activeSelf(), players == 2);
        if (players < 2) continue;
        EXPECT_EQ(mine.HeroObj.get(), &second.gameObject());
        mine.PushSpell();
        ASSERT_NE(mine.obj.get(), nullptr);
        // Spell 1 puts its tower at 500 + 250 = 750 and -200 + 50 = -150, beside the second hero.
        // Cast for the first hero, it would stand at x 250.
        EXPECT_EQ(mine.obj.get()->transform().position(), engine::Vector3(750, -150, 0));
    }
}

// A key's name ends in the button's place in its group and then the player. The second button of
// player 1 is therefore Spell21 and the first of player 2 is Spell12, two names that are easily
// swapped.
TEST(SpellButtonScr, TheSpellKeysCastTheButtonsOfTheirPlaceAndPlayer) {
    SpellsTestWorld w;
    w.Caster(1, 1);
    w.Caster(2, 4, {}, {500, -200, 0});
    const auto one = w.Bar("HeroesSpells1", {1, 2});
    const auto two = w.Bar("HeroesSpells2", {7, 8});
    w.Seconds(0.6f);
    EXPECT_EQ(one[1]->InputButtonName(), "Spell21");
    EXPECT_EQ(two[0]->InputButtonName(), "Spell12");

    w.script->TapButton("Spell21");
    w.Frames(1);
    EXPECT_EQ(w.Named("Dynamite(Clone)").size(), 1u);
    EXPECT_TRUE(w.Named("Tower(Clone)").empty());
    EXPECT_GT(one[1]->Timer, 0);

    // The same key is tapped during the pause and after it, so the second tap proves that the
    // pause and not the key's name held back the first. The neighbouring shield button must stay
    // untouched.
    w.general->isPaused = true;
    w.script->TapButton("Spell12");
    w.Frames(1);
    EXPECT_TRUE(w.Named("SpellBlast(Clone)").empty()) << "no key casts during a pause";
    w.general->isPaused = false;
    w.script->TapButton("Spell12");
    w.Frames(1);
    EXPECT_EQ(w.Named("SpellBlast(Clone)").size(), 1u);
    EXPECT_EQ(two[1]->Timer, 0);
}

// A shown window holds the level when one device plays. With isMultiplayer set the click must
// still cast, since the level goes on for the other device.
TEST(SpellButtonScr, AWindowThatHoldsTheLevelStopsCastingOnOneDeviceOnly) {
    for (const bool twoDevices : {false, true}) {
        SpellsTestWorld w;
        w.Caster(1, 1);
        SpellButtonScr& button = w.Button(1, 1);
        engine::GameObject& window = w.world->CreateObject("Window");
        w.general->isMultiplayer = twoDevices;
        w.general->HoldLevelWhileShown(&window);
        w.Frames(1);
        SCOPED_TRACE(twoDevices ? "two devices" : "one device");
        button.gameObject().GetComponent<ui::Button>()->Click();
        EXPECT_EQ(w.Named("Tower(Clone)").size(), twoDevices ? 1u : 0u);
        if (twoDevices) continue;
        EXPECT_EQ(button.Timer, 0) << "no cool-down for a spell not cast";
        // No frame runs between closing the window and the click, so the cast has to look at
        // whether the window is shown at that very moment.
        window.SetActive(false);  // the window closes: the level goes on
        button.gameObject().GetComponent<ui::Button>()->Click();
        EXPECT_EQ(w.Named("Tower(Clone)").size(), 1u);
    }
}

}  // namespace
}  // namespace holdout::herotest
