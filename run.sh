#!/usr/bin/env bash
# Builds the game and runs it: in a window when a display is available,
# otherwise the headless demo, which writes its screenshots to out/shots/.
# Extra arguments go to the program.
set -euo pipefail
cd "$(dirname "$0")"
./tools/setup/install-deps.sh
cmake -S . -B build -DCMAKE_BUILD_TYPE=Release >/dev/null
cmake --build build -j "$(nproc)"

game=build/platform/linux/huarong
if [[ -x "$game" ]]; then
    if [[ -n "${DISPLAY:-}${WAYLAND_DISPLAY:-}" ]]; then
        exec "$game" --resources Resources "$@"
    fi
    mkdir -p out/shots
    exec "$game" --headless --resources Resources --shots out/shots "$@"
fi

# Until the game program exists: solve the classic opening layout.
exec build/tools/huarong-solve/huarong-solve "$@" \
    "15,29,29,16,15,29,29,16,17,22,22,18,17,1,2,18,3,0,0,4"
