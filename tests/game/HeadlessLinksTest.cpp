// A headless game never opens a link: the website button of the main menu is only recorded.

#include "platform/engine/PlatformInfo.h"
#include "platform/engine/RecordingLinkOpener.h"
#include "tests/game/GameFixture.h"

#include <gtest/gtest.h>

namespace {

TEST(HeadlessLinksTest, TheDesktopGameRunHeadlessOnlyRecordsTheLinksItIsAskedToOpen) {
    gametest::GameFixture fixture("Main_level");
    fixture.Frames(1);  // the buttons take their handlers on start
    engine::World& world = fixture.world();
    EXPECT_EQ(engine::PlatformInfo::KindOf(world), engine::PlatformKind::Desktop);
    auto* opener = dynamic_cast<engine::RecordingLinkOpener*>(world.service<engine::LinkOpener>());
    ASSERT_NE(opener, nullptr);
    ASSERT_TRUE(fixture.Click("WebsiteBt"));
    fixture.Frames(1);
    ASSERT_EQ(opener->opened().size(), 1u);
    EXPECT_EQ(opener->opened()[0].rfind("https://", 0), 0u);
}

}  // namespace
