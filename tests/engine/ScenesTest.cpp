/*
 * Puts scene texts into the world's files, loads them and reads the result from object lookups and
 * from the lines the components log. LoadSceneNow changes the scene within the call, while
 * LoadScene only asks for it and needs a frame to run before the change shows.
 */
#include "platform/engine/DataError.h"
#include "tests/engine/EngineFixture.h"
#include "tests/engine/TestComponents.h"

#include <gtest/gtest.h>

using namespace engine;
using enginetest::EngineFixture;
using enginetest::AllKinds;
using enginetest::Single;
using Lines = std::vector<std::string>;

namespace {

struct SceneFixture : EngineFixture {
    SceneFixture() {
        world->files().Put("scenes/scenes.json", R"({"scenes": ["First", "Second"]})");
        world->files().Put("scenes/First.json", R"({"objects": [
          {"name": "GeneralObj", "components": [{"type": "Single", "value": 1}]},
          {"name": "Menu", "components": [{"type": "Probe"}]}]})");
        world->files().Put("scenes/Second.json", R"({"objects": [
          {"name": "GeneralObj", "components": [{"type": "Single", "value": 2}]},
          {"name": "Late", "components": [{"type": "Probe"}]}]})");
        // The list must be in the files before this call. The order of its names gives the
        // indices, so LoadScene(1) means Second.
        world->LoadSceneList();
    }
};

}  // namespace

TEST(Scenes, SurvivorsStayTheirDuplicatesRemoveThemselvesAndLoadedComesBeforeStart) {
    SceneFixture f;
    f.world->LoadSceneNow("First");
    f.Frames(1);
    EXPECT_EQ(f.world->activeSceneName(), "First");
    // Empties the log of the first scene's lines, which the exact comparison below would otherwise
    // include.
    f.log->Take();

    f.world->LoadScene(1);
    EXPECT_EQ(f.world->activeSceneName(), "First") << "a load waits for the end of the frame";
    f.Frames(1);
    EXPECT_EQ(f.world->activeSceneName(), "Second");
    EXPECT_EQ(f.world->activeSceneIndex(), 1);
    // Menu gets its whole frame before the load removes it. The second GeneralObj destroys itself
    // in Awake before it subscribes, so only the survivor writes a loaded line. Its objects=1
    // counts Late, which is therefore already made, while Late.Start waits for the next frame.
    EXPECT_EQ(f.log->Take(), (Lines{"Menu.Update", "Menu.LateUpdate", "Menu.OnDisable", "Menu.OnDestroy",
                                    "Late.Awake", "Late.OnEnable", "loaded:Second objects=1"}));
    f.Frames(1);
    EXPECT_EQ(f.log->Take(), (Lines{"Late.Start", "Late.Update", "Late.LateUpdate"}));

    EXPECT_EQ(f.world->CountObjectsNamed("GeneralObj"), 1);
    EXPECT_EQ(f.world->Find("GeneralObj")->GetComponent<Single>()->value, 1) << "the first one keeps its state";
    EXPECT_EQ(f.world->Find("Menu"), nullptr);
}

TEST(Scenes, UnknownScenesAreRefused) {
    SceneFixture f;
    f.world->LoadSceneNow("First");
    // The list holds indices 0 and 1 only. A bad index is dropped without an exception and the
    // scene stays, whereas a bad name throws at the call.
    f.world->LoadScene(7);
    f.Frames(1);
    EXPECT_EQ(f.world->activeSceneName(), "First");
    EXPECT_THROW(f.world->LoadSceneNow("Nowhere"), DataError);
}

TEST(Scenes, ASceneLoadedAgainIsBuiltAfreshFromItsTextAsItStandsNow) {
    SceneFixture f;
    const std::string scene = R"({"objects": [{"name": "A", "components": [{"type": "AllKinds", "i32": 1, "object": "B"}]},
                                              {"name": "B"}]})";
    f.world->files().Put("scenes/Again.json", scene);
    // Looks A up at each use, because a load replaces the object and a kept pointer would be
    // stale.
    auto a = [&] { return f.world->Find("A")->GetComponent<AllKinds>(); };
    f.world->LoadSceneNow("Again");
    a()->i32 = 7;  // the running copy changes
    const engine::GameObject* oldB = f.world->Find("B");
    f.world->LoadSceneNow("Again");
    EXPECT_EQ(a()->i32, 1) << "the same text builds the scene as written, not as it was left";
    ASSERT_NE(a()->object.get(), nullptr);
    EXPECT_NE(a()->object.get(), oldB) << "a reference goes to the new scene's object";
    EXPECT_EQ(a()->object.get(), f.world->Find("B"));
    EXPECT_EQ(f.world->CountObjectsNamed("A"), 1);

    f.world->files().Put("scenes/Again.json", R"({"objects": [{"name": "A", "components": [{"type": "AllKinds", "i32": 3}]}]})");
    f.world->LoadSceneNow("Again");
    EXPECT_EQ(a()->i32, 3) << "a changed text is read anew";
    f.world->files().Put("scenes/Again.json", R"({"objects": [{"name": "A", "components": [{"type": "Nope"}]}]})");
    EXPECT_THROW(f.world->LoadSceneNow("Again"), DataError) << "a broken one is refused, not taken for the last good one";
    // The failed load left the running scene standing: A still has the 3 of the text before.
    EXPECT_EQ(a()->i32, 3);
}
