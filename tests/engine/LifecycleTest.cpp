/*
 * Pins down the life of objects and components in a world: when hooks run, when destruction takes
 * effect, and what lookups by name, tag, type and service see in between. The hook tests attach
 * probes that write to the log service, run whole frames and compare the lines taken from the log.
 * Taking empties the log, so a comparison covers what happened since the one before. Handles and
 * lookups must drop a destroyed object at once, while its closing hooks wait for the end of the
 * frame.
 */
#include "tests/engine/EngineFixture.h"
#include "tests/engine/TestComponents.h"

#include <gtest/gtest.h>

using namespace engine;
using enginetest::EngineFixture;
using enginetest::Probe;
using Lines = std::vector<std::string>;

namespace {

/// Creates an object with a probe during its own Update, once.
class Spawner : public Component {
public:
    // Without this flag each frame would add another child, and the second frame's log would hold
    // a second Awake.
    bool done = false;
    void Update() override {
        if (done) return;
        done = true;
        GameObject& o = world().CreateObject("child");
        o.AddComponent<Probe>();
    }
};

/// Destroys its own object in Update and checks that handles read none at once.
class SelfDestroyer : public Component {
public:
    Ref<GameObject> self;
    bool sawNoneAtOnce = false;
    void Start() override { self = &gameObject(); }
    void Update() override {
        // The object lives on until the end of the frame, so this component may still use its own
        // members after the call.
        world().Destroy(&gameObject());
        sawNoneAtOnce = !self;
    }
};

// Registered with order -100, so it must write before Late although it is created after it.
struct Early : Component {
    void Update() override { world().service<enginetest::Log>()->Add("early"); }
};
struct Late : Component {
    void Update() override { world().service<enginetest::Log>()->Add("late"); }
};

}  // namespace

TEST(Lifecycle, HooksRunInFrameOrderOverAnObjectsLife) {
    EngineFixture f;
    GameObject& o = f.world->CreateObject("a");
    o.AddComponent<Probe>();
    // Awake and OnEnable come from AddComponent itself, as the object is active; Start waits for
    // the first frame and runs just once.
    EXPECT_EQ(f.log->Take(), (Lines{"a.Awake", "a.OnEnable"}));
    f.Frames(2);
    EXPECT_EQ(f.log->Take(), (Lines{"a.Start", "a.Update", "a.LateUpdate", "a.Update", "a.LateUpdate"}));
    o.SetActive(false);
    f.Frames(1);
    o.SetActive(true);
    EXPECT_EQ(f.log->Take(), (Lines{"a.OnDisable", "a.OnEnable"}));
    f.world->Destroy(&o);
    EXPECT_TRUE(f.log->Take().empty()) << "destruction waits for the end of the frame";
    f.Frames(1);
    // The frame that carries out the destruction runs no Update on the object, only its two
    // closing hooks.
    EXPECT_EQ(f.log->Take(), (Lines{"a.OnDisable", "a.OnDestroy"}));
    EXPECT_EQ(f.world->objectCount(), 0u);
}

TEST(Lifecycle, ObjectCreatedMidFrameStartsBeforeItsFirstUpdate) {
    EngineFixture f;
    f.world->CreateObject("spawner").AddComponent<Spawner>();
    // The child is made inside this frame's Update pass, too late to be started in it, so its
    // first LateUpdate waits as well.
    f.Frames(1);
    EXPECT_EQ(f.log->Take(), (Lines{"child.Awake", "child.OnEnable"})) << "no update in the frame it was made";
    f.Frames(1);
    EXPECT_EQ(f.log->Take(), (Lines{"child.Start", "child.Update", "child.LateUpdate"}));
}

TEST(Lifecycle, DestroyIsAtTheEndOfTheFrameButHandlesReadNoneAtOnce) {
    EngineFixture f;
    GameObject& parent = f.world->CreateObject("parent");
    GameObject& child = f.world->CreateObject("child", &parent.transform());
    auto& killer = parent.AddComponent<SelfDestroyer>();
    Ref<SelfDestroyer> killerRef(&killer);
    Ref<GameObject> childRef(&child);
    Ref<Probe> probe(&child.AddComponent<Probe>());
    f.log->Take();
    f.Frames(1);  // Start
    f.Frames(1);  // Update destroys
    EXPECT_FALSE(killerRef);
    EXPECT_FALSE(childRef) << "children go with their parent";
    EXPECT_FALSE(probe);
    EXPECT_EQ(f.world->objectCount(), 0u);
    const Lines lines = f.log->Take();
    // Stops here if lines are missing, since size() - 2 would wrap around below two. Earlier lines
    // come from the updates before the destruction, so just the last two are compared.
    ASSERT_GE(lines.size(), 2u);
    EXPECT_EQ(lines[lines.size() - 2], "child.OnDisable");
    EXPECT_EQ(lines.back(), "child.OnDestroy");
}

TEST(Lifecycle, DestroyedHandleStaysNoneWhenItsSlotIsReused) {
    EngineFixture f;
    Ref<GameObject> old(&f.world->CreateObject("old"));
    f.world->Destroy(old.get());
    // Ends the old object's life before the next one is made; without this frame it would still be
    // waiting for destruction and its slot would not be free.
    f.Frames(1);
    GameObject& fresh = f.world->CreateObject("fresh");
    EXPECT_FALSE(old);
    EXPECT_EQ(Ref<GameObject>(&fresh).get(), &fresh);
}

TEST(Lifecycle, ActivationCascadesToChildren) {
    EngineFixture f;
    GameObject& root = f.world->CreateObject("root");
    GameObject& mid = f.world->CreateObject("mid", &root.transform());
    GameObject& leaf = f.world->CreateObject("leaf", &mid.transform());
    leaf.AddComponent<Probe>();
    f.Frames(1);
    f.log->Take();

    root.SetActive(false);
    EXPECT_FALSE(leaf.activeInHierarchy());
    EXPECT_TRUE(leaf.activeSelf());
    EXPECT_EQ(f.log->Take(), (Lines{"leaf.OnDisable"}));
    f.Frames(1);
    EXPECT_TRUE(f.log->Take().empty()) << "inactive objects get no updates";

    // With mid switched off while root is off, turning root on again must not reach the leaf, as
    // each ancestor has to be active.
    mid.SetActive(false);
    root.SetActive(true);
    EXPECT_TRUE(f.log->Take().empty()) << "still under an inactive parent";
    mid.SetActive(true);
    EXPECT_EQ(f.log->Take(), (Lines{"leaf.OnEnable"}));
    EXPECT_EQ(f.world->Find("leaf"), &leaf);
}

TEST(Lifecycle, AnObjectMadeInactiveAwakesOnlyWhenActivated) {
    EngineFixture f;
    GameObject& root = f.world->CreateObject("root");
    root.SetActive(false);
    GameObject& child = f.world->CreateObject("child", &root.transform());
    // The child's own flag is on, but its parent is inactive, so adding the probe runs no hook
    // yet.
    child.AddComponent<Probe>();
    EXPECT_TRUE(f.log->Take().empty());
    EXPECT_EQ(f.world->Find("child"), nullptr) << "lookups by name see active objects only";
    root.SetActive(true);
    EXPECT_EQ(f.log->Take(), (Lines{"child.Awake", "child.OnEnable"}));
}

TEST(Lifecycle, ExecutionOrderPutsLowerOrderFirstThenCreationOrder) {
    // Uses a world of its own, because the fixture builds its world in the constructor and these
    // two types are registered before the world exists.
    auto registry = enginetest::TestRegistry();
    registry->Add<Late>("Late");
    registry->Add<Early>("Early").order(-100);
    World world(registry, DataFiles{});
    auto log = std::make_shared<enginetest::Log>();
    world.SetService(log);
    // Created in the opposite of the expected order, so creation order alone would give late
    // first.
    world.CreateObject("l").AddComponent<Late>();
    world.CreateObject("e").AddComponent<Early>();
    world.Frame();
    EXPECT_EQ(log->Take(), (Lines{"early", "late"}));
}

TEST(Lifecycle, DisabledComponentStartsWhenEnabled) {
    EngineFixture f;
    GameObject& o = f.world->CreateObject("a");
    auto& p = o.AddComponent<Probe>();
    f.log->Take();
    // Disabled after Awake and OnEnable but before a frame could run Start, which is then owed
    // until the component is enabled.
    p.setEnabled(false);
    f.Frames(1);
    EXPECT_EQ(f.log->Take(), (Lines{"a.OnDisable"}));
    p.setEnabled(true);
    f.Frames(1);
    EXPECT_EQ(f.log->Take(), (Lines{"a.OnEnable", "a.Start", "a.Update", "a.LateUpdate"}));
}

TEST(Lifecycle, LookupsByTagListActiveObjectsInCreationOrder) {
    EngineFixture f;
    std::vector<GameObject*> zombies;
    for (int i = 0; i < 4; ++i) {
        GameObject& z = f.world->CreateObject("z" + std::to_string(i));
        z.setTag("Zombies");
        zombies.push_back(&z);
    }
    zombies[1]->SetActive(false);
    f.world->Destroy(zombies[2]);
    // z1 is inactive and z2 is destroyed, already left out though no frame has run since; z0 and
    // z3 remain in the order they were made.
    EXPECT_EQ(f.world->FindGameObjectsWithTag("Zombies"), (std::vector<GameObject*>{zombies[0], zombies[3]}));
    EXPECT_TRUE(f.world->FindGameObjectsWithTag("Items").empty());
}

TEST(Lifecycle, ComponentsFoundOnChildrenAndParents) {
    EngineFixture f;
    GameObject& root = f.world->CreateObject("root");
    GameObject& child = f.world->CreateObject("child", &root.transform());
    GameObject& hidden = f.world->CreateObject("hidden", &child.transform());
    auto& p = hidden.AddComponent<Probe>();
    hidden.SetActive(false);
    EXPECT_EQ(root.GetComponentInChildren<Probe>(), nullptr);
    EXPECT_EQ(root.GetComponentInChildren<Probe>(true), &p);
    // The search upwards begins with the object itself and finds the probe even though the object
    // is inactive; from child, below, it goes on to root.
    EXPECT_EQ(hidden.GetComponentInParent<Probe>(), &p);
    auto& mine = root.AddComponent<Probe>();
    EXPECT_EQ(child.GetComponentInParent<Probe>(), &mine);
    EXPECT_EQ(root.GetComponent("Probe"), &mine);
    EXPECT_EQ(root.transform().Find("child/hidden"), &hidden.transform());
}

TEST(Lifecycle, TheTagIndexFollowsRetaggingDestructionAndSceneLoads) {
    EngineFixture f;
    f.world->files().Put("scenes/Field.json", R"({"objects": [
        {"name": "s0", "tag": "Zombies"}, {"name": "plain"}, {"name": "s1", "tag": "Zombies"}]})");
    auto names = [&](std::string_view tag) {
        std::vector<std::string> out;
        for (GameObject* o : f.world->FindGameObjectsWithTag(tag)) out.push_back(o->name());
        return out;
    };
    f.world->LoadSceneNow("Field");
    EXPECT_EQ(names("Zombies"), (Lines{"s0", "s1"}));
    GameObject& keeper = f.world->CreateObject("keeper");
    f.world->DontDestroyOnLoad(keeper);
    GameObject& late = f.world->CreateObject("late");
    late.setTag("Zombies");
    // An older object tagged later takes its place by creation order.
    f.world->Find("plain")->setTag("Zombies");
    EXPECT_EQ(names("Zombies"), (Lines{"s0", "plain", "s1", "late"}));
    f.world->Find("s0")->setTag("Items");
    EXPECT_EQ(names("Zombies"), (Lines{"plain", "s1", "late"}));
    EXPECT_EQ(names("Items"), (Lines{"s0"}));
    // Objects that were given no tag are listed as Untagged; plain has left that list by being
    // tagged above.
    EXPECT_EQ(names("Untagged"), (Lines{"keeper"}));

    f.world->Destroy(f.world->Find("s1"));
    EXPECT_EQ(names("Zombies"), (Lines{"plain", "late"})) << "gone at once";
    f.Frames(1);
    EXPECT_EQ(names("Zombies"), (Lines{"plain", "late"})) << "and after the flush";
    keeper.setTag("Zombies");
    // Starts with late inside: a list that was appended to instead of emptied would hold it twice.
    std::vector<GameObject*> reused{&late};
    f.world->FindGameObjectsWithTag("Zombies", reused);
    EXPECT_EQ(reused, (std::vector<GameObject*>{f.world->Find("plain"), &keeper, &late})) << "emptied first";

    // The load removes plain and late but not keeper. The old s0 tagged Items goes too, and the
    // file gives the new s0 the tag Zombies, so Items ends up empty.
    f.world->LoadSceneNow("Field");
    EXPECT_EQ(names("Zombies"), (Lines{"keeper", "s0", "s1"})) << "the kept object, then the new scene's";
    EXPECT_TRUE(names("Items").empty());
}

TEST(Lifecycle, RememberedComponentLookupsFollowAddsAndDestruction) {
    EngineFixture f;
    GameObject& o = f.world->CreateObject("o");
    // A miss first, so that a remembered null would show up after the probe is added.
    EXPECT_EQ(o.GetComponent<Probe>(), nullptr);
    EXPECT_EQ(o.GetComponent<Component>(), nullptr);
    auto& first = o.AddComponent<Probe>();
    EXPECT_EQ(o.GetComponent<Probe>(), &first) << "a miss is not remembered past an add";
    EXPECT_EQ(o.GetComponent<Component>(), &first) << "found through its base";
    auto& second = o.AddComponent<Probe>();
    EXPECT_EQ(o.GetComponent<Probe>(), &first) << "the first in order";
    f.world->Destroy(&first);
    EXPECT_EQ(o.GetComponent<Probe>(), &second) << "a destroyed one is skipped at once";
    EXPECT_EQ(o.GetComponent<Component>(), &second);
    f.Frames(1);
    EXPECT_EQ(o.GetComponent<Probe>(), &second);
    f.world->Destroy(&o);
    EXPECT_EQ(o.GetComponent<Probe>(), nullptr) << "nothing on a destroyed object";
}

TEST(Lifecycle, ServicesAreFoundByTheirTypeAndReplacedBySettingAgain) {
    struct Counter {
        int id = 0;
    };
    struct Other {};
    World world(enginetest::TestRegistry(), DataFiles{});
    EXPECT_EQ(world.service<Counter>(), nullptr);
    auto first = std::make_shared<Counter>(Counter{1});
    auto second = std::make_shared<Counter>(Counter{2});
    auto other = std::make_shared<Other>();
    world.SetService(first);
    world.SetService(other);
    EXPECT_EQ(world.service<Counter>(), first.get());
    EXPECT_EQ(world.service<const Counter>(), first.get());
    EXPECT_EQ(world.service<Other>(), other.get());
    world.SetService(second);  // the newest one answers; the other type keeps its own
    EXPECT_EQ(world.service<Counter>()->id, 2);
    EXPECT_EQ(world.service<Other>(), other.get());
    // A null pointer still carries the type Counter, so it clears that service.
    world.SetService(std::shared_ptr<Counter>());
    EXPECT_EQ(world.service<Counter>(), nullptr);
}
