#pragma once

namespace holdout {

/// The game's version: --version prints it and replays carry it (a replay plays only in the version that made it).
inline constexpr const char* kGameVersion = "0.1";

}  // namespace holdout
