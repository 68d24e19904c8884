// A pause on one device stops what only moves for show where it stands: the zombies' skeletons, blood drops in
// flight, rising money signs and particles. Delayed calls go on meanwhile, and everything moves on after it.

#include "tests/game/GameFixture.h"

#include "core/GeneralScr.h"
#include "heroes/BloodDrop.h"
#include "platform/engine/EffectsHold.h"
#include "platform/engine/World.h"
#include "platform/skeleton/SkeletonAnimation.h"
#include "platform/ui/ParticleSystem.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

/// What the eye sees of the moving things: positions, the skeleton's animation time and its first vertex.
struct Still {
    float zombieTrackTime = 0;
    float heroTrackTime = 0;
    float zombieVertexX = 0, zombieVertexY = 0;
    engine::Vector3 drop, money;
    std::vector<engine::Vector2> particles;
};

struct HeldLevel {
    HeldLevel() : game("Main_level") {
        game.Frames(1);
        general().PlayersCount = 1;
        game.world().LoadScene("Game_level");
        game.Frames(2);
    }
    holdout::GeneralScr& general() { return *game.world().Find("GeneralObj")->GetComponent<holdout::GeneralScr>(); }
    int FramesFor(float seconds) { return static_cast<int>(seconds / game.world().clock().fixedDeltaTime()) + 1; }

    engine::GameObject& Make(const std::string& templateName, engine::Vector3 at) {
        const auto t = game.world().templates().Get(templateName);
        EXPECT_NE(t, nullptr) << templateName;
        return game.world().Instantiate(*t, at, {});
    }

    /// A walking zombie, a drop thrown far above a floor it will not reach soon, a money sign and a puff.
    void Populate() {
        hero = holdout::GeneralScr::HeroOf(game.world(), 1);
        zombie = &Make("Zombie1", {900, -250, 0});
        drop = &Throw({900, -150, 0});
        money = &Make("MoneyFly", {900, -100, 0});
        puff = &Make("Puff", {800, -200, 0});
        game.Frames(4);
    }

    static float TrackTime(const engine::GameObject* o) {
        const auto* figure = o != nullptr ? o->GetComponentInChildren<skeleton::SkeletonAnimation>(false) : nullptr;
        const skeleton::SkeletonInstance* body = figure != nullptr ? figure->instance() : nullptr;
        const skeleton::TrackEntry* entry = body != nullptr ? body->state().current(0) : nullptr;
        return entry != nullptr ? entry->trackTime() : -1;
    }

    /// A blood drop thrown from `at` towards a floor it will not reach soon.
    engine::GameObject& Throw(engine::Vector3 at) {
        engine::GameObject& o = Make("BloodDrop", at);
        for (const auto& c : o.components()) {
            if (auto* d = dynamic_cast<holdout::BloodDrop*>(c.get())) d->SetDrop({}, -100000, 1, {});
        }
        return o;
    }

    Still Look() {
        Still s;
        s.heroTrackTime = TrackTime(hero.get());
        auto* figure = zombie.get()->GetComponent<skeleton::SkeletonAnimation>();
        s.zombieTrackTime = TrackTime(zombie.get());
        const auto vertices = figure->drawnMesh()->vertices();
        if (!vertices.empty()) {
            s.zombieVertexX = vertices[0].x;
            s.zombieVertexY = vertices[0].y;
        }
        if (auto* d = drop.get()) s.drop = d->transform().position();
        if (auto* m = money.get()) s.money = m->transform().position();
        if (auto* p = puff.get()) {
            for (const auto& particle : p->GetComponent<ui::ParticleSystem>()->particles()) s.particles.push_back(particle.position);
        }
        return s;
    }

    gametest::GameFixture game;
    engine::Ref<engine::GameObject> hero, zombie, drop, money, puff;
};

TEST(PauseStillness, SkeletonsDropsMoneySignsAndParticlesStandWhileDelayedCallsGoOn) {
    HeldLevel level;
    level.Populate();
    ASSERT_TRUE(level.hero && level.zombie && level.drop && level.money && level.puff);
    ASSERT_GE(HeldLevel::TrackTime(level.hero.get()), 0) << "the hero plays an animation";
    ASSERT_FALSE(level.Look().particles.empty());

    ASSERT_TRUE(level.game.Click("PauseBt"));
    level.game.Frames(2);
    ASSERT_TRUE(level.general().LevelHeld());
    EXPECT_TRUE(engine::EffectsHold::IsHeld(level.game.world()));
    const Still before = level.Look();
    // A hit in the pause (a bullet that was on its way) throws a drop: it waits too, throw and all.
    const engine::Ref<engine::GameObject> late = &level.Throw({700, -150, 0});
    level.game.Frames(1);
    const engine::Vector3 lateAt = late.get()->transform().position();

    // Longer than a puff lives; about the money sign's lifetime.
    level.game.Frames(level.FramesFor(0.8f));
    const Still during = level.Look();
    EXPECT_EQ(during.zombieTrackTime, before.zombieTrackTime) << "the zombie's animation stands";
    EXPECT_EQ(during.heroTrackTime, before.heroTrackTime) << "so does the hero's";
    EXPECT_EQ(during.zombieVertexX, before.zombieVertexX);
    EXPECT_EQ(during.zombieVertexY, before.zombieVertexY);
    EXPECT_EQ(during.drop.x, before.drop.x) << "the drop hangs in the air";
    EXPECT_EQ(during.drop.y, before.drop.y);
    EXPECT_EQ(during.money.y, before.money.y) << "the money sign stops rising";
    EXPECT_EQ(late.get()->transform().position(), lateAt) << "the drop thrown in the pause has not left";
    ASSERT_EQ(during.particles.size(), before.particles.size()) << "no particle dies or is born";
    for (std::size_t i = 0; i < during.particles.size(); ++i) EXPECT_EQ(during.particles[i], before.particles[i]) << i;

    level.game.Frames(level.FramesFor(0.5f));
    EXPECT_FALSE(level.money) << "the money sign's removal is a delayed call: it comes on time";

    ASSERT_TRUE(level.game.Click("ContinueBt"));
    level.game.Frames(3);
    ASSERT_FALSE(level.general().isPaused);
    EXPECT_FALSE(engine::EffectsHold::IsHeld(level.game.world()));
    const Still after = level.Look();
    EXPECT_GT(after.heroTrackTime, before.heroTrackTime) << "the skeletons play on";
    EXPECT_GT(after.zombieTrackTime, before.zombieTrackTime);
    EXPECT_LT(after.zombieTrackTime - before.zombieTrackTime, 0.5f) << "without catching up on the paused time";
    EXPECT_NE(after.drop.y, before.drop.y) << "the drop flies on";
    EXPECT_GT(late.get()->transform().position().y, lateAt.y) << "the late drop's throw comes after the pause";
    level.game.Frames(level.FramesFor(1.0f));
    EXPECT_FALSE(level.puff) << "the puff lives out its particles and goes";
}

}  // namespace
