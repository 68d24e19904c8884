#!/usr/bin/env python3
"""Plays the levels headless with the autopilot and prints one table of how they went.

Every combination of level, player count, autopilot profile and seed is one run of the game
(`holdout --headless --scene ... --autoplay-profile ...`), several at a time. The table gives per
level, player count and profile: the wins, the mean wave reached, the mean lowest health of the
players' heroes (min_hp) and the mean diamonds paid. Then the targets the levels are tuned to, each
marked as holding or not, and the course of a fresh store: the skilled autopilot alone plays the
highest open level and buys the next one as soon as its diamonds cover the price (the prices are
read from the level-selection scene; the purchase is the level list's own rule: the price comes off
the diamonds and the level opens).

    tools/balance/balance.py [--binary build/release/app/holdout] [--seeds 1-5] [--jobs 6] [--markdown FILE]
"""

from __future__ import annotations

import argparse
import concurrent.futures
import json
import os
import subprocess
import sys
from dataclasses import dataclass
from pathlib import Path

ROOT = Path(__file__).resolve().parents[2]
LEVELS = (1, 2, 3, 4)
PLAYERS = (1, 2, 4)
PROFILES = ("skilled", "novice")
MAX_SECONDS = 1800
SEQUENCE_RUNS = 20  # a fresh store's course stops here if level 4 is still shut
SEQUENCE_WINS = 8


def scene_of(level: int) -> str:
    return "Game_level" if level == 1 else f"Game_level{level}"


@dataclass(frozen=True)
class Run:
    level: int
    players: int
    profile: str
    seed: int


def play(binary: str, run: Run) -> dict:
    cmd = [binary, "--headless", "--scene", scene_of(run.level), "--players", str(run.players),
           "--autoplay-profile", run.profile, "--seed", str(run.seed), "--max-seconds", str(MAX_SECONDS)]
    done = subprocess.run(cmd, capture_output=True, text=True, check=False)
    lines = [line for line in done.stdout.splitlines() if line.startswith("{")]
    if done.returncode != 0 or not lines:
        raise RuntimeError(f"{' '.join(cmd)}: exit {done.returncode}: {done.stderr.strip()[-400:]}")
    outcome = json.loads(lines[-1])
    for key in ("outcome", "wave", "waves", "min_hp", "deaths", "diamonds"):
        if key not in outcome:
            raise RuntimeError(f"{' '.join(cmd)}: the outcome line has no \"{key}\": {lines[-1]}")
    return outcome


def parse_seeds(text: str) -> list[int]:
    seeds: list[int] = []
    for part in text.split(","):
        if "-" in part:
            lo, hi = part.split("-", 1)
            seeds.extend(range(int(lo), int(hi) + 1))
        else:
            seeds.append(int(part))
    if not seeds or any(s < 0 for s in seeds):
        raise argparse.ArgumentTypeError(f"seeds: expected e.g. 1-5 or 1,3,7, got '{text}'")
    return seeds


def level_prices() -> list[int]:
    scene = json.loads((ROOT / "data" / "scenes" / "Levels_level.json").read_text())

    def lists(node):
        for component in node.get("components", []):
            if "LevelList" in component:
                yield component["LevelList"]
        for child in node.get("children", []):
            yield from lists(child)

    for obj in scene["objects"]:
        for level_list in lists(obj):
            return [int(entry.get("Cost", 0)) for entry in level_list]
    raise RuntimeError("Levels_level.json: no level list")


@dataclass
class Row:
    level: int
    players: int
    profile: str
    wins: int
    runs: int
    wave: float
    waves: int
    min_hp: float
    diamonds: float
    deaths: float


def summarise(results: dict[Run, dict], seeds: list[int]) -> list[Row]:
    rows = []
    for level in LEVELS:
        for profile in PROFILES:
            for players in PLAYERS:
                got = [results[Run(level, players, profile, s)] for s in seeds]
                n = len(got)
                rows.append(Row(level, players, profile,
                                wins=sum(1 for o in got if o["outcome"] == "win"), runs=n,
                                wave=sum(o["wave"] for o in got) / n, waves=got[0]["waves"],
                                min_hp=sum(o["min_hp"] for o in got) / n,
                                diamonds=sum(o["diamonds"] for o in got) / n,
                                deaths=sum(o["deaths"] for o in got) / n))
    return rows


def harder(easier: Row, harder_row: Row) -> bool:
    """The second level is harder: fewer wins, or as many with a lower mean min_hp or wave reached."""
    if harder_row.wins != easier.wins:
        return harder_row.wins < easier.wins
    if harder_row.wins == 0:
        # Both lost every time: the share of the level's waves reached tells them apart.
        return harder_row.wave / harder_row.waves < easier.wave / easier.waves or harder_row.min_hp < easier.min_hp
    return harder_row.min_hp < easier.min_hp or harder_row.wave < easier.wave


def targets(rows: list[Row], runs: int) -> list[tuple[str, bool]]:
    at = {(r.level, r.players, r.profile): r for r in rows}
    out = []
    n1 = at[(1, 1, "novice")]
    out.append((f"level 1: the novice alone wins at least 4 of 5 (wins {n1.wins}/{runs})", n1.wins * 5 >= 4 * runs))
    out.append((f"level 1: the novice's mean min_hp is below 0.75 ({n1.min_hp:.2f})", n1.min_hp < 0.75))
    s1 = at[(1, 1, "skilled")]
    out.append((f"level 1: the skilled alone wins every run ({s1.wins}/{runs})", s1.wins == runs))
    for profile in PROFILES:
        for players in PLAYERS:
            for level in LEVELS[1:]:
                a, b = at[(level - 1, players, profile)], at[(level, players, profile)]
                out.append((f"{profile}, {players} player(s): level {level} is harder than level {level - 1} "
                            f"(wins {a.wins} -> {b.wins}, min_hp {a.min_hp:.2f} -> {b.min_hp:.2f}, "
                            f"wave {a.wave:.1f} -> {b.wave:.1f})", harder(a, b)))
    for level in (1, 2, 3):
        one = at[(level, 1, "skilled")]
        for players in (2, 4):
            many = at[(level, players, "skilled")]
            out.append((f"level {level}: {players} skilled players win at least as often as one "
                        f"({many.wins} vs {one.wins})", many.wins >= one.wins))
    four, one = at[(4, 4, "skilled")], at[(4, 1, "skilled")]
    out.append((f"level 4: four skilled players win at least 2 of 5 ({four.wins}/{runs})", four.wins * 5 >= 2 * runs))
    out.append((f"level 4: one skilled player wins none ({one.wins}/{runs})", one.wins == 0))
    return out


def fresh_store_course(binary: str, prices: list[int]) -> tuple[list[str], bool]:
    """The skilled autopilot alone from a fresh store: the highest open level, seeds 1, 2, 3 ..."""
    diamonds, highest, wins = 0, 1, 0
    lines = []
    for seed in range(1, SEQUENCE_RUNS + 1):
        o = play(binary, Run(highest, 1, "skilled", seed))
        diamonds += o["diamonds"]
        won = o["outcome"] == "win"
        wins += 1 if won else 0
        note = ""
        while highest < len(prices) and diamonds >= prices[highest]:
            diamonds -= prices[highest]
            highest += 1
            note += f", buys level {highest} for {prices[highest - 1]}"
        lines.append(f"| {seed} | {o['scene']} | {o['outcome']} (wave {o['wave']}/{o['waves']}) | "
                     f"+{o['diamonds']} | {wins} | {diamonds}{note} |")
        if highest >= len(prices):
            return lines, wins <= SEQUENCE_WINS
    return lines, False


def main() -> int:
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--binary", default=str(ROOT / "build" / "release" / "app" / "holdout"))
    parser.add_argument("--seeds", type=parse_seeds, default=parse_seeds("1-5"))
    parser.add_argument("--jobs", type=int, default=6, help="runs at once (default 6)")
    parser.add_argument("--markdown", help="also write the report to this file")
    args = parser.parse_args()
    if not os.access(args.binary, os.X_OK):
        print(f"balance: no game program at {args.binary} (build the release preset first)", file=sys.stderr)
        return 2
    jobs = max(1, min(args.jobs, 6))

    runs = [Run(level, players, profile, seed)
            for level in LEVELS for players in PLAYERS for profile in PROFILES for seed in args.seeds]
    results: dict[Run, dict] = {}
    with concurrent.futures.ThreadPoolExecutor(max_workers=jobs) as pool:
        futures = {pool.submit(play, args.binary, run): run for run in runs}
        for done, future in enumerate(concurrent.futures.as_completed(futures), 1):
            results[futures[future]] = future.result()
            print(f"\r{done}/{len(runs)} runs", end="", file=sys.stderr, flush=True)
    print(file=sys.stderr)

    rows = summarise(results, args.seeds)
    seeds_text = ", ".join(str(s) for s in args.seeds)
    out = ["# Balance", "",
           "Made by `tools/balance/balance.py --markdown docs/balance.md` on a release build: every level, with 1, 2 "
           "and 4 players, played headless by both autopilot profiles (`--autoplay`, the skilled one: shops, "
           "casts, builds; `--autoplay-profile novice`: sees 0.4 s late, aims off, only moves and fires). "
           "One player alone has the companion bot beside him; min_hp counts the players' heroes only.", "",
           f"Seeds {seeds_text}; each run at most {MAX_SECONDS} s of play.", "",
           "| level | players | profile | wins | mean wave reached | mean min_hp | mean deaths | mean diamonds |",
           "| --- | --- | --- | --- | --- | --- | --- | --- |"]
    for r in rows:
        out.append(f"| {r.level} | {r.players} | {r.profile} | {r.wins}/{r.runs} | {r.wave:.1f} of {r.waves} | "
                   f"{r.min_hp:.2f} | {r.deaths:.1f} | {r.diamonds:.0f} |")
    out += ["", "Targets:", ""]
    for text, holds in targets(rows, len(args.seeds)):
        out.append(f"- [{'x' if holds else ' '}] {text}")
    prices = level_prices()
    course, reached = fresh_store_course(args.binary, prices)
    out += ["", f"A fresh store (level prices {', '.join(str(p) for p in prices)}): the skilled autopilot alone plays "
            "the highest open level, seed 1, 2, 3 ..., and buys the next level as soon as it can.", "",
            "| run (seed) | level | outcome | diamonds | wins so far | diamonds left |",
            "| --- | --- | --- | --- | --- | --- |"] + course
    out += ["", f"- [{'x' if reached else ' '}] level 4 is open within {SEQUENCE_WINS} wins"]
    report = "\n".join(out) + "\n"
    print(report, end="")
    if args.markdown:
        Path(args.markdown).write_text(report)
    return 0


if __name__ == "__main__":
    sys.exit(main())
