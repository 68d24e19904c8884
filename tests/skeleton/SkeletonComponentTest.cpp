/*
 * Checks the figure components SkeletonAnimation and SkeletonGraphic inside a small world that
 * runs fixed frames of 0.25 s. Made from JSON or in code, a component with data holds a
 * SkeletonInstance, which carries the animation state and the mesh, and advances it each frame
 * unless it is in manual mode. Expected meshes come from WalkMeshAt, which drives an instance
 * directly in the order set, advance, rebuild. The typed tests run for both components, while data
 * fields, events and rebuilding are tried on SkeletonAnimation alone.
 */
#include "platform/skeleton/SkeletonComponent.h"

#include "platform/engine/ClassInfo.h"
#include "platform/skeleton/SkeletonAnimation.h"
#include "platform/skeleton/SkeletonGraphic.h"
#include "tests/skeleton/FigureWorld.h"
#include "tests/skeleton/TestSkeletons.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

namespace skeleton {
namespace {

using testing::FigureWorld;
using testing::TrackReader;
using Positions = std::vector<std::pair<float, float>>;

Positions PositionsOf(const SkeletonMesh& mesh) {
    Positions out;
    // Colour is left out, so meshes that differ only in tint compare equal.
    for (const SkeletonMesh::Vertex& v : mesh.vertices()) out.emplace_back(v.x, v.y);
    return out;
}

/// The mesh of the test figure playing Walk for `seconds`, built without any component.
Positions WalkMeshAt(float seconds) {
    SkeletonInstance figure(testing::Figure());
    figure.SetAnimation(0, "Walk", true);
    figure.Advance(seconds);
    // The mesh follows the state only when rebuilt; without this call the result would not show
    // the advance.
    figure.RebuildMesh();
    return PositionsOf(figure.mesh());
}

// There is no general definition, so a type added to Kinds without its own version fails to link.
// The text returned must match the component's type name in the JSON.
template <class Kind>
const char* KindName();
template <>
const char* KindName<SkeletonAnimation>() { return "SkeletonAnimation"; }
template <>
const char* KindName<SkeletonGraphic>() { return "SkeletonGraphic"; }

template <class Kind>
class EveryFigureKind : public ::testing::Test {
protected:
    /// A figure of this kind playing Walk, with a TrackReader beside it.
    Kind& SpawnWalker(bool manual) {
        engine::GameObject& o = f.Spawn(std::string(R"([{"type": ")") + KindName<Kind>() +
                                        R"(", "skeletonDataAsset": "Figure", "animationName": "Walk", "manualUpdate": )" +
                                        (manual ? "true" : "false") + R"(}, {"type": "TrackReader"}])");
        return *o.GetComponent<Kind>();
    }
    FigureWorld f;
};

using Kinds = ::testing::Types<SkeletonAnimation, SkeletonGraphic>;
TYPED_TEST_SUITE(EveryFigureKind, Kinds);

TYPED_TEST(EveryFigureKind, IsPlayableFromAwakeThenAdvancesOnTheGameClock) {
    ASSERT_NE(WalkMeshAt(0.5f), WalkMeshAt(0)) << "the figure must move for this test to see anything";
    auto& figure = this->SpawnWalker(false);
    ASSERT_NE(figure.instance(), nullptr);
    EXPECT_EQ(figure.instance()->CurrentName(0), "Walk");
    EXPECT_EQ(PositionsOf(figure.instance()->mesh()), WalkMeshAt(0)) << "the first pose shows before any frame";

    // Two frames of 0.25 add up to exactly 0.5, so the positions can be compared for equality with
    // a single advance of 0.5.
    this->f.Frames(2);
    EXPECT_EQ(figure.gameObject().template GetComponent<TrackReader>()->seenAtStart, "Walk");
    EXPECT_FLOAT_EQ(figure.instance()->state().current(0)->trackTime(), 0.5f);
    ASSERT_NE(figure.drawnMesh(), nullptr);
    EXPECT_EQ(PositionsOf(*figure.drawnMesh()), WalkMeshAt(0.5f)) << "what is drawn is the pose of the frame";
}

TYPED_TEST(EveryFigureKind, InManualModeOnlyTheOwnerAdvancesAndRemeshes) {
    auto& figure = this->SpawnWalker(true);
    this->f.Frames(3);
    SkeletonInstance& instance = *figure.instance();
    EXPECT_FLOAT_EQ(instance.state().current(0)->trackTime(), 0);
    EXPECT_EQ(PositionsOf(instance.mesh()), WalkMeshAt(0));

    instance.Advance(0.5f);
    this->f.Frames(1);
    // Exactly 0.5 and not 0.75: the frame just run must add nothing to what the owner advanced.
    EXPECT_FLOAT_EQ(instance.state().current(0)->trackTime(), 0.5f);
    EXPECT_EQ(PositionsOf(instance.mesh()), WalkMeshAt(0)) << "the mesh waits for the owner's rebuild";
    instance.RebuildMesh();
    EXPECT_EQ(PositionsOf(instance.mesh()), WalkMeshAt(0.5f));
}

TEST(SkeletonAnimation, DataFieldsSetTheStartingStateAndTheSortingPlace) {
    FigureWorld f;
    engine::GameObject& o = f.Spawn(R"([{"type": "SkeletonAnimation", "skeletonDataAsset": "Figure",
        "initialSkinName": "armored", "animationName": "Shoot", "loop": false, "timeScale": 2,
        "color": [1, 0.5, 1, 0.5], "sortingLayerName": "Front", "sortingOrder": 7}])");
    auto& figure = *o.GetComponent<SkeletonAnimation>();
    const SkeletonInstance& instance = *figure.instance();
    EXPECT_EQ(instance.skinName(), "armored");
    EXPECT_EQ(instance.color(), (Color{1, 0.5f, 1, 0.5f}));
    EXPECT_FALSE(instance.state().current(0)->loop());
    EXPECT_FLOAT_EQ(instance.mesh().vertices()[0].color.a, 0.5f) << "the tint reaches the first mesh";
    f.Frames(1);
    EXPECT_FLOAT_EQ(instance.state().current(0)->trackTime(), 0.5f) << "time scale 2";

    EXPECT_EQ(figure.sortingLayerName, "Front");
    const engine::FieldInfo* order = figure.classInfo()->field("sortingOrder");
    ASSERT_NE(order, nullptr);
    EXPECT_EQ(order->text(figure), "7");
    // Writing the member directly must show in the class info's text, which therefore has to read
    // the live object.
    figure.sortingOrder = -3;
    EXPECT_EQ(order->text(figure), "-3");
}

TEST(SkeletonAnimation, EventsReachSubscribersByNameUntilTheyLeave) {
    FigureWorld f;
    engine::GameObject& o = f.Spawn(R"([{"type": "SkeletonAnimation", "skeletonDataAsset": "Figure",
        "animationName": "Walk"}, {"type": "TrackReader"}])");
    auto& figure = *o.GetComponent<SkeletonAnimation>();
    std::vector<std::string> steps, all;
    int attacks = 0;
    figure.AddEventListener("Step", [&](const TrackEntry&, const Event& e) { steps.push_back(e.stringValue); });
    // This listener gets both Attack and Step, and its id is kept because it is later removed by
    // hand.
    const int allId = figure.AddEventListener("", [&](const TrackEntry&, const Event& e) { all.push_back(e.name); });
    auto* owner = o.GetComponent<TrackReader>();
    // Passing owner ties this subscription to the TrackReader, so destroying that component ends
    // it without a RemoveEventListener call.
    figure.AddEventListener("Attack", [&](const TrackEntry& entry, const Event& e) {
        EXPECT_EQ(entry.name(), "Shoot");
        EXPECT_EQ(e.intValue, 3);
        ++attacks;
    }, owner);

    figure.instance()->SetAnimation(1, "Shoot", false);
    f.Frames(2);  // Attack at 0.25, Step "left" at 0.5
    EXPECT_EQ(steps, std::vector<std::string>{"left"});
    EXPECT_EQ(all, (std::vector<std::string>{"Attack", "Step"}));
    EXPECT_EQ(attacks, 1);

    f.world->Destroy(owner);
    figure.RemoveEventListener(allId);
    figure.instance()->SetAnimation(1, "Shoot", false);
    // Walk goes from 0.5 to 1.5 and the restarted Shoot crosses 0.25 again, so the unchanged
    // counts show that the two listeners are gone, not that events were lacking.
    f.Frames(4);  // Attack again at 0.25, Step "right" at 1.5
    EXPECT_EQ(attacks, 1) << "the owner is gone";
    EXPECT_EQ(all.size(), 2u) << "removed";
    EXPECT_EQ(steps, (std::vector<std::string>{"left", "right"}));
}

TEST(SkeletonAnimation, InitializeRebuildsFromOtherDataKeepingSubscribers) {
    FigureWorld f;
    engine::GameObject& o = f.Spawn(R"([{"type": "SkeletonAnimation", "skeletonDataAsset": "Figure",
        "animationName": "Walk"}])");
    auto& figure = *o.GetComponent<SkeletonAnimation>();
    std::vector<std::string> steps;
    figure.AddEventListener("Step", [&](const TrackEntry&, const Event& e) { steps.push_back(e.stringValue); });
    // Stops Walk at 0.25, before its Step at 0.5, so steps is still empty when the data changes.
    f.Frames(1);
    figure.instance()->SetFlipX(true);

    const SkeletonInstance* before = figure.instance();
    // Passing false keeps an existing instance, with the same flip and track time, and still
    // reports true.
    EXPECT_TRUE(figure.Initialize(false));
    EXPECT_EQ(figure.instance(), before);
    EXPECT_TRUE(figure.instance()->flipX()) << "without overwrite the figure stays as it is";
    EXPECT_FLOAT_EQ(figure.instance()->state().current(0)->trackTime(), 0.25f);

    // New data replaces the instance: the flip is lost and Walk, taken from animationName, starts
    // at 0, while the Step subscription carries over. Two frames then reach the other figure's
    // Step at 0.5.
    EXPECT_TRUE(figure.SetDataAsset({"Other", nullptr}));
    const SkeletonInstance& other = *figure.instance();
    EXPECT_EQ(other.data().name, "skeletons/Other.json");
    EXPECT_FALSE(other.flipX());
    EXPECT_EQ(other.CurrentName(0), "Walk");
    EXPECT_FLOAT_EQ(other.state().current(0)->trackTime(), 0);
    EXPECT_EQ(other.mesh().vertices().size(), 3u) << "the other figure's single triangle";
    f.Frames(2);
    EXPECT_EQ(steps, std::vector<std::string>{"other"});

    // A failed load does not fall back on the old figure: the component is left without an
    // instance, so the reference other must not be used from here on.
    EXPECT_FALSE(figure.SetDataAsset({"Missing", nullptr}));
    EXPECT_EQ(figure.instance(), nullptr);
    EXPECT_EQ(figure.drawnMesh(), nullptr);
    f.Frames(1);  // an empty figure is left alone
}

TEST(SkeletonAnimation, AFigureMadeInCodeIsBuiltOnceGivenDataAndDrawnWhileActive) {
    FigureWorld f;
    engine::GameObject& o = f.world->CreateObject("Made");
    auto& figure = o.AddComponent<SkeletonAnimation>();
    EXPECT_EQ(figure.instance(), nullptr);
    EXPECT_EQ(figure.drawnMesh(), nullptr);

    // Set before the data, because SetDataAsset builds the figure at once and starts the animation
    // named here.
    figure.animationName = "Walk";
    ASSERT_TRUE(figure.SetDataAsset({"Figure", nullptr}));
    EXPECT_EQ(figure.instance()->CurrentName(0), "Walk");
    // Addresses are compared: what is drawn is the instance's own mesh, not a copy.
    EXPECT_EQ(figure.drawnMesh(), &figure.instance()->mesh());
    o.SetActive(false);
    EXPECT_EQ(figure.drawnMesh(), nullptr);
}

}  // namespace
}  // namespace skeleton
