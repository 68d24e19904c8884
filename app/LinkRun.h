#pragma once

#include "app/Game.h"
#include "app/Options.h"

#include <iosfwd>

namespace holdout {

/// Starts what --offer, --connect and --join-code ask for, on the game's screens: the offer's
/// waiting screen, or the search screen joining the address at once. Nothing without them.
void StartLink(Game& game, const Options& options);

/// Two-device play without a window, in real time: offers (--offer) and, once a partner has
/// joined, plays the level --scene as the server; or joins (--connect) and plays the level the
/// server starts as the client. The autopilot plays this device's hero. Every 0.1 s of wall
/// time it writes one JSON line to `trace`: the wall clock, the side, whether the link is up,
/// the bytes sent so far, the slowest frame since the line before (milliseconds) and every zombie
/// (identifier and position). Ends after --max-seconds of
/// play (default 120), or a second after the partner is lost; 0 when it played, 2 when no
/// partner came within a minute or joining failed.
int RunLinked(Game& game, const Options& options, std::ostream& trace);

}  // namespace holdout
