#!/usr/bin/env bash
# Builds the game and runs it: in a window when a display is available,
# otherwise the game's headless tour, which writes its screenshots to out/shots/.
# Extra arguments go to the program.
set -euo pipefail
cd "$(dirname "$0")"
./tools/setup/install-deps.sh
cmake -S . -B build -DCMAKE_BUILD_TYPE=Release >/dev/null
cmake --build build -j "$(nproc)"

game=build/platform/linux/huarong
if [[ -n "${DISPLAY:-}${WAYLAND_DISPLAY:-}" ]]; then
    exec "$game" --resources Resources "$@"
fi
mkdir -p out/shots
exec "$game" --headless --resources Resources --shots out/shots "$@"
