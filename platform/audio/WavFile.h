#pragma once

#include "platform/audio/AudioClip.h"

#include <cstdint>
#include <filesystem>
#include <span>
#include <string>
#include <vector>

namespace audio {

/// Reads and writes RIFF/WAVE files holding 16-bit PCM, mono or stereo.
///
/// Reading checks every size against the bytes actually present: a file that is not RIFF/WAVE, is not 16-bit PCM
/// with one or two channels, lacks its "fmt " or "data" chunk, or is cut short throws std::runtime_error naming the
/// file, the byte offset and what is wrong. Chunks other than "fmt " and "data" are skipped.
class WavFile {
public:
    /// Largest file Read() accepts, in bytes; anything bigger is refused before it is read.
    static constexpr std::uintmax_t kMaxFileBytes = 256u * 1024u * 1024u;

    /// Loads a file; the clip is named after the file name without its extension.
    static AudioClip Read(const std::filesystem::path& path);
    /// Decodes the bytes of a whole file. `source` names the file in error messages.
    static AudioClip Decode(std::span<const uint8_t> bytes, std::string name, const std::string& source);

    /// The bytes of a canonical 44-byte-header file holding the clip.
    static std::vector<uint8_t> Encode(const AudioClip& clip);
    /// Writes the clip next to `path` first and renames it into place, so a failed write leaves no half file.
    /// Throws std::runtime_error when the file cannot be written.
    static void Write(const std::filesystem::path& path, const AudioClip& clip);
};

}  // namespace audio
