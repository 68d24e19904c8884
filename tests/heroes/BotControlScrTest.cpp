/*
 * Runs the bot's behaviour in a small test world: choosing a zombie, fleeing or lining up with it,
 * returning to its hero, staying inside the field, buying weapons and vanishing. A bot is either
 * the companion, which follows player 1's hero and spends the second purse, or the spell's bot,
 * which follows its summoner and has a limited life. The bot script shares its object with a hero
 * script that holds health, weapon and facing, so many tests check both. Positions are predicted
 * from frame counts, at two units a frame.
 */
#include "tests/heroes/BotTestWorld.h"

#include "toolkit/UniScrs.h"

#include <gtest/gtest.h>

#include <cmath>

namespace holdout::bottest {
namespace {

/// World units a bot with WalkSpeed 4 covers in one frame of 1/60 s.
constexpr float kStep = 2;

bool FacesLeft(BotControlScr& bot) { return UniScrs::GetAnimFlipX(&bot.gameObject()); }

// Facing is kept twice, as the flip of the animation and as the hero's IsRight. Both are set
// together so that a test starts from a consistent state.
void FaceLeft(BotControlScr& bot) {
    UniScrs::SetAnimFlipX(&bot.gameObject(), true);
    BotTestWorld::HeroOf(bot).IsRight = false;
}

TEST(BotControl, AZombieTooCloseIsFledStraightAwayWithoutTurning) {
    struct FleeCase {
        const char* name;
        bool spell;
        float zombieDx;
        bool flees;
    };
    // The flight distance differs by kind: the companion's limit lies between 100 and 150 units,
    // the spell bot's between 130 and 160. The zombie is level with the bot, so the gap is purely
    // horizontal.
    const FleeCase cases[] = {
        {"companion, 100 units", false, 100, true},
        {"companion, 150 units", false, 150, false},
        {"spell's bot, 130 units", true, 130, true},
        {"spell's bot, 160 units", true, 160, false},
    };
    for (const FleeCase& c : cases) {
        SCOPED_TRACE(c.name);
        BotTestWorld w;
        BotControlScr& bot = w.AddBot({50, -200, 0}, c.spell, &w.leader.gameObject());
        w.Frames(1);
        // The zombie comes from the right, so a bot facing left has its back to it. If fleeing
        // turned the bot, or lining up did not, the facing checks would show it.
        FaceLeft(bot);
        w.PlaceZombie({50 + c.zombieDx, -200, 0});
        w.Frames(10);
        const engine::Vector3 p = BotTestWorld::At(bot);
        if (c.flees) {
            // Ten frames at two units each move the bot from 50 to 30, directly away from the
            // zombie.
            EXPECT_NEAR(p.x, 50 - 10 * kStep, 1e-3f);
            EXPECT_FLOAT_EQ(bot.MyVector3.y, -200);
            EXPECT_LT(bot.MyVector3.x, -50000) << "a far point on the other side";
            EXPECT_TRUE(FacesLeft(bot)) << "the bot keeps the facing it had";
            EXPECT_FALSE(BotTestWorld::HeroOf(bot).IsRight);
        } else {
            EXPECT_FLOAT_EQ(p.x, 50) << "lines up instead, staying at its x";
            EXPECT_FALSE(FacesLeft(bot)) << "and turns to the zombie";
        }
        EXPECT_FLOAT_EQ(p.y, -200);
    }
}

TEST(BotControl, AZombieInSightIsFacedAndLinedUpWithVerticallyAndDrawsFire) {
    struct SightCase {
        const char* name;
        float dx;
        bool facesLeft;
    };
    for (const SightCase& c : {SightCase{"right", 300, false}, SightCase{"left", -300, true}}) {
        SCOPED_TRACE(c.name);
        BotTestWorld w;
        BotControlScr& bot = w.AddBot({0, -200, 0});
        w.Frames(1);
        // Starts the bot facing the wrong way in both cases, so the right facing afterwards can
        // only come from a turn.
        if (!c.facesLeft) FaceLeft(bot);
        w.PlaceZombie({c.dx, -150, 0});
        w.Frames(10);
        EXPECT_EQ(FacesLeft(bot), c.facesLeft);
        EXPECT_EQ(BotTestWorld::HeroOf(bot).IsRight, !c.facesLeft);
        EXPECT_NEAR(BotTestWorld::At(bot).y, -200 + 10 * kStep, 1e-3f);
        EXPECT_TRUE(BotTestWorld::HeroOf(bot).IsSeeEnemy);
        EXPECT_TRUE(BotTestWorld::HeroOf(bot).isShooting) << "the hero's automatic fire";
        EXPECT_EQ(UniScrs::GetAnimNameSet(&bot.gameObject(), 0), "Walk_Revolver");
        // Lining up needs 50 units, or 25 frames. With 30 run in all, the bot must have stopped at
        // the zombie's height without overshooting, and its x must not have changed.
        w.Frames(20);
        EXPECT_FLOAT_EQ(BotTestWorld::At(bot).y, -150);
        EXPECT_FLOAT_EQ(BotTestWorld::At(bot).x, 0);
    }
    // A zombie straight above or below counts as on the left.
    BotTestWorld w;
    BotControlScr& bot = w.AddBot({0, -300, 0});
    w.Frames(1);
    w.PlaceZombie({0, -100, 0});
    w.Frames(1);
    EXPECT_TRUE(FacesLeft(bot));
    EXPECT_FALSE(BotTestWorld::HeroOf(bot).IsRight);
}

TEST(BotControl, TheNearestZombieInSightWinsAndOnesBeyond680UnitsAreIgnored) {
    BotTestWorld w;
    BotControlScr& bot = w.AddBot({0, -200, 0});
    w.Frames(1);
    w.PlaceZombie({681, -100, 0});  // squared 473761, out of sight
    // Offsets of -400 and -100 give a squared distance of 170000, the same as for the next zombie
    // on the right. The one after that, at -350 and -50, gives 125000 and wins.
    engine::GameObject& left = w.PlaceZombie({-400, -300, 0});
    w.PlaceZombie({400, -300, 0});  // as near as the one before it
    engine::GameObject& nearest = w.PlaceZombie({-350, -250, 0});
    w.Frames(1);
    EXPECT_EQ(bot.NearestZombie.get(), &nearest);
    // Distance holds the squared value, so it must be compared with squared limits.
    EXPECT_FLOAT_EQ(bot.Distance, 350 * 350 + 50 * 50);
    w.world->Destroy(&nearest);
    w.Frames(1);
    EXPECT_EQ(bot.NearestZombie.get(), &left) << "a destroyed zombie is skipped; of two as near, the first";
    EXPECT_TRUE(FacesLeft(bot));
    // Starts at 1 to leave the zombie that is out of sight in the list. An empty result then
    // proves the range limit and not merely an empty list. Entries of destroyed zombies read as
    // null and are skipped.
    for (std::size_t i = 1; i < w.general->FindedZombies.size(); ++i) {
        if (engine::GameObject* z = w.general->FindedZombies[i].get()) w.world->Destroy(z);
    }
    w.Frames(1);
    EXPECT_EQ(bot.NearestZombie.get(), nullptr);
    // With no zombie in sight the distance goes back to this large value, so a stale one is not
    // left behind.
    EXPECT_FLOAT_EQ(bot.Distance, 999999);
}

TEST(BotControl, AStrayedBotWalksBackToItsHeroAndStandsInsideTheLeash) {
    struct LeashCase {
        const char* name;
        bool spell;
        float leash;  // units
    };
    // The limits are kept as squares, which gives about 374 units for the companion and 173 for
    // the spell's bot. The start offset of 400 and -100 is about 412 units, outside both.
    for (const LeashCase& c : {LeashCase{"companion", false, std::sqrt(140000.0f)},
                               LeashCase{"spell's bot", true, std::sqrt(30000.0f)}}) {
        SCOPED_TRACE(c.name);
        BotTestWorld w;
        // The spell's bot follows the hero that summoned it, not player 1's.
        HeroScr& caster = w.AddHero(3, nlohmann::json::object(), {1000, -200, 0});
        const engine::Vector3 home = c.spell ? BotTestWorld::At(caster) : BotTestWorld::At(w.leader);
        // The caster is passed for both kinds, so the companion's row also shows that it ignores
        // that hero and goes back to player 1's.
        BotControlScr& bot = w.AddBot(home + engine::Vector3{400, -100, 0}, c.spell, &caster.gameObject());
        w.Frames(1);
        EXPECT_TRUE(FacesLeft(bot)) << "turned to the hero";
        EXPECT_EQ(UniScrs::GetAnimNameSet(&bot.gameObject(), 0), "Walk_Revolver");
        // 300 frames allow 600 units, far more than the 240 or so that the longer walk needs, so
        // the bot has long been standing when it is measured.
        w.Frames(300);
        const engine::Vector3 p = BotTestWorld::At(bot);
        // SqrtDistance2 gives the squared distance despite its name, so the root is taken here.
        const float gap = std::sqrt(UniScrs::SqrtDistance2(p, home));
        EXPECT_LE(gap, c.leash);
        EXPECT_GT(gap, c.leash - kStep) << "it stops as soon as it is inside";
        // The starting slope of -0.25 must be kept. Moving along x and y at separate full speeds
        // would bend the path and change it.
        EXPECT_NEAR((p.y - home.y) / (p.x - home.x), -100.0f / 400, 1e-3f) << "straight toward the hero";
        EXPECT_EQ(UniScrs::GetAnimNameSet(&bot.gameObject(), 0), "Stand_Revolver");
    }
}

TEST(BotControl, ADeadBotNeitherMovesNorTurnsAndResumesAfterRevival) {
    BotTestWorld w;
    GameManagerScr& director = w.AddDirector();
    // A clock at 0 means that the wave is running, which keeps the hero dead. Setting it above 0
    // further down brings him back.
    director.TimeToWave = 0;
    BotControlScr& bot = w.AddBot({0, -200, 0});
    w.Frames(1);
    FaceLeft(bot);
    BotTestWorld::HeroOf(bot).Hp = 0;
    w.Frames(1);
    ASSERT_TRUE(BotTestWorld::HeroOf(bot).isDie);
    // A living bot would turn right and climb toward this zombie, so keeping both its height and
    // its facing shows that death stops the script.
    w.PlaceZombie({300, -150, 0});
    w.Frames(10);
    EXPECT_FLOAT_EQ(BotTestWorld::At(bot).y, -200);
    EXPECT_TRUE(FacesLeft(bot));
    director.TimeToWave = 5;
    w.Frames(10);
    ASSERT_FALSE(BotTestWorld::HeroOf(bot).isDie);
    EXPECT_FALSE(FacesLeft(bot));
    EXPECT_GT(BotTestWorld::At(bot).y, -200);
}

TEST(BotControl, APauseOnOneDeviceHoldsTheBotButNotInATwoDeviceGame) {
    for (bool twoDevices : {false, true}) {
        SCOPED_TRACE(twoDevices ? "two devices" : "one device");
        BotTestWorld w;
        BotControlScr& bot = w.AddBot({0, -200, 0});
        w.Frames(1);
        w.general->isPaused = true;
        w.general->isMultiplayer = twoDevices;
        w.PlaceZombie({100, -200, 0});
        w.Frames(5);
        // The zombie at 100 units makes the companion flee. Five frames carry it to -10 when the
        // pause is ignored, and it stays at 0 when the pause holds.
        EXPECT_FLOAT_EQ(BotTestWorld::At(bot).x, twoDevices ? -5 * kStep : 0);
    }
}

TEST(BotControl, TheBotStaysInTheFieldWithoutTheHerosMarginBelow) {
    struct FieldCase {
        engine::Vector3 at;
        engine::Vector3 kept;
    };
    // The bot is held to x from -1040 to 3000 and y from -350 to -100, with z set to 0. The
    // largest correction here is 100 units, well inside the companion's leash, so only the field
    // limits can move it.
    const FieldCase cases[] = {
        {{0, -390, 5}, {0, -350, 0}},
        {{0, -60, 0}, {0, -100, 0}},
        {{3100, -200, 0}, {3000, -200, 0}},
        {{-1100, -200, 0}, {-1040, -200, 0}},
    };
    for (const FieldCase& c : cases) {
        SCOPED_TRACE(testing::Message() << "from (" << c.at.x << ", " << c.at.y << ")");
        BotTestWorld w;
        // Its hero beside it, so it stays put.
        w.leader.transform().setPosition(c.kept);
        BotControlScr& bot = w.AddBot(c.at);
        w.Frames(1);
        const engine::Vector3 p = BotTestWorld::At(bot);
        EXPECT_FLOAT_EQ(p.x, c.kept.x);
        EXPECT_FLOAT_EQ(p.y, c.kept.y);
        EXPECT_FLOAT_EQ(p.z, 0);
    }
}

TEST(BotControl, TheCompanionBuysWeaponsWithPlayerTwosMoneyEveryThreeSeconds) {
    struct MoneyCase {
        const char* name;
        float money;
        std::int32_t weapon;
        float left;
    };
    // The first step costs 140, so 139 buys nothing. One check keeps buying while the money lasts:
    // 1000 pays 860 for three steps and stops when 140 is too little for the next. All five steps
    // cost 2760, which leaves 2240 of 5000.
    const MoneyCase cases[] = {
        {"not enough", 139, 1, 139},
        {"one step", 140, 2, 0},
        {"climbs three steps in one check", 1000, 4, 140},
        {"climbs to the top", 5000, 6, 2240},
    };
    for (const MoneyCase& c : cases) {
        SCOPED_TRACE(c.name);
        BotTestWorld w;
        BotControlScr& bot = w.AddBot({0, -200, 0});
        HeroScr& hero = BotTestWorld::HeroOf(bot);
        w.general->Money2 = c.money;
        w.Frames(1);
        // Kept for the row that buys nothing, where the skin must remain as it was.
        const std::string skin = UniScrs::GetSkin(&bot.gameObject());
        // The two waits of 2.9 and 0.2 seconds straddle the check at 3 seconds, so a purchase that
        // came early or late would be caught.
        w.Seconds(2.9f);
        EXPECT_EQ(hero.Weapon, 1) << "nothing bought before the first check";
        w.Seconds(0.2f);
        EXPECT_EQ(hero.Weapon, c.weapon);
        EXPECT_FLOAT_EQ(w.general->Money2, c.left);
        EXPECT_FLOAT_EQ(hero.ReloadTime, hero.WeaponsTimeReload[static_cast<std::size_t>(c.weapon - 1)]);
        EXPECT_EQ(UniScrs::GetSkin(&bot.gameObject()),
                  c.weapon > 1 ? herotest::WeaponLooks()[static_cast<std::size_t>(c.weapon - 1)] : skin);
        EXPECT_EQ(w.Played(18), c.weapon - 1) << "one purchase sound per step";
        for (const auto& play : w.audio->plays()) {
            if (play.clip == "cue18") {
                EXPECT_TRUE(play.keep) << "heard across a scene change";
            }
        }
        EXPECT_EQ(w.Played(25), 0) << "not the weapon button's click";
    }
    BotTestWorld w;
    BotControlScr& bot = w.AddBot({0, -200, 0});
    w.Frames(1);
    w.Seconds(3.1f);
    // The money arrives just after the first check has passed. The waits then reach about 5.9 and
    // 6.1 seconds, on either side of the second check, so having enough money does not trigger a
    // purchase by itself.
    w.general->Money2 = 140;
    w.Seconds(2.8f);
    EXPECT_EQ(BotTestWorld::HeroOf(bot).Weapon, 1);
    w.Seconds(0.2f);
    EXPECT_EQ(BotTestWorld::HeroOf(bot).Weapon, 2) << "the next check, 3 s later";
}

TEST(BotControl, TheSpellsBotNeverBuysAndVanishesAfterItsTimeLeavingItsEffect) {
    BotTestWorld w;
    // The template has to be registered before the reference to it is taken below.
    w.PutTemplate("Boom", R"({"name": "Boom"})");
    BotControlScr& bot = w.AddBot({30, -200, 0}, true, &w.leader.gameObject());
    bot.SpellTime = 5;
    bot.SpellBoom = engine::TemplateRef{w.world->templates().Get("Boom")};
    // Enough to take the companion up three weapons. The 4.9 seconds that follow include the time
    // of its first check, so the untouched purse shows that the spell's bot does not buy.
    w.general->Money2 = 1000;
    w.Frames(1);
    w.Seconds(4.9f);
    EXPECT_EQ(BotTestWorld::HeroOf(bot).Weapon, 1);
    EXPECT_FLOAT_EQ(w.general->Money2, 1000);
    EXPECT_EQ(w.world->Find("Boom(Clone)"), nullptr);
    w.Seconds(0.2f);
    EXPECT_EQ(w.world->Find("SpellBot(Clone)"), nullptr);
    // The effect takes the bot's last position, and no hero or zombie moved the bot from where it
    // started.
    engine::GameObject* boom = w.world->Find("Boom(Clone)");
    ASSERT_NE(boom, nullptr);
    EXPECT_FLOAT_EQ(boom->transform().position().x, 30);
    EXPECT_FLOAT_EQ(boom->transform().position().y, -200);
}

TEST(BotControl, WithoutItsHeroTheBotStillFightsAndWithoutAHeroComponentDoesNothing) {
    BotTestWorld w;
    // The leader is removed before the bot runs its first frame, so the bot has no hero to return
    // to from the start.
    w.world->Destroy(&w.leader.gameObject());
    BotControlScr& bot = w.AddBot({0, -200, 0});
    engine::GameObject& bare = w.world->CreateObject("Bare");
    bare.transform().setPosition({500, -300, 0});
    // This object has the bot script but no hero script. The zombie placed below is 250 units from
    // it, within sight, so an unchanged height shows that the script does nothing without a hero.
    bare.AddComponent<BotControlScr>();
    w.Frames(1);
    w.PlaceZombie({300, -150, 0});
    w.Frames(5);
    EXPECT_FLOAT_EQ(BotTestWorld::At(bot).y, -200 + 5 * kStep);
    EXPECT_FLOAT_EQ(bare.transform().position().y, -300);
}

}  // namespace
}  // namespace holdout::bottest
