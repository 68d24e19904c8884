/*
 * Builds and drives the headless game world that the menu tests share. The constructor prepares
 * what outlasts a restart, the component registry and the sound clips, and Restart makes a world
 * from them over the same store and audio manager. A test then puts its scene files in memory,
 * calls Open, and goes on with Frames and Press. Files belong to the world, so the order is
 * Restart, put files, Open. Lookups throw when an object is missing, so a test fails with its name
 * rather than on a null pointer.
 */
#include "tests/menus/MenuTestWorld.h"

#include "app/ComponentTable.h"

#include "core/CoreRegistration.h"
#include "core/Language.h"
#include "menus/MenusRegistration.h"
#include "platform/input/InputSystem.h"
#include "platform/skeleton/SkeletonLibrary.h"
#include "platform/skeleton/SkeletonRegistration.h"
#include "platform/ui/Button.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiRegistration.h"

#include <cstdio>
#include <filesystem>
#include <stdexcept>

namespace holdout::menutest {

namespace {

std::string CueName(int i) {
    // Two digits at least, so 3 becomes "cue03". With the ending null that takes 6 of the 8
    // characters.
    char name[8];
    std::snprintf(name, sizeof name, "cue%02d", i);
    return name;
}

constexpr int kCues = 43;

}  // namespace

void StandInFront::Awake() {
    // The count includes this object, so more than 1 means an earlier one came through the scene
    // change. The newcomer goes and the first keeps its list of sent messages.
    if (world().CountObjectsNamed(gameObject().name()) > 1) {
        world().Destroy(&gameObject());
        return;
    }
    world().DontDestroyOnLoad(gameObject());
}

MenuTestWorld::MenuTestWorld(Data data)
    : data_(data), registry_(data == Data::Shipped ? BuildComponentTable() : std::make_shared<engine::Registry>()) {
    // The shipped scenes name every kind of the game (the level's heroes among them).
    if (data == Data::InMemory) {
        RegisterCore(*registry_);
        ui::RegisterUi(*registry_);
        skeleton::RegisterSkeleton(*registry_);
        RegisterMenus(*registry_);
        StandInFront::Register(*registry_);
    }
    for (int i = 0; i < kCues; ++i) {
        // The clips are silent, 100 zero samples each. Tests look only at which clip was played.
        cues_.push_back(std::make_shared<audio::AudioClip>(CueName(i), std::vector<int16_t>(100, 0), 1, 100));
    }
    // Last, because Restart hands the registry and the clips to the new world.
    Restart();
}

bool MenuTestWorld::GeneratedArtPresent() {
    // With an error code the check answers false for a missing folder or file instead of throwing.
    std::error_code ec;
    return std::filesystem::is_regular_file(std::filesystem::path(HOLDOUT_GENERATED_DATA_DIR) / "sprites" / "backgrounds.json", ec);
}

void MenuTestWorld::Restart() {
    // The old world goes first. Assigning the new one alone would build it while the old one was
    // still alive on the same store and audio manager.
    world.reset();
    engine::DataFiles files;
    if (data_ == Data::Shipped) {
        files.AddFolder(HOLDOUT_SOURCE_DATA_DIR);
        if (GeneratedArtPresent()) files.AddFolder(HOLDOUT_GENERATED_DATA_DIR);
    }
    world = std::make_unique<engine::World>(registry_, std::move(files), 5);
    world->clock().setFixedDeltaTime(1.0f / 60);
    world->SetService<prefs::PrefStore>(store);
    world->SetService<audio::AudioManager>(audio);
    // The language is copied here, so a change to the field counts only from the next Restart.
    world->SetService(std::make_shared<Language>(language));
    for (const auto& clip : cues_) world->assets().Put<audio::AudioClip>(clip->name(), clip);
    // The shipped portraits are the generated hero skeletons.
    if (data_ == Data::Shipped) skeleton::InstallSkeletonAssets(*world);
}

void MenuTestWorld::Open(const std::string& scene) {
    // The interface and input services are in place before the scene loads, so its components can
    // find them from their first call on.
    ui::InstallUi(*world);
    input::InputSystem::Install(*world)->AddSource(keys);
    if (data_ == Data::Shipped) world->LoadSceneList();
    world->LoadSceneNow(scene);
    Frames(1);
}

void MenuTestWorld::Frames(int n) {
    for (int i = 0; i < n; ++i) {
        const std::string before = world->activeSceneName();
        world->Frame();
        // The audio manager hears of a scene change before its update for that frame, so the
        // update already runs with the new scene.
        if (world->activeSceneName() != before) audio->OnSceneChange();
        audio->Update(world->clock().deltaTime());
    }
}

bool MenuTestWorld::Press(const std::string& name) {
    engine::GameObject& o = At(name);
    auto* rect = o.GetComponent<ui::RectTransform>();
    auto* events = world->service<ui::EventSystem>();
    const auto screen = rect != nullptr ? rect->ScreenCentre() : std::nullopt;
    // False means only that there was no point to press. True says the pointer went down and up
    // there, not that a button reacted to it.
    if (!screen || events == nullptr) return false;
    events->PointerDown(ui::EventSystem::kMousePointer, *screen);
    events->PointerUp(ui::EventSystem::kMousePointer, *screen);
    return true;
}

std::vector<std::string> MenuTestWorld::ButtonLayoutProblems(std::size_t atLeast) const {
    struct Box {
        std::string name;
        float left, bottom, right, top;
    };
    std::vector<Box> buttons;
    for (engine::GameObject* o : world->objects()) {
        auto* rect = o->GetComponent<ui::RectTransform>();
        if (o->GetComponent<ui::Button>() == nullptr || rect == nullptr || !o->activeInHierarchy()) continue;
        const auto c = rect->CanvasCorners();  // lower-left, upper-left, upper-right, lower-right
        buttons.push_back({o->name(), c[0].x, c[0].y, c[2].x, c[2].y});
    }
    std::vector<std::string> problems;
    // Too few buttons is itself a problem, so a screen that came up empty cannot pass as well laid
    // out.
    if (buttons.size() < atLeast) problems.push_back("only " + std::to_string(buttons.size()) + " buttons");
    for (std::size_t i = 0; i < buttons.size(); ++i) {
        const Box& a = buttons[i];
        // The canvas has its origin in the middle, so 1280 by 720 reaches from -640 to 640 and
        // from -360 to 360. A button may touch the edge.
        if (a.left < -640 || a.right > 640 || a.bottom < -360 || a.top > 360) problems.push_back(a.name + " leaves the screen");
        for (std::size_t k = i + 1; k < buttons.size(); ++k) {
            const Box& b = buttons[k];
            // Two boxes are apart when one ends before the other begins on either axis. Sharing an
            // edge counts as apart: a right side at 60 and a left side at 60 do not overlap.
            const bool apart = a.right <= b.left || b.right <= a.left || a.top <= b.bottom || b.top <= a.bottom;
            if (!apart) problems.push_back(a.name + " overlaps " + b.name);
        }
    }
    return problems;
}

GeneralScr& MenuTestWorld::general() const { return *At("GeneralObj").GetComponent<GeneralScr>(); }

LevelsBtScr& MenuTestWorld::levels() const { return *At("LevelsBt").GetComponent<LevelsBtScr>(); }

engine::GameObject& MenuTestWorld::At(const std::string& name) const {
    engine::GameObject* o = world->Find(name);
    if (o == nullptr) throw std::runtime_error("no active object '" + name + "'");
    return *o;
}

engine::GameObject& MenuTestWorld::AtPath(const std::string& path) const {
    const auto slash = path.find('/');
    if (slash == std::string::npos) return At(path);
    // Only the first name must be active. "Canvas/Group/Tab" finds "Canvas" through At, then looks
    // for "Group/Tab" below its transform.
    engine::Transform* t = At(path.substr(0, slash)).transform().Find(path.substr(slash + 1));
    if (t == nullptr) throw std::runtime_error("no object at '" + path + "'");
    return t->gameObject();
}

std::vector<audio::PlayRecord> MenuTestWorld::Heard(int cue) const {
    std::vector<audio::PlayRecord> out;
    for (const auto& play : audio->plays()) {
        if (play.clip == CueName(cue)) out.push_back(play);
    }
    return out;
}

void MenuTestWorld::PutScene(const std::string& name, const std::string& objects) {
    world->files().Put("scenes/" + name + ".json", R"({"objects": [)" + objects + "]}");
}

void MenuTestWorld::PutTemplate(const std::string& name, const std::string& json) {
    world->files().Put("templates/" + name + ".json", json);
}

std::string MenuTestWorld::GeneralObject(const std::string& extraFields) {
    std::string sounds;
    // A cue's place in Sounds is its number, so PlaySound with "31" plays "cue31".
    for (int i = 0; i < kCues; ++i) sounds += (i > 0 ? ", \"" : "\"") + CueName(i) + "\"";
    // The extra fields go straight after the list, so they must begin with a comma.
    return R"({"name": "GeneralObj", "components": [{"type": "GeneralScr", "Sounds": [)" + sounds + "]" + extraFields + "}]}";
}

}  // namespace holdout::menutest
