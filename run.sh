#!/usr/bin/env bash
# Builds the game and runs it: in a window when a display is available,
# otherwise the game's headless tour, which writes its screenshots to out/shots/.
# Extra arguments go to the program.
#
# The local ad and tips server (tools/adserver/adserver.py) is started on a
# free loopback port first and the game pointed at it with --ad-server, so the
# menu shows the house ad and the title's tips button the served tips; the
# server's request log goes to out/adserver.log and the server is stopped when
# the game ends. Giving --ad-server yourself uses that server instead.
set -euo pipefail
cd "$(dirname "$0")"
./tools/setup/install-deps.sh
cmake -S . -B build -DCMAKE_BUILD_TYPE=Release >/dev/null
cmake --build build -j "$(nproc)"

game=build/platform/linux/huarong
mkdir -p out
args=("$@")

own_server=1
for arg in "$@"; do
    if [[ "$arg" == --ad-server || "$arg" == --ad-server=* ]]; then
        own_server=0
    fi
done

server_pid=""
server_dir=""
stop_server() {
    if [[ -n "$server_pid" ]]; then
        kill "$server_pid" 2>/dev/null || true
        wait "$server_pid" 2>/dev/null || true
        server_pid=""
    fi
    if [[ -n "$server_dir" ]]; then
        rm -rf "$server_dir"
    fi
}
trap stop_server EXIT
trap 'exit 130' INT
trap 'exit 143' TERM

if [[ $own_server == 1 ]]; then
    server_dir=$(mktemp -d)
    python3 tools/adserver/adserver.py --port-file "$server_dir/port" --log out/adserver.log >"$server_dir/out" 2>&1 &
    server_pid=$!
    for _ in $(seq 100); do
        [[ -s "$server_dir/port" ]] && break
        kill -0 "$server_pid" 2>/dev/null || break
        sleep 0.1
    done
    if [[ -s "$server_dir/port" ]]; then
        url="http://127.0.0.1:$(cat "$server_dir/port")"
        echo "run.sh: ad and tips server on $url (request log: out/adserver.log)"
        args+=(--ad-server "$url")
    else
        echo "run.sh: the ad and tips server did not start; running without house ad and tips:" >&2
        cat "$server_dir/out" >&2 || true
        stop_server
    fi
fi

status=0
if [[ -n "${DISPLAY:-}${WAYLAND_DISPLAY:-}" ]]; then
    "$game" --resources Resources "${args[@]}" || status=$?
else
    mkdir -p out/shots
    "$game" --headless --resources Resources --shots out/shots "${args[@]}" || status=$?
fi
exit "$status"
