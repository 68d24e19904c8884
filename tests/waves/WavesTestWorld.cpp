/*
 * Builds a small level in code so that wave tests can run it frame by frame and read the labels,
 * object counts and sounds it leaves. The constructor registers the components, makes the world,
 * sets its services and only then creates the general controller and the canvas. Tests then add
 * spawn points, after them the director, and finally advance time with Frames or Seconds. The
 * spawnPoints list links those steps: AddSpawnPoint fills it and AddDirector hands it on.
 * TableText turns a list of waves into the text the director reads.
 */
#include "tests/waves/WavesTestWorld.h"

#include "core/CoreRegistration.h"
#include "core/Language.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiRegistration.h"
#include "waves/WavesRegistration.h"
#include "waves/WaveTable.h"

#include <cmath>

namespace holdout::wavestest {

namespace {

// Both sections hold the same keys, so a label built from any of them has a text in either
// language.
constexpr const char* kLang = "[ru]\nval60=Волна\nval202=Убито зомби:\nval203=Алмазы:\nval804=Волна через\n"
                             "[en]\nval60=Wave\nval202=Zombies killed:\nval203=Diamonds:\nval804=Next wave in\n";

}  // namespace

// The number of waves is part of each section name and every wave has a key: two waves give
// sections ending in "_2", each with the keys y1 and y2.
std::string TableText(const std::vector<Wave>& waves) {
    const std::string n = std::to_string(waves.size());
    std::string text;
    for (int column = 0; column < WaveTable::kColumns; ++column) {
        text += "[" + WaveTable::ColumnName(column) + "_" + n + "]\n";
        for (std::size_t w = 0; w < waves.size(); ++w) {
            const Wave& wave = waves[w];
            int value = 0;
            if (column == 0) value = wave.maxObjects;
            if (column == 1) value = wave.maxDifficul;
            if (column == 2) value = wave.spawnPoints;
            // Column 3 is kind 1. Quotas {4, 2} fill columns 3 and 4, and the kinds after them are
            // written as 0. The test for column >= 3 has to come first, because a negative
            // difference cast to size_t would become a huge index.
            if (column >= 3 && static_cast<std::size_t>(column - 3) < wave.quotas.size()) {
                value = wave.quotas[static_cast<std::size_t>(column - 3)];
            }
            text += "y" + std::to_string(w + 1) + "=" + std::to_string(value) + "\n";
        }
    }
    return text;
}

WavesTestWorld::WavesTestWorld(float frameSeconds, bool shippedData)
    : registry(std::make_shared<engine::Registry>()),
      store(std::make_shared<prefs::MemoryPrefStore>()),
      audio(std::make_shared<audio::RecordingAudioManager>()) {
    // The registry is filled before the world gets it, so the components are known by name when a
    // template asks for them.
    RegisterCore(*registry);
    ui::RegisterUi(*registry);
    RegisterWaves(*registry);
    TestHero::Register(*registry);
    engine::DataFiles files;
    if (shippedData) files.AddFolder(HOLDOUT_SOURCE_DATA_DIR);
    world = std::make_unique<engine::World>(registry, std::move(files), 5);
    world->clock().setFixedDeltaTime(frameSeconds);
    world->SetService<prefs::PrefStore>(store);
    world->SetService<audio::AudioManager>(audio);
    // The text is put before the language service is set, so it is there whenever it is first
    // looked up.
    world->files().Put("text/lang.txt", kLang);
    world->SetService(std::make_shared<Language>("en"));

    engine::GameObject& generalObj = world->CreateObject("GeneralObj");
    general = &generalObj.AddComponent<GeneralScr>();
    // Clip i stands at index i under the name "cue" + i, so a recorded sound can be traced back to
    // its index.
    for (int i = 0; i <= 27; ++i) {
        auto clip = std::make_shared<audio::AudioClip>("cue" + std::to_string(i), std::vector<int16_t>(100, 0), 1, 100);
        cues.push_back(clip);
        general->Sounds.push_back({clip->name(), clip});
    }
    engine::GameObject& canvas = world->CreateObject("Canvas");
    for (const char* name : {"WaveTx", "ZombiesTx"}) {
        world->CreateObject(name, &canvas.transform()).AddComponent<ui::Text>();
    }
}

engine::TemplateRef WavesTestWorld::PutTemplate(const std::string& name, const std::string& json) {
    // The file goes in first, since the template is then fetched by the same name.
    world->files().Put("templates/" + name + ".json", json);
    return engine::TemplateRef{world->templates().Get(name)};
}

engine::TemplateRef WavesTestWorld::Zombie() {
    return PutTemplate("Zombie", R"({"name": "Zombie", "tag": "Zombies"})");
}

SpawnPointScr& WavesTestWorld::AddSpawnPoint(const std::string& name, engine::Vector3 at) {
    engine::GameObject& o = world->CreateObject(name);
    o.transform().setPosition(at);
    auto& point = o.AddComponent<SpawnPointScr>();
    point.TagSpawnObjects = "Zombies";
    const engine::TemplateRef zombie = Zombie();
    // One entry per kind, so every quota column of a table has something to spawn.
    for (int k = 0; k < WaveTable::kKinds; ++k) point.SpawnObjects.emplace_back(zombie, 0, 1, 1.0f);
    // Kept for AddDirector, so a point made after the director is not in the director's list.
    spawnPoints.emplace_back(&o);
    return point;
}

GameManagerScr& WavesTestWorld::AddDirector(const std::string& text, std::int32_t TimeToWave) {
    // Put before the director exists, so that it finds this text under the table's name.
    world->files().Put("text/WavesArray.txt", text);
    auto& director = world->CreateObject("GameManager").AddComponent<GameManagerScr>();
    director.SpawnPoints = spawnPoints;
    director.TimeToWave = TimeToWave;
    return director;
}

TestHero& WavesTestWorld::AddHero() {
    engine::GameObject& o = world->CreateObject("Hero1Obj");
    o.setTag("Heroes");
    return o.AddComponent<TestHero>();
}

void WavesTestWorld::Frames(int n) {
    for (int i = 0; i < n; ++i) {
        world->Frame();
        // The audio is advanced by hand after each world frame, with the same time step, so that
        // clips age along with the game.
        audio->Update(world->clock().deltaTime());
    }
}

void WavesTestWorld::Seconds(float seconds) {
    // Rounded rather than cut off: float division may give a value just under a whole number, and
    // truncation would then lose a frame.
    Frames(static_cast<int>(std::lround(seconds / world->clock().fixedDeltaTime())));
}

std::string WavesTestWorld::Label(const std::string& name) const {
    engine::GameObject* o = world->Find(name);
    // A missing object and an object without a text both end in "<no label>", so a comparison
    // fails with a readable value instead of a null access.
    const auto* text = o != nullptr ? o->GetComponent<ui::Text>() : nullptr;
    return text != nullptr ? text->text : "<no label>";
}

int WavesTestWorld::Count(const std::string& name) const { return world->CountObjectsNamed(name); }

}  // namespace holdout::wavestest
