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
echo "installed library: both host builds ran"
