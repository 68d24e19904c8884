// WAV decoding: bytes are either refused with an error or decoded to a clip that encodes and
// decodes back to itself.
#include "fuzz/FuzzCheck.h"
#include "platform/audio/WavFile.h"

#include <cstdint>
#include <optional>
#include <span>
#include <stdexcept>

using holdout::fuzz::Check;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    // Declared outside the try so that only decoding the input may be refused: an exception from
    // the encode or second decode below escapes and fails the run.
    std::optional<audio::AudioClip> clip;
    try {
        clip = audio::WavFile::Decode(std::span(data, size), "fuzz", "fuzz.wav");
    } catch (const std::runtime_error&) {
        return 0;
    }
    Check(clip->channels() == 1 || clip->channels() == 2, "a clip of neither one nor two channels");
    Check(clip->sampleRate() > 0, "a clip without a sample rate");
    // Samples take two bytes each, so a 100-byte input can give at most 50. The header counts
    // towards the size too, which keeps the bound loose.
    Check(clip->samples().size() * 2 <= size, "a clip holds more samples than the file has bytes");
    const auto bytes = audio::WavFile::Encode(*clip);
    const audio::AudioClip back = audio::WavFile::Decode(bytes, "fuzz", "again.wav");
    Check(back.samples() == clip->samples() && back.channels() == clip->channels() &&
              back.sampleRate() == clip->sampleRate(),
          "a decoded clip does not encode back to itself");
    // Compares whole files, header included, where the check above compares only the decoded
    // values.
    Check(audio::WavFile::Encode(back) == bytes, "a clip does not encode the same twice");
    return 0;
}
