#pragma once

#include "platform/engine/Component.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Registry.h"
#include "waves/SpawnObject.h"

#include <cstdint>
#include <string>
#include <vector>

namespace holdout {

class GeneralScr;

/// Releases zombies into the level. It keeps a queue per zombie kind (entry k - 1 of the spawn
/// list is kind k), which the wave director fills at every wave start, and releases them in
/// bursts: each spawn period begins with TryingInInterval frames of one attempt each. An attempt
/// is made only while fewer than MaxSpawnObjects objects bear TagSpawnObjects, and a drawn kind is
/// released only if it fits the difficulty budget. ZombiesNow (queued plus alive) tells the
/// director whether the point is done.
class SpawnPointScr : public engine::Component {
public:
    /// Spawn only while fewer active objects than this bear TagSpawnObjects. Set per wave.
    std::int32_t MaxSpawnObjects = 50;
    /// Budget for the summed difficulty of this point's living spawns. Set per wave.
    std::int32_t MaxDifficul = 50;
    /// Summed difficulty of this point's living spawns.
    std::int32_t CurrentDifficul = 0;
    /// Length of a spawn period in frames at 30 frames per second (integer seconds: 100 is 3 s).
    std::int32_t IntervalFpsToSpawn = 100;
    /// Frames at the start of each period with one spawn attempt each.
    std::int32_t TryingInInterval = 20;
    /// Tag of the objects counted against MaxSpawnObjects (the zombies' tag).
    std::string TagSpawnObjects;
    /// The spawn list: entry k - 1 is zombie kind k; CountToSpawn is the queue.
    std::vector<SpawnObject> SpawnObjects;
    /// The living spawns: one entry per released zombie still in the scene.
    std::vector<SpawnObject> ObjectsBase;
    /// Total queued on start.
    std::int32_t ZombiesOnStart = 0;
    /// Queued plus alive, recomputed at the beginning of each frame's work.
    std::int32_t ZombiesNow = 0;
    /// Scratch: the entry drawn in this frame.
    SpawnObject ObjToSpawnNow;
    /// The zombie released last.
    engine::Ref<engine::GameObject> SpawnedObject;
    /// Scratch of the draw: the entries with a queue, their places in the list, their weights.
    std::vector<SpawnObject> RandomObjs;
    std::vector<std::int32_t> RealIndexes;
    std::vector<float> RealWeights;

    void Start() override;
    void Update() override;

    /// Starts a spawn period: schedules the next one and refills the attempts.
    void SetTime();
    /// Sets and returns ZombiesNow from the queues and the living spawns as they are now.
    std::int32_t Recount();

    /// The queued total of a list (entries below zero count as nothing queued).
    static std::int32_t CountSpawnObjects(const std::vector<SpawnObject>& _spawnobjects);
    /// The number of entries with a queue.
    static std::int32_t CountIndexesSpawnObjects(const std::vector<SpawnObject>& _spawnobjects);
    /// Draws one of the entries with a queue, weighted by Chance, into GetSpawnObj and _RealIndex
    /// (its place in the list). Leaves both untouched when nothing is queued.
    void GetRandomSpawnObject(const std::vector<SpawnObject>& _spawnobjects, SpawnObject& GetSpawnObj,
                              std::int32_t& _RealIndex);

    /// Spawn attempts left in the current period.
    std::int32_t attemptsLeft() const { return Timer; }

    static void Register(engine::Registry& r);

private:
    /// The general controller, found on start: nothing is released behind its disconnect window.
    engine::Ref<GeneralScr> general_;
    void TrySpawn();
    void DropGone();

    std::int32_t Timer = 0;
    std::int32_t IndexFromStruct = 0;
    std::int32_t indexes = 0;
    std::int32_t index_now = 0;
    bool warnedNoTemplate_ = false;
};

}  // namespace holdout
