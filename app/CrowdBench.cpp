#include "app/CrowdBench.h"

#include "heroes/HeroScr.h"
#include "platform/engine/World.h"
#include "waves/GameManagerScr.h"
#include "waves/SpawnPointScr.h"
#include "zombies/ZombieScr.h"

#include <chrono>
#include <cstdio>
#include <stdexcept>
#include <vector>

namespace holdout {

namespace {

constexpr float kEndless = 1e9f;

/// The zombie templates the level's spawn points would release, in their order.
std::vector<const engine::Template*> ZombieTemplates(engine::World& world) {
    std::vector<const engine::Template*> out;
    for (engine::GameObject* o : world.objects()) {
        auto* point = o->GetComponent<SpawnPointScr>();
        if (point == nullptr) continue;
        for (const SpawnObject& s : point->SpawnObjects) {
            if (s.ObjToSpawn) out.push_back(s.ObjToSpawn.get());
        }
        if (!out.empty()) break;
    }
    return out;
}

/// An obstacle template of the level: the first item template found on a hero (its barricades).
const engine::Template* ObstacleTemplate(engine::World& world) {
    for (engine::GameObject* o : world.FindGameObjectsWithTag("Heroes")) {
        if (auto* hero = o->GetComponent<HeroScr>()) {
            for (const auto& t : hero->ItemsToCreate) {
                if (t) return t.get();
            }
        }
    }
    return nullptr;
}

}  // namespace

std::string CrowdResult::ToLine() const {
    char line[160];
    std::snprintf(line, sizeof line, "crowd zombies=%d frames=%d seconds=%.3f fps=%.1f", zombies, frames, seconds,
                  seconds > 0 ? frames / seconds : 0.0);
    return line;
}

Options CrowdOptions(Options options) {
    // Four heroes standing still on the first level, no autopilot.
    if (options.scene.empty()) options.scene = "Game_level";
    options.players = 4;
    options.autoplay = false;
    options.headless = true;
    return options;
}

std::vector<engine::Ref<ZombieScr>> PlaceCrowd(Game& game, int zombies) {
    engine::World& world = game.world();
    auto* manager = GameManagerScr::Of(world);
    if (manager == nullptr) throw std::runtime_error("the crowd benchmark needs a level scene");

    const auto kinds = ZombieTemplates(world);
    if (kinds.empty()) throw std::runtime_error("the level's spawn points name no zombie templates");
    // No waves: the crowd is placed by hand and stays. The spawn points stay too (the level's
    // check of its data wants them), but the first wave never comes to set them going.
    manager->TimeToWave = static_cast<std::int32_t>(kEndless);

    const float yMin = -340, yMax = -110;
    if (const engine::Template* obstacle = ObstacleTemplate(world)) {
        for (int i = 0; i < 20; ++i) {
            const float x = 200.0f + 90.0f * static_cast<float>(i % 10) + (i < 10 ? 0.0f : 520.0f);
            const float y = yMin + (yMax - yMin) * static_cast<float>((i * 7) % 10) / 9.0f;
            world.Instantiate(*obstacle, {x, y, 0}, engine::Quaternion::identity());
        }
    }
    std::vector<engine::Ref<ZombieScr>> crowd;
    for (int i = 0; i < zombies; ++i) {
        const float side = i % 2 == 0 ? -1.0f : 1.0f;
        const float x = 669.0f + side * (700.0f + 4.0f * static_cast<float>(i / 2 % 400));
        const float y = yMin + (yMax - yMin) * world.random().Range(0.0f, 1.0f);
        engine::GameObject& z = world.Instantiate(*kinds[static_cast<std::size_t>(i) % kinds.size()], {x, y, 0},
                                                 engine::Quaternion::identity());
        crowd.emplace_back(z.GetComponent<ZombieScr>());
    }
    world.Frame();  // everyone starts
    for (auto& z : crowd) {
        if (ZombieScr* s = z.get()) s->MaxHp = s->Hp = kEndless;
    }
    for (engine::GameObject* o : world.FindGameObjectsWithTag("Heroes")) {
        if (auto* hero = o->GetComponent<HeroScr>()) hero->MaxHp = hero->Hp = kEndless;
    }
    return crowd;
}

CrowdResult RunCrowd(Game& game, int zombies, int frames) {
    engine::World& world = game.world();
    PlaceCrowd(game, zombies);
    const auto start = std::chrono::steady_clock::now();
    for (int f = 0; f < frames; ++f) world.Frame();
    const std::chrono::duration<double> took = std::chrono::steady_clock::now() - start;
    return {zombies, frames, took.count()};
}

}  // namespace holdout
