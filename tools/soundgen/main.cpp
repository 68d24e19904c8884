// Renders every sound cue of the game into WAV files plus an index, sounds.json.
//
//   soundgen OUTPUT_FOLDER
//
// The output is a pure function of this program: fixed seeds, no clock, no input files.

#include "platform/audio/AudioClip.h"
#include "platform/audio/WavFile.h"
#include "tools/soundgen/CueBook.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <exception>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace {

// Shared by the renderer, the length checks and the WAV files. No sound can hold frequencies above
// half of it, 11025 Hz.
constexpr int kSampleRate = 22050;
constexpr double kMaxEffectSeconds = 2.0;
constexpr double kMaxTuneSeconds = 4.0;

// Clamps before scaling, so the result always fits 16 bits: -1 becomes -32767 and 0.5 becomes
// 16384. Clamping does not remove a NaN, so the signal must have passed Check first.
std::vector<int16_t> ToPcm(const soundgen::Signal& s) {
    std::vector<int16_t> pcm(s.size());
    for (std::size_t i = 0; i < s.size(); ++i) {
        pcm[i] = static_cast<int16_t>(std::lround(std::clamp(s[i], -1.0f, 1.0f) * 32767.0f));
    }
    return pcm;
}

/// Why a rendered cue is unfit to ship, or empty when it is fine.
std::string Check(const soundgen::CueInfo& info, const soundgen::Signal& s) {
    // The order of the tests matters: front() and back() below need at least one sample, and a NaN
    // would slip through the later comparisons, which are all false for it.
    if (s.empty()) {
        return "is empty";
    }
    if (!std::all_of(s.begin(), s.end(), [](float v) { return std::isfinite(v); })) {
        return "holds a non-finite sample";
    }
    if (soundgen::Synth::Peak(s) > 1.0f) {
        return "clips";
    }
    const double seconds = static_cast<double>(s.size()) / kSampleRate;
    if (info.loop) {
        if (seconds < 20.0 || seconds > 40.0) {
            return "loop of " + std::to_string(seconds) + " s is not 20 to 40 s long";
        }
        // Across the seam the wave must move no more than it does anywhere inside the loop.
        float largestStep = 0.0f;
        for (std::size_t i = 1; i < s.size(); ++i) {
            largestStep = std::max(largestStep, std::abs(s[i] - s[i - 1]));
        }
        // The last sample is followed by the first when the loop repeats, so this is the one step
        // the scan above has not seen.
        if (std::abs(s.front() - s.back()) > largestStep) {
            return "loop seam jumps";
        }
        return "";
    }
    // The limit itself still passes: 44100 samples are exactly 2 s, and one more is too long. Cues
    // 26 and 27 may have 88200.
    const double limit = (info.cue == 26 || info.cue == 27) ? kMaxTuneSeconds : kMaxEffectSeconds;
    if (seconds > limit) {
        return "lasts " + std::to_string(seconds) + " s, more than " + std::to_string(limit) + " s";
    }
    // Looks at the final sample alone; 0.01 is about 328 of 32767 in the file.
    if (std::abs(s.back()) > 0.01f) {
        return "does not end in silence";
    }
    return "";
}

}  // namespace

// Returns 2 for a wrong call, 1 when a cue is unfit or anything throws, and 0 when all is written.
int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s OUTPUT_FOLDER\n", argv[0]);
        return 2;
    }
    const std::filesystem::path out = argv[1];
    try {
        std::filesystem::create_directories(out);
        soundgen::CueBook book(kSampleRate);
        nlohmann::json index = {{"sample_rate", kSampleRate}, {"channels", 1}, {"cues", nlohmann::json::array()}};
        bool ok = true;
        for (const soundgen::CueInfo& info : book.cues()) {
            const soundgen::Signal s = book.Render(info.cue);
            const std::string file = soundgen::CueBook::FileName(info.cue);
            // An unfit cue gets no WAV file, but the loop goes on, so a single run reports all of
            // them.
            if (const std::string problem = Check(info, s); !problem.empty()) {
                std::fprintf(stderr, "soundgen: cue %d (%s) %s\n", info.cue, info.description.c_str(),
                             problem.c_str());
                ok = false;
                continue;
            }
            // Cuts the last four characters, a dot and a three-letter extension, to name the clip.
            const audio::AudioClip clip(file.substr(0, file.size() - 4), ToPcm(s), 1, kSampleRate);
            audio::WavFile::Write(out / file, clip);
            index["cues"].push_back({{"cue", info.cue},
                                     {"file", file},
                                     {"description", info.description},
                                     {"loop", info.loop},
                                     {"seconds", std::round(clip.length() * 1000.0) / 1000.0}});
        }
        // With any cue unfit the index is not written, so a sounds.json from an earlier run stays
        // as it was, though fit WAV files have been replaced.
        if (!ok) {
            return 1;
        }
        const std::filesystem::path indexPath = out / "sounds.json";
        // The temporary stream closes at the end of this statement, so the text is on its way to
        // disk before the file is opened again below.
        std::ofstream(indexPath) << index.dump(2) << '\n';
        if (!std::ifstream(indexPath)) {
            std::fprintf(stderr, "soundgen: cannot write %s\n", indexPath.c_str());
            return 1;
        }
        std::printf("soundgen: %d cues written to %s\n", soundgen::CueBook::kCueCount, out.c_str());
    } catch (const std::exception& e) {
        std::fprintf(stderr, "soundgen: %s\n", e.what());
        return 1;
    }
    return 0;
}
