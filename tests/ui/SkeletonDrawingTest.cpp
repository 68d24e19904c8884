/*
 * Checks what a skeleton figure adds to the draw list. A figure is placed in a world with a
 * camera, one frame is run, and the list built from that world is searched for the figure's
 * vertices, order and flash.
 */
#include "platform/skeleton/SkeletonAnimation.h"
#include "platform/skeleton/SkeletonRegistration.h"
#include "platform/ui/Camera.h"
#include "platform/ui/DrawList.h"
#include "platform/ui/SkeletonDrawing.h"
#include "tests/skeleton/TestSkeletons.h"
#include "tests/ui/UiFixture.h"

#include <gtest/gtest.h>

TEST(SkeletonDrawing, AFigureIsDrawnWhereItsObjectStandsInItsSortingOrder) {
    uitest::UiFixture f;
    ui::SkeletonDrawing::Install(*f.world);
    f.world->CreateObject("Main Camera").AddComponent<ui::Camera>();

    engine::GameObject& o = f.world->CreateObject("Zombie");
    o.transform().setPosition({100, -50, 0});
    auto& figure = o.AddComponent<skeleton::SkeletonAnimation>();
    figure.sortingOrder = 7;
    figure.SetDataAsset({"figure", skeleton::testing::Figure()});
    f.Frames(1);

    const ui::DrawList list = ui::DrawList::Build(*f.world);
    ASSERT_FALSE(list.world.empty());
    // The limits start far outside the scene, so the first vertex replaces them.
    float minX = 1e9f, maxX = -1e9f, minY = 1e9f, maxY = -1e9f;
    for (const auto& item : list.world) {
        EXPECT_EQ(item.order, 7);
        for (const auto& v : item.vertices) {
            minX = std::min(minX, v.x);
            maxX = std::max(maxX, v.x);
            minY = std::min(minY, v.y);
            maxY = std::max(maxY, v.y);
        }
    }
    // The test figure spans a few units around (0, 10) of its own space.
    EXPECT_GT(minX, 90);
    EXPECT_LT(maxX, 110);
    // The object stands at y = -50 and the figure's middle is 10 above its origin, so the vertices
    // should lie around -40.
    EXPECT_GT(minY, -50);
    EXPECT_LT(maxY, -30);

    for (const auto& item : list.world) EXPECT_EQ(item.flash, 0) << "no flash unless asked for";
    figure.flash = 1;
    // Counted before the list is built again. The flash has to travel with the draw item, because
    // rebuilding the mesh for a mere colour effect would cost time at each hit.
    const std::uint64_t meshes = figure.instance()->meshBuilds();
    for (const auto& item : ui::DrawList::Build(*f.world).world) EXPECT_EQ(item.flash, 1) << "the hit flash is drawn";
    EXPECT_EQ(figure.instance()->meshBuilds(), meshes) << "a flash builds no mesh";

    o.SetActive(false);
    EXPECT_TRUE(ui::DrawList::Build(*f.world).world.empty()) << "an inactive figure draws nothing";
}
