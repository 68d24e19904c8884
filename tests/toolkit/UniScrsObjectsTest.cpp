/*
 * Checks the helpers that create, find and destroy objects in a world, and those that load and
 * save binary data. The creation tests put small templates into the world's files as JSON text,
 * create objects from them and inspect the transforms. Loading reads from the world's files too,
 * whereas saving writes to a real folder on disk, which the test removes again.
 */
#include "toolkit/UniScrs.h"

#include "platform/ui/RectTransform.h"
#include "tests/toolkit/ToolkitWorld.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

namespace holdout {
namespace {

struct UniScrsObjectsTest : ::testing::Test, toolkittest::ToolkitWorld {
    // The text has to be in place before templates().Get asks for that name.
    engine::TemplateRef Template(const std::string& name, const std::string& json) {
        world->files().Put("templates/" + name + ".json", json);
        return engine::TemplateRef{world->templates().Get(name)};
    }
};

TEST_F(UniScrsObjectsTest, CreateObjectPlacesTurnsAndMirrors) {
    // Three different factors show that mirroring negates x alone: (1, 2, 3) becomes (-1, 2, 3).
    auto box = Template("Box", R"({"name": "Box", "scale": [1, 2, 3]})");
    engine::GameObject* plain = UniScrs::CreateObject(*world, box, {10, 20, 0}, 90, false);
    engine::GameObject* mirrored = UniScrs::CreateObject(*world, box, {0, 0, 0}, 0, true);
    ASSERT_NE(plain, nullptr);
    ASSERT_NE(mirrored, nullptr);
    EXPECT_EQ(plain->name(), "Box(Clone)");
    EXPECT_EQ(plain->transform().position(), (engine::Vector3{10, 20, 0}));
    EXPECT_NEAR(plain->transform().eulerZ(), 90, 1e-3);
    EXPECT_EQ(plain->transform().localScale(), (engine::Vector3{1, 2, 3}));
    EXPECT_EQ(mirrored->transform().localScale(), (engine::Vector3{-1, 2, 3}));
    EXPECT_EQ(mirrored->transform().parent(), nullptr);
    // An empty reference gives null, not a blank object, so callers must check the result.
    EXPECT_EQ(UniScrs::CreateObject(*world, engine::TemplateRef{}, {}, 0, false), nullptr);
}

TEST_F(UniScrsObjectsTest, CreateUIObjectPutsTheWindowOnTheCanvas) {
    auto window = Template("Window", R"({"name": "Window", "scale": [4, 4, 4], "components": [{"type": "RectTransform"}]})");
    // The canvas is not passed to CreateUIObject, which has to find it in the world. It stands
    // away from the origin so that the checks can tell a position relative to the canvas from one
    // in the world.
    engine::GameObject& canvas = world->CreateObject("Canvas");
    canvas.transform().setPosition({100, 50, 0});
    struct Case {
        engine::Vector3 scale, expected;
    };
    // The x factor decides. When it is 0, the y and z asked for are dropped and the scale is (1,
    // 1, 1), even for (0, 5, 5); when it is 2, zeros in y and z are kept. The template's own scale
    // of 4 is replaced in all three cases.
    for (const Case& c : {Case{{0, 5, 5}, {1, 1, 1}}, Case{{2, 0, 0}, {2, 0, 0}}, Case{{0, 0, 0}, {1, 1, 1}}}) {
        engine::GameObject* o = UniScrs::CreateUIObject(*world, window, 10, 20, 0, 0, c.scale.x, c.scale.y, c.scale.z);
        ASSERT_NE(o, nullptr);
        EXPECT_EQ(o->transform().parent(), &canvas.transform());
        EXPECT_EQ(o->transform().localScale(), c.expected);
        EXPECT_EQ(o->transform().localPosition(), (engine::Vector3{10, 20, 0}));
        EXPECT_EQ(o->GetComponent<ui::RectTransform>()->anchoredPosition(), (engine::Vector2{10, 20}));
    }
    EXPECT_EQ(UniScrs::CreateUIObject(*world, engine::TemplateRef{}, 0, 0, 0, 0, 0, 0, 0), nullptr);
}

TEST_F(UniScrsObjectsTest, FindObjectSearchesInactiveDescendantsInHierarchyOrder) {
    engine::GameObject& root = world->CreateObject("Window");
    engine::GameObject& a = world->CreateObject("A", &root.transform());
    // This one lies deeper but under the first child, so a depth-first search meets it before the
    // other "Target", which a search level by level would return.
    engine::GameObject& deep = world->CreateObject("Target", &a.transform());
    world->CreateObject("Target", &root.transform());
    a.SetActive(false);
    EXPECT_EQ(UniScrs::FindObject(root, "Target"), &deep);
    EXPECT_EQ(UniScrs::FindObject(root, "Window"), &root);
    // The search covers the starting object and what lies below it, not its parents.
    EXPECT_EQ(UniScrs::FindObject(a, "Window"), nullptr);
}

TEST_F(UniScrsObjectsTest, TagHelpersSeeActiveObjectsInCreationOrder) {
    engine::GameObject& z1 = world->CreateObject("z1");
    engine::GameObject& z2 = world->CreateObject("z2");
    engine::GameObject& z3 = world->CreateObject("z3");
    for (auto* z : {&z1, &z2, &z3}) z->setTag("Zombies");
    z2.SetActive(false);
    EXPECT_EQ(UniScrs::CountObjectsWithTag(*world, "Zombies"), 2);
    auto found = UniScrs::FindTransformsWithTag(*world, "Zombies");
    ASSERT_EQ(found.size(), 2u);
    EXPECT_EQ(&found[0]->gameObject(), &z1);
    EXPECT_EQ(&found[1]->gameObject(), &z3);
    EXPECT_TRUE(UniScrs::FindTransformsWithTag(*world, "Items").empty());

    // Destroys one object per call, here the first active one, and not all that carry the tag.
    UniScrs::DestroyObjectWithTag(*world, "Zombies");
    EXPECT_TRUE(z1.destroyed());
    EXPECT_FALSE(z3.destroyed());
    UniScrs::DestroyObjectWithTag(*world, "Items");  // none: nothing happens
    EXPECT_EQ(UniScrs::CountObjectsWithTag(*world, "Zombies"), 1);
}

TEST_F(UniScrsObjectsTest, BinaryResourcesLoadAndSaveWhole) {
    // The explicit length of 3 keeps the zero byte, which would otherwise end the string after one
    // character.
    world->files().Put("text/blob.bytes", std::string("\x01\x00\xff", 3));
    // The 9 shows that loading replaces the old contents and does not append to them.
    UniScrs::Bytes bytes{9};
    UniScrs::LoadBinary(bytes, *world, "blob");
    EXPECT_EQ(bytes, (UniScrs::Bytes{1, 0, 255}));
    // A missing resource empties the array, so data from an earlier load does not linger.
    UniScrs::LoadBinary(bytes, *world, "nothing");
    EXPECT_TRUE(bytes.empty());

    // The process id keeps test runs at the same time out of each other's folder.
    const auto folder = std::filesystem::temp_directory_path() / ("holdout-toolkit-" + std::to_string(::getpid()));
    std::filesystem::remove_all(folder);
    // The folder was removed just above, so SaveBinary has to create it and Resources inside it.
    ASSERT_TRUE(UniScrs::SaveBinary(UniScrs::Bytes{4, 5, 0}, "Level1", folder));
    std::ifstream in(folder / "Resources" / "Level1.bytes", std::ios::binary);
    std::string content((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    EXPECT_EQ(content, std::string("\x04\x05\x00", 3));
    EXPECT_FALSE(UniScrs::SaveBinary(UniScrs::Bytes{1}, "../escape", folder));
    EXPECT_FALSE(UniScrs::SaveBinary(UniScrs::Bytes{1}, "", folder));
    std::filesystem::remove_all(folder);
}

}  // namespace
}  // namespace holdout
