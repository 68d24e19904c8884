/*
 * Runs sponsor card networks against a small world and checks loading, countdown, reward and
 * pacing. CardWorld supplies the templates, the canvas and a listener that turns reports into
 * strings. The network is driven by hand: world frames move the clock and the card, and Poll
 * follows them so that reports can reach the listener. Pacing is a separate object that two
 * networks can share.
 */
#include "ads/SponsorCardNetwork.h"
#include "ads/SponsorCardScr.h"
#include "tests/ads/AdsTestWorld.h"

#include "platform/ui/Button.h"

#include <gtest/gtest.h>

namespace holdout::adstest {
namespace {

// Seconds 2 means 20 frames at 0.1 s, and CloseBt names the child object that holds the button.
constexpr const char* kCard = R"({"name": "Card", "components": [
    {"type": "SponsorCardScr", "Seconds": 2, "CloseBt": "CloseBt"}],
    "children": [{"name": "CloseBt", "components": [{"type": "Button"}]}]})";

/// A sponsor network over a world with a canvas and a three-second card; records what it reports.
struct CardWorld {
    CardWorld() {
        t.world->files().Put("templates/Card.json", kCard);
        // A template that parses but has no SponsorCardScr, for the refusal test.
        t.world->files().Put("templates/Broken.json", R"({"name": "Broken"})");
        t.world->CreateObject("Canvas");
        // The lambdas hold this, so a CardWorld has to stay in place while its network can still
        // report.
        network->setListener({
            [this](const std::string& u) { events.push_back("loaded " + u); },
            [this](const std::string& u, const std::string&) { events.push_back("failed " + u); },
            [this](const std::string& u) { events.push_back("rewarded " + u); },
            [this](const std::string& u) { events.push_back("closed " + u); },
        });
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) {
            t.world->Frame();
            network->Poll();
        }
    }
    SponsorCardScr* card() const {
        engine::GameObject* o = network->card();
        return o != nullptr ? o->GetComponent<SponsorCardScr>() : nullptr;
    }

    AdsTestWorld t;
    // Built from *t.world, so t has to be declared above it; members are constructed in this
    // order.
    std::shared_ptr<SponsorCardNetwork> network = std::make_shared<SponsorCardNetwork>(*t.world, "Card");
    std::vector<std::string> events;
};

TEST(SponsorCardNetwork, ACardClosedAfterItsCountdownPaysAsAWatchedVideo) {
    CardWorld w;
    EXPECT_FALSE(w.network->Show("A")) << "nothing loaded yet";
    w.network->Load("A");
    w.Frames(1);
    EXPECT_EQ(w.events, (std::vector<std::string>{"loaded A"}));
    ASSERT_TRUE(w.network->Show("A"));
    EXPECT_FALSE(w.network->Show("A")) << "one card at a time, and the ad is used up";
    SponsorCardScr* card = w.card();
    ASSERT_NE(card, nullptr);
    EXPECT_EQ(w.network->card()->transform().parent(), &w.t.world->Find("Canvas")->transform());
    // After 10 of the 20 countdown frames the button is off, and calling Close directly has no
    // effect either.
    w.Frames(10);
    EXPECT_FALSE(card->unlocked());
    auto* close = card->CloseBt.get()->GetComponent<ui::Button>();
    EXPECT_FALSE(close->interactable);
    card->Close();
    w.Frames(1);
    ASSERT_EQ(w.card(), card) << "closing is locked during the countdown";
    // 11 more frames make 22 since the show, just past the 20 of the countdown.
    w.Frames(11);
    EXPECT_TRUE(card->unlocked());
    EXPECT_TRUE(close->interactable);
    close->Click();
    w.Frames(2);
    EXPECT_EQ(w.card(), nullptr);
    EXPECT_EQ(w.events, (std::vector<std::string>{"loaded A", "rewarded A", "closed A"}));
}

TEST(SponsorCardNetwork, ACardThatGoesBeforeItIsClosedPaysNothing) {
    CardWorld w;
    w.network->Load("A");
    ASSERT_TRUE(w.network->Show("A"));
    // 30 frames pass the countdown, so the missing reward comes from the card never being closed,
    // not from its lock.
    w.Frames(30);
    ASSERT_TRUE(w.card()->unlocked());
    w.t.world->Destroy(w.network->card());
    w.Frames(2);
    EXPECT_EQ(w.events, (std::vector<std::string>{"loaded A", "closed A"}));
}

TEST(SponsorCardNetwork, CardsComeAtMostOnceEveryThreeMinutesOfPlayFromEitherNetwork) {
    CardWorld w;
    // A second network standing in for the first shares its pacing, as the desktop's two do.
    auto pacing = std::make_shared<SponsorCardPacing>();
    w.network = std::make_shared<SponsorCardNetwork>(*w.t.world, "Card", pacing);
    auto other = std::make_shared<SponsorCardNetwork>(*w.t.world, "Card", pacing);
    std::vector<std::string> otherEvents;
    other->setListener({[&](const std::string& u) { otherEvents.push_back("loaded " + u); },
                        [&](const std::string& u, const std::string&) { otherEvents.push_back("failed " + u); },
                        nullptr, nullptr});
    // The closed handler is left null here, so the events hold no "closed A" after the reward.
    w.network->setListener({[&](const std::string& u) { w.events.push_back("loaded " + u); },
                            [&](const std::string& u, const std::string&) { w.events.push_back("failed " + u); },
                            [&](const std::string& u) { w.events.push_back("rewarded " + u); }, nullptr});
    const auto pollBoth = [&](float seconds) {
        w.t.Seconds(seconds);
        w.network->Poll();
        other->Poll();
    };

    w.network->Load("A");
    other->Load("Y");  // loaded before any card was shown
    pollBoth(0.1f);
    ASSERT_TRUE(w.network->Show("A"));
    pollBoth(3.0f);
    w.card()->Close();
    pollBoth(0.2f);
    EXPECT_EQ(w.events, (std::vector<std::string>{"loaded A", "rewarded A"}));

    EXPECT_FALSE(other->Show("Y")) << "the other network's card waits for the same three minutes";
    w.network->Load("A");
    pollBoth(0.1f);
    EXPECT_EQ(w.events.back(), "failed A") << "a load while the next card is not due fails, to be tried again";
    EXPECT_FALSE(w.network->Show("A"));

    // 3.3 s have run since the show (3.0, 0.2 and 0.1), and the extra 0.1 puts shownAt one frame
    // before it.
    const double shownAt = w.t.world->clock().time() - 3.4;
    // Running the full gap less 5 s brings the time since the show to 1.7 s short of due, so a
    // load still fails; the 5.1 s that follow clear it.
    pollBoth(static_cast<float>(SponsorCardPacing::kSecondsBetweenCards - 5.0));
    EXPECT_FALSE(pacing->Ready(w.t.world->clock().time()));
    w.network->Load("A");
    pollBoth(0.1f);
    EXPECT_EQ(w.events.back(), "failed A");

    pollBoth(5.0f);
    EXPECT_GE(w.t.world->clock().time() - shownAt, SponsorCardPacing::kSecondsBetweenCards);
    // Y is still the ad loaded at the start: the refused Show did not use it up.
    EXPECT_TRUE(other->Show("Y")) << "three minutes after the last card, the next one is on offer";
    EXPECT_NE(other->card(), nullptr);
}

TEST(SponsorCardNetwork, RefusesToShowWithoutACanvasOrAUsableCard) {
    {
        CardWorld w;
        w.t.world->Destroy(w.t.world->Find("Canvas"));
        w.Frames(1);
        w.network->Load("A");
        EXPECT_FALSE(w.network->Show("A"));
    }
    for (const char* name : {"Broken", "Missing"}) {
        CardWorld w;
        SponsorCardNetwork other(*w.t.world, name);
        other.Load("A");
        EXPECT_FALSE(other.Show("A")) << name;
        w.Frames(1);
        // The copy made from Broken would carry this name, so finding none shows that the refused
        // card was removed.
        EXPECT_EQ(w.t.world->Find("Broken(Clone)"), nullptr) << "a card without its component is not left behind";
    }
}

}  // namespace
}  // namespace holdout::adstest
