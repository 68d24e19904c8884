#!/usr/bin/env bash
# Installs the Debian packages the build and the tests use, when any is missing, after saying which.
# As root it installs them; as another user it prints the command to run.
set -euo pipefail

packages=(
  # the build: GCC for the release build, clang and its sanitizer runtimes for the sanitizer build
  cmake ninja-build g++ clang libclang-rt-dev
  # the libraries the game, its tests and its benchmarks link
  libbox2d-dev libsdl2-dev libsdl2-mixer-dev libsdl2-ttf-dev libsdl2-image-dev
  nlohmann-json3-dev libcli11-dev libspdlog-dev libfmt-dev
  libgtest-dev libgmock-dev libbenchmark-dev
  zlib1g-dev  # the PNG writer of the art tools
  fonts-dejavu-core  # the typeface the game draws its text in
  # the checks of the installed desktop entry and metainfo
  desktop-file-utils appstream
)

missing=()
for p in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$p")
  fi
done

if [ ${#missing[@]} -eq 0 ]; then
  exit 0
fi

if [ "$(id -u)" -eq 0 ]; then
  echo "About to install: ${missing[*]}"
  export DEBIAN_FRONTEND=noninteractive
  apt-get update -qq
  apt-get install -y -qq --no-install-recommends "${missing[@]}"
else
  echo "Missing packages: ${missing[*]}"
  echo "Run as root:  apt-get update && apt-get install -y ${missing[*]}"
  exit 1
fi
