/*
 * Checks a lookup of objects by name that has to stay right while scenes load and objects are
 * destroyed, renamed, moved or switched off. The fixture puts three small scenes in the world's
 * files, and the later tests ask for one name before and after each change. An answer remembered
 * from an earlier call would show there if it had gone stale. The expected pointer mostly comes
 * from world->Find.
 */
#include "toolkit/SharedObjects.h"

#include "tests/toolkit/ToolkitWorld.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace holdout {
namespace {

using toolkittest::Gauge;

struct SharedObjectsTest : ::testing::Test, toolkittest::ToolkitWorld {
    SharedObjectsTest() {
        world->setSceneList({"First", "Second", "Empty"});
        // The two scenes with a "Shared" object differ in Count, 1 against 2, which lets a test
        // tell whose copy it was given.
        world->files().Put("scenes/First.json", R"({"objects": [
            {"name": "Shared", "components": [{"type": "Gauge", "Count": 1}]},
            {"name": "Plain"}]})");
        world->files().Put("scenes/Second.json", R"({"objects": [
            {"name": "Shared", "components": [{"type": "Gauge", "Count": 2}]}]})");
        world->files().Put("scenes/Empty.json", R"({"objects": []})");
    }
    engine::GameObject* Get(std::string_view name) { return SharedObjects::Get(*world, name); }
    // Runs a frame after the request, so the checks that follow see the new scene; LoadSceneNow is
    // used without one.
    void Load(const std::string& scene) {
        world->LoadScene(scene);
        world->Frame();
    }
};

TEST_F(SharedObjectsTest, GivesTheTypedComponentOrNothing) {
    world->LoadSceneNow("First");
    ASSERT_NE(SharedObjects::Get<Gauge>(*world, "Shared"), nullptr);
    EXPECT_EQ(SharedObjects::Get<Gauge>(*world, "Shared")->Count, 1);
    EXPECT_EQ(SharedObjects::Get<Gauge>(*world, "Plain"), nullptr) << "the object has no such component";
    EXPECT_NE(Get("Plain"), nullptr);
    EXPECT_EQ(Get("Missing"), nullptr);
}

TEST_F(SharedObjectsTest, AScenesObjectIsGoneAfterTheNextLoadAndTheNewOneIsFound) {
    world->LoadSceneNow("First");
    engine::GameObject* first = Get("Shared");
    ASSERT_NE(first, nullptr);
    Load("Second");
    ASSERT_NE(Get("Shared"), nullptr);
    // world->Find supplies the expected pointer, and the Count of 2 shows that it belongs to the
    // second scene.
    EXPECT_EQ(Get("Shared"), world->Find("Shared"));
    EXPECT_EQ(SharedObjects::Get<Gauge>(*world, "Shared")->Count, 2);
    Load("Empty");
    EXPECT_EQ(Get("Shared"), nullptr);
}

TEST_F(SharedObjectsTest, AnObjectKeptOnLoadStaysTheAnswerBesideANewerCopy) {
    world->LoadSceneNow("First");
    engine::GameObject* kept = Get("Shared");
    ASSERT_NE(kept, nullptr);
    world->DontDestroyOnLoad(*kept);
    Load("Second");  // brings a second "Shared", created after the kept one
    EXPECT_EQ(world->CountObjectsNamed("Shared"), 2);
    EXPECT_EQ(Get("Shared"), kept);
    EXPECT_EQ(world->Find("Shared"), kept);
    // This destroys the very object that Get returned last, so the next call must not hand it out
    // again.
    world->Destroy(kept);
    ASSERT_NE(Get("Shared"), nullptr);
    EXPECT_EQ(SharedObjects::Get<Gauge>(*world, "Shared")->Count, 2) << "the newer copy is found once the kept one is gone";
}

// After every step the cached answer is the one a search by name gives (at most one object of the
// name is active at a time, as with the game's shared objects).
TEST_F(SharedObjectsTest, AgreesWithASearchByNameThroughActivationDestructionAndRenaming) {
    // The steps share these two pointers by reference and each builds on the state left by the one
    // before, so their order matters.
    engine::GameObject* early = nullptr;
    engine::GameObject* late = nullptr;
    struct Step {
        const char* what;
        std::function<void()> act;
        bool found;
    };
    const std::vector<Step> steps = {
        {"created inactive", [&] {
             early = &world->CreateObject("Target");
             early->SetActive(false);
         }, false},
        {"activated", [&] { early->SetActive(true); }, true},
        {"its parent deactivated", [&] {
             // The object stays active itself and becomes inactive only through its parent.
             engine::GameObject& parent = world->CreateObject("Parent");
             early->transform().SetParent(&parent.transform(), false);
             parent.SetActive(false);
         }, false},
        {"a second one, active", [&] { late = &world->CreateObject("Target"); }, true},
        {"the second renamed", [&] { late->setName("Other"); }, false},
        {"the first active again", [&] { early->transform().SetParent(nullptr, false); }, true},
        {"the first destroyed", [&] { world->Destroy(early); }, false},
        {"the second named back", [&] { late->setName("Target"); }, true},
    };
    for (const Step& s : steps) {
        s.act();
        // Get runs after each step, also where nothing is to be found, so a remembered miss is
        // tested as well as a remembered hit.
        EXPECT_EQ(Get("Target") != nullptr, s.found) << s.what;
        EXPECT_EQ(Get("Target"), world->Find("Target")) << s.what;
    }
}

}  // namespace
}  // namespace holdout
