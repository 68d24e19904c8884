/*
 * Builds a small in-memory game world for the core tests, with fake components, short silent cues
 * and text files put in by hand. The registry, preference store, audio recorder and cues live as
 * long as the fixture, while the world is replaced on each Restart. Scenes and templates a test
 * adds therefore have to be put in again after a restart, but stored preferences and the play log
 * carry over.
 */
#include "tests/core/CoreTestWorld.h"

#include "platform/ui/UiRegistration.h"

#include <cstdio>

namespace holdout::coretest {

namespace {

constexpr const char* kLang = R"([ru]
val1=Играть
val2=Выход
[en]
val1=Play
val2=Exit
)";

// Two digits with a leading zero: 5 gives "cue05" and 26 gives "cue26". That needs six bytes with
// the terminator.
std::string CueName(int i) {
    char name[8];
    std::snprintf(name, sizeof name, "cue%02d", i);
    return name;
}

}  // namespace

CoreTestWorld::CoreTestWorld()
    : registry(std::make_shared<engine::Registry>()),
      store(std::make_shared<prefs::MemoryPrefStore>()),
      audio(std::make_shared<audio::RecordingAudioManager>()) {
    RegisterCore(*registry);
    ui::RegisterUi(*registry);
    FakeHero::Register(*registry);
    FakeWaves::Register(*registry);
    FakeCanvas::Register(*registry);
    FakeLevels::Register(*registry);
    FakeAds::Register(*registry);
    FakeFront::Register(*registry);
    // Every cue lasts a second at 100 frames per second; the win tune (26) lasts two.
    for (int i = 0; i <= 42; ++i) {
        const int frames = i == 26 ? 200 : 100;
        cues.push_back(std::make_shared<audio::AudioClip>(CueName(i), std::vector<int16_t>(frames, 0), 1, 100));
    }
    Restart();
}

void CoreTestWorld::Restart() {
    // The old world is destroyed before the new one is built, so the two never use the shared
    // store and recorder at the same time.
    world.reset();
    world = std::make_unique<engine::World>(registry, engine::DataFiles{}, 3);
    world->clock().setFixedDeltaTime(0.1f);
    world->SetService<prefs::PrefStore>(store);
    world->SetService<audio::AudioManager>(audio);
    world->files().Put("text/lang.txt", kLang);
    for (const auto& clip : cues) world->assets().Put<audio::AudioClip>(clip->name(), clip);
    // Each hero template carries a child that tells which one it is.
    PutTemplate("TestHero0", R"({"name": "TestHero0", "tag": "Heroes", "components": [{"type": "FakeHero"}],
                                 "children": [{"name": "Look0"}]})");
    PutTemplate("TestHero1", R"({"name": "TestHero1", "tag": "Heroes", "components": [{"type": "FakeHero"}],
                                 "children": [{"name": "Look1"}]})");
    PutTemplate("TestBot", R"({"name": "TestBot", "tag": "Heroes"})");
}

void CoreTestWorld::Frames(int n) {
    for (int i = 0; i < n; ++i) {
        const std::string before = world->activeSceneName();
        world->Frame();
        // A change is noticed by comparing scene names around the frame, so reloading a scene
        // under the same name does not count. The recorder is told before its clock moves on.
        if (world->activeSceneName() != before) audio->OnSceneChange();
        audio->Update(world->clock().deltaTime());
    }
}

// `objects` is the inside of a JSON array, objects separated by commas without the brackets.
void CoreTestWorld::PutScene(const std::string& name, const std::string& objects) {
    world->files().Put("scenes/" + name + ".json", R"({"objects": [)" + objects + "]}");
}

void CoreTestWorld::PutTemplate(const std::string& name, const std::string& json) {
    world->files().Put("templates/" + name + ".json", json);
}

GeneralScr* CoreTestWorld::general() const {
    engine::GameObject* o = world->Find("GeneralObj");
    return o != nullptr ? o->GetComponent<GeneralScr>() : nullptr;
}

// `extraFields` is pasted right after a field, so it must bring its own leading comma;
// `extraComponents` gets one added. The cue list runs from 0 to 42, like the clips made in the
// constructor.
std::string CoreTestWorld::GeneralObject(const std::string& extraFields, const std::string& extraComponents) {
    std::string sounds;
    for (int i = 0; i <= 42; ++i) sounds += (i > 0 ? ", \"" : "\"") + CueName(i) + "\"";
    return R"({"name": "GeneralObj", "components": [{"type": "GeneralScr", "Sounds": [)" + sounds +
           R"(], "HeroesObjToCreate": ["TestHero0", "TestHero1"], "BotObj": "TestBot")" + extraFields + "}" +
           (extraComponents.empty() ? "" : ", " + extraComponents) + "]}";
}

}  // namespace holdout::coretest
