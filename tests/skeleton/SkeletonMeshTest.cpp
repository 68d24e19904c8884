/*
 * Builds meshes straight from a posed skeleton and checks positions, colours, sprite runs and
 * bounds against values worked out by hand. The skeleton must be ready first: slots are set again
 * after a skin change, and world transforms are updated after a pose or flip. Build then walks the
 * slots in draw order, so the torso fills vertices 0 to 5 and the hand 6 to 8.
 */
#include "platform/skeleton/SkeletonMesh.h"

#include "platform/skeleton/Skeleton.h"
#include "tests/skeleton/TestSkeletons.h"

#include <gtest/gtest.h>

namespace skeleton {
namespace {

constexpr float kMeshEps = 1e-4f;

void ExpectColor(Color actual, Color expected) {
    EXPECT_NEAR(actual.r, expected.r, kMeshEps);
    EXPECT_NEAR(actual.g, expected.g, kMeshEps);
    EXPECT_NEAR(actual.b, expected.b, kMeshEps);
    EXPECT_NEAR(actual.a, expected.a, kMeshEps);
}

// Setup pose: the torso square spans (-1, 9)..(1, 11); the hand triangle on the upright arm has its corners at
// (5, 10), (5, 14) and (4, 14).
TEST(SkeletonMesh, TrianglesFollowDrawOrderWithBounds) {
    Skeleton skeleton(testing::Figure());
    SkeletonMesh mesh;
    mesh.Build(skeleton);

    ASSERT_EQ(mesh.vertices().size(), 9u);  // two triangles of torso, then one of hand
    ASSERT_EQ(mesh.pieces().size(), 1u);     // neither has a sprite: one run
    EXPECT_EQ(mesh.pieces()[0].vertexCount, 9);
    // The torso's corners are (±1, 10 ± 1), so the absolute distances hold whichever way the
    // square is split into triangles.
    for (std::size_t i = 0; i < 6; ++i) {
        EXPECT_NEAR(std::abs(mesh.vertices()[i].x), 1, kMeshEps);
        EXPECT_NEAR(std::abs(mesh.vertices()[i].y - 10), 1, kMeshEps);
    }
    // The arm bone stands at (5, 10) turned by 90 degrees, so a local point (x, y) lands at (5 -
    // y, 10 + x); (4, 1) becomes (4, 14).
    const Point hand[] = {{5, 10}, {5, 14}, {4, 14}};
    for (std::size_t i = 0; i < 3; ++i) {
        EXPECT_NEAR(mesh.vertices()[6 + i].x, hand[i].x, kMeshEps);
        EXPECT_NEAR(mesh.vertices()[6 + i].y, hand[i].y, kMeshEps);
    }
    const SkeletonMesh::Bounds b = mesh.bounds();
    EXPECT_FALSE(b.empty);
    EXPECT_NEAR(b.minX, -1, kMeshEps);
    EXPECT_NEAR(b.maxX, 5, kMeshEps);
    EXPECT_NEAR(b.minY, 9, kMeshEps);
    EXPECT_NEAR(b.maxY, 14, kMeshEps);
}

TEST(SkeletonMesh, FlipMirrorsEveryVertexAboutTheSkeletonOrigin) {
    const auto data = testing::Figure();
    Skeleton plain(data), flipped(data);
    for (Skeleton* s : {&plain, &flipped}) {
        data->FindAnimation("Walk")->Apply(*s, 0.3f);  // a pose that is not symmetric
    }
    // The flip is set after the pose but before UpdateWorldTransform, which carries both into the
    // world transforms that the mesh reads.
    flipped.SetFlipX(true);
    plain.UpdateWorldTransform();
    flipped.UpdateWorldTransform();
    SkeletonMesh a, b;
    a.Build(plain);
    b.Build(flipped);
    ASSERT_EQ(a.vertices().size(), b.vertices().size());
    for (std::size_t i = 0; i < a.vertices().size(); ++i) {
        EXPECT_NEAR(b.vertices()[i].x, -a.vertices()[i].x, kMeshEps);
        EXPECT_NEAR(b.vertices()[i].y, a.vertices()[i].y, kMeshEps);
    }
    // Mirroring swaps the sides: the flipped left edge is the plain right edge negated.
    EXPECT_NEAR(b.bounds().minX, -a.bounds().maxX, kMeshEps);
}

TEST(SkeletonMesh, ColourIsSlotTimesTintTimesAttachment) {
    Skeleton skeleton(testing::Figure());
    skeleton.SetColor({0.5f, 1, 1, 0.5f});
    SkeletonMesh mesh;
    mesh.Build(skeleton);
    ExpectColor(mesh.vertices()[0].color, {0.5f, 1, 1, 0.5f});  // white slot, white torso
    // arm slot (1, 0.5, 0.5) × tint × hand (0.5, 0.5, 1)
    ExpectColor(mesh.vertices()[6].color, {0.25f, 0.25f, 0.5f, 0.5f});
}

// Vertices with the same sprite share one piece, and a change of sprite starts the next. The hand
// has no sprite, so it forms a second run that begins where the armour's six vertices end.
TEST(SkeletonMesh, SpritesSplitRunsAndMapTheirRectangle) {
    Skeleton skeleton(testing::Figure());
    skeleton.SetSkin("armored");
    // SetSkin alone leaves the attachments already in the slots, so without this call the old
    // torso would be built.
    skeleton.SetSlotsToSetupPose();
    SkeletonMesh mesh;
    mesh.Build(skeleton);
    ASSERT_EQ(mesh.pieces().size(), 2u);
    EXPECT_EQ(mesh.pieces()[0].sprite, "armor");
    EXPECT_EQ(mesh.pieces()[0].vertexCount, 6);
    EXPECT_EQ(mesh.pieces()[1].sprite, "");
    EXPECT_EQ(mesh.pieces()[1].firstVertex, 6);
    // The 4 × 4 armour square takes the sprite rectangle (10, 20, 40, 40); its top edge is the image's top.
    for (std::size_t i = 0; i < 6; ++i) {
        const SkeletonMesh::Vertex& v = mesh.vertices()[i];
        // The square spans x from -2 to 2 and y from 8 to 12, and 40 sprite units over 4 give the
        // factor 10. Thus x = 2 gives u = 50, and v grows downwards from 20 at y = 12 to 60 at y =
        // 8.
        EXPECT_NEAR(v.u, 10 + (v.x + 2) * 10, kMeshEps);
        EXPECT_NEAR(v.v, 20 + (12 - v.y) * 10, kMeshEps);
    }
}

TEST(SkeletonMesh, HiddenSlotsDrawNothingAndAnEmptyMeshHasNoBounds) {
    Skeleton skeleton(testing::Figure());
    for (int slot = 0; slot < 2; ++slot) {
        // An index of -1 leaves the slot without an attachment.
        skeleton.SetAttachment(slot, -1);
    }
    SkeletonMesh mesh;
    mesh.Build(skeleton);
    EXPECT_TRUE(mesh.vertices().empty());
    EXPECT_TRUE(mesh.pieces().empty());
    EXPECT_TRUE(mesh.bounds().empty);
}

}  // namespace
}  // namespace skeleton
