/*
 * Drives a mediator with scripted networks and checks when it loads, shows and pays. Tests that
 * script fills or show outcomes do so before the first frame, then advance the world in steps of
 * 0.1 s and read the networks' call records. Loads follow the unit order, rewards add up, and
 * isRewarded takes one off per successful call.
 */
#include "tests/ads/AdsTestWorld.h"

#include <gtest/gtest.h>

namespace holdout::adstest {
namespace {

using Outcome = adnet::ScriptedAdNetwork::Outcome;
using Units = std::vector<std::string>;

TEST(AdmobMediator, TriesEveryUnitInTurnThenStartsAgainFromTheFirstThreeSecondsLater) {
    AdsTestWorld t;
    // A's two entries answer its first and second load, so the first round fails on all three
    // units and the fill comes only with the retry.
    t.primary->ScriptLoads("A", {false, true});
    t.primary->ScriptLoads("B", {false});
    t.primary->ScriptLoads("D", {false});
    AdmobMediator& m = t.AddMediator();
    t.Seconds(1);
    EXPECT_EQ(m.adUnits(), (Units{"A", "B", "D"}));
    EXPECT_EQ(t.primary->loads(), (Units{"A", "B", "D"}));
    EXPECT_EQ(t.primary->calls().front(), "init app-key");
    EXPECT_FALSE(m.isLoaded());
    // 2.7 s into the run the retry is still pending; one more second passes the three-second wait
    // and A loads again.
    t.Seconds(1.7f);
    EXPECT_EQ(t.primary->loads().size(), 3u) << "the retry waits three seconds";
    t.Seconds(1);
    EXPECT_EQ(t.primary->loads(), (Units{"A", "B", "D", "A"}));
    EXPECT_TRUE(m.isLoaded());
}

TEST(AdmobMediator, ShowsTheUnitThatLoadedAndLoadsAgainFromTheFirstUnitASecondLater) {
    AdsTestWorld t;
    t.primary->ScriptLoads("A", {false});
    t.primary->ScriptLoads("B", {true});
    AdmobMediator& m = t.AddMediator();
    t.Seconds(0.5f);
    ASSERT_TRUE(m.isLoaded());
    m.ShowAd();
    EXPECT_EQ(t.primary->shown(), (Units{"B"}));
    EXPECT_FALSE(m.isLoaded());
    // 0.5 s after the show the one-second wait still runs; at 1.2 s it is over. Further units may
    // have been tried by then, so only the third load is checked.
    t.Seconds(0.5f);
    EXPECT_EQ(t.primary->loads().size(), 2u);
    t.Seconds(0.7f);
    const Units loads = t.primary->loads();
    ASSERT_GE(loads.size(), 3u);
    EXPECT_EQ(loads[2], "A");
}

TEST(AdmobMediator, ShowingWithNothingLoadedDoesNothing) {
    AdsTestWorld t;  // nothing fills
    AdmobMediator& m = t.AddMediator();
    t.Seconds(0.5f);
    m.ShowAd();
    EXPECT_TRUE(t.primary->shown().empty());
    // rfind with position 0 matches only at the start, so this fails for a call that begins with
    // "show".
    for (const auto& call : t.primary->calls()) EXPECT_NE(call.rfind("show", 0), 0u) << call;
    EXPECT_FALSE(m.isRewarded());
}

TEST(AdmobMediator, PaysOncePerVideoWatchedToTheEnd) {
    struct Case {
        const char* name;
        std::vector<Outcome> shows;
        bool duplicateReports;
        int rewards;
    };
    const Case cases[] = {
        {"completed", {Outcome::Completed}, false, 1},
        {"skipped", {Outcome::Skipped}, false, 0},
        {"reward reported twice", {Outcome::Completed}, true, 1},
        {"two completed before the poll", {Outcome::Completed, Outcome::Completed}, false, 2},
        {"completed, then skipped", {Outcome::Completed, Outcome::Skipped}, true, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        AdsTestWorld t;
        t.primary->ScriptLoads("A", std::vector<bool>(10, true));
        t.primary->ScriptShows(c.shows);
        t.primary->setDuplicateRewards(c.duplicateReports);
        AdmobMediator& m = t.AddMediator();
        for (std::size_t i = 0; i < c.shows.size(); ++i) {
            // 1.5 s outlasts the one-second wait before the next load, so the following ad is
            // ready. Rewards are not polled here, which lets two completed videos add up to 2.
            t.Seconds(1.5f);
            ASSERT_TRUE(m.isLoaded());
            m.ShowAd();
        }
        t.Seconds(0.5f);
        EXPECT_EQ(t.primary->shown().size(), c.shows.size());
        int paid = 0;
        while (m.isRewarded()) ++paid;
        EXPECT_EQ(paid, c.rewards);
        EXPECT_FALSE(m.isRewarded()) << "a reward is handed over once";
    }
}

TEST(AdmobMediator, ARussianSpeakingSystemUsesOnlyTheSecondaryNetwork) {
    AdsTestWorld t("ru");
    // Y fails at first and fills on its second load, 3 s later, because no other unit stands in
    // for it.
    t.secondary->ScriptLoads("Y", {false, true});
    t.secondary->ScriptShows({Outcome::Completed});
    AdmobMediator& m = t.AddMediator();
    t.Seconds(0.5f);
    EXPECT_EQ(t.secondary->loads(), (Units{"Y"}));
    EXPECT_FALSE(m.isLoaded());
    t.Seconds(3);
    EXPECT_EQ(t.secondary->loads(), (Units{"Y", "Y"})) << "its one unit is retried after three seconds";
    ASSERT_TRUE(m.isLoaded());
    m.ShowAd();
    t.Seconds(0.2f);
    EXPECT_EQ(t.secondary->shown(), (Units{"Y"}));
    EXPECT_TRUE(m.isRewarded());
    t.Seconds(5);
    EXPECT_TRUE(t.primary->loads().empty());
    EXPECT_TRUE(t.primary->shown().empty());
}

TEST(AdmobMediator, WithoutNetworksOrUnitsNothingLoads) {
    {
        AdsTestWorld t("en", false);
        AdmobMediator& m = t.AddMediator();
        t.Seconds(5);
        m.ShowAd();
        EXPECT_FALSE(m.isLoaded());
        EXPECT_FALSE(m.isRewarded());
    }
    {
        AdsTestWorld t;
        AdmobMediator& m = t.AddMediator({"", ""});
        // The mediator starts on the next frame, so the default unit can still be emptied after
        // the component is added.
        m.DefaultAdId = "";
        t.Seconds(5);
        EXPECT_TRUE(m.adUnits().empty()) << "empty unit names are dropped";
        EXPECT_TRUE(t.primary->loads().empty());
    }
}

TEST(AdmobMediator, AHostReportedRewardIsRecordedOnce) {
    AdsTestWorld t;
    AdmobMediator& m = t.AddMediator();
    t.Seconds(0.2f);
    // Two reports with no show between them count as a single reward, so the second poll finds
    // none.
    m.OnRewardedHtml();
    m.OnRewardedHtml();
    EXPECT_TRUE(m.isRewarded());
    EXPECT_FALSE(m.isRewarded());
}

}  // namespace
}  // namespace holdout::adstest
