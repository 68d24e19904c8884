#pragma once

#include "core/ManagedUpdate.h"
#include "effects/HitFlash.h"
#include "platform/audio/AudioClip.h"
#include "platform/engine/Assets.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Registry.h"
#include "platform/engine/Template.h"
#include "platform/engine/Vector3.h"

#include <cstdint>
#include <string>
#include <vector>

namespace skeleton {
struct Event;
class TrackEntry;
}

namespace holdout {

class GeneralScr;

/// The client's copy of one of the server's zombies. It does not simulate: it glides towards the
/// position the last full-state message gave it, walks, idles and attacks as told, and when its
/// attack animation strikes it hurts the nearest living hero of this device (or flashes an item).
/// The receiver removes it with "_Destroy", which leaves the corpse and pays its reward.
class ZombieBScr : public ManagedUpdate {
public:
    /// Distance below which the copy glides instead of jumping, squared world units.
    static constexpr float kGlideSqr = 2500;
    /// Where a new copy waits for its first update.
    static constexpr engine::Vector3 kFarAway{-50000, -50000, 0};

    std::uint8_t TypeZombie = 1;
    /// Look: index into RandomScins.
    std::int32_t ScinIndex = 0;
    std::string IdleAnim;
    std::string WalkAnim;
    std::string AttackAnim;
    /// Not used by the copy.
    std::string ShootAnim;
    /// Reach of a strike, world units.
    float AttackDistance = 50;
    float Dmg = 1;
    /// Push of a strike.
    float DmgPower = 200;
    /// Money paid to player 1 when the copy is removed.
    std::int32_t Cost = 1;
    /// Where the copy must be.
    engine::Vector3 target = kFarAway;
    bool isFlipX = false;
    /// The red hit tint is on.
    bool Mig = false;
    std::vector<std::string> RandomScins;
    engine::TemplateRef MoneyObj;
    /// Extra objects; entry 0 is left behind by kind 8.
    std::vector<engine::TemplateRef> DopObjs;

    void Start() override;
    void UpdateMe() override;

    /// Removes the copy: corpse, flying money, reward, the extra object of kind 8.
    void _Destroy();
    void SetMig(bool isMig);
    void StartPos();
    void ZombieCry();
    void HandleAnimationStateEvent(const skeleton::TrackEntry& trackEntry, const skeleton::Event& e);

    bool smoothing() const { return isStartPos; }
    /// Index into the general controller's ZombiesB of the corpse of a kind (the copy, for a
    /// copy template).
    static std::size_t CorpseTemplate(std::int32_t kind);
    static std::size_t CopyTemplate(std::int32_t kind);
    /// Kinds 1 and 6 come in several looks (RandomScins), one drawn for each zombie on the
    /// server: a new copy takes the look the server sent.
    static bool HasLooks(std::int32_t kind) { return kind == 1 || kind == 6; }
    /// Only kind 1's corpse wears the copy's look; kind 6's corpse on the client keeps its
    /// template's own, although the server's wears the zombie's.
    static bool CorpseWearsLook(std::int32_t kind) { return kind == 1; }

    static void Register(engine::Registry& r);

private:
    void Strike();

    engine::Ref<GeneralScr> _GeneralScr;
    std::vector<engine::Ref<engine::GameObject>> Heroes;
    engine::Ref<engine::GameObject> ObjFinded;
    engine::Ref<engine::GameObject> Trup;
    float MinDistance = 0;
    std::int32_t eventData = -1;
    bool isStartPos = false;
    bool removed_ = false;
    engine::AssetRef<audio::AudioClip> CryClip;
    HitFlash flash_;
};

}  // namespace holdout
