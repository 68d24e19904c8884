// A replay file from another player: any bytes are refused with a one-line reason or read as a
// replay that writes out and reads back as itself, within its bounds.
#include "app/GameVersion.h"
#include "app/Replay.h"
#include "fuzz/FuzzCheck.h"

#include <cstdint>
#include <span>

using holdout::fuzz::Check;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const holdout::ParsedReplay parsed = holdout::ParseReplay(std::span(data, size), holdout::kGameVersion);
    if (!parsed.replay) {
        Check(!parsed.error.empty() && parsed.error.find('\n') == std::string::npos, "a refusal is one line");
        return 0;
    }
    const holdout::Replay& r = *parsed.replay;
    Check(r.players >= 1 && r.players <= 4 && r.heroes.size() <= 4, "players and heroes within bounds");
    const holdout::ParsedReplay again = holdout::ParseReplay(r.Encode(), holdout::kGameVersion);
    Check(again.replay.has_value() && *again.replay == r, "a replay read writes out and reads back as itself");
    return 0;
}
