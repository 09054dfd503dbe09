#!/usr/bin/env bash
# Start-up of the headless program to its first frame: runs
# `huarong --headless` with a one-frame script under hyperfine and prints the
# median. Usage: bench/engine/startup.sh [path/to/huarong]
set -euo pipefail
program=${1:-build/platform/linux/huarong}
command -v hyperfine >/dev/null || { echo "startup.sh: needs hyperfine (apt-get install hyperfine)" >&2; exit 1; }
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
printf 'wait 0.016\nquit\n' > "$work/first-frame.txt"
hyperfine --warmup 3 --runs 30 --export-json "$work/startup.json" \
    "$program --headless --script $work/first-frame.txt --shots $work/shots"
python3 -c "import json,sys; r=json.load(open(sys.argv[1]))['results'][0]; print('startup median %.1f ms' % (r['median']*1000))" "$work/startup.json"
