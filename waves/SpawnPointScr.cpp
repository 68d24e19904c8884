/*
 * Drains queues of zombies into the scene under a tag limit and a difficulty budget. Start arms
 * SetTime, which arms itself again and refills Timer. Update recounts, may spend one unit of Timer
 * on TrySpawn, and then has DropGone remove the entries whose zombie is gone. TrySpawn moves one
 * zombie from the queue in SpawnObjects to ObjectsBase; CurrentDifficul rises there and falls in
 * DropGone, so the two must change it by the same amounts.
 */
#include "waves/SpawnPointScr.h"

#include "core/GeneralScr.h"

#include "platform/engine/World.h"
#include "toolkit/UniScrs.h"

#include <spdlog/spdlog.h>

#include <algorithm>
#include <limits>

namespace holdout {

namespace {

/// Spawn periods are written in frames of the 30 frames per second the game was tuned at.
constexpr std::int32_t kTunedFrameRate = 30;
/// A zombie appears within this many world units above or below the point.
constexpr int kSpreadY = 200;

}  // namespace

void SpawnPointScr::Start() {
    general_ = GeneralScr::Of(world());
    Invoke("SetTime", 0);
    ZombiesOnStart = CountSpawnObjects(SpawnObjects);
}

void SpawnPointScr::SetTime() {
    // Integer division drops part seconds: 45 frames give 1 s, and fewer than 30 give a delay of
    // 0.
    const std::int32_t seconds = std::max(0, IntervalFpsToSpawn / kTunedFrameRate);
    Invoke("SetTime", static_cast<float>(seconds));
    // Overwrites rather than adds, so attempts left from the last period do not pile up.
    Timer = TryingInInterval;
}

std::int32_t SpawnPointScr::Recount() {
    // ObjectsBase may still hold zombies that vanished since the last DropGone; they count as
    // alive until it runs. The sum is taken in 64 bits because the queued total can already be at
    // the 32-bit maximum.
    const std::int64_t now = static_cast<std::int64_t>(CountSpawnObjects(SpawnObjects)) +
                             static_cast<std::int64_t>(ObjectsBase.size());
    ZombiesNow = static_cast<std::int32_t>(std::min<std::int64_t>(now, std::numeric_limits<std::int32_t>::max()));
    return ZombiesNow;
}

void SpawnPointScr::Update() {
    Recount();
    const GeneralScr* general = general_.get();
    // Attempts are not spent while the partner is lost. Without a general controller this check is
    // skipped.
    if (Timer > 0 && (general == nullptr || !general->PartnerLost())) {
        // Counted down before the tag limit is tested, so a full level uses up attempts too.
        --Timer;
        if (UniScrs::CountObjectsWithTag(world(), TagSpawnObjects) < MaxSpawnObjects) TrySpawn();
    }
    DropGone();
}

void SpawnPointScr::TrySpawn() {
    // The draw leaves its output untouched when nothing is queued. Without this reset the previous
    // draw would pass the zero test below and a stale index would be used.
    ObjToSpawnNow = SpawnObject{};
    GetRandomSpawnObject(SpawnObjects, ObjToSpawnNow, IndexFromStruct);
    if (ObjToSpawnNow.CountToSpawn == 0) return;
    // With CurrentDifficul 45 and a budget of 50, a kind of difficulty 5 fits exactly and one of 6
    // does not.
    const std::int64_t after = static_cast<std::int64_t>(CurrentDifficul) + ObjToSpawnNow.Difficul;
    if (after > MaxDifficul) return;  // the drawn kind does not fit: this attempt is spent

    // ObjToSpawnNow is only a copy, so the queue has to be lowered in the list itself.
    SpawnObject& entry = SpawnObjects[static_cast<std::size_t>(IndexFromStruct)];
    entry.CountToSpawn -= 1;
    const engine::Vector3 at = transform().position();
    const int shift = world().random().Range(-kSpreadY, kSpreadY);
    engine::GameObject* zombie = UniScrs::CreateObject(
        world(), entry.ObjToSpawn, {at.x, at.y + static_cast<float>(shift), at.z}, 0, false);
    if (zombie == nullptr) {
        // The queued zombie is dropped so that the wave can still end.
        if (!warnedNoTemplate_) {
            spdlog::error("spawn point '{}': zombie kind {} has no template", gameObject().name(), IndexFromStruct + 1);
            warnedNoTemplate_ = true;
        }
        return;
    }
    SpawnedObject = zombie;
    // Charged only once the zombie exists; a failed creation leaves the budget as it was.
    CurrentDifficul = static_cast<std::int32_t>(after);
    ObjectsBase.push_back(SpawnObject::Living(*zombie, ObjToSpawnNow.Difficul));
}

void SpawnPointScr::DropGone() {
    // The predicate gives back difficulty as a side effect. This works because erase_if tests each
    // entry exactly once.
    std::erase_if(ObjectsBase, [this](const SpawnObject& living) {
        if (living.SpawnedObj) return false;
        CurrentDifficul -= living.Difficul;
        return true;
    });
}

std::int32_t SpawnPointScr::CountSpawnObjects(const std::vector<SpawnObject>& _spawnobjects) {
    std::int64_t sum = 0;
    // A negative count must not cancel another kind's queue: 5 and -2 make 5, not 3.
    for (const SpawnObject& s : _spawnobjects) sum += std::max(0, s.CountToSpawn);
    return static_cast<std::int32_t>(std::min<std::int64_t>(sum, std::numeric_limits<std::int32_t>::max()));
}

std::int32_t SpawnPointScr::CountIndexesSpawnObjects(const std::vector<SpawnObject>& _spawnobjects) {
    return static_cast<std::int32_t>(
        std::count_if(_spawnobjects.begin(), _spawnobjects.end(), [](const SpawnObject& s) { return s.CountToSpawn > 0; }));
}

void SpawnPointScr::GetRandomSpawnObject(const std::vector<SpawnObject>& _spawnobjects, SpawnObject& GetSpawnObj,
                                         std::int32_t& _RealIndex) {
    indexes = CountIndexesSpawnObjects(_spawnobjects);
    index_now = 0;
    if (indexes == 0) return;
    RandomObjs.clear();
    RealIndexes.clear();
    RealWeights.clear();
    for (std::size_t i = 0; i < _spawnobjects.size(); ++i) {
        // Empty kinds are left out, so places in the scratch lists differ from places in the spawn
        // list. Counts 0, 4, 2 give RealIndexes 1, 2; drawing place 1 then yields list index 2.
        if (_spawnobjects[i].CountToSpawn <= 0) continue;
        RandomObjs.push_back(_spawnobjects[i]);
        RealIndexes.push_back(static_cast<std::int32_t>(i));
        RealWeights.push_back(_spawnobjects[i].Chance);
    }
    index_now = UniScrs::RandomWeightedChoose(world().random(), RealWeights);
    _RealIndex = RealIndexes[static_cast<std::size_t>(index_now)];
    GetSpawnObj = RandomObjs[static_cast<std::size_t>(index_now)];
}

void SpawnPointScr::Register(engine::Registry& r) {
    // The name SetTime must stay equal to the string passed to Invoke.
    r.Add<SpawnPointScr>("SpawnPointScr")
        .field("MaxSpawnObjects", &SpawnPointScr::MaxSpawnObjects)
        .field("MaxDifficul", &SpawnPointScr::MaxDifficul)
        .field("CurrentDifficul", &SpawnPointScr::CurrentDifficul)
        .field("IntervalFpsToSpawn", &SpawnPointScr::IntervalFpsToSpawn)
        .field("TryingInInterval", &SpawnPointScr::TryingInInterval)
        .field("TagSpawnObjects", &SpawnPointScr::TagSpawnObjects)
        .field("SpawnObjects", &SpawnPointScr::SpawnObjects)
        .field("ZombiesOnStart", &SpawnPointScr::ZombiesOnStart)
        .field("ZombiesNow", &SpawnPointScr::ZombiesNow)
        .method("SetTime", &SpawnPointScr::SetTime);
}

}  // namespace holdout
