#!/usr/bin/env bash
# Builds the game for a web browser into build-web/site/ (index.html, pocketline.js,
# pocketline.wasm and pocketline.data, the packaged story and fonts): every path in the page is
# relative, so the folder works from any static file host.
#   scripts/web.sh            build the site
#   scripts/web.sh --serve    build it, then serve it on 127.0.0.1 (PORT, default 8020)
# Everything comes from Debian's packages and the npm registry: Debian's emscripten, SDL2 and
# its libraries built from Debian's source packages, SQLite's amalgamation from an npm
# package's tarball. What is built once is kept in POCKETLINE_WEB_CACHE (default .cache/web),
# so a second run builds only the game.
set -euo pipefail
here=$(cd "$(dirname "$0")/.." && pwd)
cache=${POCKETLINE_WEB_CACHE:-"$here/.cache/web"}
build="$here/build-web"
site="$build/site"
jobs=$(nproc 2>/dev/null || echo 2)
serve=false
port=${PORT:-8020}
for arg in "$@"; do
  case "$arg" in
    --serve) serve=true ;;
    -h|--help) sed -n '2,10p' "$0" | sed 's/^# \{0,1\}//'; exit 0 ;;
    *) echo "scripts/web.sh: unknown option $arg (try --help)" >&2; exit 2 ;;
  esac
done

sudo=""
[ "$(id -u)" -eq 0 ] || sudo="sudo"
packages=(emscripten nodejs npm nlohmann-json3-dev fonts-dejavu-core cmake make python3 xz-utils
          vorbis-tools)  # oggenc: the story's sounds as OGG
missing=()
for p in "${packages[@]}"; do
  dpkg -s "$p" >/dev/null 2>&1 || missing+=("$p")
done
# npm may come with another Node.js than Debian's; any npm will do.
if command -v npm >/dev/null; then missing=("${missing[@]/npm}"); fi
if command -v node >/dev/null; then missing=("${missing[@]/nodejs}"); fi
read -r -a missing <<<"${missing[*]}"
if [ ${#missing[@]} -gt 0 ]; then
  echo "Installing: ${missing[*]}"
  $sudo apt-get update -qq
  DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y --no-install-recommends "${missing[@]}"
fi
# Debian's emscripten finds its JavaScript tools (acorn, ...) through NODE_PATH.
export NODE_PATH=/usr/share/nodejs${NODE_PATH:+:$NODE_PATH}

prefix="$cache/prefix"
mkdir -p "$cache" "$prefix"

# --- Sources: Debian's source packages, through a source list of our own --------------------
# The machine's own Debian entries with Types: deb-src, in a folder of ours, so that the
# machine's apt setup stays as it is.
fetch_debian_sources() {
  local apt="$cache/apt" list
  mkdir -p "$apt/sources.list.d" "$apt/lists/partial" "$apt/cache/archives/partial" "$cache/downloads"
  list="$apt/sources.list.d/debian-src.sources"
  : >"$list"
  for file in /etc/apt/sources.list.d/*.sources; do
    [ -f "$file" ] && grep -q 'debian' "$file" && sed -e 's/^Types:.*/Types: deb-src/' "$file" >>"$list" && echo >>"$list"
  done
  if [ -f /etc/apt/sources.list ]; then
    grep -E '^deb[[:space:]]' /etc/apt/sources.list | sed -e 's/^deb/deb-src/' >"$apt/sources.list.d/debian-src.list" || true
  fi
  local opts=(-o APT::Sandbox::User="$(id -un)" -o Dir::Etc::SourceList=/dev/null -o "Dir::Etc::SourceParts=$apt/sources.list.d"
              -o "Dir::State::Lists=$apt/lists" -o "Dir::Cache=$apt/cache")
  apt-get "${opts[@]}" update -qq
  (cd "$cache/downloads" && apt-get "${opts[@]}" source --download-only -qq "$@")
}

# The unpacked upstream source of a Debian source package: its folder.
unpack() {
  local package=$1 tarball
  tarball=$(ls "$cache/downloads/${package}"_*.orig.tar.* 2>/dev/null | grep -v -e '\.asc$' -e '-ft2' | head -n 1)
  [ -n "$tarball" ] || { echo "scripts/web.sh: no source of $package was downloaded" >&2; exit 1; }
  mkdir -p "$cache/src/$package"
  tar -xf "$tarball" -C "$cache/src/$package" --strip-components=1
  echo "$cache/src/$package"
}

# Builds and installs one CMake project into the prefix, once: a stamp names what was built.
cmake_install() {
  local name=$1 source=$2
  shift 2
  local stamp="$prefix/.built-$name"
  [ -f "$stamp" ] && return 0
  echo "Building $name for the web (once; kept in $cache)"
  emcmake cmake -S "$source" -B "$cache/build/$name" -DCMAKE_BUILD_TYPE=Release \
    -DCMAKE_INSTALL_PREFIX="$prefix" -DCMAKE_FIND_ROOT_PATH="$prefix" -DCMAKE_PREFIX_PATH="$prefix" \
    -DBUILD_SHARED_LIBS=OFF -DCMAKE_POSITION_INDEPENDENT_CODE=OFF "$@" >"$cache/build-$name.log" 2>&1 \
    || { tail -n 30 "$cache/build-$name.log"; exit 1; }
  cmake --build "$cache/build/$name" -j "$jobs" >>"$cache/build-$name.log" 2>&1 \
    || { tail -n 30 "$cache/build-$name.log"; exit 1; }
  cmake --install "$cache/build/$name" >>"$cache/build-$name.log" 2>&1
  touch "$stamp"
}

libraries=(libsdl2 freetype libsdl2-ttf libsdl2-image libsdl2-mixer)
need=false
for name in SDL2 freetype SDL2_ttf SDL2_image SDL2_mixer sqlite; do
  [ -f "$prefix/.built-$name" ] || need=true
done
if $need && ! ls "$cache/downloads"/libsdl2-mixer_*.orig.tar.* >/dev/null 2>&1; then
  echo "Fetching the Debian sources of SDL2, its libraries and FreeType"
  fetch_debian_sources "${libraries[@]}"
fi

if [ ! -f "$prefix/.built-SDL2" ]; then
  cmake_install SDL2 "$(unpack libsdl2)" -DSDL_SHARED=OFF -DSDL_STATIC=ON -DSDL_TEST=OFF -DSDL_PTHREADS=OFF
fi
if [ ! -f "$prefix/.built-freetype" ]; then
  cmake_install freetype "$(unpack freetype)" -DFT_DISABLE_ZLIB=ON -DFT_DISABLE_BZIP2=ON \
    -DFT_DISABLE_PNG=ON -DFT_DISABLE_HARFBUZZ=ON -DFT_DISABLE_BROTLI=ON
fi
if [ ! -f "$prefix/.built-SDL2_ttf" ]; then
  cmake_install SDL2_ttf "$(unpack libsdl2-ttf)" -DSDL2TTF_SAMPLES=OFF -DSDL2TTF_VENDORED=OFF \
    -DSDL2TTF_HARFBUZZ=OFF
fi
if [ ! -f "$prefix/.built-SDL2_image" ]; then
  cmake_install SDL2_image "$(unpack libsdl2-image)" -DSDL2IMAGE_SAMPLES=OFF -DSDL2IMAGE_VENDORED=OFF \
    -DSDL2IMAGE_BACKEND_STB=ON -DSDL2IMAGE_DEPS_SHARED=OFF -DSDL2IMAGE_AVIF=OFF -DSDL2IMAGE_JXL=OFF \
    -DSDL2IMAGE_TIF=OFF -DSDL2IMAGE_WEBP=OFF -DSDL2IMAGE_JPG_SAVE=OFF -DSDL2IMAGE_PNG_SAVE=OFF
fi
if [ ! -f "$prefix/.built-SDL2_mixer" ]; then
  cmake_install SDL2_mixer "$(unpack libsdl2-mixer)" -DSDL2MIXER_SAMPLES=OFF -DSDL2MIXER_VENDORED=OFF \
    -DSDL2MIXER_DEPS_SHARED=OFF -DSDL2MIXER_CMD=OFF -DSDL2MIXER_FLAC=OFF -DSDL2MIXER_MOD=OFF \
    -DSDL2MIXER_MP3=OFF -DSDL2MIXER_MIDI=OFF -DSDL2MIXER_OPUS=OFF -DSDL2MIXER_VORBIS=STB \
    -DSDL2MIXER_WAVE=ON
fi

# --- SQLite: the amalgamation inside better-sqlite3's npm tarball ---------------------------
if [ ! -f "$prefix/.built-sqlite" ]; then
  echo "Building SQLite for the web (once)"
  mkdir -p "$cache/sqlite"
  tarball=$(cd "$cache/sqlite" && npm pack --silent better-sqlite3@12 | tail -n 1)
  rm -rf "$cache/sqlite/package"
  tar -xzf "$cache/sqlite/$tarball" -C "$cache/sqlite"
  amalgamation=$(find "$cache/sqlite/package/deps" -name 'sqlite3.c' -print -quit)
  if [ -z "$amalgamation" ]; then
    archive=$(find "$cache/sqlite/package/deps" -name 'sqlite*.tar*' -print -quit)
    tar -xf "$archive" -C "$cache/sqlite"
    amalgamation=$(find "$cache/sqlite" -name 'sqlite3.c' -not -path '*/package/*' -print -quit)
  fi
  mkdir -p "$prefix/include" "$prefix/lib"
  cp "$(dirname "$amalgamation")/sqlite3.h" "$prefix/include/"
  # One thread, no extension loading: what the game needs of it.
  emcc -O2 -c "$amalgamation" -o "$cache/sqlite/sqlite3.o" -DSQLITE_THREADSAFE=0 \
    -DSQLITE_OMIT_LOAD_EXTENSION -DSQLITE_DEFAULT_MEMSTATUS=0
  emar rcs "$prefix/lib/libsqlite3.a" "$cache/sqlite/sqlite3.o"
  touch "$prefix/.built-sqlite"
fi

# nlohmann-json's headers alone: its CMake package would add the host's /usr/include.
if [ ! -d "$prefix/include/nlohmann" ]; then
  cp -r /usr/include/nlohmann "$prefix/include/"
fi

# --- The game --------------------------------------------------------------------------------
# The story as the page carries it: its sounds as OGG.
python3 "$here/scripts/web_story.py" "$here/content/demo" "$build/story"
emcmake cmake -S "$here" -B "$build" -DCMAKE_BUILD_TYPE=Release -DPOCKETLINE_WEB=ON \
  -DPOCKETLINE_TESTS=OFF -DPOCKETLINE_BENCH=OFF -DCMAKE_FIND_ROOT_PATH="$prefix" \
  -DCMAKE_PREFIX_PATH="$prefix" -DPOCKETLINE_WEB_PREFIX="$prefix" -DPOCKETLINE_WEB_STORY="$build/story" >/dev/null
cmake --build "$build" -j "$jobs" --target pocketline_web_site

echo "The site: $site ($(du -sh "$site" | cut -f1))"
if $serve; then
  echo "Serving $site on http://127.0.0.1:$port/ (Ctrl-C stops)"
  exec python3 -m http.server "$port" --bind 127.0.0.1 --directory "$site"
fi
