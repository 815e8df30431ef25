#!/usr/bin/env bash
# Starts the program full screen on this machine's display: installs what is missing, prepares the folder
# run/ (scripts/prepare-run-folder.sh: the download program of the junction box's history, run/wget/wget),
# makes a Release build in build-release/ and runs the program in run/ (its settings, "net_interface" and
# "Watchdog_Info/" live there). The operator's choice of network interface is kept for the next start.
# Further arguments go to the program, for example: scripts/run.sh spec-net-interface eth0
set -euo pipefail
here="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"

# Without a display the window could never appear: stop before installing or building anything.
if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ] && [ -z "${QT_QPA_PLATFORM:-}" ]; then
    echo "run.sh: no display found (neither DISPLAY nor WAYLAND_DISPLAY is set)." >&2
    echo "Start it from a terminal of a desktop session: bash scripts/run.sh" >&2
    exit 1
fi

source "$here/scripts/packages.sh"
install_missing_packages
bash "$here/scripts/prepare-run-folder.sh" "$here/run"

build="$here/build-release"
configure_build "$build" "$here" "${RUN_BUILD_OPTIONS[@]}"
cmake --build "$build" --parallel "${JOBS:-$(nproc)}" --target EchosounderDisplay

cd "$here/run"
exec "$build/EchosounderDisplay" maximize-window frameless-window save-net-interface load-net-interface "$@"
