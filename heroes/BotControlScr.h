#pragma once

#include "platform/engine/Component.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Registry.h"
#include "platform/engine/Template.h"
#include "platform/engine/Vector3.h"

namespace holdout {

class GeneralScr;
class HeroScr;

/// Drives a computer-controlled hero in place of a joystick: the companion that fights beside a
/// lone player, or the short-lived bot a spell summons. Sits on an object whose HeroScr has IsBot
/// set; the HeroScr still does the health, death, revival and the automatic fire at zombies in
/// sight on the facing side. Every frame the bot flees a zombie that is too close, lines up
/// vertically with the nearest zombie in sight and faces it, walks back to its hero when it has
/// strayed too far, or stands. The companion also buys better weapons with player 2's money.
class BotControlScr : public engine::Component {
public:
    // ----- Data, in declaration order -----

    /// The spell's bot (true) or the companion (false).
    bool IsItSpell = false;
    /// The hero that summoned the spell's bot; set by the spell.
    engine::Ref<engine::GameObject> SpellParent;
    /// Life of the spell's bot in seconds.
    float SpellTime = 30;
    /// Effect left where the spell's bot vanishes.
    engine::TemplateRef SpellBoom;
    /// The hero to stay near: SpellParent for the spell's bot, "Hero1Obj" for the companion.
    engine::Ref<engine::GameObject> HeroObj;
    engine::Ref<GeneralScr> _GeneralScr;
    /// Squared sight distance (680 units).
    float DistanceToSeeZombie = 462400;
    /// Nearest zombie in sight this frame, or none.
    engine::Ref<engine::GameObject> NearestZombie;
    /// Squared distance to NearestZombie; 999999 when there is none.
    float Distance = 999999;
    /// Not used.
    engine::Vector3 TargetPoint;
    /// Where the bot flees to this frame.
    engine::Vector3 MyVector3;

    // ----- Hooks -----
    void Start() override;
    void Update() override { Moving(); }

    // ----- Operations -----

    /// One frame of steering, facing and walk/stand animation.
    void Moving();
    /// The companion's weapon purchases; repeats every 3 s.
    void CheckMoney();
    /// Removes the spell's bot, leaving SpellBoom behind.
    void Die();

    static void Register(engine::Registry& r);

private:
    /// The distances that differ between the companion and the spell's bot (squared world units).
    struct Reach {
        float tooClose;
        float leash;
        float fleeFactor;
    };
    Reach reach() const;
    void FindNearestZombie(const engine::Vector3& p);
    /// Turns the skeleton and the hero's aim toward world x `x`.
    void Face(float x, const engine::Vector3& p);
    void Animate(bool moving);
    void KeepInField();
    void PlayPurchaseCue();

    engine::Ref<HeroScr> hero_;
};

}  // namespace holdout
