#!/usr/bin/env bash
# Installs what is missing, builds, and runs every test: the release build,
# then the AddressSanitizer + UndefinedBehaviorSanitizer build.
set -euo pipefail
cd "$(dirname "$0")"
bash scripts/deps.sh

jobs=$(nproc)
for preset in release asan; do
  echo "== $preset: configure and build"
  cmake --preset "$preset" > /dev/null
  cmake --build --preset "$preset" -j "$jobs"
  echo "== $preset: test"
  ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
    ctest --preset "$preset" -j "$jobs"
done
if [[ -f build/asan/fuzz/targets.txt ]]; then
  # Every fuzz target over its seeds, then fuzzing for a short while: a finding fails the run and
  # is printed. tools/fuzz runs the long campaigns.
  echo "== asan: fuzz, 10 s per target, two at a time"
  fuzz_work=$(mktemp -d)
  trap 'rm -rf "$fuzz_work"' EXIT
  tools/fuzz --seconds 10 --jobs 2 --work "$fuzz_work"
fi
echo "== all tests passed"
