#include "platform/skeleton/Skeleton.h"

#include "tests/skeleton/TestSkeletons.h"

#include <gtest/gtest.h>

namespace skeleton {
namespace {

constexpr float kEps = 1e-4f;

struct PoseCase {
    bool flip;
    float walkTime;
    Point armTip;
};

// The arm sits 5 along the body (10 above the root) and points up; its tip is 4 along it.
// Walk turns the body by 90 degrees at t = 1, which swings the arm round to the body's left.
TEST(Skeleton, WorldTransformsFollowParentsAndTheFlip) {
    const PoseCase cases[] = {
        {false, 0, {5, 14}},
        {false, 1, {-4, 15}},
        {true, 0, {-5, 14}},
        {true, 1, {4, 15}},
        {false, 0.5f, {5 * 0.70710678f - 4 * 0.70710678f, 10 + 5 * 0.70710678f + 4 * 0.70710678f}},
    };
    const auto data = testing::Figure();
    for (const PoseCase& c : cases) {
        SCOPED_TRACE(::testing::Message() << "flip " << c.flip << " t " << c.walkTime);
        Skeleton skeleton(data);
        skeleton.SetFlipX(c.flip);
        data->FindAnimation("Walk")->Apply(skeleton, c.walkTime);
        skeleton.UpdateWorldTransform();
        const Point tip = skeleton.FindBone("arm")->ToWorld({4, 0});
        EXPECT_NEAR(tip.x, c.armTip.x, kEps);
        EXPECT_NEAR(tip.y, c.armTip.y, kEps);
    }
}

TEST(Skeleton, AnimationsSetBonesAndSlotsRelativeToTheSetupPose) {
    const auto data = testing::Figure();
    Skeleton skeleton(data);
    const Animation& shoot = *data->FindAnimation("Shoot");

    shoot.Apply(skeleton, 0.2f);
    const Bone& arm = *skeleton.FindBone("arm");
    EXPECT_NEAR(arm.x, 5 - 0.4f, kEps);  // setup x + 0.4 of the way to -1
    EXPECT_NEAR(arm.y, 0.8f, kEps);
    EXPECT_EQ(skeleton.FindSlot("arm")->attachment->name, "hand");  // before the attachment key: untouched

    shoot.Apply(skeleton, 0.3f);
    EXPECT_EQ(skeleton.FindSlot("arm")->attachment->name, "fist");

    const Animation& fade = *data->FindAnimation("Fade");
    fade.Apply(skeleton, 0.9f);
    EXPECT_EQ(skeleton.FindSlot("body")->color, (Color{1, 1, 1, 1}));  // stepped: holds until the next key
    EXPECT_FLOAT_EQ(skeleton.FindBone("body")->scaleX, 2);
    EXPECT_FLOAT_EQ(skeleton.FindBone("body")->scaleY, 3);
    fade.Apply(skeleton, 1);
    EXPECT_EQ(skeleton.FindSlot("body")->color, (Color{1, 0, 0, 0}));

    skeleton.SetToSetupPose();
    EXPECT_FLOAT_EQ(skeleton.FindBone("arm")->x, 5);
    EXPECT_FLOAT_EQ(skeleton.FindBone("body")->scaleX, 1);
    EXPECT_EQ(skeleton.FindSlot("body")->color, (Color{1, 1, 1, 1}));
    EXPECT_EQ(skeleton.FindSlot("arm")->attachment->name, "hand");
}

TEST(Skeleton, SkinsLookUpTheirOwnAttachmentsThenTheDefaultOnes) {
    const auto data = testing::Figure();
    Skeleton skeleton(data);
    EXPECT_EQ(skeleton.skinName(), "default");

    ASSERT_TRUE(skeleton.SetSkin("armored"));
    EXPECT_EQ(skeleton.skinName(), "armored");
    EXPECT_EQ(skeleton.FindSlot("body")->attachment->sprite, "");  // slots keep theirs until set again
    skeleton.SetSlotsToSetupPose();
    EXPECT_EQ(skeleton.FindSlot("body")->attachment->sprite, "armor");
    EXPECT_EQ(skeleton.FindSlot("arm")->attachment->name, "hand");  // armored has no arm: the default one

    EXPECT_FALSE(skeleton.SetSkin("gold"));
    EXPECT_EQ(skeleton.skinName(), "armored");
}

}  // namespace
}  // namespace skeleton
