#!/usr/bin/env bash
# Pictures for reviewing the asset set: the contact sheet of every frame and
# image, and headless screenshots of every layout at 480 x 720 and in a
# 1080 x 1920 frame (the play screen with the opening position on its board,
# and the settings pop-up over it in a 1080 x 2340 frame).
#
#   tools/assets/review.sh [OUT_DIR] [BUILD_DIR]     (defaults: out/asset-review, build)
set -euo pipefail
root=$(cd "$(dirname "$0")/../.." && pwd)
out=${1:-$root/out/asset-review}
build=${2:-$root/build}
if [[ ! -f "$build/CMakeCache.txt" ]]; then
    cmake -S "$root" -B "$build" -DCMAKE_BUILD_TYPE=Release >/dev/null
fi
cmake --build "$build" -j "$(nproc)" --target huarong-contact-sheet huarong-layout-preview >/dev/null
mkdir -p "$out"
res=$root/Resources
"$build/tools/assets/huarong-contact-sheet" --resources "$res" --contact-sheet "$out/contact-sheet.png"
preview=$build/tools/assets/huarong-layout-preview
for layout in title stages helpLayer main victory quit configLayer zelLayer; do
    extra=()
    [[ $layout == main ]] && extra=(--board)
    for frame in 480x720 1080x1920; do
        "$preview" --resources "$res" --layout "$layout.json" "${extra[@]}" --frame "$frame" \
            --out "$out/$layout-$frame.png"
    done
done
"$preview" --resources "$res" --layout main.json --board --layout configLayer.json --frame 1080x2340 \
    --out "$out/configLayer-over-main-1080x2340.png"
echo "review: pictures in $out"
