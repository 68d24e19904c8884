// Copies of templates made in the memory of destroyed ones: a reused copy must be a new object in
// every way the game can tell (state, hooks, handles, orders), and nothing of the old one may show.
#include "tests/engine/EngineFixture.h"
#include "tests/engine/TestComponents.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace engine;
using enginetest::EngineFixture;
using enginetest::Probe;

namespace {

/// State of every kind a component carries: fields the data sets, and what its hooks build up.
/// Reset by assignment on reuse (it keeps the room of its lists).
class Spark : public Component {
public:
    std::string label = "spark";
    std::vector<float> steps;
    int hits = 0;
    Ref<GameObject> target;
    std::vector<float> trail;  // grows every update
    bool awoken = false;

    void Awake() override { awoken = true; }
    void Update() override {
        trail.push_back(static_cast<float>(trail.size()));
        if (auto* log = world().service<enginetest::Log>()) log->Add(label + ".Update");
    }
    void Ping() {
        if (auto* log = world().service<enginetest::Log>()) log->Add(label + ".Ping");
    }
    static void Register(Registry& r) {
        r.Add<Spark>("Spark")
            .field("label", &Spark::label)
            .field("steps", &Spark::steps)
            .field("hits", &Spark::hits)
            .method("Ping", &Spark::Ping)
            .keepsRoomOnReuse();
    }
};

/// A class made anew in place on reuse (the default).
class Ember : public Component {
public:
    float heat = 1;
    std::vector<int> marks;
    void Start() override { marks.push_back(7); }
    static void Register(Registry& r) { r.Add<Ember>("Ember").field("heat", &Ember::heat); }
};

struct ReuseFixture : EngineFixture {
    ReuseFixture() {
        Spark::Register(*registry);
        Ember::Register(*registry);
        world->files().Put("templates/Flash.json", R"({"name": "Flash", "tag": "Effects",
            "position": [3, 4], "scale": [2, 2],
            "components": [{"type": "Spark", "label": "flash", "steps": [1, 2, 3], "hits": 2},
                           {"type": "Ember", "heat": 5, "enabled": false}]})");
        flash = world->templates().Get("Flash");
    }
    GameObject& Make() { return world->Instantiate(*flash, {10, 20, 0}, Quaternion::EulerZ(0)); }
    std::shared_ptr<const Template> flash;
};

/// What the game can read of a copy of Flash, as text: equal texts, equal copies.
std::string Describe(GameObject& o) {
    std::string out = o.name() + "|" + o.tag() + "|" + std::to_string(o.layer()) + "|" +
                      std::to_string(o.activeSelf()) + std::to_string(o.activeInHierarchy()) + "|" +
                      std::to_string(o.transform().position().x) + "," + std::to_string(o.transform().position().y) +
                      "|" + std::to_string(o.transform().localScale().x) + "|" +
                      std::to_string(o.transform().childCount()) + "|" + std::to_string(o.components().size());
    for (const auto& c : o.components()) {
        out += "|" + c->className() + ":" + std::to_string(c->enabled()) + std::to_string(c->started());
    }
    if (const auto* s = o.GetComponent<Spark>()) {
        out += "|" + s->label + ":" + std::to_string(s->steps.size()) + ":" + std::to_string(s->hits) + ":" +
               std::to_string(s->trail.size()) + ":" + std::to_string(s->awoken) + ":" +
               std::to_string(s->target.get() != nullptr);
    }
    if (const auto* e = o.GetComponent<Ember>()) {
        out += "|" + std::to_string(e->heat) + ":" + std::to_string(e->marks.size());
    }
    return out;
}

}  // namespace

TEST(Reuse, AReusedCopyStartsAsAFreshOneAndTakesTheNewestPlace) {
    ReuseFixture f;
    GameObject& first = f.Make();
    const std::string fresh = Describe(first);
    f.Frames(3);

    // Change everything a copy can change about itself.
    Spark& spark = *first.GetComponent<Spark>();
    spark.label = "changed";
    spark.steps.assign(40, 1.0f);
    spark.hits = 99;
    spark.target = &first;
    first.GetComponent<Ember>()->setEnabled(true);
    first.setName("Renamed");
    first.setTag("Untagged");
    first.setLayer(3);
    first.transform().setLocalScale({5, 5, 1});
    first.transform().setPosition({-50, 70, 0});
    f.Frames(2);
    ASSERT_NE(Describe(first), fresh);

    // An older object that updates, and the copy destroyed.
    GameObject& older = f.world->CreateObject("Older");
    older.setTag("Effects");
    older.AddComponent<Spark>().label = "older";
    f.world->Destroy(&first);
    f.Frames(1);
    ASSERT_EQ(f.world->spareCount(), 1u) << "the destroyed copy is kept";

    f.log->Take();
    GameObject& again = f.Make();
    EXPECT_EQ(&again, &first) << "made in the kept memory";
    EXPECT_EQ(f.world->spareCount(), 0u);
    EXPECT_EQ(Describe(again), fresh);
    EXPECT_GT(again.creationIndex(), older.creationIndex());
    EXPECT_TRUE(again.GetComponent<Spark>()->awoken) << "awake again";
    EXPECT_TRUE(again.GetComponent<Spark>()->steps.capacity() >= 40) << "its list kept its room";

    // A copy made from scratch beside it.
    GameObject& other = f.Make();
    EXPECT_NE(&other, &again);
    EXPECT_EQ(Describe(other), fresh);

    // Both the newest in the update order and the tag index, started, and alike after their frames.
    f.Frames(2);
    EXPECT_EQ(f.log->Take(), (std::vector<std::string>{"older.Update", "flash.Update", "flash.Update", "older.Update",
                                                      "flash.Update", "flash.Update"}));
    EXPECT_EQ(f.world->FindGameObjectsWithTag("Effects"), (std::vector<GameObject*>{&older, &again, &other}));
    EXPECT_TRUE(again.GetComponent<Spark>()->started());
    EXPECT_FALSE(again.GetComponent<Ember>()->started()) << "disabled in the template";
    EXPECT_EQ(Describe(again), Describe(other));
}

TEST(Reuse, NothingOfTheDestroyedCopyReachesItsReuse) {
    ReuseFixture f;
    GameObject& first = f.Make();
    f.Frames(1);
    Ref<GameObject> oldObject = &first;
    Ref<Spark> oldSpark = first.GetComponent<Spark>();
    first.GetComponent<Spark>()->Invoke("Ping", 0.5f);
    first.GetComponent<Spark>()->InvokeRepeating("Ping", 0.2f, 0.2f);
    GameObject& child = f.world->CreateObject("Child", &first.transform());
    child.AddComponent<Probe>();
    f.world->Destroy(&first);
    f.Frames(1);
    ASSERT_EQ(f.world->spareCount(), 1u) << "a child that came later goes, the copy is kept";

    GameObject& again = f.Make();
    ASSERT_EQ(&again, &first);
    EXPECT_EQ(oldObject.get(), nullptr) << "an old handle does not see the new object";
    EXPECT_EQ(oldSpark.get(), nullptr);
    EXPECT_TRUE(again.alive());
    EXPECT_TRUE(Ref<GameObject>(&again).get() == &again);
    EXPECT_EQ(again.transform().childCount(), 0);
    EXPECT_FALSE(again.GetComponent<Spark>()->IsInvoking()) << "the old delayed calls are gone";
    f.log->Take();
    f.Frames(60);
    for (const std::string& line : f.log->Take()) EXPECT_EQ(line.find("Ping"), std::string::npos) << line;
    EXPECT_EQ(f.world->FindGameObjectsWithTag("Effects").size(), 1u);
}

TEST(Reuse, OnlyCopiesStillAsTheirTemplateMadeThemAreKept) {
    ReuseFixture f;
    f.world->files().Put("templates/Tree.json", R"({"name": "Tree",
        "components": [{"type": "Ember"}], "children": [{"name": "Leaf", "components": [{"type": "Ember"}]}]})");
    auto tree = f.world->templates().Get("Tree");

    GameObject& added = f.Make();
    added.AddComponent<Probe>();  // a component the template does not have
    GameObject& removed = f.Make();
    f.world->Destroy(removed.GetComponent<Ember>());  // one it has, gone
    f.Frames(1);
    GameObject& withChildren = f.world->Instantiate(*tree, {}, Quaternion::EulerZ(0));
    GameObject& plain = f.world->CreateObject("Plain");
    f.world->Destroy(&added);
    f.world->Destroy(&removed);
    f.world->Destroy(&withChildren);
    f.world->Destroy(&plain);
    f.Frames(1);
    EXPECT_EQ(f.world->spareCount(), 0u);
}
