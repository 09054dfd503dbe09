#!/usr/bin/env bash
# Regenerates the whole asset set from source: sprite sheets and images
# (huarong-artgen), widget layouts (huarong-layoutgen, placed by the sheets'
# frame sizes) and sounds (huarong-soundgen). The same command gives
# byte-identical files on the same Debian release.
#
#   tools/assets/regenerate.sh [OUT_DIR] [BUILD_DIR]
#
# OUT_DIR defaults to Resources/ (the committed set), BUILD_DIR to build/; the
# three generators are built there first when needed. The database, the
# settings file and the language folder in Resources/ are not touched.
set -euo pipefail
root=$(cd "$(dirname "$0")/../.." && pwd)
out=${1:-$root/Resources}
build=${2:-$root/build}

tools=(huarong-artgen huarong-layoutgen huarong-soundgen)
if [[ ! -f "$build/CMakeCache.txt" ]]; then
    cmake -S "$root" -B "$build" -DCMAKE_BUILD_TYPE=Release >/dev/null
fi
cmake --build "$build" -j "$(nproc)" --target "${tools[@]}" >/dev/null

mkdir -p "$out"
"$build/tools/artgen/huarong-artgen" --out "$out"
"$build/tools/layoutgen/huarong-layoutgen" --resources "$out"
"$build/tools/soundgen/huarong-soundgen" --out "$out" "${@:3}"
echo "regenerate: asset set written to $out"
