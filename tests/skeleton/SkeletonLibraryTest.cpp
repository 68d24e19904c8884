/*
 * Loads skeleton files by bare name, both through a world's assets and through a library over
 * in-memory data files. A name is turned into a path under skeletons/ with a .json ending, and a
 * file that cannot be used gives null instead of an exception. A template that refers to such a
 * skeleton does throw, with the error pointing into the template.
 */
#include "platform/skeleton/SkeletonLibrary.h"

#include "platform/engine/DataError.h"
#include "platform/engine/DataFiles.h"
#include "tests/skeleton/FigureWorld.h"

#include <gtest/gtest.h>

#include <string>

namespace skeleton {
namespace {

using testing::FigureWorld;

TEST(SkeletonLibrary, TheAssetsServeSkeletonFilesAndShareEachOne) {
    FigureWorld f;
    auto figure = f.world->assets().Get<SkeletonData>("Figure");
    ASSERT_NE(figure, nullptr);
    EXPECT_EQ(figure->name, "skeletons/Figure.json");
    EXPECT_NE(figure->FindAnimation("Walk"), nullptr);
    EXPECT_NE(figure->FindSkin("armored"), nullptr);
    EXPECT_EQ(f.world->assets().Get<SkeletonData>("Figure"), figure);
}

// A name to ask for and the text stored under it, if there is one.
struct BrokenCase {
    const char* name;
    const char* content;  // null: no file at all
};

TEST(SkeletonLibrary, MissingOrBrokenFilesGiveNothing) {
    const BrokenCase cases[] = {
        {"Nowhere", nullptr},
        {"../Figure", nullptr},
        {"", nullptr},
        {"NotJson", "{\"bones\": ["},
        {"Typo", R"({"bones": [{"nmae": "root"}]})"},
        {"Orphan", R"({"bones": [{"name": "root"}, {"name": "arm", "parent": "body"}]})"},
        {"Array", "[]"},
    };
    for (const BrokenCase& c : cases) {
        SCOPED_TRACE(c.name);
        engine::DataFiles files;
        // A good skeleton sits just outside the skeletons folder, so the name "../Figure" would
        // find it if it were followed as a path.
        files.Put("Figure.json", testing::FigureJson().dump());
        if (c.content != nullptr) files.Put(std::string("skeletons/") + c.name + ".json", c.content);
        SkeletonLibrary library(files);
        EXPECT_EQ(library.Load(c.name), nullptr);
        EXPECT_EQ(library.Load(c.name), nullptr) << "asked again";
    }
}

// The first content is valid JSON of the wrong shape, since bones must be a list. A failure must
// not be remembered, or the replaced file would still give null.
TEST(SkeletonLibrary, ARepairedFileLoadsOnTheNextRequest) {
    engine::DataFiles files;
    files.Put("skeletons/Hero.json", R"({"bones": 5})");
    SkeletonLibrary library(files);
    EXPECT_EQ(library.Load("Hero"), nullptr);
    files.Put("skeletons/Hero.json", testing::FigureJson().dump());
    EXPECT_NE(library.Load("Hero"), nullptr);
}

TEST(SkeletonLibrary, ATemplateNamingABrokenSkeletonFailsToLoadWithItsPlace) {
    FigureWorld f;
    f.world->files().Put("skeletons/Broken.json", "{");
    f.world->files().Put("templates/Zombie.json", R"({"name": "Zombie",
        "components": [{"type": "SkeletonAnimation", "skeletonDataAsset": "Broken"}]})");
    // The error's fields are checked, so it is caught by hand. The place is a JSON pointer to the
    // field that names the skeleton, in the template and not in the broken skeleton file.
    try {
        f.world->templates().Get("Zombie");
        ADD_FAILURE() << "the template loaded";
    } catch (const engine::DataError& e) {
        EXPECT_EQ(e.file(), "templates/Zombie.json");
        EXPECT_EQ(e.place(), "/components/0/skeletonDataAsset");
    }
}

}  // namespace
}  // namespace skeleton
