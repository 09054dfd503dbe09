#!/usr/bin/env bash
# Regenerates the asset set into a temporary folder and checks that every file
# is byte-identical to the committed one in Resources/, then plays each music
# loop through SDL2_mixer (huarong-loopcheck) to check that its join is seamless.
#
#   check-regenerated.sh ARTGEN LAYOUTGEN SOUNDGEN LOOPCHECK RESOURCES_DIR
set -euo pipefail
artgen=$1 layoutgen=$2 soundgen=$3 loopcheck=$4 committed=$5
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT

"$artgen" --out "$tmp/res" >/dev/null
"$layoutgen" --resources "$tmp/res" >/dev/null
"$soundgen" --out "$tmp/res" --pcm "$tmp/pcm" >/dev/null

stale=()
count=0
while IFS= read -r -d '' f; do
    rel=${f#"$tmp/res/"}
    count=$((count + 1))
    if [[ ! -f "$committed/$rel" ]]; then
        stale+=("$rel (not committed)")
    elif ! cmp -s "$f" "$committed/$rel"; then
        stale+=("$rel (differs)")
    fi
done < <(find "$tmp/res" -type f -print0 | sort -z)

if [[ ${#stale[@]} -gt 0 ]]; then
    echo "check-regenerated: ${#stale[@]} of $count generated files do not match Resources/:"
    printf '  %s\n' "${stale[@]}"
    echo "Run tools/assets/regenerate.sh and commit Resources/ if the change is intended."
    exit 1
fi
echo "check-regenerated: all $count generated files match Resources/"

for n in 1 2 3 4; do
    "$loopcheck" "$committed/Sound/$n.mp3" "$tmp/pcm/$n.raw" 2>/dev/null
done
