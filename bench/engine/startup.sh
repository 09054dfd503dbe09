#!/usr/bin/env bash
# Start-up of the headless program to its first drawn frame: runs
# `huarong --headless` with a one-frame script under hyperfine and prints the
# median. For the game that frame is the logo scene with the six sprite
# sheets loaded, so the program is pointed at the shipped resources and a
# writable directory of its own (the database copy is made by the warm-up
# runs, as on every launch after the first). A check run first fails the
# benchmark when the program cannot find a file it loads at start-up.
# Usage: bench/engine/startup.sh [path/to/huarong [resource dir]]
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
program=${1:-build/platform/linux/huarong}
resources=${2:-$here/../../Resources}
command -v hyperfine >/dev/null || { echo "startup.sh: needs hyperfine (apt-get install hyperfine)" >&2; exit 1; }
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
printf 'wait 0.016\nquit\n' > "$work/first-frame.txt"
run="$program --headless --resources $resources --data-dir $work/data --script $work/first-frame.txt --shots $work/shots"

if ! $run 2>"$work/check.txt"; then
    cat "$work/check.txt" >&2
    echo "startup.sh: the check run failed" >&2
    exit 1
fi
if grep -E "not found|cannot be loaded|cannot be read|cannot write" "$work/check.txt" >&2; then
    echo "startup.sh: start-up misses files (above); the first frame would not be the real one" >&2
    exit 1
fi

hyperfine --warmup 3 --runs 30 --export-json "$work/startup.json" "$run"
python3 -c "import json,sys; r=json.load(open(sys.argv[1]))['results'][0]; print('startup median %.1f ms' % (r['median']*1000))" "$work/startup.json"
