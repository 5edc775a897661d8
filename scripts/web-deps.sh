#!/usr/bin/env bash
# Builds the libraries the web game links (SDL2, SDL2_mixer, Box2D, SQLite) with emscripten from Debian's
# own source packages, and copies the header-only libraries it uses from Debian's headers, into one
# folder that outlives the build tree: $CURBSIDE_WEB_DEPS, else ~/.cache/curbside-web-deps. Does nothing
# when that folder already holds this set (its stamp matches); prints the folder either way.
set -euo pipefail
cd "$(dirname "$0")/.."

./scripts/install-deps.sh web

deps="${CURBSIDE_WEB_DEPS:-${XDG_CACHE_HOME:-$HOME/.cache}/curbside-web-deps}"
# Bumped whenever what is built here or how changes, so that an old cache is rebuilt.
stamp_text="set 2; libsdl2 2.26.5; libsdl2-mixer 2.6.2; box2d 2.4.1; sqlite3 3.40.1; $(emcc --version | head -1)"
if [ -f "$deps/stamp" ] && [ "$(cat "$deps/stamp")" = "$stamp_text" ]; then
    echo "$deps"
    exit 0
fi

jobs="${CURBSIDE_JOBS:-$(nproc)}"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
rm -rf "$deps"
mkdir -p "$deps/include" "$deps/lib"

# apt-get source needs the archive's source entries, the same archive the machine installs from.
if ! apt-cache showsrc libsdl2 2>/dev/null | grep -q '^Package: libsdl2$'; then
    for list in /etc/apt/sources.list.d/debian.sources; do
        [ -f "$list" ] || continue
        sed 's/^Types: deb$/Types: deb-src/' "$list" >/etc/apt/sources.list.d/curbside-deb-src.sources
    done
    apt-get update -qq
fi
# dpkg-source checks each package against the signed archive's checksums as it unpacks.
(cd "$work" && apt-get source -qq libsdl2=2.26.5+dfsg-1 libsdl2-mixer=2.6.2+dfsg-2 box2d=2.4.1-3 \
    sqlite3=3.40.1-2+deb12u2 >/dev/null)

# Emscripten's own SDL2 configuration would pull its download-only port back in: everything below is
# found in $deps alone.
export NODE_PATH=/usr/share/nodejs
common=(-G Ninja -DCMAKE_BUILD_TYPE=Release -DCMAKE_INSTALL_PREFIX="$deps" -DBUILD_SHARED_LIBS=OFF
        -DCMAKE_PREFIX_PATH="$deps" -DCMAKE_FIND_ROOT_PATH="$deps" -DCMAKE_C_FLAGS="-O2 -fexceptions"
        -DCMAKE_CXX_FLAGS="-O2 -fexceptions")

emcmake cmake -S "$work"/libsdl2-2.26.5+dfsg -B "$work/build-sdl2" "${common[@]}" \
    -DSDL_SHARED=OFF -DSDL_STATIC=ON -DSDL_TEST=OFF -DSDL_PTHREADS=OFF -DSDL_THREADS=OFF >/dev/null
cmake --build "$work/build-sdl2" -j "$jobs" >/dev/null
cmake --install "$work/build-sdl2" >/dev/null

emcmake cmake -S "$work"/libsdl2-mixer-2.6.2+dfsg -B "$work/build-mixer" "${common[@]}" \
    -DSDL2_DIR="$deps/lib/cmake/SDL2" -DSDL2MIXER_SAMPLES=OFF -DSDL2MIXER_VENDORED=OFF \
    -DSDL2MIXER_CMD=OFF -DSDL2MIXER_FLAC=OFF -DSDL2MIXER_MOD=OFF -DSDL2MIXER_MP3=OFF \
    -DSDL2MIXER_MIDI=OFF -DSDL2MIXER_OPUS=OFF -DSDL2MIXER_VORBIS=OFF -DSDL2MIXER_WAVE=ON >/dev/null
cmake --build "$work/build-mixer" -j "$jobs" >/dev/null
cmake --install "$work/build-mixer" >/dev/null

emcmake cmake -S "$work"/box2d-2.4.1 -B "$work/build-box2d" "${common[@]}" \
    -DBOX2D_BUILD_UNIT_TESTS=OFF -DBOX2D_BUILD_TESTBED=OFF -DBOX2D_BUILD_DOCS=OFF >/dev/null
cmake --build "$work/build-box2d" -j "$jobs" >/dev/null
cmake --install "$work/build-box2d" >/dev/null

# SQLite's one-file amalgamation is generated natively from its source package, then compiled for the
# browser: one thread, no loadable extensions.
(cd "$work"/sqlite3-3.40.1 && mkdir -p native && cd native && ../configure -q >/dev/null &&
    make -s sqlite3.c >/dev/null 2>&1)
emcc -O2 -DSQLITE_THREADSAFE=0 -DSQLITE_OMIT_LOAD_EXTENSION -DSQLITE_DEFAULT_MEMSTATUS=0 \
    -c "$work"/sqlite3-3.40.1/native/sqlite3.c -o "$work/sqlite3.o"
emar rcs "$deps/lib/libsqlite3.a" "$work/sqlite3.o"
cp "$work"/sqlite3-3.40.1/native/sqlite3.h "$deps/include/"

# Header-only libraries, as Debian ships them; /usr/include itself never joins an emscripten build.
cp -r /usr/include/nlohmann /usr/include/spdlog /usr/include/fmt /usr/include/glm /usr/include/stb /usr/include/CLI \
    "$deps/include/"

echo "$stamp_text" >"$deps/stamp"
echo "$deps"
