#!/usr/bin/env bash
# Installs the built library into a fresh prefix, then builds and runs a host
# program against it with find_package(kvcore) and with pkg-config.
set -euo pipefail
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
"$KV_CMAKE" --install "$KV_BUILD_DIR" --prefix "$work/prefix" >/dev/null
"$KV_CMAKE" -S "$KV_HOST_DIR" -B "$work/build" -DCMAKE_PREFIX_PATH="$work/prefix" >/dev/null
"$KV_CMAKE" --build "$work/build" >/dev/null
LD_LIBRARY_PATH="$work/prefix/lib:${LD_LIBRARY_PATH:-}" "$work/build/kvinstalledhost"
libdir=$(ls -d "$work/prefix"/lib*/pkgconfig | head -n 1)
PKG_CONFIG_PATH="$libdir" g++ -std=c++17 -o "$work/pchost" "$KV_HOST_DIR/host.cpp" \
  $(PKG_CONFIG_PATH="$libdir" pkg-config --cflags --libs kvcore)
LD_LIBRARY_PATH="$(dirname "$libdir"):${LD_LIBRARY_PATH:-}" "$work/pchost"
# Every installed header compiles on its own.
inc="$work/prefix/include/kvcore"
(cd "$inc" && find . -name '*.h' -printf '%P\n') |
  xargs -P 8 -I{} sh -c 'printf "#include <%s>\n" "$1" | g++ -std=c++17 -fsyntax-only -I"$2" -x c++ - ||
    { echo "installed header does not compile alone: $1"; exit 255; }' _ {} "$inc"
echo "installed library: both host builds ran, every header compiles alone"
