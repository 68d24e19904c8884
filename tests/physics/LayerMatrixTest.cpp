/*
 * Checks how the collision table is read from JSON: which layer pairs meet, what holds without a
 * table, and which place an error names. A layer with an entry meets only the layers it lists or
 * those that list it. Each answer must be the same in both directions.
 */
#include "platform/engine/DataError.h"
#include "platform/physics/LayerMatrix.h"

#include <gtest/gtest.h>

using physics::LayerMatrix;

namespace {

// The position in this list is the layer number used below: Zombies is 1, Bullets 3, Items 4.
const engine::LayerTable kLayers({"Default", "Zombies", "Heroes", "Bullets", "Items"});

}  // namespace

TEST(LayerMatrix, EntriesRestrictTheirLayerBothWays) {
    const LayerMatrix m = LayerMatrix::FromJson(
        R"({"layers": [], "collisions": {"Bullets": ["Zombies"], "Items": ["Zombies", "Items"]}})", "layers.json",
        kLayers);
    struct Case {
        int a, b;
        bool meet;
    };
    const Case cases[] = {
        {3, 1, true},  {1, 3, true},   // listed by Bullets
        {3, 2, false}, {3, 0, false}, {3, 3, false},  // Bullets meets only what it lists
        {4, 1, true},  {4, 4, true},  {4, 2, false},
        {1, 2, true},  {0, 1, true},  {2, 2, true},   // layers without entries meet each other
        {0, 40, false}, {-1, 0, false},
    };
    for (const Case& c : cases) EXPECT_EQ(m.Meet(c.a, c.b), c.meet) << c.a << " " << c.b;
    // Bullets meets only Zombies, layer 1, so bit 1 alone is set and the mask is 2.
    EXPECT_EQ(m.MaskOf(3), 1u << 1);
}

TEST(LayerMatrix, WithoutCollisionsEveryPairMeets) {
    const LayerMatrix m = LayerMatrix::FromJson(R"({"layers": ["Default", "Zombies"]})", "layers.json", kLayers);
    // All 32 bits are set for all 32 layers, also for the numbers that have no name in the table.
    for (int a = 0; a < 32; ++a) EXPECT_EQ(m.MaskOf(a), ~0u);
    LayerMatrix edited = m;
    // Clearing the pair 1, 2 must clear 2, 1 as well and leave layer 1 meeting itself.
    edited.Set(1, 2, false);
    EXPECT_FALSE(edited.Meet(2, 1));
    EXPECT_TRUE(edited.Meet(1, 1));
}

TEST(LayerMatrix, WrongEntriesNameTheirPlace) {
    struct Case {
        std::string json;
        std::string place;
    };
    const std::string tooDeep = R"({"collisions": {"Zombies": )";
    const Case cases[] = {
        {R"({"collisions": {"Ghosts": []}})", "/collisions/Ghosts"},
        {R"({"collisions": {"Zombies": ["Heroes", "Ghosts"]}})", "/collisions/Zombies/1"},
        {R"({"collisions": {"Zombies": "Heroes"}})", "/collisions/Zombies"},
        {R"({"collisions": {"Zombies": [3]}})", "/collisions/Zombies/0"},
        {R"({"collisions": ["Zombies"]})", "/collisions"},
        {R"({"collisions": {"Zombies": [1e999]}})", ""},
        // The document and the table are two levels; the 63rd bracket opens the 65th.
        {tooDeep + std::string(100, '[') + std::string(100, ']') + "}}", "byte " + std::to_string(tooDeep.size() + 63)},
    };
    for (const Case& c : cases) {
        try {
            // Reaching the next line means that nothing was thrown. An exception of another type
            // passes the handler below and fails the test as well.
            LayerMatrix::FromJson(c.json, "layers.json", kLayers);
            ADD_FAILURE() << c.json << " was accepted";
        } catch (const engine::DataError& e) {
            EXPECT_EQ(e.place(), c.place) << c.json;
            EXPECT_EQ(e.file(), "layers.json");
        }
    }
}
