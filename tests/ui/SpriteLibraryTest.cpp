/*
 * Covers loading vector sprites from JSON, finding them by name, and the order of sorting layers.
 * Sprite files become triangles in a library, and the tests compare areas and colours with values
 * worked out by hand. Scene fields then refer to those sprites by name. Broken input must raise a
 * DataError that tells the file and the place, and must leave nothing behind in the library. Names
 * are shared across files, so a second sprite with a taken name is refused.
 */
#include "platform/engine/DataError.h"
#include "platform/ui/SortingLayers.h"
#include "platform/ui/SpriteLibrary.h"
#include "platform/ui/SpriteRenderer.h"
#include "tests/ui/UiFixture.h"

#include <gtest/gtest.h>

#include <cmath>

using uitest::UiFixture;

namespace {

// Takes three vertices at a time and adds the absolute areas, so the winding doesn't matter.
// Triangles that overlap are counted twice, which makes a wrong triangulation show up as too large
// a sum. An empty list gives 0.
float Area(const std::vector<ui::Sprite::Vertex>& v) {
    float sum = 0;
    for (std::size_t i = 0; i + 2 < v.size(); i += 3) {
        sum += std::fabs((v[i + 1].x - v[i].x) * (v[i + 2].y - v[i].y) - (v[i + 2].x - v[i].x) * (v[i + 1].y - v[i].y)) / 2;
    }
    return sum;
}

// Holds both forms of file: a list of named sprites, and a single sprite without a name, which is
// called Crate after its file.
engine::DataFiles ArtData() {
    engine::DataFiles files;
    files.Put("sprites/props.json", R"({"sprites": [
      {"name": "Plank", "size": [40, 20], "pivot": [0.5, 0], "pixelsPerUnit": 2,
       "shapes": [{"color": "#7A5230", "rect": [0, 0, 40, 20]}]},
      {"name": "Coin", "size": [20, 20], "shapes": [{"color": [1, 0.8, 0], "circle": [10, 10, 10]}]}]})");
    files.Put("sprites/Crate.json", R"({"size": [10, 10],
       "shapes": [{"color": "#FFFFFF80", "points": [[0, 0], [10, 0], [10, 10], [5, 4], [0, 10]]}]})");
    return files;
}

}  // namespace

TEST(SpriteLibrary, LoadsVectorArtFromTheData) {
    UiFixture f(ArtData());
    auto* lib = f.world->service<ui::SpriteLibrary>();
    ASSERT_NE(lib, nullptr);
    EXPECT_EQ(lib->names(), (std::vector<std::string>{"Coin", "Crate", "Plank"}));

    auto plank = lib->Get("Plank");
    ASSERT_NE(plank, nullptr);
    EXPECT_EQ(plank->width(), 40);
    EXPECT_EQ(plank->pivot(), (engine::Vector2{0.5f, 0}));
    // 40 × 20 pixels at 2 pixels per unit.
    EXPECT_EQ(plank->sizeInUnits(), (engine::Vector2{20, 10}));
    EXPECT_FALSE(plank->hasPixels());
    // The triangles are in pixels, not units: 40 × 20 = 800, where units would give 200.
    EXPECT_NEAR(Area(plank->triangles()), 800, 1e-3f);
    EXPECT_EQ(plank->triangles()[0].color, engine::Color::rgb8(0x7A, 0x52, 0x30));

    // A 32-sided circle of radius 10, and a notched square (not convex).
    EXPECT_NEAR(Area(lib->Get("Coin")->triangles()), 16 * 100 * std::sin(6.2831853f / 32), 1e-2f);
    // The notch is a triangle with base 10 and height 6, so 100 - 30 = 70 remains. A simple fan
    // from the first point would sum to 50 + 5 + 25 = 80 and fail here.
    EXPECT_NEAR(Area(lib->Get("Crate")->triangles()), 100 - 10 * 6 / 2.0f, 1e-3f);
    EXPECT_FLOAT_EQ(lib->Get("Crate")->triangles()[0].color.a, 128 / 255.0f);
}

TEST(SpriteLibrary, ServesSpritesToSceneFieldsByName) {
    UiFixture f(ArtData());
    f.world->files().Put("scenes/Yard.json", R"({"objects": [
      {"name": "Crate", "components": [{"type": "SpriteRenderer", "sprite": "Crate", "sortingOrder": 3,
        "material": {"tintProperty": "_TypeColor", "ints": [{"name": "_TypeColor", "value": 1}]}}]}]})");
    f.world->LoadSceneNow("Yard");
    auto* r = f.world->Find("Crate")->GetComponent<ui::SpriteRenderer>();
    // The field holds the library's own sprite and not a second one with the same content.
    EXPECT_EQ(r->sprite.value, f.world->service<ui::SpriteLibrary>()->Get("Crate"));
    EXPECT_EQ(r->sortingOrder, 3);
    EXPECT_EQ(r->material.GetInt("_TypeColor"), 1);

    f.world->files().Put("scenes/Bad.json",
                         R"({"objects": [{"name": "X", "components": [{"type": "SpriteRenderer", "sprite": "Nope"}]}]})");
    EXPECT_THROW(f.world->LoadSceneNow("Bad"), engine::DataError);
}

TEST(SpriteLibrary, BrokenFilesNameTheFileAndThePlace) {
    struct Case {
        std::string text;
        std::string place;
    };
    const std::string tooDeep = R"({"sprites": )";
    // The place takes one of three forms: a byte offset when the text can't be parsed, a path such
    // as /shapes/0/color when a value is wrong, and an empty string when no single spot is named.
    // In the deep case the opening text is 12 bytes long, so the 64th bracket is at byte 76;
    // counting the outer object, it would open the 65th level.
    const Case cases[] = {
        {"{not json", "byte 3"},
        {R"({"shapes": []})", ""},
        {R"({"size": [10, 10.5], "shapes": []})", "/size"},
        {R"({"size": [10, 10], "shapes": [{"color": "#FF0000", "points": [[0, 0], [10, 10], [10, 0], [0, 10]]}]})",
         "/shapes"},
        {R"({"size": [10, 10], "shapes": [{"color": [2, 0, 0], "rect": [0, 0, 1, 1]}]})", "/shapes/0/color"},
        {R"({"size": [10, 10], "shapes": [{"rect": [0, 0, 1, 1], "circle": [1, 1, 1]}]})", "/shapes/0"},
        {R"({"size": [10, 10], "outline": true})", "/outline"},
        {R"({"sprites": [{"size": [1, 1], "shapes": []}]})", "/sprites/0"},
        {R"({"size": [1e999, 10], "shapes": []})", ""},
        {tooDeep + std::string(100, '[') + std::string(100, ']') + "}", "byte " + std::to_string(tooDeep.size() + 64)},
    };
    for (const Case& c : cases) {
        ui::SpriteLibrary lib;
        try {
            lib.LoadFile("sprites/bad.json", c.text);
            // Reached when no exception came, which would otherwise pass unnoticed.
            ADD_FAILURE() << "loaded " << c.text;
        } catch (const engine::DataError& e) {
            EXPECT_EQ(e.file(), "sprites/bad.json");
            EXPECT_EQ(e.place(), c.place) << c.text << ": " << e.what();
        }
        // A file that fails must not leave some of its sprites in the library.
        EXPECT_EQ(lib.size(), 0u);
    }
}

TEST(SpriteLibrary, NamesAreUniqueAcrossFiles) {
    ui::SpriteLibrary lib;
    lib.LoadFile("sprites/a.json", R"({"name": "Box", "size": [1, 1], "shapes": []})");
    EXPECT_THROW(lib.LoadFile("sprites/b.json", R"({"name": "Box", "size": [2, 2], "shapes": []})"), engine::DataError);
    // The refused file didn't replace the first sprite, which is still 1 wide.
    EXPECT_EQ(lib.Get("Box")->width(), 1);
    EXPECT_THROW(lib.Add(ui::Sprite::FromPixels("Box", 1, 1, {0, 0, 0, 0})), std::invalid_argument);
    // A pixel takes four bytes, as the 1 × 1 sprite above shows, so 2 × 2 would need 16 and not 4.
    EXPECT_THROW(ui::Sprite::FromPixels("Odd", 2, 2, {0, 0, 0, 0}), std::invalid_argument);
}

TEST(SpriteLibrary, ASpriteWithoutANameIsNamedAfterItsFile) {
    // The last of two "size" keys counts, so the first (a name mistyped) leaves the sprite unnamed.
    const std::string unnamed = R"({"size": "Crate", "shapes": [], "size": [2, 2]})";
    ui::SpriteLibrary lib;
    lib.LoadFile("sprites/crate.json", unnamed);
    EXPECT_EQ(lib.names(), std::vector<std::string>{"crate"});
    EXPECT_THROW(lib.LoadFile("sprites/crate.json", unnamed), engine::DataError) << "the same file again: the name is taken";
    lib.LoadFile("sprites/box.json", unnamed);  // the same text in another file is another sprite
    EXPECT_EQ(lib.names(), (std::vector<std::string>{"box", "crate"}));
}

TEST(SortingLayers, ReadFromDataWithDefault) {
    ui::SortingLayers none;
    EXPECT_EQ(none.names(), (std::vector<std::string>{"Default"}));
    auto layers = ui::SortingLayers::FromJson(R"({"layers": ["Ground", "Default", "Top"]})", "sorting_layers.json");
    EXPECT_EQ(layers.IndexOf("Top"), 2);
    EXPECT_EQ(layers.IndexOf("Ground"), 0);
    // An unknown layer sorts as Default, which is at index 1 here, while Find reports that it
    // doesn't exist.
    EXPECT_EQ(layers.IndexOf("Missing"), 1);
    EXPECT_FALSE(layers.Find("Missing"));
    // Refused are an empty list, a repeated name, an entry that isn't text, a document that isn't
    // an object, and a number too large to read.
    for (const char* bad : {R"({"layers": []})", R"({"layers": ["A", "A"]})", R"({"layers": [3]})", R"([])",
                            R"({"layers": ["A", 1e999]})"}) {
        EXPECT_THROW(ui::SortingLayers::FromJson(bad, "sorting_layers.json"), engine::DataError) << bad;
    }
}
