#!/usr/bin/env bash
# Installs what is missing, builds, and runs the example host's demo on
# samples/, writing its results to out/.
set -euo pipefail
root=$(cd "$(dirname "$0")" && pwd)
build=${KV_BUILD_DIR:-$root/build}
"$root/scripts/setup"
cmake --build "$build" --parallel "$(nproc)" --target kvhost
host="$build/bin/kvhost"
out="$root/out"
mkdir -p "$out"
"$host" --version
for sample in "$root"/samples/*.kvp; do
  [ -f "$sample" ] || continue
  name=$(basename "$sample")
  "$host" info "$sample" | tee "$out/$name.info.txt"
  echo "wrote out/$name.info.txt"
  "$host" render "$sample" "$out/$name.png"
done
for picture in grey-ramp.png pattern.jpg; do
  "$host" image "$root/samples/$picture" "$out/${picture%.*}-dithered.bmp" --dither 0
done
"$host" barcode code128b kvcore-1D "$out/barcode-code128b.png"
"$host" barcode ean13 590123412345 "$out/barcode-ean13.png"
# The sample document: built with the library, saved, reopened, listed and drawn.
"$host" sample "$out/sample.kvp"
"$host" info "$out/sample.kvp" | tee "$out/sample.kvp.info.txt"
echo "wrote out/sample.kvp.info.txt"
"$host" render "$out/sample.kvp" "$out/sample.png"
"$host" render "$out/sample.kvp" "$out/sample-opengl.png" --opengl
"$host" sample3d "$out/sample3d.kvp"
"$host" render "$out/sample3d.kvp" "$out/sample3d-opengl.png" --opengl
"$host" text "KVCORE marks 2026" "$out/text.png"
"$host" text "中文 and Latin" "$out/text-cjk.png" --font "Noto Sans CJK SC"
"$host" text "HELLO KVCORE 42" "$out/text-shx.png" --shx kvsans.shx
"$host" draw-test "$out/draw-test.png"
echo "wrote out/draw-test.png"
for control in property report editlist; do
  "$host" controls "$control" "$out/controls-$control.png"
done
for dialog in text 1d 2d; do
  "$host" dialog "$dialog" "$out/dialog-$dialog.png"
done
"$host" barcode qr "kvcore 二维码" "$out/qr.png" --mode byte --level 1
"$host" barcode datamatrix "KVCORE-2D-0001" "$out/datamatrix.png" --mode c40
"$host" barcode pdf417 "kvcore PDF417, text compaction" "$out/pdf417.png" --rows 8 --cols 4 --level 2
