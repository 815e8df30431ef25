#!/usr/bin/env bash
# The soak benchmark, run by hand: starts the built program (offscreen, in a temporary working folder
# prepared as the run command prepares it, on the loopback: spec-net-interface lo) inside a private network
# namespace, drives it as its paired junction box for SOAK_MINUTES (bench_soak: both channels pinging once a
# second with echogram and echo scope images, eight sentence kinds twice a second, a setting every 4 s, a store
# and a restore of one of three setup names a minute, both history counters raised every 45 s and the files
# fetched, raw logging on), and prints its resident memory (VmRSS, and its parts: RssAnon, the program's own
# memory, and RssFile, pages of its libraries and fonts), VmData, open descriptors and threads from /proc at the
# start, every SOAK_INTERVAL minutes and at the end. Then it ends the program with SIGTERM, its ordinary ending,
# and prints its exit code and, under the sanitizers, what LeakSanitizer reported.
#
#   scripts/soak.sh                                  an hour with the Release build in build-release/
#   SOAK_MINUTES=15 SOAK_BUILD=build-sanitize scripts/soak.sh     a quarter of an hour under the sanitizers
#
# Settable: SOAK_MINUTES (60), SOAK_INTERVAL (10, minutes, may be a fraction), SOAK_SPEED (1: every rate
# multiplied, to see growth sooner), SOAK_BUILD (build-release, a folder with EchosounderDisplay and
# bench_soak, both built), SOAK_DRIVER (the driver to use instead, e.g. build-release/tests/bench_soak with a
# sanitizer build of the program), SOAK_WRAPPER (a command put before the program, e.g. "heaptrack -o /tmp/soak"),
# SOAK_KEEP=1 (keep the working folder; it is kept anyway when the program did not end with 0).
set -euo pipefail
here="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"

if [ "${ECHO_PRIVATE_NETNS:-}" != "1" ]; then
    exec sh "$here/tests/run_in_netns.sh" bash "$here/scripts/soak.sh" "$@"
fi

minutes="${SOAK_MINUTES:-60}"
interval="${SOAK_INTERVAL:-10}"
speed="${SOAK_SPEED:-1}"
build="${SOAK_BUILD:-build-release}"
case "$build" in /*) ;; *) build="$here/$build" ;; esac
program="$build/EchosounderDisplay"
driver="${SOAK_DRIVER:-$build/tests/bench_soak}"
case "$driver" in /*) ;; *) driver="$here/$driver" ;; esac
for file in "$program" "$driver"; do
    if [ ! -x "$file" ]; then
        echo "soak.sh: $file is not built (cmake --build $build --target EchosounderDisplay bench_soak)" >&2
        exit 1
    fi
done

work="$(mktemp -d /tmp/soak.XXXXXX)"
bash "$here/scripts/prepare-run-folder.sh" "$work/run"
mkdir -p "$work/driver"
for name in http_proxy HTTP_PROXY https_proxy HTTPS_PROXY all_proxy ALL_PROXY; do unset "$name"; done
export QT_QPA_PLATFORM=offscreen
# As the tests run under the sanitizers; a Release build ignores these.
export LSAN_OPTIONS="${LSAN_OPTIONS:-suppressions=$here/tests/lsan.supp:print_suppressions=0}"
export ASAN_OPTIONS="${ASAN_OPTIONS:-detect_leaks=1}"
export UBSAN_OPTIONS="${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}"

# Whether the process is the started one or below it.
startedHere() {
    local pid="$1"
    while [ -n "$pid" ] && [ "$pid" -gt 1 ]; do
        [ "$pid" = "$launched" ] && return 0
        pid="$(awk '$1 == "PPid:" { print $2 }' "/proc/$pid/status" 2>/dev/null)"
    done
    return 1
}

# The program's own process: under a wrapper the started process is the wrapper's. Another soak of the same
# build may run at once: its program is not this soak's.
programPid() {
    local pid
    for pid in $(ls /proc | grep -E '^[0-9]+$'); do
        if [ "$(readlink "/proc/$pid/exe" 2>/dev/null)" = "$(readlink -f "$program")" ] && startedHere "$pid"; then
            echo "$pid"
            return
        fi
    done
}

field() { awk -v name="$1:" '$1 == name { print $2 }' "/proc/$2/status"; }

started=$SECONDS
sample() {
    local pid="$1" label="$2"
    printf '%-8s %8.1f %10s %10s %10s %10s %6s %8s\n' "$label" "$(echo "($SECONDS - $started) / 60" | bc -l)" \
        "$(field VmRSS "$pid")" "$(field RssAnon "$pid")" "$(field RssFile "$pid")" "$(field VmData "$pid")" \
        "$(ls "/proc/$pid/fd" | wc -l)" "$(field Threads "$pid")"
}

cd "$work/run"
# shellcheck disable=SC2086
${SOAK_WRAPPER:-} "$program" spec-net-interface lo > "$work/program.log" 2>&1 &
launched=$!
pid=""
for _ in $(seq 1 600); do
    pid="$(programPid)"
    if [ -n "$pid" ] && grep -q "Main total: " "$work/program.log"; then
        break
    fi
    if ! kill -0 "$launched" 2>/dev/null; then
        echo "soak.sh: the program ended during its start; its output is in $work/program.log" >&2
        tail -20 "$work/program.log" >&2
        exit 1
    fi
    sleep 1
done
if [ -z "$pid" ] || ! grep -q "Main total: " "$work/program.log"; then
    echo "soak.sh: the program did not start within 10 minutes; $work/program.log" >&2
    exit 1
fi

echo "soak: $program, $minutes min at speed $speed, working folder $work"
printf '%-8s %8s %10s %10s %10s %10s %6s %8s\n' "" "minute" "VmRSS kB" "anon kB" "file kB" "VmData kB" "fds" \
    "threads"
# Setup names of this soak's own (the driver puts 1, 2 and 3 after it): soaks of two builds may run at once.
setupName="SOAK$((RANDOM % 9000 + 1000))"
(cd "$work/driver" && exec "$driver" --minutes "$minutes" --speed "$speed" --setup-name "$setupName" \
    --report "$(echo "$interval * 60 / 1" | bc)") > "$work/driver.log" 2>&1 &
drive=$!
started=$SECONDS
sample "$pid" start
next=1
while kill -0 "$drive" 2>/dev/null; do
    sleep 1
    if [ "$(echo "$SECONDS - $started >= $next * $interval * 60" | bc)" = 1 ] && kill -0 "$drive" 2>/dev/null; then
        sample "$pid" ""
        next=$((next + 1))
    fi
    if ! kill -0 "$pid" 2>/dev/null; then
        echo "soak.sh: the program ended during the soak; $work/program.log" >&2
        tail -20 "$work/program.log" >&2
        exit 1
    fi
done
sample "$pid" end
tail -1 "$work/driver.log"

kill -TERM "$pid"
code=0
wait "$launched" || code=$?
echo "program ended with exit code $code"
rm -rf "$build/Saved_Setup_Files/${setupName}1" "$build/Saved_Setup_Files/${setupName}2" "$build/Saved_Setup_Files/${setupName}3"
if grep -q "LeakSanitizer" "$work/program.log"; then
    sed -n '/ERROR: LeakSanitizer/,$p' "$work/program.log"
elif grep -q "AddressSanitizer\|runtime error:" "$work/program.log"; then
    grep -A30 "AddressSanitizer\|runtime error:" "$work/program.log" | head -60
fi
if [ "$code" = 0 ] && [ "${SOAK_KEEP:-}" != 1 ]; then
    rm -rf "$work"
else
    echo "working folder kept: $work"
fi
exit "$code"
