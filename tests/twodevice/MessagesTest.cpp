/*
 * Checks the encoding of the messages by itself, without a world or a link. A sample of each code
 * is encoded, measured by the receiver's length check and decoded again, and the sampled codes are
 * compared with those the message list knows. The other tests pin down exact bytes for guarded
 * offsets, the limit of a list's 16-bit count and the wording of length errors. Changing a
 * message's fields therefore means changing its sample and possibly the byte strings here.
 */
#include "twodevice/Messages.h"

#include "toolkit/BluetoothReadPackage.h"
#include "toolkit/PackageRangeError.h"
#include "twodevice/MessageReceiver.h"

#include <gtest/gtest.h>

#include <set>
#include <tuple>

namespace holdout {
namespace {

using Bytes = wire::Bytes;

// One message of every code, with values in every field (offsets whose low byte is not 255, which
// the guard would raise).
const std::tuple kSamples{
    FullStateMessage{.hero = {.x = 0x0100, .y = 0xFFFE, .weapon = 6, .flags = 0b111},
                     .zombies = {{.id = 0xFFFF, .x = 0x00FF, .y = 0x1234, .flags = 0b101, .damage = 1, .push = 2, .reach = 3,
                                  .reward = 4, .kind = 10, .look = 3},
                                 {.id = 7, .x = 1, .y = 2, .flags = 0, .damage = 255, .kind = 1}},
                     .items = {{.id = 0x0A0B, .kind = 5, .x = 0x0200, .y = 0xFEFE, .health = 144}, {.id = 1}}},
    ShotMessage{.weapon = 3, .angle = 0x0102},
    ClientHeroMessage{.hero = {.x = 0x1234, .y = 2, .weapon = 2, .flags = 0b100}},
    PlacementMessage{.barricade = 4, .x = 0x0E20, .y = 0x0720},
    WaveStatusMessage{.timeToWave = 9, .zombiesLeft = 12, .zombiesOfWave = 20, .wave = 3, .kills = 0xBEEF, .won = 1},
    SceneMessage{.scene = 2},
};

// Decodes the way a receiver does: the code byte is skipped first, because Decode expects to start
// at the message's fields. The check for no remaining bytes catches a decoder that reads less than
// the encoder wrote, which comparing values alone could miss.
template <class M>
M Reread(const Bytes& bytes) {
    BluetoothReadPackage in;
    in.StartRead(bytes);
    in.SkipByte();
    M m = wire::Decode<M>(in);
    EXPECT_EQ(in.Remaining(), 0u);
    return m;
}

/// Every message is read back as it was written, its length check accepts it and refuses it one
/// byte shorter or longer; the samples cover every code the receiver knows.
TEST(Messages, EveryCodeRoundTripsAndItsLengthIsChecked) {
    std::set<int> sampled;
    std::apply(
        [&](const auto&... sample) {
            // The fold expression below calls this lambda once per sample, each time with a
            // different M. An ASSERT that fails returns from the lambda only, so the remaining
            // samples are still checked.
            auto check = [&](const auto& m) {
                using M = std::decay_t<decltype(m)>;
                SCOPED_TRACE(::testing::Message() << "code " << int{M::kCode});
                sampled.insert(M::kCode);
                const Bytes bytes = wire::Encode(m);
                ASSERT_FALSE(bytes.empty());
                EXPECT_EQ(bytes.front(), M::kCode);
                EXPECT_EQ(MessageReceiver::LayoutError(bytes), "");
                EXPECT_EQ(Reread<M>(bytes), m);
                // Tries every proper prefix, from the lone code byte up to one byte short. This
                // also cuts inside lists and inside two-byte fields.
                for (std::size_t n = 1; n < bytes.size(); ++n) {
                    EXPECT_NE(MessageReceiver::LayoutError(Bytes(bytes.begin(), bytes.begin() + static_cast<long>(n))), "")
                        << n << " bytes";
                }
                Bytes longer = bytes;
                longer.push_back(0);
                EXPECT_NE(MessageReceiver::LayoutError(longer), "");
                // An empty list is a message of its own fixed size.
                EXPECT_EQ(wire::Encode(M{}).size(), wire::MessageSize<M>());
            };
            (check(sample), ...);
        },
        kSamples);

    std::set<int> known;
    // The counter is an int, since an 8-bit one would wrap from 255 to 0 and never end the loop.
    for (int code = 0; code < 256; ++code) {
        // ForCode reports whether a message type with this code exists; the empty callback is
        // there because only that answer is wanted.
        if (wire::ForCode(static_cast<std::uint8_t>(code), []<class M>() {}, Messages{})) known.insert(code);
        else EXPECT_EQ(MessageReceiver::LayoutError({static_cast<std::uint8_t>(code)}), "unknown code " + std::to_string(code));
    }
    // Fails when a message type is added without a sample, so a new code cannot skip the round
    // trip above.
    EXPECT_EQ(sampled, known);
    EXPECT_EQ(known, (std::set<int>{1, 2, 3, 4, 5, 6}));
}

TEST(Messages, OffsetsAreGuardedAndOnlyOffsets) {
    // Low byte 255 goes out one higher in a guarded offset, as is in a plain field.
    const Bytes placement = wire::Encode(PlacementMessage{.barricade = 255, .x = 0x00FF, .y = 0xFFFF});
    // x = 0x00FF is raised to 0x0100 and goes out low byte first as 00 01. y = 0xFFFF is raised
    // too and wraps to 0. The barricade byte 255 is a plain field and stays.
    EXPECT_EQ(placement, (Bytes{4, 255, 0x00, 0x01, 0x00, 0x00}));
    FullStateMessage state{.hero = {.x = 0x01FF, .y = 0, .weapon = 1, .flags = 0}, .zombies = {{.id = 0x00FF, .x = 0x00FF}}};
    const Bytes bytes = wire::Encode(state);
    EXPECT_EQ(Bytes(bytes.begin(), bytes.begin() + 7), (Bytes{1, 0x00, 0x02, 0x00, 0x00, 1, 0}));
    // The zombie's identifier and x are both 0x00FF and come back unchanged, so zombie offsets are
    // not guarded, unlike the hero's.
    EXPECT_EQ(Reread<FullStateMessage>(bytes).zombies, state.zombies);
}

TEST(Messages, AListHoldsAtMost65535Entries) {
    FullStateMessage state;
    state.items.resize(65535);
    const Bytes bytes = wire::Encode(state);
    // An item takes 8 bytes, so this is 13 + 65535 * 8 = 524293 bytes.
    EXPECT_EQ(bytes.size(), wire::MessageSize<FullStateMessage>() + 65535 * wire::FixedSize<ItemState>());
    EXPECT_EQ(MessageReceiver::LayoutError(bytes), "");
    state.items.resize(65536);
    // 65536 would become 0 in a 16-bit count, so encoding must throw instead of announcing an
    // empty list.
    EXPECT_THROW(wire::Encode(state), PackageRangeError);
}

TEST(Messages, ACutMessageSaysWhereItEnds) {
    Bytes bytes = wire::Encode(FullStateMessage{.zombies = {ZombieState{}, ZombieState{}}});
    bytes.resize(bytes.size() - 5);
    // Two zombies make 13 + 26 = 39 bytes, and 34 remain. The zombies begin at byte 9 and need 26
    // bytes up to 35, so the cut falls one byte before the second one ends.
    EXPECT_EQ(MessageReceiver::LayoutError(bytes), "code 1 ends inside its zombies (34 bytes)");
    // The kills take the sixth and seventh byte, so six bytes hold just their first half.
    EXPECT_EQ(MessageReceiver::LayoutError({5, 0, 1, 2, 3, 4}), "code 5 ends inside its kills (6 bytes)");
    EXPECT_EQ(MessageReceiver::LayoutError({6, 1, 1}), "code 6 takes 2 bytes, not 3");
}

}  // namespace
}  // namespace holdout
