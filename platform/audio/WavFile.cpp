/*
 * Converts between the bytes of a WAVE file and an AudioClip, in both directions. Reading loads
 * the whole file, walks its chunks while noting the format and where the samples lie, and builds
 * the clip only after the walk, so those two chunks may come in either order. Multi-byte fields
 * are read through one bounds-checked reader whose failures carry the source name and offset.
 * Writing builds the full image in memory before the disk is touched.
 */
#include "platform/audio/WavFile.h"

#include <fstream>
#include <limits>
#include <stdexcept>
#include <string_view>
#include <system_error>

namespace audio {
namespace {

constexpr uint16_t kFormatPcm = 1;
constexpr uint16_t kFormatExtensible = 0xFFFE;
constexpr int kMaxSampleRate = 768000;

/// Bounds-checked little-endian reads over the bytes of one file.
class ByteReader {
public:
    // Nothing is copied: both the bytes and the source string must outlive the reader.
    ByteReader(std::span<const uint8_t> bytes, const std::string& source) : bytes_(bytes), source_(source) {}

    [[noreturn]] void Fail(std::size_t offset, const std::string& what) const {
        throw std::runtime_error(source_ + ": " + what + " (at byte " + std::to_string(offset) + ")");
    }

    std::size_t size() const { return bytes_.size(); }

    void Need(std::size_t offset, std::size_t count, const char* what) const {
        // Comparing `count` with the bytes that remain avoids offset + count, which could wrap
        // around; the first test keeps the subtraction from wrapping.
        if (offset > bytes_.size() || count > bytes_.size() - offset) {
            Fail(offset, std::string("file is truncated: ") + what + " runs past the end of the file");
        }
    }

    std::string_view Tag(std::size_t offset) const {
        Need(offset, 4, "chunk id");
        return {reinterpret_cast<const char*>(bytes_.data() + offset), 4};
    }

    uint16_t U16(std::size_t offset) const {
        Need(offset, 2, "field");
        return static_cast<uint16_t>(bytes_[offset] | (bytes_[offset + 1] << 8));
    }

    uint32_t U32(std::size_t offset) const {
        Need(offset, 4, "field");
        return static_cast<uint32_t>(bytes_[offset]) | (static_cast<uint32_t>(bytes_[offset + 1]) << 8) |
               (static_cast<uint32_t>(bytes_[offset + 2]) << 16) | (static_cast<uint32_t>(bytes_[offset + 3]) << 24);
    }

    // The bytes FE FF read as 0xFFFE, which becomes -2.
    int16_t S16(std::size_t offset) const { return static_cast<int16_t>(U16(offset)); }

private:
    std::span<const uint8_t> bytes_;
    const std::string& source_;
};

struct Format {
    int channels = 0;
    int sampleRate = 0;
};

// Checks the fields of the chunk at `body` and returns only what a clip needs. The size tests come
// before the reads they cover because the reader guards the end of the file, not the end of this
// chunk.
Format ReadFormat(const ByteReader& in, std::size_t body, uint32_t size) {
    if (size < 16) {
        in.Fail(body, "\"fmt \" chunk is " + std::to_string(size) + " bytes, at least 16 expected");
    }
    uint16_t tag = in.U16(body);
    if (tag == kFormatExtensible) {
        // The extension carries the real format in the first two bytes of its sub-format id.
        if (size < 40) {
            in.Fail(body, "extensible \"fmt \" chunk is shorter than 40 bytes");
        }
        tag = in.U16(body + 24);
    }
    if (tag != kFormatPcm) {
        in.Fail(body, "format " + std::to_string(tag) + " is not PCM");
    }
    const uint16_t channels = in.U16(body + 2);
    const uint32_t rate = in.U32(body + 4);
    const uint16_t blockAlign = in.U16(body + 12);
    const uint16_t bits = in.U16(body + 14);
    if (channels != 1 && channels != 2) {
        in.Fail(body + 2, std::to_string(channels) + " channels, only mono and stereo are supported");
    }
    if (rate == 0 || rate > kMaxSampleRate) {
        in.Fail(body + 4, "sample rate " + std::to_string(rate) + " is out of range");
    }
    if (bits != 16) {
        in.Fail(body + 14, std::to_string(bits) + " bits per sample, only 16 is supported");
    }
    // A frame takes two bytes per channel: 2 for mono, 4 for stereo. Any other value would mean a
    // layout that Decode does not read.
    if (blockAlign != channels * 2) {
        in.Fail(body + 12, "block align " + std::to_string(blockAlign) + " does not match 16-bit frames");
    }
    return {channels, static_cast<int>(rate)};
}

void PutU16(std::vector<uint8_t>& out, uint16_t v) {
    out.push_back(static_cast<uint8_t>(v & 0xFF));
    out.push_back(static_cast<uint8_t>(v >> 8));
}

void PutU32(std::vector<uint8_t>& out, uint32_t v) {
    for (int shift = 0; shift < 32; shift += 8) {
        out.push_back(static_cast<uint8_t>((v >> shift) & 0xFF));
    }
}

// Takes a four-letter literal with its terminator, and leaves the terminator out.
void PutTag(std::vector<uint8_t>& out, const char (&tag)[5]) {
    out.insert(out.end(), tag, tag + 4);
}

}  // namespace

AudioClip WavFile::Decode(std::span<const uint8_t> bytes, std::string name, const std::string& source) {
    const ByteReader in(bytes, source);
    if (in.size() < 12 || in.Tag(0) != "RIFF" || in.Tag(8) != "WAVE") {
        in.Fail(0, "not a RIFF/WAVE file");
    }
    // Added in 64 bits, since a size field near 0xFFFFFFFF plus 8 would wrap in 32. Bytes beyond
    // this end are ignored.
    const uint64_t riffEnd = 8 + static_cast<uint64_t>(in.U32(4));
    if (riffEnd > in.size()) {
        in.Fail(4, "file is truncated: RIFF header announces " + std::to_string(riffEnd) + " bytes, file has " +
                       std::to_string(in.size()));
    }

    Format format;
    bool haveFormat = false;
    std::size_t dataBody = 0;
    uint32_t dataSize = 0;
    bool haveData = false;
    std::size_t offset = 12;
    // Fewer than 8 bytes cannot hold a chunk header, so they end the walk. A 5-byte chunk at 12
    // has its body at 20 and, with its pad byte, puts the next header at 26.
    while (offset + 8 <= riffEnd) {
        const std::string_view id = in.Tag(offset);
        const uint32_t size = in.U32(offset + 4);
        const std::size_t body = offset + 8;
        // The loop condition keeps `body` at or below riffEnd, so the subtraction cannot wrap.
        if (size > riffEnd - body) {
            in.Fail(offset, "file is truncated: chunk \"" + std::string(id) + "\" of " + std::to_string(size) +
                                " bytes runs past the end of the file");
        }
        if (id == "fmt ") {
            format = ReadFormat(in, body, size);
            haveFormat = true;
        } else if (id == "data" && !haveData) {
            // The first "data" chunk wins. Its place is only noted, as the channel count may not
            // be known yet.
            dataBody = body;
            dataSize = size;
            haveData = true;
        }
        // Chunks are padded to an even length.
        offset = body + size + (size & 1u);
    }
    if (!haveFormat) {
        in.Fail(12, "no \"fmt \" chunk");
    }
    if (!haveData) {
        in.Fail(12, "no \"data\" chunk");
    }
    // A stereo frame is 4 bytes, so 10 bytes of data are refused; zero bytes pass and give no
    // samples.
    const std::size_t frameBytes = static_cast<std::size_t>(format.channels) * 2;
    if (dataSize % frameBytes != 0) {
        in.Fail(dataBody - 8, "\"data\" chunk of " + std::to_string(dataSize) +
                                  " bytes is not a whole number of frames (file truncated?)");
    }
    std::vector<int16_t> samples(dataSize / 2);
    for (std::size_t i = 0; i < samples.size(); ++i) {
        samples[i] = in.S16(dataBody + 2 * i);
    }
    return AudioClip(std::move(name), std::move(samples), format.channels, format.sampleRate);
}

AudioClip WavFile::Read(const std::filesystem::path& path) {
    const std::string source = path.string();
    std::error_code ec;
    // The size is checked before the buffer is allocated, so an oversized file costs no memory.
    const std::uintmax_t size = std::filesystem::file_size(path, ec);
    if (ec) {
        throw std::runtime_error(source + ": cannot read: " + ec.message());
    }
    if (size > kMaxFileBytes) {
        throw std::runtime_error(source + ": file of " + std::to_string(size) + " bytes is too large for a sound");
    }
    std::ifstream file(path, std::ios::binary);
    std::vector<uint8_t> bytes(static_cast<std::size_t>(size));
    // A file that shrank after its size was taken comes up short here and fails.
    if (!file || !file.read(reinterpret_cast<char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()))) {
        throw std::runtime_error(source + ": cannot read the file");
    }
    return Decode(bytes, path.stem().string(), source);
}

std::vector<uint8_t> WavFile::Encode(const AudioClip& clip) {
    const uint64_t dataBytes = static_cast<uint64_t>(clip.samples().size()) * 2;
    if (dataBytes > std::numeric_limits<uint32_t>::max() - 36) {
        throw std::runtime_error("audio clip '" + clip.name() + "' is too long for a WAVE file");
    }
    const auto channels = static_cast<uint16_t>(clip.channels());
    const auto rate = static_cast<uint32_t>(clip.sampleRate());
    std::vector<uint8_t> out;
    out.reserve(44 + static_cast<std::size_t>(dataBytes));
    PutTag(out, "RIFF");
    // Counts what follows this field: 4 bytes of "WAVE", 24 of "fmt " chunk, 8 of data header,
    // then the samples. One second of 44100 Hz stereo has 176400 data bytes, so 176436 is stored.
    PutU32(out, static_cast<uint32_t>(36 + dataBytes));
    PutTag(out, "WAVE");
    PutTag(out, "fmt ");
    PutU32(out, 16);
    PutU16(out, kFormatPcm);
    PutU16(out, channels);
    PutU32(out, rate);
    PutU32(out, rate * channels * 2);
    PutU16(out, static_cast<uint16_t>(channels * 2));
    PutU16(out, 16);
    PutTag(out, "data");
    // Two bytes per sample make this even, so no pad byte is needed.
    PutU32(out, static_cast<uint32_t>(dataBytes));
    for (const int16_t s : clip.samples()) {
        PutU16(out, static_cast<uint16_t>(s));
    }
    return out;
}

void WavFile::Write(const std::filesystem::path& path, const AudioClip& clip) {
    // Encoding comes first, so a clip that is too long throws before a file is created.
    const std::vector<uint8_t> bytes = Encode(clip);
    std::filesystem::path temp = path;
    // For hit.wav this is hit.wav.part in the same folder, which lets the rename replace the
    // target in one step.
    temp += ".part";
    {
        std::ofstream file(temp, std::ios::binary | std::ios::trunc);
        file.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
        // Closing flushes buffered bytes, so a full disk may show up only now; the stream is
        // tested afterwards for that reason.
        file.close();
        if (!file) {
            std::error_code ignored;
            std::filesystem::remove(temp, ignored);
            throw std::runtime_error(path.string() + ": cannot write the file");
        }
    }
    std::error_code ec;
    std::filesystem::rename(temp, path, ec);
    if (ec) {
        std::error_code ignored;
        std::filesystem::remove(temp, ignored);
        throw std::runtime_error(path.string() + ": cannot write the file: " + ec.message());
    }
}

}  // namespace audio
