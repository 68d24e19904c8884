/*
 * Checks that a component's fields can be read as text, read as numbers and written by name. Each
 * test gets its own world and Gauge, so a value changed in one test cannot leak into another.
 */
#include "toolkit/NamedField.h"

#include "tests/toolkit/ToolkitWorld.h"

#include <gtest/gtest.h>

namespace holdout {
namespace {

struct NamedFieldTest : ::testing::Test, toolkittest::ToolkitWorld {
    // Base classes are built before members, so world already exists when this initialiser runs.
    toolkittest::Gauge& gauge = world->CreateObject("G").AddComponent<toolkittest::Gauge>();
};

TEST_F(NamedFieldTest, ReadsFieldsAsTheInterfaceShowsThem) {
    EXPECT_EQ(NamedField::Text(gauge, "Count"), "3");
    EXPECT_EQ(NamedField::Text(gauge, "Level"), "1.5");
    EXPECT_EQ(NamedField::Text(gauge, "IsOn"), "True");
    EXPECT_EQ(NamedField::Text(gauge, "Label"), "hp");
    EXPECT_EQ(NamedField::Text(gauge, "Missing"), std::nullopt);
}

TEST_F(NamedFieldTest, ReadsNumbers) {
    gauge.Level = -0.25f;
    EXPECT_EQ(NamedField::Number(gauge, "Count"), 3.0);
    EXPECT_EQ(NamedField::Number(gauge, "Level"), -0.25);
    EXPECT_EQ(NamedField::Number(gauge, "IsOn"), 1.0);
    EXPECT_EQ(NamedField::Number(gauge, "Label"), std::nullopt);
    EXPECT_EQ(NamedField::Number(gauge, "Missing"), std::nullopt);
}

TEST_F(NamedFieldTest, SetsFieldsAndRefusesWhatDoesNotSuit) {
    EXPECT_TRUE(NamedField::Set(gauge, "Count", 7));
    EXPECT_TRUE(NamedField::Set(gauge, "Label", "armour"));
    EXPECT_EQ(gauge.Count, 7);
    EXPECT_EQ(gauge.Label, "armour");
    EXPECT_FALSE(NamedField::Set(gauge, "Count", "seven"));
    // A refused value leaves the field alone: 1.5 is not cut down to 1, and the last check still
    // finds the 7 set earlier.
    EXPECT_FALSE(NamedField::Set(gauge, "Count", 1.5));
    EXPECT_FALSE(NamedField::Set(gauge, "Nothing", 1));
    EXPECT_EQ(gauge.Count, 7);
}

}  // namespace
}  // namespace holdout
