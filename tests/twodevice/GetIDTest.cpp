/*
 * Checks that a GetID label writes the number held by the IDScr of its parent object into its own
 * WorldText, as decimal text.
 */
#include "twodevice/GetID.h"

#include "platform/engine/World.h"
#include "platform/ui/WorldText.h"
#include "twodevice/IDScr.h"
#include "twodevice/TwoDeviceRegistration.h"

#include <gtest/gtest.h>

namespace holdout {
namespace {

TEST(GetID, TheLabelShowsTheParentsIdentifier) {
    auto registry = std::make_shared<engine::Registry>();
    RegisterTwoDevice(*registry);
    engine::World world(registry, engine::DataFiles{});
    engine::GameObject& zombie = world.CreateObject("Zombie");
    auto& id = zombie.AddComponent<IDScr>();
    id.ID = 517;
    engine::GameObject& label = world.CreateObject("Label");
    label.transform().SetParent(&zombie.transform());
    auto& text = label.AddComponent<ui::WorldText>();
    label.AddComponent<GetID>();
    world.Frame();
    EXPECT_EQ(text.text, "517");
    // A second value shows that the label follows later changes and doesn't read the number just
    // once.
    id.ID = 9;
    world.Frame();
    EXPECT_EQ(text.text, "9");
}

}  // namespace
}  // namespace holdout
