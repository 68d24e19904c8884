// The settings file: any bytes are read without a throw; a text refused as a whole leaves every
// default, and what was read writes back to a text that reads whole as the same settings.
#include "core/GameSettings.h"
#include "fuzz/FuzzCheck.h"

#include <cstdint>
#include <span>
#include <string>

using holdout::GameSettings;
using holdout::ParsedSettings;
using holdout::fuzz::Check;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const ParsedSettings read = GameSettings::Parse(std::span<const std::uint8_t>(data, size));
    if (!read.unusable.empty()) {
        Check(read.settings == GameSettings{}, "a refused settings text changed a default");
        Check(read.dropped.empty(), "a refused settings text dropped entries one by one too");
    }
    const std::string written = read.settings.ToJson();
    const ParsedSettings again = GameSettings::Parse(written);
    Check(again.unusable.empty() && again.dropped.empty(), "the settings written do not read back whole");
    Check(again.settings == read.settings, "the settings written read back as other settings");
    Check(again.settings.ToJson() == written, "the same settings write two texts");
    return 0;
}
