/*
 * Checks number formatting, the seeded random generator and the transform hierarchy. The transform
 * tests build parent chains in a fixture world, move, turn or reparent a link, and compare world
 * placement with hand-worked values or with a second chain built afresh. One also watches the
 * world's layout version, which must change when sibling order does and stay put when it does not.
 */
#include "platform/engine/NumberText.h"
#include "platform/engine/Random.h"
#include "tests/engine/EngineFixture.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <vector>

using namespace engine;

TEST(NumberText, GeneralNumericForm) {
    struct Case {
        float value;
        const char* text;
    };
    // A third shows the limit of seven significant digits, and negative zero loses its sign.
    const Case cases[] = {{150.0f, "150"}, {0.5f, "0.5"}, {-3.25f, "-3.25"}, {1234567.0f, "1234567"},
                          {0.1f, "0.1"},   {1.0f / 3, "0.3333333"}, {0.0f, "0"}, {-0.0f, "0"}};
    for (const Case& c : cases) EXPECT_EQ(NumberText(c.value), c.text) << c.value;
    EXPECT_EQ(NumberText(std::int32_t{-42}), "-42");
}

TEST(Random, RangesAndRepeatability) {
    Random a(7), b(7), c(8);
    bool differs = false;
    for (int i = 0; i < 1000; ++i) {
        const float fa = a.Range(-2.0f, 3.0f);
        EXPECT_EQ(fa, b.Range(-2.0f, 3.0f));
        EXPECT_GE(fa, -2.0f);
        EXPECT_LE(fa, 3.0f);
        differs = differs || fa != c.Range(-2.0f, 3.0f);
        // Whole-number ranges leave out the upper end, while the float range above may reach it.
        const int ia = a.Range(0, 3);
        EXPECT_EQ(ia, b.Range(0, 3));
        EXPECT_GE(ia, 0);
        EXPECT_LT(ia, 3);
        // Until the first difference c draws as often as a and b, so that difference comes from
        // its seed and not from a shifted sequence.
        c.Range(0, 3);
    }
    EXPECT_TRUE(differs);
    // An empty range gives back its lower end instead of failing.
    EXPECT_EQ(a.Range(5, 5), 5);
    int seen[3] = {0, 0, 0};
    for (int i = 0; i < 3000; ++i) ++seen[a.Range(0, 3)];
    // An even spread gives 1000 each; 800 leaves room for chance.
    for (int n : seen) EXPECT_GT(n, 800);
}

TEST(Transform, WorldAndLocalPlacementThroughParents) {
    enginetest::EngineFixture f;
    GameObject& parent = f.world->CreateObject("p");
    parent.transform().setPosition({10, 0, 0});
    parent.transform().setLocalRotation(Quaternion::EulerZ(90));
    parent.transform().setLocalScale({2, 2, 1});
    GameObject& child = f.world->CreateObject("c", &parent.transform());
    child.transform().setLocalPosition({1, 0, 0});
    // Local x of 1 is scaled to 2, turned by 90 degrees to (0, 2) and moved by the parent's 10,
    // giving (10, 2).
    const Vector3 p = child.transform().position();
    EXPECT_NEAR(p.x, 10, 1e-4);
    EXPECT_NEAR(p.y, 2, 1e-4);
    EXPECT_NEAR(child.transform().eulerZ(), 90, 1e-3);

    // The way back: seen from the parent's position the origin lies at (-10, 0), which turned by
    // -90 degrees is (0, 10) and divided by the scale 2 is (0, 5).
    child.transform().setPosition({0, 0, 0});
    EXPECT_NEAR(child.transform().localPosition().x, 0, 1e-4);
    EXPECT_NEAR(child.transform().localPosition().y, 5, 1e-4);

    // To keep its size in the world the child takes over the scale of 2 it had from its parent.
    child.transform().SetParent(nullptr, true);
    EXPECT_NEAR(child.transform().position().x, 0, 1e-4);
    EXPECT_NEAR(child.transform().localScale().x, 2, 1e-4) << "world placement kept";
    EXPECT_EQ(parent.transform().childCount(), 0);
}

TEST(Transform, WorldPlacementFollowsEveryChangeAfterItWasRead) {
    // A chain read after each change must give exactly what the same chain built fresh gives
    // (nothing remembered from before the change).
    struct Change {
        const char* what;
        void (*apply)(Transform& root, Transform& middle, Transform& leaf);
    };
    const Change changes[] = {
        {"root rotation", [](Transform& r, Transform&, Transform&) { r.setLocalRotation(Quaternion::EulerZ(30)); }},
        {"middle scale", [](Transform&, Transform& m, Transform&) { m.setLocalScale({-1, 3, 1}); }},
        {"middle world rotation", [](Transform&, Transform& m, Transform&) { m.setRotation(Quaternion::EulerZ(200)); }},
        {"leaf moved up a level", [](Transform& r, Transform&, Transform& l) { l.SetParent(&r, true); }},
        {"middle to the top", [](Transform&, Transform& m, Transform&) { m.SetParent(nullptr, true); }},
        {"root position", [](Transform& r, Transform&, Transform&) { r.setLocalPosition({-7, 4, 2}); }},
    };
    auto build = [](World& world, Transform*& root, Transform*& middle, Transform*& leaf) {
        root = &world.CreateObject("r").transform();
        middle = &world.CreateObject("m", root).transform();
        leaf = &world.CreateObject("l", middle).transform();
        root->setLocalPosition({10, 0, 0});
        root->setLocalRotation(Quaternion::EulerZ(90));
        middle->setLocalPosition({3, 1, 0});
        middle->setLocalScale({2, 2, 1});
        middle->setLocalRotation(Quaternion::EulerZ(45));
        leaf->setLocalPosition({1, 0, 0});
    };
    // Pass n applies the first n changes in a fresh world, so a failure names the last change
    // added. The order counts: from the fourth change on the leaf hangs under the root, and middle
    // is checked on its own through TransformPoint.
    for (std::size_t n = 1; n <= std::size(changes); ++n) {
        enginetest::EngineFixture f;
        Transform *r = nullptr, *m = nullptr, *l = nullptr, *fr = nullptr, *fm = nullptr, *fl = nullptr;
        build(*f.world, r, m, l);
        for (std::size_t i = 0; i < n; ++i) {
            (void)l->position();  // read before each change
            (void)m->rotation();
            changes[i].apply(*r, *m, *l);
        }
        build(*f.world, fr, fm, fl);
        for (std::size_t i = 0; i < n; ++i) changes[i].apply(*fr, *fm, *fl);
        // Compared exactly below, since both chains get the same changes; a tolerance could hide a
        // slightly stale value.
        const Vector3 got = l->position(), want = fl->position();
        EXPECT_EQ(got.x, want.x) << changes[n - 1].what;
        EXPECT_EQ(got.y, want.y) << changes[n - 1].what;
        EXPECT_EQ(got.z, want.z) << changes[n - 1].what;
        EXPECT_EQ(l->eulerZ(), fl->eulerZ()) << changes[n - 1].what;
        EXPECT_EQ(m->TransformPoint({1, 1, 0}).x, fm->TransformPoint({1, 1, 0}).x) << changes[n - 1].what;
    }
}

TEST(Transform, ASiblingMovedLastKeepsItsPlacementAndTellsTheLayout) {
    enginetest::EngineFixture f;
    GameObject& parent = f.world->CreateObject("p");
    GameObject& a = f.world->CreateObject("a", &parent.transform());
    GameObject& b = f.world->CreateObject("b", &parent.transform());
    GameObject& c = f.world->CreateObject("c", &parent.transform());
    a.transform().setLocalPosition({3, 4, 0});
    const std::uint64_t before = f.world->layoutVersion();
    a.transform().SetAsLastSibling();
    EXPECT_EQ(parent.transform().children(), (std::vector<Transform*>{&b.transform(), &c.transform(), &a.transform()}));
    EXPECT_EQ(a.transform().localPosition(), (Vector3{3, 4, 0}));
    EXPECT_NE(f.world->layoutVersion(), before) << "the drawing order changed";
    const std::uint64_t last = f.world->layoutVersion();
    a.transform().SetAsLastSibling();  // last already, and a root: nothing to do
    parent.transform().SetAsLastSibling();
    EXPECT_EQ(f.world->layoutVersion(), last);
    EXPECT_EQ(parent.transform().GetChild(2), &a.transform());
}

TEST(Transform, MirroringARotationByExchangingZAndW) {
    const Quaternion q = Quaternion::EulerZ(30);
    // EulerZ(30) has z = sin 15 and w = cos 15; exchanged, they are the sine and cosine of 75,
    // half of 150, so the angle becomes 180 - 30.
    const Quaternion m{q.x, q.y, q.w, q.z};
    EXPECT_NEAR(m.eulerZ(), 150, 1e-3);
    // A negative angle is read back as its positive equivalent, so -90 comes out as 270.
    EXPECT_NEAR(Quaternion::EulerZ(-90).eulerZ(), 270, 1e-3);
    const Vector3 v = Quaternion::EulerZ(90) * Vector3{1, 0, 0};
    EXPECT_NEAR(v.x, 0, 1e-6);
    EXPECT_NEAR(v.y, 1, 1e-6);
}
