/*
 * Holds a recorded level in memory and converts it to and from the bytes of a replay file. Encode
 * writes the header, setup, outcome, control names, frame times, inputs and hash checks in one
 * fixed order; ReadBody reads the same order back, so the two have to change together, and a
 * changed layout needs a new format number with a branch for the older ones. ParseReplay checks
 * the header, length and checksum before ReadBody sees the body. Bad data found while reading is
 * thrown as ByteReader::Refused and comes back as a message instead of a replay.
 */
#include "app/Replay.h"

#include "app/BitCopy.h"
#include "core/SaveKeys.h"
#include "platform/prefs/PrefValues.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <array>
#include <cctype>
#include <cmath>
#include <map>
#include <stdexcept>

namespace holdout {

namespace {

// Compared before anything else is read, so a foreign file is reported as no replay and not as a
// damaged one.
constexpr std::array<std::uint8_t, 8> kMagic{'H', 'O', 'L', 'D', 'R', 'P', 'L', 'Y'};
// Bounds a file is held to: a hostile one cannot make the game allocate or run without end.
constexpr std::size_t kMaxName = 64;
// For progress values only, which may be long lists; names are held to the tighter kMaxName.
constexpr std::size_t kMaxText = 4096;
constexpr std::size_t kMaxNames = 1024;
constexpr std::int64_t kMaxFrames = 10'000'000;  // some 46 hours at 60 frames a second
constexpr double kMaxStartSeconds = 2.0 * kMaxFrames;  // the clock a level may start on (a slow window's frames)
// The longest frame: a window's are held to the clock's limit, a headless run's last 1/F s down to 1 frame a second.
constexpr float kMaxFrameSeconds = 1.0f;
constexpr int kMaxPlayers = 4;
// Hero indices run from 0 to 3, the same range that --heroes accepts.
constexpr int kHeroKinds = 4;
// ReadBody refuses any other text, so Describe never prints an outcome from outside this list.
const std::array<const char*, 4> kOutcomes{"win", "defeat", "timeout", "left"};

/// The keys of the stored progress a replay may carry.
bool IsProgressKey(const std::string& key) {
    // ReadBody asks this before it reads the value, so a file naming any other stored key is
    // refused as a whole.
    for (const char* k : {SaveKeys::Almazes.key, SaveKeys::CountRuns.key, SaveKeys::SpellsArray.key,
                          SaveKeys::LevelsArray.key, SaveKeys::SelectedHeroes.key, SaveKeys::HeroUpgrades.key}) {
        if (key == k) return true;
    }
    return false;
}

/// A game version as a refusal may show it: "0.1", "1.2.0-rc1".
bool IsShowableVersion(const std::string& s) {
    // The cast matters: isalnum is undefined for negative values, which a plain char can hold for
    // bytes above 127.
    return !s.empty() && std::all_of(s.begin(), s.end(), [](char c) {
        return std::isalnum(static_cast<unsigned char>(c)) || c == '.' || c == '-' || c == '+' || c == '_';
    });
}

// Accepts 1 to 64 letters, digits and underscores: "Game_level" passes, while "../x" fails on its
// dots and slash.
bool IsPlainName(const std::string& s) {
    return !s.empty() && s.size() <= kMaxName &&
           std::all_of(s.begin(), s.end(), [](char c) { return std::isalnum(static_cast<unsigned char>(c)) || c == '_'; });
}

// Writes numbers lowest byte first whatever the machine's own order, so a file reads the same
// everywhere. Signed and floating values go through the unsigned writers as bit patterns, which
// brings them back exactly.
class ByteWriter {
public:
    void U8(std::uint8_t v) { bytes_.push_back(v); }
    void U16(std::uint16_t v) { Little(v, 2); }
    void U32(std::uint32_t v) { Little(v, 4); }
    void U64(std::uint64_t v) { Little(v, 8); }
    void I32(std::int32_t v) { U32(static_cast<std::uint32_t>(v)); }
    void I64(std::int64_t v) { U64(static_cast<std::uint64_t>(v)); }
    void F32(float v) { U32(BitCopy<std::uint32_t>(v)); }
    void F64(double v) { U64(BitCopy<std::uint64_t>(v)); }
    // A four-byte length and then the raw bytes, without a terminator: "ab" takes six bytes.
    void Text(const std::string& s) {
        U32(static_cast<std::uint32_t>(s.size()));
        bytes_.insert(bytes_.end(), s.begin(), s.end());
    }
    // Encode needs the buffer itself, to place the magic, to fill in the length afterwards and to
    // move the result out.
    std::vector<std::uint8_t>& bytes() { return bytes_; }

private:
    void Little(std::uint64_t v, int n) {
        // For 0x1234 and n = 2 this appends 0x34 and then 0x12.
        for (int i = 0; i < n; ++i) bytes_.push_back(static_cast<std::uint8_t>(v >> (8 * i)));
    }
    std::vector<std::uint8_t> bytes_;
};

/// Reads the file front to back; any read past the end or any value out of its bounds stops the parse.
class ByteReader {
public:
    // A type of its own, so that ParseReplay turns only bad input into a message and lets other
    // errors pass.
    struct Refused : std::runtime_error {
        using std::runtime_error::runtime_error;
    };

    // Keeps a view and no copy, so the caller's bytes have to outlive the reader.
    explicit ByteReader(std::span<const std::uint8_t> bytes) : bytes_(bytes) {}

    std::uint8_t U8() { return static_cast<std::uint8_t>(Little(1)); }
    std::uint16_t U16() { return static_cast<std::uint16_t>(Little(2)); }
    std::uint32_t U32() { return static_cast<std::uint32_t>(Little(4)); }
    std::uint64_t U64() { return Little(8); }
    std::int32_t I32() { return static_cast<std::int32_t>(U32()); }
    std::int64_t I64() { return static_cast<std::int64_t>(U64()); }
    float F32() { return BitCopy<float>(U32()); }
    double F64() { return BitCopy<double>(U64()); }
    std::string Text(std::size_t max, const char* what) {
        const std::uint32_t n = U32();
        // Both the limit and the bytes left are checked before the string is built, so a false
        // length cannot cause a large allocation.
        if (n > max) throw Refused(std::string("damaged file: ") + what + " too long");
        Need(n);
        std::string s(bytes_.begin() + static_cast<std::ptrdiff_t>(at_),
                      bytes_.begin() + static_cast<std::ptrdiff_t>(at_ + n));
        at_ += n;
        return s;
    }
    /// A count of items of at least `itemBytes` each: more than the bytes left can hold is damage.
    std::uint32_t Count(std::uint32_t n, std::size_t itemBytes) const {
        // Divides instead of multiplying, so a huge count cannot overflow. With 100 bytes left and
        // items of 16, a count of 6 passes and 7 is refused.
        if (itemBytes > 0 && n > (bytes_.size() - at_) / itemBytes) throw Refused("truncated file");
        return n;
    }
    bool done() const { return at_ == bytes_.size(); }

private:
    void Need(std::size_t n) const {
        // at_ never passes the end, so this subtraction cannot wrap; adding n to at_ could, where
        // size_t has 32 bits.
        if (bytes_.size() - at_ < n) throw Refused("truncated file");
    }
    std::uint64_t Little(int n) {
        Need(static_cast<std::size_t>(n));
        std::uint64_t v = 0;
        // Each byte is widened to 64 bits before the shift, since U64 shifts by up to 56, more
        // than an int can take.
        for (int i = 0; i < n; ++i) v |= static_cast<std::uint64_t>(bytes_[at_ + static_cast<std::size_t>(i)]) << (8 * i);
        at_ += static_cast<std::size_t>(n);
        return v;
    }

    std::span<const std::uint8_t> bytes_;
    std::size_t at_ = 0;
};

// Throws the reader's own error, so a value out of bounds ends the parse the same way as a
// truncated file.
void Check(bool ok, const std::string& what) {
    if (!ok) throw ByteReader::Refused("damaged file: " + what);
}

// The order of the lists is the file's layout, and ReadInput mirrors it. Every control name has to
// be in `names` already, because at() throws for an unknown one; Encode collects them first.
void WriteInput(ByteWriter& w, const ReplayInput& in, const std::map<std::string, std::uint16_t>& names) {
    w.U8(static_cast<std::uint8_t>(in.axes.size()));
    for (const auto& [name, value] : in.axes) {
        w.U16(names.at(name));
        w.F32(value);
    }
    // Held first, then tapped, each list with its own one-byte count.
    for (const auto* list : {&in.heldButtons, &in.tappedButtons}) {
        w.U8(static_cast<std::uint8_t>(list->size()));
        for (const auto& name : *list) w.U16(names.at(name));
    }
    for (const auto* list : {&in.heldKeys, &in.tappedKeys}) {
        w.U8(static_cast<std::uint8_t>(list->size()));
        for (input::Key k : *list) w.U8(static_cast<std::uint8_t>(k));
    }
    // The recorder keeps a frame's lists within these counts.
    w.U16(static_cast<std::uint16_t>(in.pointer.size()));
    for (const auto& p : in.pointer) {
        w.U8(static_cast<std::uint8_t>(p.kind));
        w.I32(p.pointerId);
        w.F32(p.screen.x);
        w.F32(p.screen.y);
    }
    w.U8(static_cast<std::uint8_t>(in.pressedScancodes.size()));
    for (input::Scancode code : in.pressedScancodes) w.U16(static_cast<std::uint16_t>(code));
}

// Reads one frame's input as WriteInput laid it out, with `format` choosing the older layout where
// it differs. Each value is checked before it is stored, so the result holds only known controls,
// keys and pointer calls.
ReplayInput ReadInput(ByteReader& r, const std::vector<std::string>& names, std::uint16_t format) {
    auto name = [&] {
        const std::uint16_t i = r.U16();
        // The number comes from the file, so it is held to the name table before it is used as an
        // index.
        Check(i < names.size(), "unknown control");
        return names[i];
    };
    ReplayInput in;
    for (std::uint8_t n = r.U8(); n > 0; --n) {
        std::string axis = name();
        const float v = r.F32();
        // The limit works out at 4 * 16 = 64 either way; NaN and infinity fail the first test.
        Check(std::isfinite(v) && std::fabs(v) <= kMaxPlayers * 16.0f, "axis value out of range");
        in.axes.emplace_back(std::move(axis), v);
    }
    for (auto* list : {&in.heldButtons, &in.tappedButtons}) {
        for (std::uint8_t n = r.U8(); n > 0; --n) list->push_back(name());
    }
    for (auto* list : {&in.heldKeys, &in.tappedKeys}) {
        for (std::uint8_t n = r.U8(); n > 0; --n) {
            const std::uint8_t k = r.U8();
            // Tested as a plain number, before the cast can make a key that does not exist.
            Check(k < static_cast<std::uint8_t>(input::Key::Count), "unknown key");
            list->push_back(static_cast<input::Key>(k));
        }
    }
    // Format 1 kept this count in one byte, later formats in two. Reading the wrong width would
    // shift everything after it.
    for (std::uint16_t n = format >= 2 ? r.U16() : r.U8(); n > 0; --n) {
        using Kind = ui::EventSystem::PointerCall::Kind;
        const std::uint8_t kind = r.U8();
        // Cancel has to stay the highest kind for this bound to hold; a kind added after it would
        // be refused.
        Check(kind <= static_cast<std::uint8_t>(Kind::Cancel), "unknown pointer call");
        ui::EventSystem::PointerCall p;
        p.kind = static_cast<Kind>(kind);
        p.pointerId = r.I32();
        p.screen.x = r.F32();
        p.screen.y = r.F32();
        Check(std::isfinite(p.screen.x) && std::isfinite(p.screen.y), "pointer position out of range");
        in.pointer.push_back(p);
    }
    // Format 1 has no such list, so it stays empty for those files.
    if (format >= 2) {
        for (std::uint8_t n = r.U8(); n > 0; --n) {
            const input::Scancode code = r.U16();
            Check(code > 0 && code < input::scancode::kLimit, "unknown key position");
            in.pressedScancodes.push_back(code);
        }
    }
    return in;
}

template <class T>
std::int64_t Frames(const std::vector<ReplayRun<T>>& runs) {
    // Summed in 64 bits because a single run can already hold nearly 2^32 frames.
    std::int64_t n = 0;
    for (const auto& r : runs) n += r.count;
    return n;
}

template <class T>
void Append(std::vector<ReplayRun<T>>& runs, T value) {
    // Lengthens the last run when the value repeats and starts a new one otherwise: 0.016, 0.016,
    // 0.017 become runs of 2 and 1. A full counter also starts a new run, so it never wraps to 0,
    // a count ReadBody refuses.
    if (!runs.empty() && runs.back().value == value && runs.back().count < UINT32_MAX) {
        ++runs.back().count;
    } else {
        runs.push_back({1, std::move(value)});
    }
}

// Reads what follows the header, in Encode's order. The reader has to stand just past the length
// field and its bytes have to end before the checksum, or the final check for leftover bytes
// fails.
Replay ReadBody(ByteReader& r, const std::string& gameVersion, std::uint16_t format) {
    Replay rp;
    rp.gameVersion = gameVersion;
    rp.recordedAt = r.I64();
    rp.seed = r.U64();
    rp.scene = r.Text(kMaxName, "level name");
    Check(IsPlainName(rp.scene), "level name");
    rp.players = r.U8();
    Check(rp.players >= 1 && rp.players <= kMaxPlayers, "players");
    for (std::uint8_t n = r.U8(); n > 0; --n) {
        const int hero = r.U8();
        // The size is tested before each push, so a fifth hero is refused whatever the count byte
        // says.
        Check(hero < kHeroKinds && rp.heroes.size() < kMaxPlayers, "heroes");
        rp.heroes.push_back(hero);
    }
    rp.screenWidth = r.U16();
    rp.screenHeight = r.U16();
    Check(rp.screenWidth >= 16 && rp.screenHeight >= 16 && rp.screenWidth <= 8192 && rp.screenHeight <= 8192,
          "screen size");
    rp.frameRate = r.U16();
    Check(rp.frameRate >= 1 && rp.frameRate <= 1000, "frame rate");
    // Format 1 has no flags byte and leaves hudShown at its default. Only the lowest bit has a
    // meaning, so 2 and above are refused.
    if (format >= 2) {
        const std::uint8_t flags = r.U8();
        Check(flags <= 1, "setup flags");
        rp.hudShown = (flags & 1) != 0;
    }
    rp.random.state = r.U64();
    rp.random.inc = r.U64();
    rp.startFrame = r.I64();
    rp.startTime = r.F64();
    // Up to 20 million frames may have passed before the level began, twice what the level itself
    // may last.
    Check(rp.startFrame >= 0 && rp.startFrame <= kMaxFrames * 2 && std::isfinite(rp.startTime) && rp.startTime >= 0 &&
              rp.startTime <= kMaxStartSeconds,
          "start of the level");
    // The smallest entry takes nine bytes: four for the key's length, one for the kind and four
    // for a number or a text's length. Six is thus a loose bound that refuses no well-formed list.
    for (std::uint32_t n = r.Count(r.U16(), 6); n > 0; --n) {
        ReplayProgress p;
        p.key = r.Text(kMaxName, "progress key");
        Check(IsProgressKey(p.key), "unknown progress key");
        // 0 marks a number and 1 a text, as Encode writes them.
        const std::uint8_t kind = r.U8();
        Check(kind <= 1, "progress value");
        if (kind == 0) {
            p.value = r.I32();
        } else {
            std::string text = r.Text(kMaxText, "progress value");
            Check(prefs::PrefValues::IsValidUtf8(text), "progress value");
            p.value = std::move(text);
        }
        rp.progress.push_back(std::move(p));
    }
    LevelOutcome& o = rp.outcome;
    // These three are not stored a second time with the outcome; they come from the setup read
    // above.
    o.scene = rp.scene;
    o.players = rp.players;
    o.seed = rp.seed;
    o.outcome = r.Text(kMaxName, "outcome");
    Check(std::find(kOutcomes.begin(), kOutcomes.end(), o.outcome) != kOutcomes.end(), "outcome");
    o.wave = r.I32();
    o.waves = r.I32();
    o.killed = r.I32();
    o.diamonds = r.I32();
    if (format >= 3) {
        o.minHp = r.F64();
        Check(o.minHp >= 0 && o.minHp <= 1, "outcome");  // also refuses NaN
        o.deaths = r.I32();
        Check(o.deaths >= 0, "outcome");
    } else {
        o.minHp = LevelOutcome::kNotRecorded;  // older files knew nothing of the heroes' figures
        o.deaths = LevelOutcome::kNotRecorded;
    }
    o.frames = r.I64();
    o.simSeconds = r.F64();
    Check(std::isfinite(o.simSeconds), "outcome");

    std::vector<std::string> names;
    // Five bytes are the least a name can take: four of length and one character, since empty
    // names are refused below.
    const std::uint32_t nameCount = r.Count(r.U16(), 5);
    Check(nameCount <= kMaxNames, "control names");
    for (std::uint32_t n = nameCount; n > 0; --n) {
        names.push_back(r.Text(kMaxName, "control name"));
        Check(IsPlainName(names.back()), "control name");
    }

    std::int64_t frames = 0;
    // Each run is exactly eight bytes, a four-byte count and a four-byte time.
    for (std::uint32_t n = r.Count(r.U32(), 8); n > 0; --n) {
        const std::uint32_t count = r.U32();
        const float seconds = r.F32();
        Check(count > 0 && std::isfinite(seconds) && seconds >= 0 && seconds <= kMaxFrameSeconds,
              "frame time");
        frames += count;
        // Checked after each run and not once at the end, so an oversized file is dropped early
        // and the sum stays far from overflowing.
        Check(frames <= kMaxFrames, "too many frames");
        rp.frameTimes.push_back({count, seconds});
    }
    std::int64_t inputFrames = 0;
    for (std::uint32_t n = r.Count(r.U32(), 11); n > 0; --n) {
        const std::uint32_t count = r.U32();
        Check(count > 0, "input run");
        inputFrames += count;
        // The frame times were read first and set the total that the inputs may not pass.
        Check(inputFrames <= frames, "input and frame times disagree");
        rp.inputs.push_back({count, ReadInput(r, names, format)});
    }
    // The loop only kept the sum from going over; this also refuses a shortfall, so every frame
    // has both a time and an input.
    Check(inputFrames == frames, "input and frame times disagree");
    // Starting at -1 allows a check at frame 0. Frames have to rise strictly, so duplicates are
    // refused, and the last may equal the frame count, which is the state after the final frame.
    std::int64_t last = -1;
    for (std::uint32_t n = r.Count(r.U32(), 16); n > 0; --n) {
        // Braces guarantee evaluation from left to right, so the frame is read before the hash;
        // ordinary call arguments would not promise that.
        ReplayCheck c{r.I64(), r.U64()};
        Check(c.frame > last && c.frame <= frames, "hash frames");
        last = c.frame;
        rp.checks.push_back(c);
    }
    Check(r.done(), "bytes after the end");
    return rp;
}

}  // namespace

// The common CRC-32 used by zip and PNG, taking one table step per byte. Empty input gives 0, and
// the text "123456789" gives 0xCBF43926.
std::uint32_t Crc32(std::span<const std::uint8_t> bytes) {
    static constexpr auto kTable = [] {
        std::array<std::uint32_t, 256> t{};
        for (std::uint32_t i = 0; i < 256; ++i) {
            std::uint32_t c = i;
            // Eight steps push one byte through the reflected polynomial, lowest bit first; the
            // table holds the result for every byte value and is built at compile time.
            for (int k = 0; k < 8; ++k) c = (c & 1u) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
            t[i] = c;
        }
        return t;
    }();
    std::uint32_t crc = 0xFFFFFFFFu;
    for (std::uint8_t b : bytes) crc = kTable[(crc ^ b) & 0xFFu] ^ (crc >> 8);
    return crc ^ 0xFFFFFFFFu;
}

std::int64_t Replay::frameCount() const { return Frames(frameTimes); }

// Both series grow by one frame in the same call, which keeps their totals equal as ReadBody
// demands. Their runs may still break at different frames.
void Replay::AddFrame(float seconds, ReplayInput input) {
    Append(frameTimes, seconds);
    Append(inputs, std::move(input));
}

std::string Replay::Describe() const {
    nlohmann::ordered_json j;
    j["game_version"] = gameVersion;
    j["recorded_at"] = recordedAt;
    j["scene"] = scene;
    j["players"] = players;
    j["heroes"] = heroes;
    j["seed"] = seed;
    // Counted from the recorded runs; the nested outcome carries a frame figure of its own.
    j["frames"] = frameCount();
    j["checks"] = checks.size();
    j["outcome"] = outcome.ToJsonValue();
    return j.dump();
}

// Writes the current format only. Counts and small numbers are cast down to their field's width
// without a check, so the replay has to stay within the bounds ReadBody enforces.
std::vector<std::uint8_t> Replay::Encode() const {
    ByteWriter w;
    w.bytes().assign(kMagic.begin(), kMagic.end());
    w.U16(kFormatVersion);
    w.Text(gameVersion);
    // The position depends on the version text: with "0.1" it is 8 + 2 + 4 + 3 = 17.
    const std::size_t sizeAt = w.bytes().size();
    w.U32(0);  // the file's length, set below
    w.I64(recordedAt);
    w.U64(seed);
    w.Text(scene);
    w.U8(static_cast<std::uint8_t>(players));
    w.U8(static_cast<std::uint8_t>(heroes.size()));
    for (int h : heroes) w.U8(static_cast<std::uint8_t>(h));
    w.U16(static_cast<std::uint16_t>(screenWidth));
    w.U16(static_cast<std::uint16_t>(screenHeight));
    w.U16(static_cast<std::uint16_t>(frameRate));
    w.U8(hudShown ? 1 : 0);
    w.U64(random.state);
    w.U64(random.inc);
    w.I64(startFrame);
    w.F64(startTime);
    w.U16(static_cast<std::uint16_t>(progress.size()));
    for (const auto& p : progress) {
        w.Text(p.key);
        if (const auto* i = std::get_if<std::int32_t>(&p.value)) {
            w.U8(0);
            w.I32(*i);
        } else {
            w.U8(1);
            w.Text(std::get<std::string>(p.value));
        }
    }
    // The outcome's scene, players and seed are left out, as the setup above already holds them.
    w.Text(outcome.outcome);
    w.I32(outcome.wave);
    w.I32(outcome.waves);
    w.I32(outcome.killed);
    w.I32(outcome.diamonds);
    w.F64(outcome.minHp);
    w.I32(outcome.deaths);
    w.I64(outcome.frames);
    w.F64(outcome.simSeconds);

    // Every control name once; frames refer to them by number.
    std::map<std::string, std::uint16_t> index;
    // Points at strings inside `inputs`, which this const method leaves alone, so the pointers
    // stay valid until the names are written.
    std::vector<const std::string*> names;
    auto note = [&](const std::string& n) {
        // emplace reports whether the name was new, and the size is taken before the push, so a
        // name's number is its place in the list: A, B, A gives A 0 and B 1.
        if (index.emplace(n, static_cast<std::uint16_t>(names.size())).second) names.push_back(&n);
    };
    for (const auto& run : inputs) {
        for (const auto& a : run.value.axes) note(a.first);
        for (const auto& b : run.value.heldButtons) note(b);
        for (const auto& b : run.value.tappedButtons) note(b);
    }
    w.U16(static_cast<std::uint16_t>(names.size()));
    for (const std::string* n : names) w.Text(*n);
    w.U32(static_cast<std::uint32_t>(frameTimes.size()));
    for (const auto& run : frameTimes) {
        w.U32(run.count);
        w.F32(run.value);
    }
    w.U32(static_cast<std::uint32_t>(inputs.size()));
    for (const auto& run : inputs) {
        w.U32(run.count);
        WriteInput(w, run.value, index);
    }
    w.U32(static_cast<std::uint32_t>(checks.size()));
    for (const auto& c : checks) {
        w.I64(c.frame);
        w.U64(c.hash);
    }
    // The 4 stands for the checksum still to come: 1000 bytes so far make a file of 1004.
    const auto size = static_cast<std::uint32_t>(w.bytes().size() + 4);
    // Filled in lowest byte first, as the reader expects, and before the checksum is taken so that
    // it covers the length too.
    for (int i = 0; i < 4; ++i) w.bytes()[sizeAt + static_cast<std::size_t>(i)] = static_cast<std::uint8_t>(size >> (8 * i));
    // The checksum is computed before its own four bytes are appended, so it covers everything
    // ahead of them.
    w.U32(Crc32(w.bytes()));
    // bytes() returns a reference, so without the move the whole buffer would be copied.
    return std::move(w.bytes());
}

// Goes from the cheapest and most telling check to the full parse, so each failure gets its own
// message: magic, format, game version, length, checksum, then the body.
ParsedReplay ParseReplay(std::span<const std::uint8_t> bytes, const std::string& gameVersion) {
    try {
        if (bytes.size() < kMagic.size() || !std::equal(kMagic.begin(), kMagic.end(), bytes.begin())) {
            return {std::nullopt, "not a replay file"};
        }
        ByteReader header(bytes.subspan(kMagic.size()));
        const std::uint16_t format = header.U16();
        if (format < 1 || format > Replay::kFormatVersion) {
            return {std::nullopt, "replay format " + std::to_string(format) + " is not known to this game (format " +
                                      std::to_string(Replay::kFormatVersion) + ")"};
        }
        const std::string version = header.Text(kMaxName, "game version");
        // Compared before the length and checksum, so a recording from another version is refused
        // for that reason and its body is never read.
        if (version != gameVersion) {
            // The file's text goes to a terminal or the log only when it is plainly a version.
            const std::string shown = IsShowableVersion(version) ? version : "(unreadable)";
            return {std::nullopt, "recorded by game version " + shown + ", this is " + gameVersion};
        }
        const std::uint32_t size = header.U32();
        // A short file and a long one are told apart here, before the checksum could only say that
        // something differs.
        if (bytes.size() < size) {
            return {std::nullopt, "truncated file: " + std::to_string(bytes.size()) + " of " + std::to_string(size) + " bytes"};
        }
        if (bytes.size() > size) return {std::nullopt, "damaged file: bytes after the end"};
        // The header reads above have already consumed at least 18 bytes, so taking four off the
        // end cannot wrap.
        const auto body = bytes.first(bytes.size() - 4);
        ByteReader tail(bytes.last(4));
        if (Crc32(body) != tail.U32()) return {std::nullopt, "checksum mismatch: the file is damaged or truncated"};
        // A second reader covers only the checked bytes without the checksum, which lets
        // ReadBody's test for leftover bytes work. The next three reads step over the format,
        // version and length already examined.
        ByteReader r(body.subspan(kMagic.size()));
        r.U16();
        r.Text(kMaxName, "game version");
        r.U32();
        return {ReadBody(r, version, format), {}};
    } catch (const ByteReader::Refused& e) {
        return {std::nullopt, e.what()};
    }
}

}  // namespace holdout
