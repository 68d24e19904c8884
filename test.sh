#!/usr/bin/env bash
# Installs what is missing, builds, and runs every test: the release build with GCC, its installed copy, the
# browser build played in headless Chromium, then the AddressSanitizer + UndefinedBehaviorSanitizer build with
# clang. The browser and sanitizer builds read the sounds and art the release build generated (the sanitizer
# build would have that build make them if it ran first on its own).
set -euo pipefail
cd "$(dirname "$0")"
bash scripts/deps.sh

jobs=$(nproc)
sanitizers=(ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
            LSAN_OPTIONS=suppressions=$PWD/scripts/lsan.supp)

build_and_test() {
  local preset=$1
  echo "== $preset: configure and build"
  cmake --preset "$preset" > /dev/null
  cmake --build --preset "$preset" -j "$jobs"
  echo "== $preset: test"
  env "${sanitizers[@]}" ctest --preset "$preset" -j "$jobs"
}

# The installed game: the program and its data under a fresh prefix, played headless on the first level from
# there, and the desktop entry and AppStream metainfo checked as a distribution would.
test_install() {
  echo "== release: install and play the installed copy"
  local prefix
  prefix=$(mktemp -d)
  trap 'rm -rf "$prefix"' RETURN
  cmake --install build/release --prefix "$prefix" > /dev/null
  local level=(--headless --scene Game_level --players 1 --autoplay --seed 1)
  local installed built
  installed=$(env -u HOLDOUT_DATA_DIR "$prefix/bin/holdout" "${level[@]}" --data-dir "$prefix/saves-installed")
  built=$(build/release/app/holdout "${level[@]}" --data-dir "$prefix/saves-built")
  echo "$installed"
  # The installed copy plays the level exactly as the build tree's program does.
  grep -q '"outcome":' <<< "$installed"
  test "$installed" = "$built"
  for size in 48x48 128x128 256x256; do
    test -s "$prefix/share/icons/hicolor/$size/apps/holdout.png"
  done
  test -s "$prefix/share/icons/hicolor/scalable/apps/holdout.svg"
  desktop-file-validate "$prefix/share/applications/holdout.desktop"
  appstreamcli validate --no-net "$prefix/share/metainfo/org.holdout.holdout.metainfo.xml"
}

# The browser build (its libraries come from web.sh's cache when their inputs have not changed), played in
# headless Chromium. web.sh runs the generators in build/release, so nothing else builds there meanwhile.
test_web() {
  echo "== web: build"
  HOLDOUT_WEB_JOBS=$jobs ./web.sh
  echo "== web: play in headless Chromium"
  tests/web/browser_test.py
}

build_and_test release
test_install
test_web
build_and_test asan
if [[ -f build/asan/fuzz/targets.txt ]]; then
  # Every fuzz target over its seeds, then fuzzing for a short while: a finding fails the run and
  # is printed. tools/fuzz runs the long campaigns.
  echo "== asan: fuzz, 10 s per target, two at a time"
  fuzz_work=$(mktemp -d)
  trap 'rm -rf "$fuzz_work"' EXIT
  tools/fuzz --seconds 10 --jobs 2 --work "$fuzz_work"
fi
echo "== all tests passed"
