#!/bin/sh
# kvhost text TEXT OUT.png, then the picture read back by tesseract, the OCR
# oracle (exit 77, a skip, only when it is missing).
set -e
host=$1
out=$2
text=$3
shift 3
command -v tesseract >/dev/null 2>&1 || { echo "tesseract is missing"; exit 77; }
"$host" text "$text" "$out" "$@"
tesseract "$out" - --psm 7 2>/dev/null
