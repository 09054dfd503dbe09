#!/usr/bin/env bash
# Regenerates Resources/huarong.sqlite: builds huarong-stagegen and runs it
# with its fixed seed, so the same sources give the same file byte for byte.
#   tools/stagegen/generate.sh [BUILD_DIR]     (default: build-stagegen)
set -euo pipefail
root=$(cd "$(dirname "$0")/../.." && pwd)
build=${1:-$root/build-stagegen}
cmake -S "$root" -B "$build" -DCMAKE_BUILD_TYPE=Release >/dev/null
cmake --build "$build" --target huarong-stagegen -j "$(nproc)"
"$build/tools/stagegen/huarong-stagegen" --out "$root/Resources/huarong.sqlite"
