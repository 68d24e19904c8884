/*
 * Checks the perspective camera's geometry and the choice of the main camera. Frustum sizes are
 * compared with the tangent formula, and points are mapped from world to screen and back again on
 * the play plane. Each case builds its camera in a fresh fixture world or sets its values before
 * asking, since results follow from position, field of view and aspect.
 */
#include "platform/ui/Camera.h"
#include "tests/ui/UiFixture.h"

#include <gtest/gtest.h>

#include <cmath>

using engine::Vector2;
using uitest::UiFixture;

TEST(Camera, FrustumWidthAtThePlayPlane) {
    struct Case {
        float cameraZ, planeZ, fov, aspect;
    };
    // Cameras stand on both sides of the plane, so the static FrustumWidth receives negative and
    // positive distances and must give a positive width for both.
    const Case cases[] = {{-10, 0, 90, 1}, {-623.5f, 0, 60, 16.0f / 9}, {5, -5, 40, 1.5f}, {-100, 20, 30, 0.75f}};
    for (const Case& c : cases) {
        UiFixture f;
        auto& cam = f.world->CreateObject("Cam").AddComponent<ui::Camera>();
        cam.transform().setPosition({0, 0, c.cameraZ});
        cam.planeZ = c.planeZ;
        cam.fieldOfView = c.fov;
        cam.aspect = c.aspect;
        const float d = std::fabs(c.cameraZ - c.planeZ);
        const float height = 2 * d * std::tan(c.fov * 0.5f * 3.14159265f / 180);
        EXPECT_NEAR(cam.frustumHeight(), height, 1e-2f) << c.cameraZ;
        EXPECT_NEAR(cam.frustumWidth(), height * c.aspect, 1e-2f) << c.cameraZ;
        EXPECT_NEAR(ui::Camera::FrustumWidth(c.cameraZ - c.planeZ, c.fov, c.aspect), height * c.aspect, 1e-2f);
    }
    // 2 · 10 · tan 45° · 1 = 20.
    EXPECT_NEAR(ui::Camera::FrustumWidth(10, 90, 1), 20, 1e-4f);
}

TEST(Camera, ScreenAndWorldPointsMapBothWays) {
    UiFixture f;
    auto& cam = f.world->CreateObject("Cam").AddComponent<ui::Camera>();
    cam.fieldOfView = 90;
    cam.aspect = 16.0f / 9;
    cam.transform().setPosition({500, -100, -360});  // 720 high, 1280 wide
    const Vector2 screen{1280, 720};
    // The view spans x −140 … 1140 and y −460 … 260. Screen y runs downwards, so the upper-left
    // world corner is pixel (0, 0); x 820 lies 320 right of the centre, giving 640 + 320 = 960.
    const std::pair<engine::Vector3, Vector2> cases[] = {
        {{500, -100, 0}, {640, 360}}, {{-140, 260, 0}, {0, 0}}, {{1140, -460, 0}, {1280, 720}}, {{820, -100, 0}, {960, 360}}};
    for (const auto& [world, pixel] : cases) {
        const Vector2 got = cam.WorldToScreen(world, screen);
        EXPECT_NEAR(got.x, pixel.x, 1e-2f);
        EXPECT_NEAR(got.y, pixel.y, 1e-2f);
        const engine::Vector3 back = cam.ScreenToWorld(pixel, screen);
        EXPECT_NEAR(back.x, world.x, 1e-2f);
        EXPECT_NEAR(back.y, world.y, 1e-2f);
    }
}

TEST(Camera, MainPrefersTheTaggedActiveCamera) {
    UiFixture f;
    EXPECT_EQ(ui::Camera::Main(*f.world), nullptr);
    auto& first = f.world->CreateObject("Background").AddComponent<ui::Camera>();
    EXPECT_EQ(ui::Camera::Main(*f.world), &first);
    auto& main = f.world->CreateObject("Main Camera").AddComponent<ui::Camera>();
    // The tag decides, not the object's name. Once the tagged camera is inactive, the untagged one
    // is chosen again.
    main.gameObject().setTag("MainCamera");
    EXPECT_EQ(ui::Camera::Main(*f.world), &main);
    main.gameObject().SetActive(false);
    EXPECT_EQ(ui::Camera::Main(*f.world), &first);
}
