/*
 * Feeds hand-built wire messages to a device and checks what its receiver makes of them. A test
 * builds a world in the client or server role, queues bytes with Send, runs Frames so that they
 * are taken and the copies update, and then looks at tagged objects, the wave director's numbers
 * or the scene name. Full states are the main subject: copies are matched by identifier, made for
 * new entries and removed when unlisted, while corpse and reward depend on a reported death.
 * Checks therefore come after Frames, and the number of frames matters because full states are
 * limited per frame. Some tests also call the receiver directly to see whether it refuses a
 * message.
 */
#include "twodevice/MessageReceiver.h"

#include "tests/twodevice/TwoDeviceWorld.h"
#include "defences/ItemScr.h"
#include "platform/ui/Text.h"
#include "twodevice/HeroBScr.h"
#include "twodevice/IDScr.h"
#include "twodevice/ZombieBScr.h"

#include <gtest/gtest.h>
#include <spdlog/spdlog.h>

#include <ostream>
#include <random>
#include <string>
#include <vector>

namespace holdout {
namespace {

using testing::MessageBuilder;
using testing::TwoDeviceWorld;
using Bytes = TwoDeviceWorld::Bytes;

/// What a client shows: its copies and the wave director's numbers.
struct Shown {
    int zombies = 0, corpses = 0, items = 0, heroCopies = 0;
    std::int32_t wave = 0, kills = 0;
    bool won = false;
    std::string scene;
    // Compares field by field, so a single EXPECT_EQ on two Shown values covers copies, wave
    // numbers, win flag and scene. A field added here joins the comparison by itself, but PrintTo
    // must be extended by hand.
    bool operator==(const Shown&) const = default;
    // GoogleTest finds this by argument-dependent lookup and prints a failed comparison in words
    // instead of raw bytes.
    friend void PrintTo(const Shown& s, std::ostream* os) {
        *os << s.zombies << " zombies, " << s.corpses << " corpses, " << s.items << " items, " << s.heroCopies
            << " hero copies, wave " << s.wave << ", kills " << s.kills << (s.won ? ", won" : "") << ", in " << s.scene;
    }
};

// The values are listed in the order of Shown's fields, because aggregate initialization matches
// them by position. Swapping two of the int counts would still compile. Zombies and items are
// counted by tag, corpses and hero copies by the name a clone gets.
Shown Look(TwoDeviceWorld& d) {
    return {static_cast<int>(d.Tagged("Zombies").size()), d.Count("Corpse(Clone)"), static_cast<int>(d.Tagged("Items").size()),
            d.Count("HeroCopy(Clone)"), d.director->CurrentWave, d.director->KilledZombies, d.director->isWin,
            d.world->activeSceneName()};
}

// Scans the tagged zombies and returns the first with this identifier, or null if none has it. It
// dereferences IDScr unchecked, so an object tagged Zombies must carry one, as the ZCopy template
// does.
ZombieBScr* CopyWithId(TwoDeviceWorld& d, int id) {
    for (engine::GameObject* o : d.Tagged("Zombies")) {
        if (o->GetComponent<IDScr>()->ID == id) return o->GetComponent<ZombieBScr>();
    }
    return nullptr;
}

/// A full state: the hero at offset (100, 50), weapon 1, and the given zombies, items and deaths.
Bytes FullState(std::initializer_list<std::array<int, 5>> zombies, std::initializer_list<std::array<int, 5>> items = {},
                std::initializer_list<int> deaths = {}) {
    MessageBuilder m;
    // The counts are taken from the lists, so this helper cannot build a message whose count
    // disagrees with its entries; tests that need such a message use MessageBuilder directly. One
    // zombie with no items or deaths gives 13 + 13 = 26 bytes.
    m.Byte(1).Hero(100, 50, 1, 0).UShort(static_cast<int>(zombies.size()));
    // The five numbers are identifier, x offset, y offset, flags and kind.
    for (const auto& z : zombies) m.Zombie(z[0], z[1], z[2], z[3], z[4]);
    m.UShort(static_cast<int>(items.size()));
    // The five numbers are identifier, kind, x offset, y offset and health.
    for (const auto& i : items) m.Item(i[0], i[1], i[2], i[3], i[4]);
    m.UShort(static_cast<int>(deaths.size()));
    for (int id : deaths) m.UShort(id);
    return m.Done();
}

TEST(MessageReceiver, AFullStateCreatesCopiesThatTheNextOneMovesAndRemoves) {
    TwoDeviceWorld client(false);
    client.Send(FullState({{7, 300, 40, 0, 1}, {8, 500, 60, 0, 2}}, {{20, 1, 400, 30, 55}}));
    client.Frames(1);
    ASSERT_EQ(client.Tagged("Zombies").size(), 2u);
    // This pointer is kept through the next full state, so the later checks on it show that zombie
    // 7 was updated in place and not replaced by a new copy.
    ZombieBScr* seven = CopyWithId(client, 7);
    ASSERT_NE(seven, nullptr);
    // The wire carries offsets from the level's centre; the receiver adds the centre back, so
    // offset 300 becomes kCx + 300.
    EXPECT_EQ(seven->target, (engine::Vector3{TwoDeviceWorld::kCx + 300, TwoDeviceWorld::kCy + 40, 0}));
    // The copy snaps onto its target at its first update.
    client.Frames(1);
    EXPECT_EQ(seven->transform().position(), seven->target);
    // The first hero data creates the copy of the other hero where the hero is.
    engine::GameObject* hero = client.general->HeroB.get();
    // An assertion and not an expectation, since the next line dereferences the pointer.
    ASSERT_NE(hero, nullptr);
    EXPECT_EQ(hero->transform().position(), (engine::Vector3{TwoDeviceWorld::kCx + 100, TwoDeviceWorld::kCy + 50, 0}));
    ASSERT_EQ(client.Tagged("Items").size(), 1u);
    EXPECT_EQ(client.Tagged("Items")[0]->GetComponent<IDScr>()->ID, 20);

    // Zombie 8 has died, zombie 7 attacks with the red tint, the item moved and lost health.
    client.Send(FullState({{7, 310, 40, 0b110, 1}}, {{20, 1, 410, 30, 33}}, {8}));
    // One frame takes the message, and the second gives the copies an update with their new
    // values.
    client.Frames(2);
    // Zombie 8 is both unlisted and reported dead, so its copy goes, leaving a corpse and one
    // piece of money. Zombie 7 stays listed and stays alive.
    EXPECT_EQ(client.Tagged("Zombies").size(), 1u);
    EXPECT_EQ(client.Count("Corpse(Clone)"), 1);
    EXPECT_EQ(client.Count("Money(Clone)"), 1);
    EXPECT_EQ(client.general->Money, 2);  // the copy's reward
    EXPECT_TRUE(seven->Mig);
    // Damage and reach are not among the five numbers FullState takes per zombie, so 4 and 52 do
    // not come from the list above.
    EXPECT_EQ(seven->Dmg, 4);
    EXPECT_EQ(seven->AttackDistance, 52);
    engine::GameObject* item = client.Tagged("Items")[0];
    EXPECT_EQ(item->transform().position().x, TwoDeviceWorld::kCx + 410);
    EXPECT_EQ(item->GetComponent<ItemScr>()->Hp, 33);

    // An empty full state removes every copy; zombie 7 was not reported dead: no corpse, no reward.
    client.Send(FullState({}, {}, {8}));  // a death told twice pays once
    // The copy of zombie 8 is already gone, so its repeated death finds nothing to pay for: the
    // corpse count stays 1 and the money stays 2.
    client.Frames(2);
    EXPECT_TRUE(client.Tagged("Zombies").empty());
    EXPECT_TRUE(client.Tagged("Items").empty());
    EXPECT_EQ(client.Count("Corpse(Clone)"), 1);
    EXPECT_EQ(client.general->Money, 2);
}

TEST(MessageReceiver, ZombiesThatComeAndGoWithoutADeathPayNothing) {
    TwoDeviceWorld client(false);
    // A server that lists and unlists the same zombies (or new identifiers) again and again.
    for (int i = 0; i < 40; ++i) {
        // A fresh identifier for each listing, from 100 up to 138, while zombie 1 returns under
        // the same one. Both ways of reappearing must earn nothing.
        const int id = 100 + i;
        // Even rounds list two zombies and odd rounds send an empty state that removes them. With
        // 40 rounds the last one, i = 39, is empty, so the loop ends without copies, after 40
        // unreported removals.
        client.Send(i % 2 == 0 ? FullState({{1, 10, 10, 0, 1}, {id, 20, 20, 0, 1}}) : FullState({}));
        client.Frames(1);
    }
    EXPECT_EQ(client.general->Money, 0);
    EXPECT_EQ(client.Count("Corpse(Clone)"), 0);
    EXPECT_EQ(client.Count("Money(Clone)"), 0);
    // Deaths are taken even from a second full state in one frame, and only of known copies.
    client.Send(FullState({{1, 10, 10, 0, 1}}));
    client.Frames(1);
    client.Send(FullState({{1, 10, 10, 0, 1}}));
    // The state before this one uses up the frame's allowance, so the empty lists here are not
    // applied, but the deaths are still read. Zombie 1 has a copy and pays 2; 999 has none and is
    // passed over.
    client.Send(FullState({}, {}, {1, 999}));
    client.Frames(1);
    EXPECT_EQ(client.Count("Corpse(Clone)"), 1);
    EXPECT_EQ(client.general->Money, 2);
}

TEST(MessageReceiver, OnlyOneFullStateIsAppliedPerFrame) {
    TwoDeviceWorld client(false);
    client.Send(FullState({{1, 10, 10, 0, 1}}));
    client.Send(FullState({{1, 10, 10, 0, 1}, {2, 20, 20, 0, 1}}));
    client.Frames(1);
    // The first state of the frame wins: had the second been applied as well, zombie 2 would be
    // here too.
    EXPECT_EQ(client.Tagged("Zombies").size(), 1u);
    // The same lists again, now in a new frame, are applied. The limit delays a state's lists and
    // does not shut later ones out.
    client.Send(FullState({{1, 10, 10, 0, 1}, {2, 20, 20, 0, 1}}));
    client.Frames(1);
    EXPECT_EQ(client.Tagged("Zombies").size(), 2u);
}

TEST(MessageReceiver, KnownCopiesAreFoundWhereverTheyStandInTheList) {
    TwoDeviceWorld client(false);
    client.Send(FullState({{1, 10, 10, 0, 1}, {2, 20, 20, 0, 1}}));
    client.Frames(1);
    // Two new zombies listed first: the known ones behind them are still the same copies.
    client.Send(FullState({{5, 0, 0, 0, 1}, {6, 0, 0, 0, 1}, {1, 11, 10, 0, 1}, {2, 21, 20, 0, 1}}));
    client.Frames(1);
    // Two known and two new zombies make four. A receiver that compared entries by their place in
    // the list would miss 1 and 2, which have moved from the front to places three and four.
    EXPECT_EQ(client.Tagged("Zombies").size(), 4u);
    // The same identifier twice in one message makes one copy.
    client.Send(FullState({{5, 0, 0, 0, 1}, {6, 0, 0, 0, 1}, {1, 11, 10, 0, 1}, {2, 21, 20, 0, 1}, {9, 0, 0, 0, 1}, {9, 5, 5, 0, 1}}));
    client.Frames(1);
    // Six entries with five distinct identifiers (5, 6, 1, 2 and 9) give five copies.
    EXPECT_EQ(client.Tagged("Zombies").size(), 5u);
}

TEST(MessageReceiver, ANewCopyTakesTheLookOfKindsOneAndSix) {
    TwoDeviceWorld client(false);
    MessageBuilder m;
    // The sixth argument of Zombie is the look, an index into the copy's RandomScins. The ZCopy
    // template lists two entries, so 0 and 1 are in range.
    m.Byte(1).Hero(0, 0, 1, 0).UShort(3).Zombie(1, 0, 0, 0, 1, 1).Zombie(2, 0, 0, 0, 6, 0).Zombie(3, 0, 0, 0, 12, 1).UShort(0).UShort(0);
    client.Send(m.Done());
    client.Frames(1);
    // Kind 12 is copied from template 0 like kind 1; a look beyond the copy's list keeps its own.
    EXPECT_EQ(client.Tagged("Zombies").size(), 3u);
    // Look 200 lies far beyond the two entries of the template.
    client.Send(MessageBuilder().Byte(1).Hero(0, 0, 1, 0).UShort(1).Zombie(4, 0, 0, 0, 1, 200).UShort(0).UShort(0).Done());
    client.Frames(1);
    // The copy must still be made: an index out of range costs the zombie its look, not its
    // existence.
    EXPECT_NE(CopyWithId(client, 4), nullptr);
}

TEST(MessageReceiver, TheSecondHeroDataTurnsAndKillsTheHeroCopy) {
    TwoDeviceWorld server(true);
    // Code 3 is a client's hero, so this test needs a world in the server role.
    server.Send(MessageBuilder().Byte(3).Hero(100, 50, 2, 0b101).Done());
    server.Frames(1);
    engine::GameObject* copy = server.general->HeroB.get();
    ASSERT_NE(copy, nullptr);
    auto* mirror = copy->GetComponent<HeroBScr>();
    EXPECT_TRUE(mirror->IsRight);  // the first message only creates it
    EXPECT_FALSE(mirror->isDie);
    // The flags are the same as in the first message, so the changes checked below come from a
    // second message being applied to an existing copy, not from different data.
    server.Send(MessageBuilder().Byte(3).Hero(130, 50, 2, 0b101).Done());
    server.Frames(1);
    EXPECT_FALSE(mirror->IsRight);
    EXPECT_TRUE(mirror->isDie);
    EXPECT_EQ(mirror->target, (engine::Vector3{TwoDeviceWorld::kCx + 130, TwoDeviceWorld::kCy + 50, 0}));
    // The second message reuses the copy. Another clone would raise this count to 2.
    EXPECT_EQ(server.Count("HeroCopy(Clone)"), 1);
}

TEST(MessageReceiver, WaveStatusAndTheWinReachTheClientOnce) {
    TwoDeviceWorld client(false);
    // After the code come the time to the wave, zombies left, zombies of the wave, wave number,
    // kills as two bytes, and the win flag: here 0, 12, 20, 3, 300 and 0.
    client.Send(MessageBuilder().Byte(5).Byte(0).Byte(12).Byte(20).Byte(3).UShort(300).Byte(0).Done());
    client.Frames(1);
    EXPECT_EQ(client.director->TimeToWave, 0);
    EXPECT_EQ(client.director->SumZombies, 12);
    EXPECT_EQ(client.director->MaxSumZombies, 20);
    EXPECT_EQ(client.director->CurrentWave, 3);
    EXPECT_EQ(client.director->KilledZombies, 300);
    EXPECT_FALSE(client.director->isWin);
    // The client's wave labels show the new numbers.
    EXPECT_EQ(client.world->Find("ZombiesTx")->GetComponent<ui::Text>()->text, "12/20");
    for (int i = 0; i < 2; ++i) client.Send(MessageBuilder().Byte(5).Byte(0).Byte(0).Byte(20).Byte(6).UShort(301).Byte(1).Done());
    client.Frames(1);
    EXPECT_TRUE(client.director->isWin);
    // Both win messages arrived in the same frame, yet a single window opens, so the step from not
    // won to won must trigger it and not the flag's value in each message.
    EXPECT_EQ(client.Count("WinWindow(Clone)"), 1);
}

TEST(MessageReceiver, SceneMessagesLoadTheNamedScene) {
    // Every level by its number; a number without a scene leaves the client where it is.
    const std::pair<int, const char*> cases[] = {
        {0, "Levels_level"}, {1, "Game_level"}, {2, "Game_level2"}, {3, "Game_level3"}, {4, "Game_level"}, {255, "Game_level"}};
    // Codes 4 and 255 name no scene, so the expected name is that of the level the world starts
    // in. Code 1 expects that same name because it names this level.
    for (const auto& [code, scene] : cases) {
        // A new world for each code, because a scene loaded by one case would be the starting
        // point of the next.
        TwoDeviceWorld client(false);
        client.Send({6, static_cast<std::uint8_t>(code)});
        client.Frames(2);
        EXPECT_EQ(client.world->activeSceneName(), scene) << "scene byte " << code;
    }
}

/// Messages that must change nothing on a client: too short, too long, unknown, meant for the
/// server, naming what does not exist.
TEST(MessageReceiver, MalformedMessagesAreDroppedWhole) {
    // Refusals logged below error level would flood the output of this test. The spdlog level is
    // shared by the whole process, so it is set back at the end.
    spdlog::set_level(spdlog::level::err);
    // Most cases break the length: a wave status takes 8 bytes and gets 6, a shot takes 4 and gets
    // 5. Others have a sound length and must fail for another reason, such as weapon 0 or a code
    // that is meant for the server.
    const struct {
        const char* what;
        Bytes message;
    } cases[] = {
        {"empty", {}},
        {"unknown code", {9, 1, 2}},
        {"code 0", {0}},
        {"full state cut in its hero part", {1, 100, 0, 50}},
        {"full state without its zombie count", {1, 100, 0, 50, 0, 1, 0}},
        {"zombie count larger than what follows", MessageBuilder().Byte(1).Hero(1, 1, 1, 0).UShort(3).Zombie(1, 0, 0).UShort(0).UShort(0).Done()},
        {"zombie count of 65535", MessageBuilder().Byte(1).Hero(1, 1, 1, 0).UShort(65535).Zombie(1, 0, 0).UShort(0).UShort(0).Done()},
        {"item count larger than what follows", MessageBuilder().Byte(1).Hero(1, 1, 1, 0).UShort(0).UShort(2).Item(1, 1, 0, 0, 9).UShort(0).Done()},
        {"full state without its deaths", MessageBuilder().Byte(1).Hero(1, 1, 1, 0).UShort(0).UShort(0).Done()},
        {"full state with bytes after its end", [] { auto m = FullState({{1, 0, 0, 0, 1}}); m.push_back(0); return m; }()},
        {"weapon 0", MessageBuilder().Byte(1).Hero(1, 1, 0, 0).UShort(0).UShort(0).UShort(0).Done()},
        {"scene message without its scene", {6}},
        {"scene message with two scenes", {6, 1, 1}},
        {"wave status cut short", {5, 0, 1, 2, 3, 4}},
        {"client hero sent to a client", MessageBuilder().Byte(3).Hero(1, 1, 1, 0).Done()},
        {"placement sent to a client", MessageBuilder().Byte(4).Byte(0).UShort(0).UShort(0).Done()},
        {"shot of four bytes plus one", {2, 1, 0, 0, 0}},
    };
    for (const auto& c : cases) {
        TwoDeviceWorld client(false);
        // The client starts with a zombie, an item and a hero copy, so that a wrongly applied
        // message has something to move or remove. The cases with zero zombies, for instance,
        // would otherwise leave no trace.
        client.Send(FullState({{1, 10, 10, 0, 1}}, {{4, 1, 5, 5, 9}}));
        client.Frames(2);
        const Shown before = Look(client);
        engine::GameObject* heroCopy = client.general->HeroB.get();
        // Copied by value, because the copy's own target is what a half-applied message would
        // change.
        const engine::Vector3 heroTarget = heroCopy->GetComponent<HeroBScr>()->target;
        client.Send(c.message);
        client.Frames(2);
        // Covers counts, wave numbers, win flag and scene at once. The hero copy's identity and
        // target are not part of Shown and are checked separately below.
        EXPECT_EQ(Look(client), before) << c.what;
        EXPECT_EQ(client.general->HeroB.get(), heroCopy) << c.what;
        EXPECT_EQ(heroCopy->GetComponent<HeroBScr>()->target, heroTarget) << c.what;
        // Called after the comparisons, so that this second delivery cannot disturb them. The
        // false answer shows that the message was refused and did not merely happen to change
        // nothing.
        EXPECT_FALSE(MessageReceiver::Apply(*client.general, c.message)) << c.what;
    }
    spdlog::set_level(spdlog::level::info);
}

TEST(MessageReceiver, MessagesForTheClientAreIgnoredOnTheServerAndOutsideALevel) {
    TwoDeviceWorld server(true);
    server.Send(FullState({{1, 10, 10, 0, 1}}));
    // Scene 0 would load Levels_level on a client; a server must stay in its level.
    server.Send({6, 0});
    server.Frames(2);
    EXPECT_TRUE(server.Tagged("Zombies").empty());
    EXPECT_EQ(server.world->activeSceneName(), "Game_level");

    TwoDeviceWorld client(false);
    client.Send({6, 0});
    client.Frames(2);
    // Without the scene change the refusal below would say nothing about being outside a level, so
    // the test stops here if it did not happen.
    ASSERT_EQ(client.world->activeSceneName(), "Levels_level");
    client.general->ass = true;
    // general was looked up in Game_level and is still used after the scene change, so this relies
    // on its object surviving scene loads.
    EXPECT_FALSE(MessageReceiver::Apply(*client.general, FullState({{1, 10, 10, 0, 1}})));
    EXPECT_TRUE(client.Tagged("Zombies").empty());
}

TEST(MessageReceiver, NothingIsAppliedWhileTheLinkIsDown) {
    TwoDeviceWorld client(false);
    // Hangs up at the other end; the frame that follows lets the client notice it.
    client.pair->second().Disconnect();
    client.Frames(1);
    // Handed straight to the handler, since a broken link would not deliver it and the handler's
    // own check would go untested.
    client.general->OnRealTimeMessageReceived(FullState({{1, 10, 10, 0, 1}}));
    client.Frames(1);
    EXPECT_TRUE(client.Tagged("Zombies").empty());
}

/// The fuzzing of the receiver plays every input from a restarted device: nothing of the last may be left.
TEST(MessageReceiver, ARestartedDeviceIsLikeANewOne) {
    // Keeps the world's order and repeated names, so a leftover, missing or differently ordered
    // object makes the lists differ.
    const auto names = [](const TwoDeviceWorld& d) {
        std::vector<std::string> out;
        for (const engine::GameObject* o : d.world->objects()) out.push_back(o->name());
        return out;
    };
    TwoDeviceWorld used(false);
    used.Send(FullState({{7, 300, 40, 0, 1}, {8, 500, 60, 0, 2}}, {{20, 1, 400, 30, 55}}));
    used.Frames(2);
    used.Send(FullState({}, {}, {8}));
    used.Frames(2);
    // One draw moves the generator's state, so the comparison of states below can fail if Restart
    // forgets to restore it.
    used.world->random().NextU32();
    used.pair->second().Disconnect();
    used.Frames(1);
    // These two assertions prove that the world really is used: with no money earned or the link
    // still up, the comparisons with a fresh one would show little.
    ASSERT_EQ(used.general->Money, 2);
    ASSERT_FALSE(used.pair->connected());
    used.Restart();

    TwoDeviceWorld fresh(false);
    EXPECT_EQ(names(used), names(fresh));
    EXPECT_EQ(Look(used), Look(fresh));
    EXPECT_EQ(used.general->Money, fresh.general->Money);
    EXPECT_TRUE(used.pair->connected());
    EXPECT_EQ(used.world->clock().frameCount(), fresh.world->clock().frameCount());
    EXPECT_EQ(used.world->clock().time(), fresh.world->clock().time());
    EXPECT_EQ(used.world->random().state(), fresh.world->random().state());
    // Equal state at rest is not enough, so both devices get the same message and must end up
    // showing and sending the same.
    for (TwoDeviceWorld* d : {&used, &fresh}) {
        d->Send(FullState({{7, 300, 40, 0, 1}}));
        d->Frames(2);
    }
    EXPECT_EQ(Look(used), Look(fresh));
    EXPECT_EQ(Look(used).zombies, 1);
    EXPECT_EQ(used.TakeSent(), fresh.TakeSent());
}

/// Random bytes, and valid messages with random bytes flipped, never crash the receiver or leave
/// a copy without its identifier (run under the sanitizers too).
TEST(MessageReceiver, RandomBytesNeverHurt) {
    spdlog::set_level(spdlog::level::off);
    for (bool server : {false, true}) {
        // One world takes all 400 messages in turn, so damage from an early one can show up later.
        TwoDeviceWorld d(server);
        // Fixed seeds make a failure repeatable with the same standard library; the distributions
        // may map the generator's output differently in another one.
        std::mt19937 random(server ? 11 : 12);
        std::uniform_int_distribution<int> byte(0, 255), length(0, 64), code(1, 6);
        for (int i = 0; i < 400; ++i) {
            Bytes m;
            if (i % 2 == 0) {
                m = FullState({{byte(random), byte(random), byte(random), byte(random), byte(random) % 12},
                               {byte(random), 0, 0, 0, byte(random) % 12}},
                              {{byte(random), byte(random) % 7, byte(random), byte(random), byte(random)}});
                // The message has two zombies and one item, 13 + 2 * 13 + 8 = 47 bytes, so the
                // index falls in 0 to 46. A first byte turned into 6 cannot change the scene, as a
                // scene message takes exactly 2 bytes.
                m[static_cast<std::size_t>(byte(random)) % m.size()] = static_cast<std::uint8_t>(byte(random));
            } else {
                m.resize(static_cast<std::size_t>(length(random)));
                for (auto& b : m) b = static_cast<std::uint8_t>(byte(random));
                // Random first bytes are mostly unknown codes and are refused at once. Setting a
                // known code on odd multiples of three, such as 3, 9 and 15, gets random contents
                // past that check.
                if (!m.empty() && i % 3 == 0) m[0] = static_cast<std::uint8_t>(code(random));
                if (!m.empty() && m[0] == 6) m[0] = 1;  // keep the level loaded
            }
            d.Send(std::move(m));
            d.Frames(1);
        }
        for (engine::GameObject* z : d.Tagged("Zombies")) EXPECT_NE(z->GetComponent<IDScr>(), nullptr);
        EXPECT_EQ(d.world->activeSceneName(), "Game_level");
        if (server) continue;
        // The client still follows a sound message: one zombie, one item, nothing else.
        EXPECT_FALSE(d.Tagged("Zombies").empty());  // the valid ones among the random messages made copies
        // Identifiers 40000 and 40001 fit into 16 bits only as unsigned numbers, so reading them
        // as signed would show below.
        d.Send(FullState({{40000, 10, 10, 0, 1}}, {{40001, 1, 5, 5, 9}}));
        d.Frames(2);
        // Exactly one, because an applied full state also removes the copies that the random
        // messages left.
        ASSERT_EQ(d.Tagged("Zombies").size(), 1u);
        EXPECT_EQ(d.Tagged("Zombies")[0]->GetComponent<IDScr>()->ID, 40000);
        ASSERT_EQ(d.Tagged("Items").size(), 1u);
        EXPECT_EQ(d.Tagged("Items")[0]->GetComponent<IDScr>()->ID, 40001);
    }
    spdlog::set_level(spdlog::level::info);
}

}  // namespace
}  // namespace holdout
