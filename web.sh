#!/usr/bin/env bash
# Builds the game for the web browser into build/web/site/ (index.html, holdout.js,
# holdout.wasm, holdout.data) and, with --serve, serves that folder on 127.0.0.1.
#
# Installs what is missing (Debian's emscripten; python3-fonttools for the packed fonts; chromium,
# chromium-driver, python3-selenium and python3-pil for the browser test), then builds the libraries the game links
# (SDL2, freetype, SDL2_ttf, SDL2_mixer and Box2D) for the web from Debian's own
# source packages, once: they stay in a cache outside the tree ($HOLDOUT_WEB_CACHE, by default
# ~/.cache/holdout/web), which any clone reuses while its inputs are the same.
# The generated sounds and art come from the native release build.
#
#   ./web.sh           build
#   ./web.sh --serve   build, then serve on 127.0.0.1 (the address is printed)
#   ./web.sh --deps    only install and build the libraries
set -euo pipefail
cd "$(dirname "$0")"
root=$PWD
web=$root/build/web
jobs=${HOLDOUT_WEB_JOBS:-3}
mode=${1:-build}

step() { printf '== web: %s\n' "$*"; }

# ---- packages ----
packages=(emscripten dpkg-dev python3-fonttools chromium chromium-driver python3-selenium python3-pil)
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

# ---- the libraries and emscripten's cache, built once per set of inputs ----
# Both live outside the source tree, so that a fresh clone of the game reuses them. Each is kept under a name
# made of everything that goes into it, and is moved into place only once complete; a change of any input gives
# a new name and a new build, never a stale library.
cache=${HOLDOUT_WEB_CACHE:-${XDG_CACHE_HOME:-$HOME/.cache}/holdout/web}
mkdir -p "$cache"
pkg_version() { dpkg-query -W -f='${source:Package}=${source:Version}' "$1"; }
short_hash() { sha256sum | cut -c1-16; }

# What this run is building; a run cut short leaves none of it behind.
unfinished=()
trap 'rm -rf "${unfinished[@]}"' EXIT
# Moves a finished build into place; when another run got there first, its copy stays and ours goes.
settle() {
  local built=$1 final=$2
  mv -T "$built" "$final" 2>/dev/null || rm -rf "$built"
}

# Debian's cache is read-only; emscripten writes to its cache as it links, so it gets a copy (one per version
# of emscripten; emscripten locks it while writing, so several builds may share it).
export EM_CACHE=$cache/emcache-$(pkg_version emscripten | short_hash)
# emscripten's JavaScript tools need Debian's node modules (acorn), whichever node runs them.
export NODE_PATH=/usr/share/nodejs${NODE_PATH:+:$NODE_PATH}
if [ ! -d "$EM_CACHE" ]; then
  step "copying emscripten's cache to $EM_CACHE"
  unfinished+=("$EM_CACHE.tmp.$$")
  cp -a /usr/share/emscripten/cache "$EM_CACHE.tmp.$$"
  settle "$EM_CACHE.tmp.$$" "$EM_CACHE"
fi

# ---- the libraries' sources, from Debian's archive ----
# The same versions as the desktop build's libraries (the installed -dev packages say which), fetched with a
# private sources list and lists folder, so the system's apt configuration stays as it is. apt checks the signed
# index and each file's checksum; dpkg-source checks them again as it unpacks.
fetch_sources() {
  local into=$1
  shift
  local apt=$into/apt
  mkdir -p "$apt/lists/partial" "$apt/parts" "$into/src"
  local suite
  suite=$(sed -n 's/^Suites: *\([a-z]*\).*/\1/p' /etc/apt/sources.list.d/debian.sources 2>/dev/null | head -1)
  suite=${suite:-$(. /etc/os-release && echo "$VERSION_CODENAME")}
  echo "deb-src [signed-by=/usr/share/keyrings/debian-archive-keyring.gpg] http://deb.debian.org/debian $suite main" \
    > "$apt/sources.list"
  local opts=(-o "Dir::Etc::SourceList=$apt/sources.list" -o "Dir::Etc::SourceParts=$apt/parts"
              -o "Dir::State::Lists=$apt/lists" -o "Dir::Cache::pkgcache=" -o "Dir::Cache::srcpkgcache=")
  step "fetching the source packages ($suite): $*"
  apt-get -qq "${opts[@]}" update
  if ! (cd "$into/src" && apt-get -qq "${opts[@]}" source --download-only "$@"); then
    echo "The archive no longer has these versions of the installed libraries: upgrade them (apt-get upgrade)."
    exit 1
  fi
  local dsc
  for dsc in "$into"/src/*.dsc; do
    (cd "$into/src" && dpkg-source -x "$(basename "$dsc")" > /dev/null)
  done
}

# Builds one library with emcmake into the prefix.
build_lib() {
  local into=$1 name=$2 srcdir=$3
  shift 3
  step "$name: building"
  local bdir=$into/build/$name log=$into/logs/$name
  mkdir -p "$into/build" "$into/logs"
  emcmake cmake -S "$srcdir" -B "$bdir" -G Ninja -DCMAKE_BUILD_TYPE=Release \
    -DCMAKE_INSTALL_PREFIX="$into/prefix" -DCMAKE_PREFIX_PATH="$into/prefix" -DCMAKE_FIND_ROOT_PATH="$into/prefix" \
    -DBUILD_SHARED_LIBS=OFF "$@" > "$log.configure.log" 2>&1 \
    || { tail -30 "$log.configure.log"; exit 1; }
  cmake --build "$bdir" -j "$jobs" > "$log.build.log" 2>&1 || { tail -30 "$log.build.log"; exit 1; }
  cmake --install "$bdir" > /dev/null
}

# The five libraries and the header-only ones into <into>/prefix.
build_deps() {
  local into=$1
  shift
  fetch_sources "$into" "$@"
  local src=$into/src prefix=$into/prefix
  local d=("$src"/libsdl2-2.*/ "$src"/freetype-2.*/ "$src"/libsdl2-ttf-2.*/ "$src"/libsdl2-mixer-2.*/ "$src"/box2d-2.*/)
  build_lib "$into" sdl2 "${d[0]}" -DSDL_SHARED=OFF -DSDL_STATIC=ON -DSDL_TEST=OFF
  build_lib "$into" freetype "${d[1]}" -DFT_DISABLE_ZLIB=ON -DFT_DISABLE_BZIP2=ON -DFT_DISABLE_PNG=ON \
    -DFT_DISABLE_HARFBUZZ=ON -DFT_DISABLE_BROTLI=ON
  build_lib "$into" sdl2_ttf "${d[2]}" -DSDL2TTF_VENDORED=OFF -DSDL2TTF_HARFBUZZ=OFF -DSDL2TTF_SAMPLES=OFF \
    -DFREETYPE_LIBRARY="$prefix/lib/libfreetype.a" -DFREETYPE_INCLUDE_DIRS="$prefix/include/freetype2"
  build_lib "$into" sdl2_mixer "${d[3]}" -DSDL2MIXER_VENDORED=OFF -DSDL2MIXER_SAMPLES=OFF -DSDL2MIXER_CMD=OFF \
    -DSDL2MIXER_FLAC=OFF -DSDL2MIXER_MOD=OFF -DSDL2MIXER_MP3=OFF -DSDL2MIXER_MIDI=OFF -DSDL2MIXER_OPUS=OFF \
    -DSDL2MIXER_VORBIS=OFF -DSDL2MIXER_WAVE=ON
  build_lib "$into" box2d "${d[4]}" -DBOX2D_BUILD_UNIT_TESTS=OFF -DBOX2D_BUILD_TESTBED=OFF -DBOX2D_BUILD_DOCS=OFF
  # The header-only libraries, from the Debian packages the desktop build uses.
  local h
  for h in nlohmann spdlog fmt CLI; do
    cp -a "/usr/include/$h" "$prefix/include/$h"
  done
  rm -rf "$into/build" "$into/src" "$into/apt"
}

sources=()
for p in libsdl2-dev libfreetype-dev libsdl2-ttf-dev libsdl2-mixer-dev libbox2d-dev; do
  sources+=("$(pkg_version "$p")")
done
# Everything the libraries are made of: the sources, the header-only packages, the tools and the recipe above.
inputs=$(
  printf '%s\n' "${sources[@]}"
  for p in nlohmann-json3-dev libspdlog-dev libfmt-dev libcli11-dev emscripten cmake ninja-build; do pkg_version "$p"; echo; done
  declare -f fetch_sources build_lib build_deps
)
libs=$cache/libs-$(short_hash <<< "$inputs")
prefix=$libs/prefix
if [ -d "$libs" ]; then
  step "libraries: already built in $libs"
else
  step "libraries: building into $libs"
  unfinished+=("$libs.tmp.$$")
  mkdir -p "$libs.tmp.$$"
  printf '%s\n' "$inputs" > "$libs.tmp.$$/inputs.txt"
  # The game names the libraries' files themselves (cmake/WebLibraries.cmake), so the folder may move once built.
  build_deps "$libs.tmp.$$" "${sources[@]}"
  settle "$libs.tmp.$$" "$libs"
fi
[ "$mode" = "--deps" ] && { step "libraries are in $prefix"; exit 0; }

# ---- the generated sounds and art, from the native build's generators ----
step "generating the sounds and art (native release build)"
bash scripts/deps.sh
cmake --preset release > /dev/null
cmake --build --preset release -j "$jobs" --target gen_art gen_sounds > /dev/null
# The data, the generated data and the two typefaces, made smaller for the download.
pack=$web/pack
fonts=/usr/share/fonts/truetype/dejavu
/usr/bin/python3 scripts/web_pack.py "$pack" --data data build/release/gen \
  --font "$fonts/DejaVuSans.ttf" "$fonts/DejaVuSans-Bold.ttf"

# ---- the game ----
step "building the game"
game=$web/game
mkdir -p "$web"
emcmake cmake -S "$root" -B "$game" -G Ninja -DCMAKE_BUILD_TYPE=Release -DHOLDOUT_WEB_PREFIX="$prefix" -DHOLDOUT_WERROR=ON \
  -DHOLDOUT_GENERATED_DIR="$root/build/release/gen" -DHOLDOUT_WEB_PACK="$pack" -DCMAKE_UNITY_BUILD=ON -DCMAKE_UNITY_BUILD_BATCH_SIZE=8 \
  > "$web/game.configure.log" 2>&1 || { tail -30 "$web/game.configure.log"; exit 1; }
cmake --build "$game" -j "$jobs" --target holdout

site=$web/site
mkdir -p "$site"
cp "$game"/app/holdout.js "$game"/app/holdout.wasm "$game"/app/holdout.data web/index.html "$site"/
step "the page is in $site ($(du -ch "$site"/holdout.wasm "$site"/holdout.data | tail -1 | cut -f1) of .wasm and data)"

if [ "$mode" = "--serve" ]; then
  exec python3 scripts/web_serve.py "$site" --port "${HOLDOUT_WEB_PORT:-8000}"
fi
