/*
 * Checks the WAV reader and writer against each other and against headers built or damaged by
 * hand. Valid clips must come back from Encode and Decode with the same samples, and foreign
 * chunks must be stepped over. For bad input, one good encoding is copied, a few bytes are
 * changed, and the error text must name both the source and the reason. The byte helpers write
 * little-endian, as RIFF requires.
 */
#include "platform/audio/WavFile.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <stdexcept>
#include <string>
#include <unistd.h>

namespace audio {
namespace {

// Exactly four bytes are taken from each part, whatever they are, so a size field of four zero
// bytes can be given as a literal. A part shorter than that would be read past its end.
std::vector<uint8_t> Bytes(std::initializer_list<const char*> parts) {
    std::vector<uint8_t> out;
    for (const char* p : parts) {
        out.insert(out.end(), p, p + 4);
    }
    return out;
}

void PutU16(std::vector<uint8_t>& b, std::size_t at, uint16_t v) {
    b[at] = static_cast<uint8_t>(v & 0xFF);
    b[at + 1] = static_cast<uint8_t>(v >> 8);
}

// The lowest byte goes first: 16000 is 0x3E80 and is stored as 80 3E 00 00. The four bytes must
// already exist in the vector.
void PutU32(std::vector<uint8_t>& b, std::size_t at, uint32_t v) {
    for (int i = 0; i < 4; ++i) {
        b[at + static_cast<std::size_t>(i)] = static_cast<uint8_t>((v >> (8 * i)) & 0xFF);
    }
}

void AppendU32(std::vector<uint8_t>& b, uint32_t v) {
    b.resize(b.size() + 4);
    PutU32(b, b.size() - 4, v);
}

// Six samples in two channels are three frames, 12 bytes of data and 56 bytes once encoded. Both
// ends of the 16-bit range are among them.
AudioClip StereoClip() {
    return AudioClip("st", {0, -1, 32767, -32768, 1234, -4321}, 2, 44100);
}

// An empty result means the bytes were accepted. Only runtime_error is caught, so any other
// exception fails the test.
std::string DecodeError(const std::vector<uint8_t>& bytes) {
    try {
        WavFile::Decode(bytes, "x", "broken.wav");
    } catch (const std::runtime_error& e) {
        return e.what();
    }
    return "";
}

TEST(AudioClipTest, LengthIsFramesOverRate) {
    EXPECT_DOUBLE_EQ(AudioClip("m", std::vector<int16_t>(11025), 1, 22050).length(), 0.5);
    // 44100 samples in two channels are 22050 frames, one second at this rate.
    EXPECT_DOUBLE_EQ(AudioClip("s", std::vector<int16_t>(44100), 2, 22050).length(), 1.0);
}

TEST(AudioClipTest, RejectsImpossibleShapes) {
    // Three samples would fill a three-channel frame exactly, so it is the channel count itself
    // that is refused.
    EXPECT_THROW(AudioClip("a", {0, 0, 0}, 3, 22050), std::invalid_argument);
    EXPECT_THROW(AudioClip("a", {0, 0}, 1, 0), std::invalid_argument);
    EXPECT_THROW(AudioClip("a", {0, 0, 0}, 2, 22050), std::invalid_argument);
}

TEST(WavFileTest, EncodeDecodeKeepsEverySample) {
    for (const AudioClip& clip : {AudioClip("mono", {0, 1, -1, 32767, -32768, 300}, 1, 22050), StereoClip(),
                                  AudioClip("empty", {}, 1, 8000)}) {
        const std::vector<uint8_t> bytes = WavFile::Encode(clip);
        // The header takes 44 bytes and each sample two, so the empty clip is a bare 44-byte
        // header.
        ASSERT_EQ(bytes.size(), 44 + 2 * clip.samples().size());
        const AudioClip back = WavFile::Decode(bytes, clip.name(), "mem");
        EXPECT_EQ(back.samples(), clip.samples()) << clip.name();
        EXPECT_EQ(back.channels(), clip.channels());
        EXPECT_EQ(back.sampleRate(), clip.sampleRate());
    }
}

TEST(WavFileTest, FileRoundTripNamesClipAfterFile) {
    const auto path = std::filesystem::temp_directory_path() / ("wavtest_" + std::to_string(::getpid()) + ".wav");
    WavFile::Write(path, StereoClip());
    const AudioClip back = WavFile::Read(path);
    std::filesystem::remove(path);
    EXPECT_EQ(back.name(), path.stem().string());
    EXPECT_EQ(back.samples(), StereoClip().samples());
    EXPECT_EQ(back.channels(), 2);
    // The file was removed above, so this reads a missing path.
    EXPECT_THROW(WavFile::Read(path), std::runtime_error);
}

TEST(WavFileTest, SkipsForeignChunksAndReadsExtensibleFormat) {
    // "fmt " as WAVE_FORMAT_EXTENSIBLE (40 bytes, PCM sub-format), then an odd-sized LIST chunk with its pad byte.
    std::vector<uint8_t> b = Bytes({"RIFF", "\0\0\0\0", "WAVE", "fmt "});
    AppendU32(b, 40);
    // `fmt` is where the chunk's body starts, and the field offsets below count from there.
    const std::size_t fmt = b.size();
    b.resize(fmt + 40, 0);
    PutU16(b, fmt, 0xFFFE);
    PutU16(b, fmt + 2, 1);
    PutU32(b, fmt + 4, 16000);
    PutU32(b, fmt + 8, 32000);
    PutU16(b, fmt + 12, 2);
    PutU16(b, fmt + 14, 16);
    // The sub-format begins 24 bytes into the body, and its first two bytes hold the real format
    // code, 1 for PCM.
    PutU16(b, fmt + 24, 1);
    // The chunk gives its size as 3, which leaves out the pad byte. A reader that skipped only
    // three bytes would look for the next chunk one byte too early.
    b.insert(b.end(), {'L', 'I', 'S', 'T', 3, 0, 0, 0, 'a', 'b', 'c', 0});
    b.insert(b.end(), {'d', 'a', 't', 'a', 4, 0, 0, 0, 0x01, 0x00, 0xFF, 0xFF});
    // The RIFF size leaves out the first eight bytes, so it can be filled in only now: 84 bytes in
    // all give 76.
    PutU32(b, 4, static_cast<uint32_t>(b.size() - 8));
    const AudioClip clip = WavFile::Decode(b, "ext", "mem");
    EXPECT_EQ(clip.sampleRate(), 16000);
    EXPECT_EQ(clip.samples(), (std::vector<int16_t>{1, -1}));
}

TEST(WavFileTest, RejectsBrokenFilesWithReason) {
    struct Case {
        const char* what;
        void (*spoil)(std::vector<uint8_t>&);
        const char* reason;
    };
    // The offsets fit the 44-byte header of the good file: format at 20, channels at 22, rate at
    // 24, block align at 32, bits at 34, the data tag at 36 and its size at 40.
    const Case cases[] = {
        {"empty", [](std::vector<uint8_t>& b) { b.clear(); }, "not a RIFF/WAVE"},
        {"not riff", [](std::vector<uint8_t>& b) { b[0] = 'X'; }, "not a RIFF/WAVE"},
        {"not wave", [](std::vector<uint8_t>& b) { b[8] = 'A'; }, "not a RIFF/WAVE"},
        {"cut short", [](std::vector<uint8_t>& b) { b.resize(b.size() - 3); }, "truncated"},
        {"data past end", [](std::vector<uint8_t>& b) { PutU32(b, 40, 0xFFFFFFF0u); }, "truncated"},
        {"fmt past end", [](std::vector<uint8_t>& b) { PutU32(b, 16, 0x7FFFFFFFu); }, "truncated"},
        {"float format", [](std::vector<uint8_t>& b) { PutU16(b, 20, 3); }, "not PCM"},
        {"three channels", [](std::vector<uint8_t>& b) { PutU16(b, 22, 3); }, "channels"},
        {"zero rate", [](std::vector<uint8_t>& b) { PutU32(b, 24, 0); }, "sample rate"},
        {"8-bit", [](std::vector<uint8_t>& b) { PutU16(b, 34, 8); }, "bits per sample"},
        {"block align", [](std::vector<uint8_t>& b) { PutU16(b, 32, 3); }, "block align"},
        {"short fmt", [](std::vector<uint8_t>& b) { PutU32(b, 16, 8); }, "at least 16"},
        {"no data", [](std::vector<uint8_t>& b) { b[36] = 'x'; }, "no \"data\""},
        {"no fmt", [](std::vector<uint8_t>& b) { b[12] = 'x'; }, "no \"fmt \""},
        {"half frame",
         [](std::vector<uint8_t>& b) {
             // Dropping one sample leaves 54 bytes with 10 of data, five samples for two channels.
             // Both sizes are corrected so that the file is not refused as truncated first.
             b.resize(b.size() - 2);
             PutU32(b, 4, static_cast<uint32_t>(b.size() - 8));
             PutU32(b, 40, static_cast<uint32_t>(b.size() - 44));
         },
         "whole number of frames"},
    };
    const std::vector<uint8_t> good = WavFile::Encode(StereoClip());
    for (const Case& c : cases) {
        std::vector<uint8_t> b = good;
        c.spoil(b);
        const std::string error = DecodeError(b);
        EXPECT_NE(error.find("broken.wav"), std::string::npos) << c.what << ": " << error;
        EXPECT_NE(error.find(c.reason), std::string::npos) << c.what << ": " << error;
    }
}

TEST(WavFileTest, EveryTruncationIsRejected) {
    const std::vector<uint8_t> good = WavFile::Encode(StereoClip());
    // The loop stops short of the full length, so it tries prefixes of 0 to 55 bytes, cutting
    // through the header as well as the data.
    for (std::size_t n = 0; n < good.size(); ++n) {
        const std::vector<uint8_t> cut(good.begin(), good.begin() + static_cast<std::ptrdiff_t>(n));
        EXPECT_FALSE(DecodeError(cut).empty()) << "prefix of " << n << " bytes";
    }
}

}  // namespace
}  // namespace audio
