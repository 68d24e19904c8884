#!/usr/bin/env bash
# Builds the game for the web browser into build/web/site/ (index.html, holdout.js,
# holdout.wasm, holdout.data) and, with --serve, serves that folder on 127.0.0.1.
#
# Installs what is missing (Debian's emscripten; chromium, chromium-driver,
# python3-selenium and python3-pil for the browser test), then builds the libraries the game links
# (SDL2, freetype, SDL2_ttf, SDL2_mixer and Box2D) for the web from Debian's own
# source packages, once: they stay in build/web/deps/ and a later run skips them.
# The generated sounds and art come from the native release build.
#
#   ./web.sh           build
#   ./web.sh --serve   build, then serve on 127.0.0.1 (the address is printed)
#   ./web.sh --deps    only install and build the libraries
set -euo pipefail
cd "$(dirname "$0")"
root=$PWD
web=$root/build/web
deps=$web/deps
prefix=$deps/prefix
jobs=${HOLDOUT_WEB_JOBS:-3}
mode=${1:-build}

step() { printf '== web: %s\n' "$*"; }

# ---- packages ----
packages=(emscripten dpkg-dev chromium chromium-driver python3-selenium python3-pil)
missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
  if [ "$(id -u)" -ne 0 ]; then
    echo "Missing packages: ${missing[*]}"
    echo "Run as root:  apt-get update && apt-get install -y ${missing[*]}"
    exit 1
  fi
  step "installing ${missing[*]}"
  export DEBIAN_FRONTEND=noninteractive
  apt-get update -qq
  apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi

# ---- emscripten's cache ----
# Debian's cache is read-only; emscripten writes to its cache as it links, so it gets a copy.
export EM_CACHE=$web/emcache
# emscripten's JavaScript tools need Debian's node modules (acorn), whichever node runs them.
export NODE_PATH=/usr/share/nodejs${NODE_PATH:+:$NODE_PATH}
if [ ! -f "$EM_CACHE/.copied" ]; then
  step "copying emscripten's cache to $EM_CACHE"
  rm -rf "$EM_CACHE"
  mkdir -p "$web"
  cp -a /usr/share/emscripten/cache "$EM_CACHE"
  touch "$EM_CACHE/.copied"
fi

# ---- the libraries' sources, from Debian's archive ----
# A private sources list and lists folder, so the system's apt configuration stays as it is.
# apt checks the signed index and each file's checksum; dpkg-source checks them again as it unpacks.
fetch_sources() {
  local apt=$deps/apt
  mkdir -p "$apt/lists/partial" "$apt/parts" "$deps/src"
  local suite
  suite=$(sed -n 's/^Suites: *\([a-z]*\).*/\1/p' /etc/apt/sources.list.d/debian.sources 2>/dev/null | head -1)
  suite=${suite:-$(. /etc/os-release && echo "$VERSION_CODENAME")}
  echo "deb-src [signed-by=/usr/share/keyrings/debian-archive-keyring.gpg] http://deb.debian.org/debian $suite main" \
    > "$apt/sources.list"
  local opts=(-o "Dir::Etc::SourceList=$apt/sources.list" -o "Dir::Etc::SourceParts=$apt/parts"
              -o "Dir::State::Lists=$apt/lists" -o "Dir::Cache::pkgcache=" -o "Dir::Cache::srcpkgcache=")
  step "fetching the source packages ($suite)"
  apt-get -qq "${opts[@]}" update
  (cd "$deps/src" && apt-get -qq "${opts[@]}" source --download-only "$@")
  local dsc
  for dsc in "$deps"/src/*.dsc; do
    (cd "$deps/src" && dpkg-source -x "$(basename "$dsc")" > /dev/null)
  done
}

# Builds one library with emcmake into the prefix, unless its stamp says it is there.
build_lib() {
  local name=$1 srcdir=$2
  shift 2
  local stamp=$deps/stamps/$name
  [ -f "$stamp" ] && { step "$name: already built"; return; }
  step "$name: building"
  local bdir=$deps/build/$name
  rm -rf "$bdir"
  mkdir -p "$deps/build"
  emcmake cmake -S "$srcdir" -B "$bdir" -G Ninja -DCMAKE_BUILD_TYPE=Release \
    -DCMAKE_INSTALL_PREFIX="$prefix" -DCMAKE_PREFIX_PATH="$prefix" -DCMAKE_FIND_ROOT_PATH="$prefix" \
    -DBUILD_SHARED_LIBS=OFF "$@" > "$bdir.configure.log" 2>&1 \
    || { tail -30 "$bdir.configure.log"; exit 1; }
  cmake --build "$bdir" -j "$jobs" > "$bdir.build.log" 2>&1 || { tail -30 "$bdir.build.log"; exit 1; }
  cmake --install "$bdir" > /dev/null
  mkdir -p "$deps/stamps"
  touch "$stamp"
}

build_deps() {
  local src=$deps/src
  if ! ls -d "$src"/libsdl2-2.* "$src"/freetype-2.* "$src"/libsdl2-ttf-2.* "$src"/libsdl2-mixer-2.* "$src"/box2d-2.* \
      > /dev/null 2>&1; then
    rm -rf "$src"
    fetch_sources libsdl2 freetype libsdl2-ttf libsdl2-mixer box2d
  fi
  local d=("$src"/libsdl2-2.*/ "$src"/freetype-2.*/ "$src"/libsdl2-ttf-2.*/ "$src"/libsdl2-mixer-2.*/ "$src"/box2d-2.*/)
  build_lib sdl2 "${d[0]}" -DSDL_SHARED=OFF -DSDL_STATIC=ON -DSDL_TEST=OFF
  build_lib freetype "${d[1]}" -DFT_DISABLE_ZLIB=ON -DFT_DISABLE_BZIP2=ON -DFT_DISABLE_PNG=ON \
    -DFT_DISABLE_HARFBUZZ=ON -DFT_DISABLE_BROTLI=ON
  build_lib sdl2_ttf "${d[2]}" -DSDL2TTF_VENDORED=OFF -DSDL2TTF_HARFBUZZ=OFF -DSDL2TTF_SAMPLES=OFF \
    -DFREETYPE_LIBRARY="$prefix/lib/libfreetype.a" -DFREETYPE_INCLUDE_DIRS="$prefix/include/freetype2"
  build_lib sdl2_mixer "${d[3]}" -DSDL2MIXER_VENDORED=OFF -DSDL2MIXER_SAMPLES=OFF -DSDL2MIXER_CMD=OFF \
    -DSDL2MIXER_FLAC=OFF -DSDL2MIXER_MOD=OFF -DSDL2MIXER_MP3=OFF -DSDL2MIXER_MIDI=OFF -DSDL2MIXER_OPUS=OFF \
    -DSDL2MIXER_VORBIS=OFF -DSDL2MIXER_WAVE=ON
  build_lib box2d "${d[4]}" -DBOX2D_BUILD_UNIT_TESTS=OFF -DBOX2D_BUILD_TESTBED=OFF -DBOX2D_BUILD_DOCS=OFF
}

build_deps
[ "$mode" = "--deps" ] && { step "libraries are in $prefix"; exit 0; }

# The header-only libraries, from the Debian packages the desktop build uses.
for h in nlohmann spdlog fmt CLI; do
  [ -d "$prefix/include/$h" ] || cp -a "/usr/include/$h" "$prefix/include/$h"
done

# ---- the generated sounds and art, from the native build's generators ----
step "generating the sounds and art (native release build)"
bash scripts/deps.sh
cmake --preset release > /dev/null
cmake --build --preset release -j "$jobs" --target gen_art gen_sounds > /dev/null

# ---- the game ----
step "building the game"
game=$web/game
emcmake cmake -S "$root" -B "$game" -G Ninja -DCMAKE_BUILD_TYPE=Release -DHOLDOUT_WEB_PREFIX="$prefix" -DHOLDOUT_WERROR=ON \
  -DHOLDOUT_GENERATED_DIR="$root/build/release/gen" -DCMAKE_UNITY_BUILD=ON -DCMAKE_UNITY_BUILD_BATCH_SIZE=8 \
  > "$web/game.configure.log" 2>&1 || { tail -30 "$web/game.configure.log"; exit 1; }
cmake --build "$game" -j "$jobs" --target holdout

site=$web/site
mkdir -p "$site"
cp "$game"/app/holdout.js "$game"/app/holdout.wasm "$game"/app/holdout.data web/index.html "$site"/
step "the page is in $site ($(du -ch "$site"/holdout.wasm "$site"/holdout.data | tail -1 | cut -f1) of .wasm and data)"

if [ "$mode" = "--serve" ]; then
  exec python3 scripts/web_serve.py "$site" --port "${HOLDOUT_WEB_PORT:-8000}"
fi
