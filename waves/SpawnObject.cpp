/*
 * Builds and adjusts spawn entries, which hold either a template with a count still to spawn or an
 * object already spawned.
 */
#include "waves/SpawnObject.h"

#include <algorithm>
#include <limits>
#include <utility>

namespace holdout {

SpawnObject::SpawnObject(engine::TemplateRef ObjToSpawn_, std::int32_t CountToSpawn_, std::int32_t Difficul_,
                         float Chance_)
    : ObjToSpawn(std::move(ObjToSpawn_)), CountToSpawn(CountToSpawn_), Difficul(Difficul_), Chance(Chance_) {}

// The empty template and zero count leave nothing to spawn; the entry only refers to the given
// object.
SpawnObject SpawnObject::Living(engine::GameObject& spawned, std::int32_t Difficul_) {
    SpawnObject entry({}, 0, Difficul_, 1.0f);
    entry.SpawnedObj = &spawned;
    return entry;
}

// Adds to the remaining count, so 3 changed by 5 gives 8. The 64-bit sum saturates at the int32
// limits.
void SpawnObject::ChangeCountToSpawn(std::int32_t AddCount) {
    const std::int64_t sum = static_cast<std::int64_t>(CountToSpawn) + AddCount;
    CountToSpawn = static_cast<std::int32_t>(std::clamp<std::int64_t>(
        sum, std::numeric_limits<std::int32_t>::min(), std::numeric_limits<std::int32_t>::max()));
}

void SpawnObject::Describe(engine::RecordBuilder<SpawnObject>& b) {
    b.field("ObjToSpawn", &SpawnObject::ObjToSpawn)
        .field("CountToSpawn", &SpawnObject::CountToSpawn)
        .field("Difficul", &SpawnObject::Difficul)
        .field("Chance", &SpawnObject::Chance);
}

}  // namespace holdout
