/*
 * Builds a small in-memory level where tests place zombies, movers, heroes, items and walls and
 * step them frame by frame. The constructor registers the component types, creates the world from
 * that registry and then adds the controller objects, in that order because each step uses the one
 * before. Tests then call the Add methods and Frames, while a refresher component rebuilds the
 * controller's zombie and item lists from object tags. References and raw pointers handed out
 * point into the world, so they must not outlive it.
 */
#include "tests/zombies/ZombieTestWorld.h"

#include "core/CoreRegistration.h"
#include "core/UpdateDispatcher.h"
#include "platform/physics/BoxCollider2D.h"
#include "platform/physics/CircleCollider2D.h"
#include "platform/physics/PhysicsRegistration.h"
#include "platform/skeleton/SkeletonLibrary.h"
#include "platform/skeleton/SkeletonRegistration.h"
#include "platform/ui/UiRegistration.h"
#include "zombies/ZombiesRegistration.h"

namespace holdout::zombiestest {

namespace {

/// Does for the tests what the general controller does at the start of a level's frame.
class ListRefresher : public engine::Component {
public:
    // Clears each list before refilling it from the tags, so an object no longer found drops out
    // and none is listed twice. The result of Find is used unchecked, so an object named
    // "GeneralObj" with a GeneralScr has to exist whenever a frame runs.
    void Update() override {
        auto* general = world().Find("GeneralObj")->GetComponent<GeneralScr>();
        general->FindedZombies.clear();
        for (engine::GameObject* z : world().FindGameObjectsWithTag("Zombies")) general->FindedZombies.emplace_back(z);
        general->FindedItems.clear();
        for (engine::GameObject* i : world().FindGameObjectsWithTag("Items")) general->FindedItems.emplace_back(i);
    }
    static void Register(engine::Registry& r) { r.Add<ListRefresher>("ListRefresher").order(-100); }
};

// A layer's place in this list is its number: the setLayer calls below pass 1 for Zombies, 2 for
// Walls and 3 for Heroes, so reordering the names would shift them.
constexpr const char* kLayers = R"({"layers": ["Default", "Zombies", "Walls", "Heroes"]})";

}  // namespace

std::string ZombieSkeletonJson() {
    return R"({
      "bones": [{"name": "root"}],
      "slots": [{"name": "body", "bone": "root", "attachment": "body"}],
      "skins": {
        "default": {"body": {"body": {"vertices": [[-10, 0], [10, 0], [0, 40]]}}},
        "green": {"body": {"body": {"vertices": [[-12, 0], [12, 0], [0, 44]]}}}
      },
      "events": {"Attack": {}},
      "animations": {
        "Idle": {"duration": 1},
        "Walk": {"duration": 1},
        "Attack": {"duration": 0.5, "events": [{"time": 0.25, "name": "Attack"}]},
        "Hit": {"duration": 0.3},
        "Die": {"duration": 1}
      }
    })";
}

ZombieTestWorld::ZombieTestWorld()
    : registry(std::make_shared<engine::Registry>()), audio(std::make_shared<audio::RecordingAudioManager>()) {
    RegisterCore(*registry);
    UpdateDispatcher::Register(*registry);
    skeleton::RegisterSkeleton(*registry);
    physics::RegisterPhysics(*registry);
    ui::RegisterUi(*registry);
    RegisterZombies(*registry);
    TestHero::Register(*registry);
    TestItem::Register(*registry);
    TestCamera::Register(*registry);
    GameManagerScr::Register(*registry);
    TestHeroCopy::Register(*registry);
    ListRefresher::Register(*registry);

    // The layer list goes in before the world is made, because the files are moved into its
    // constructor; later files are added through world->files().
    engine::DataFiles files;
    files.Put("layers.json", kLayers);
    world = std::make_unique<engine::World>(registry, std::move(files), 7);
    world->clock().setFixedDeltaTime(1.0f / 60);
    world->SetService<audio::AudioManager>(audio);
    world->files().Put("skeletons/Zombie.json", ZombieSkeletonJson());
    skeleton::InstallSkeletonAssets(*world);
    physics = physics::PhysicsWorld::Install(*world);

    engine::GameObject& generalObj = world->CreateObject("GeneralObj");
    general = &generalObj.AddComponent<GeneralScr>();
    general->setEnabled(false);
    general->MapYMin = -1000;
    general->MapYMax = 1000;
    // Gives cue n the index n in Sounds and the name "cue" + n, which Heard rebuilds to look up
    // the play count. The inclusive bound makes 43 silent clips, cue0 to cue42.
    for (int i = 0; i <= 42; ++i) {
        auto clip = std::make_shared<audio::AudioClip>("cue" + std::to_string(i), std::vector<int16_t>(100, 0), 1, 100);
        general->Sounds.push_back({clip->name(), clip});
    }
    generalObj.AddComponent<ListRefresher>();
    world->CreateObject("Dispatcher").AddComponent<UpdateDispatcher>();
    waves = &world->CreateObject("GameManager").AddComponent<GameManagerScr>();
    waves->setEnabled(false);
}

// Stores the JSON first, so that the lookup by the same name can find it.
engine::TemplateRef ZombieTestWorld::PutTemplate(const std::string& name, const std::string& json) {
    world->files().Put("templates/" + name + ".json", json);
    return engine::TemplateRef{world->templates().Get(name)};
}

engine::TemplateRef ZombieTestWorld::ZombieTemplate(const std::string& fields) {
    // The counter gives each template its own name, Zombie1 for the first, so calls with different
    // fields do not share a file. AddMover advances the same counter, so a mover made next is
    // Mover2.
    const std::string name = "Zombie" + std::to_string(++zombies_);
    // The comma leads because the extra members follow "ShootAnim"; with no fields nothing is
    // added and the JSON stays valid.
    const std::string extra = fields.empty() ? "" : ", " + fields;
    return PutTemplate(name, R"({"name": ")" + name + R"(", "tag": "Zombies", "layer": "Zombies",
      "components": [
        {"type": "SkeletonAnimation", "skeletonDataAsset": "Zombie", "animationName": "Idle"},
        {"type": "CircleCollider2D", "radius": 10, "isTrigger": true},
        {"type": "MovingAvoidObject", "Colliders": ["Zombies", "Walls"]},
        {"type": "ZombieScr", "IdleAnim": "Idle", "WalkAnim": "Walk", "AttackAnim": "Attack",
         "ShootAnim": "Hit")" + extra + R"(}
      ],
      "children": [{"name": "HitBox"}, {"name": "Muzzle", "position": [-20, 30]}]})");
}

ZombieScr& ZombieTestWorld::AddZombie(engine::Vector3 at, const std::string& fields) {
    const engine::TemplateRef t = ZombieTemplate(fields);
    engine::GameObject& o = world->Instantiate(*t.get(), at, engine::Quaternion{});
    // This steps the whole world, so objects added earlier advance too: of two zombies added in a
    // row, the first has had two frames when the second is returned.
    Frames(1);
    return *o.GetComponent<ZombieScr>();
}

// Assembled in code rather than from a template, and no frame is run here, so the caller does the
// first step.
MovingAvoidObject& ZombieTestWorld::AddMover(engine::Vector3 at) {
    engine::GameObject& o = world->CreateObject("Mover" + std::to_string(++zombies_));
    o.setLayer(1);
    o.transform().setPosition(at);
    auto& circle = o.AddComponent<physics::CircleCollider2D>();
    circle.radius = 10;
    circle.isTrigger = true;
    auto& mover = o.AddComponent<MovingAvoidObject>();
    mover.Colliders = {"Zombies", "Walls"};
    return mover;
}

TestHero& ZombieTestWorld::AddHero(int n, engine::Vector3 at, int type) {
    engine::GameObject& o = world->CreateObject("Hero" + std::to_string(n) + "Obj");
    o.setTag("Heroes");
    o.setLayer(3);
    o.transform().setPosition(at);
    auto& hero = o.AddComponent<TestHero>();
    hero.TypeOfHero = type;
    hero.Hp = 100;
    // Only hero 1 becomes the controller's HeroObj; other numbers differ just in the object's
    // name.
    if (n == 1) general->HeroObj = &o;
    return hero;
}

// The item enters FindedItems on the next frame, when the refresher searches for its tag.
TestItem& ZombieTestWorld::AddItem(engine::Vector3 at) {
    engine::GameObject& o = world->CreateObject("Item");
    o.setTag("Items");
    o.transform().setPosition(at);
    auto& item = o.AddComponent<TestItem>();
    return item;
}

engine::GameObject& ZombieTestWorld::AddWall(engine::Vector3 at, engine::Vector2 size) {
    engine::GameObject& o = world->CreateObject("Wall");
    o.setLayer(2);
    o.transform().setPosition(at);
    o.AddComponent<physics::BoxCollider2D>().size = size;
    return o;
}

void ZombieTestWorld::Frames(int n) {
    for (int i = 0; i < n; ++i) {
        world->Frame();
        // Audio gets the time step of the frame just run, so Frames(60) moves both on by about one
        // second.
        audio->Update(world->clock().deltaTime());
    }
}

int ZombieTestWorld::Count(const std::string& name) const { return world->CountObjectsNamed(name); }

std::size_t ZombieTestWorld::Heard(int cue) const { return audio->playCount("cue" + std::to_string(cue)); }

}  // namespace holdout::zombiestest
