#pragma once

#include "platform/engine/FieldTraits.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Template.h"

#include <cstdint>

namespace holdout {

/// One entry of a spawn point. In the spawn list: a zombie kind, its template and how many of it
/// are still queued. In the list of living spawns: a released zombie and its difficulty.
struct SpawnObject {
    /// The zombie template of this kind (spawn list).
    engine::TemplateRef ObjToSpawn;
    /// The zombie created from it (living spawns); none in the spawn list.
    engine::Ref<engine::GameObject> SpawnedObj;
    /// Zombies of this kind still queued (spawn list).
    std::int32_t CountToSpawn = 0;
    /// Difficulty of one zombie of this kind.
    std::int32_t Difficul = 0;
    /// Relative weight of this kind when a kind is drawn.
    float Chance = 0;

    SpawnObject() = default;
    SpawnObject(engine::TemplateRef ObjToSpawn_, std::int32_t CountToSpawn_, std::int32_t Difficul_, float Chance_);
    /// A living spawn: the created zombie with count 0, its difficulty and weight 1.
    static SpawnObject Living(engine::GameObject& spawned, std::int32_t Difficul_);

    /// Adds to the queue (a wave's quota adds to whatever is still queued); saturates rather
    /// than wrapping round.
    void ChangeCountToSpawn(std::int32_t AddCount);

    static void Describe(engine::RecordBuilder<SpawnObject>& b);
};

}  // namespace holdout
