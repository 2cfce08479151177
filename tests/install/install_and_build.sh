#!/usr/bin/env bash
# Builds and installs a clean copy of the sources with the README's install
# line as written (CMake's default generator), then builds and runs a host
# program against the installed copy alone, with find_package(kvcore) and with
# pkg-config, and compiles every installed header alone.
set -euo pipefail
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
log="$work/readme-build.log"

# A copy of the sources without build folders or results (nor the landing log,
# which is written while this runs).
excludes=(--exclude=./.git --exclude=./build --exclude='./build-*' --exclude=./out --exclude=./.land-test.log)
inside=$(realpath --relative-to="$KV_SOURCE_DIR" "$KV_BUILD_DIR")
case "$inside" in ..*) ;; *) excludes+=("--exclude=./$inside") ;; esac
mkdir "$work/src"
tar -C "$KV_SOURCE_DIR" "${excludes[@]}" -cf - . | tar -C "$work/src" -xf -

# The README's install line, read from it and run as written on the copy; only
# the prefix is ours, and only the environment may speed it up.
readme="$work/src/README.md"
pattern='^    cmake -S \. -B build.* && cmake --install build --prefix /opt/kvcore$'
if [ "$(grep -cE "$pattern" "$readme")" -ne 1 ]; then
  echo "README.md shows no single install line (cmake -S . -B build ... --prefix /opt/kvcore)"
  exit 1
fi
line=$(grep -E "$pattern" "$readme" | sed 's/^    //; s|/opt/kvcore$|"$KV_PREFIX"|')
export KV_PREFIX="$work/prefix"
export CMAKE_BUILD_PARALLEL_LEVEL=${CMAKE_BUILD_PARALLEL_LEVEL:-$(nproc)}
if [ -n "${KV_LAUNCHER:-}" ]; then
  export CMAKE_CXX_COMPILER_LAUNCHER=$KV_LAUNCHER CMAKE_C_COMPILER_LAUNCHER=$KV_LAUNCHER
  # The copy's paths differ on every run: a compiler cache sees them relative.
  export CCACHE_BASEDIR="$work" CCACHE_NOHASHDIR=true
fi
if ! (cd "$work/src" && bash -euo pipefail -c "$line") >"$log" 2>&1; then
  tail -n 40 "$log"
  echo "the README's install line failed: $line"
  exit 1
fi

"$KV_CMAKE" -S "$KV_HOST_DIR" -B "$work/host" -DCMAKE_PREFIX_PATH="$work/prefix" >/dev/null
"$KV_CMAKE" --build "$work/host" >/dev/null
LD_LIBRARY_PATH="$work/prefix/lib:${LD_LIBRARY_PATH:-}" "$work/host/kvinstalledhost"
libdir=$(ls -d "$work/prefix"/lib*/pkgconfig | head -n 1)
PKG_CONFIG_PATH="$libdir" g++ -std=c++17 -o "$work/pchost" "$KV_HOST_DIR/host.cpp" \
  $(PKG_CONFIG_PATH="$libdir" pkg-config --cflags --libs kvcore)
LD_LIBRARY_PATH="$(dirname "$libdir"):${LD_LIBRARY_PATH:-}" "$work/pchost"
# Every installed header compiles on its own.
inc="$work/prefix/include/kvcore"
(cd "$inc" && find . -name '*.h' -printf '%P\n') |
  xargs -P 8 -I{} sh -c 'printf "#include <%s>\n" "$1" | g++ -std=c++17 -fsyntax-only -I"$2" -x c++ - ||
    { echo "installed header does not compile alone: $1"; exit 255; }' _ {} "$inc"
echo "installed library: the README's commands built it, both host builds ran, every header compiles alone"
