#!/usr/bin/env bash
# The stall benchmark, run by hand: the program on a quarter of one processor, flooded from two others. For
# each run it starts three busy loops on processor STALL_UNIT_CPU, then the built program beside them
# (offscreen, on the loopback: spec-net-interface lo, inside a private network namespace, in a fresh working
# folder); as soon as it has started, two senders (tests/app/StallFlood.c), pinned to the processors
# STALL_SENDER_CPUS, flood it for STALL_SECONDS as fast as they can with the datagrams of the
# end-to-end program test: first lines of groups of chosen group keys ("keys") or of groups that never complete
# ("groups"), or nothing ("none"). Meanwhile the main thread's state, wait channel and processor time are read
# from /proc every 50 ms, and each watchdog kick of the main thread is recorded (tests/app/KickRecordPreload.c).
# After the flood the unit's error code is asked, as its junction box asks it, for up to STALL_ANSWER seconds.
# One line per run: datagrams sent, the seconds from launch to "Main total:", the main thread's longest wait on a lock (with the processor time it got
# meanwhile), its longest stretch without a watchdog kick, the watchdog's lines, how the program ended and
# whether it answered.
#
#   scripts/stall.sh                                 4 runs of each flood, 90 s each, Release build
#   STALL_FLOODS="keys" STALL_RUNS=1 scripts/stall.sh
#
# Settable: STALL_FLOODS ("keys groups"), STALL_RUNS (4), STALL_SECONDS (90), STALL_ANSWER (60),
# STALL_BUILD (build-release, with EchosounderDisplay built), STALL_UNIT_CPU (7), STALL_SENDER_CPUS ("5 6"),
# STALL_RATE (datagrams a second of each sender; 0, the default, as fast as it can),
# STALL_FLOOD_FROM ("started", the default: the flood begins once the program has written "Main total:";
# "launch": it begins as the program is launched, so that it meets the program's first reads of its sockets),
# STALL_KEEP=1 (keep every working folder; those of runs the watchdog ended are kept anyway).
set -euo pipefail
here="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"

if [ "${ECHO_PRIVATE_NETNS:-}" != "1" ]; then
    exec sh "$here/tests/run_in_netns.sh" bash "$here/scripts/stall.sh" "$@"
fi

floods="${STALL_FLOODS:-keys groups}"
runs="${STALL_RUNS:-4}"
seconds="${STALL_SECONDS:-90}"
answerLimit="${STALL_ANSWER:-60}"
rate="${STALL_RATE:-0}"
floodFrom="${STALL_FLOOD_FROM:-started}"
unitCpu="${STALL_UNIT_CPU:-7}"
read -r -a senderCpus <<< "${STALL_SENDER_CPUS:-5 6}"
build="${STALL_BUILD:-build-release}"
case "$build" in /*) ;; *) build="$here/$build" ;; esac
program="$build/EchosounderDisplay"
if [ ! -x "$program" ]; then
    echo "stall.sh: $program is not built (cmake --build $build --target EchosounderDisplay)" >&2
    exit 1
fi

tools="$(mktemp -d /tmp/stall-tools.XXXXXX)"
cc -O2 -Wall -o "$tools/stallflood" "$here/tests/app/StallFlood.c"
cc -O2 -Wall -shared -fPIC -o "$tools/kickrecord.so" "$here/tests/app/KickRecordPreload.c" -ldl
tool="$tools/stallflood"
for name in http_proxy HTTP_PROXY https_proxy HTTPS_PROXY all_proxy ALL_PROXY; do unset "$name"; done
export QT_QPA_PLATFORM=offscreen

spinners=()
stopSpinners() {
    local spinner
    for spinner in "${spinners[@]}"; do kill "$spinner" 2>/dev/null || true; done
    for spinner in "${spinners[@]}"; do wait "$spinner" 2>/dev/null || true; done
    spinners=()
}
trap 'stopSpinners' EXIT

# The longest gap in milliseconds between kicks recorded in file $1 from $2 to $3 (monotonic milliseconds),
# counting the stretches from $2 to the first kick and from the last one to $3.
longestKickGap() {
    awk -v from="$2" -v to="$3" '
        $1 >= from && $1 <= to { if ($1 - last > gap) gap = $1 - last; last = $1 }
        BEGIN { last = from; gap = 0 }
        END { if (to - last > gap) gap = to - last; printf "%.1f", gap / 1000 }' "$1"
}

# Starts the two senders of flood $1, their reports in folder $2; their process numbers in "senders".
senders=()
startSenders() {
    taskset -c "${senderCpus[0]}" "$tool" send "$1" 0 2 "$seconds" "$rate" > "$2/send0.out" &
    senders+=($!)
    taskset -c "${senderCpus[1]}" "$tool" send "$1" 1 2 "$seconds" "$rate" > "$2/send1.out" &
    senders+=($!)
}

oneRun() {
    local flood="$1" run="$2"
    local work
    work="$(mktemp -d /tmp/stall.XXXXXX)"
    bash "$here/scripts/prepare-run-folder.sh" "$work/run"
    local spinner
    for spinner in 1 2 3; do
        taskset -c "$unitCpu" "$tool" spin &
        spinners+=($!)
    done
    senders=()
    local launched
    launched="$("$tool" now)"
    if [ "$flood" != none ] && [ "$floodFrom" = launch ]; then
        startSenders "$flood" "$work"
    fi
    (cd "$work/run" && ECHO_KICK_RECORD="$work/kicks" LD_PRELOAD="$tools/kickrecord.so" \
        exec taskset -c "$unitCpu" "$program" spec-net-interface lo) > "$work/program.log" 2>&1 &
    local pid=$!
    local waited=0
    while ! grep -q "Main total: " "$work/program.log"; do
        if ! kill -0 "$pid" 2>/dev/null || [ "$waited" -ge 3000 ]; then
            echo "stall.sh: the program did not start; $work/program.log" >&2
            tail -20 "$work/program.log" >&2
            kill "$pid" 2>/dev/null || true
            for sender in "${senders[@]}"; do kill "$sender" 2>/dev/null || true; done
            stopSpinners
            return 1
        fi
        sleep 0.2
        waited=$((waited + 1))
    done
    local from
    from="$("$tool" now)"
    taskset -c "${senderCpus[0]}" "$tool" sample "$pid" "$seconds" "$work/trace" > "$work/sample.out" &
    local sampler=$!
    if [ "$flood" != none ] && [ "$floodFrom" != launch ]; then
        startSenders "$flood" "$work"
    elif [ "$flood" = none ]; then
        sleep "$seconds"
    fi
    local sender
    for sender in "${senders[@]}"; do wait "$sender" || true; done
    wait "$sampler" || true
    local answer="program ended"
    if kill -0 "$pid" 2>/dev/null; then
        answer="$(taskset -c "${senderCpus[1]}" "$tool" query "$answerLimit" || true)"
    fi
    local to
    to="$("$tool" now)"
    stopSpinners
    local ended="running"
    if kill -0 "$pid" 2>/dev/null; then
        kill -TERM "$pid"
    else
        ended="ended before the query"
    fi
    local code=0
    wait "$pid" || code=$?
    [ "$ended" = running ] && ended="ended by us (exit $code)" || ended="$ended (exit $code)"
    local sent=0 file
    for file in "$work"/send*.out; do
        [ -f "$file" ] && sent=$((sent + $(awk '{ print $1 }' "$file")))
    done
    local watchdog
    watchdog="$(grep -E "THREAD STUCK|WATCHDOG" "$work/program.log" | tr '\n' ' ' || true)"
    printf '%-6s run %d: %d datagrams (%d a second); started in %s s; %s; longest without a kick %s s; watchdog: %s; %s; %s\n' \
        "$flood" "$run" "$sent" "$((sent / seconds))" "$(awk -v a="$launched" -v b="$from" 'BEGIN { printf "%.1f", (b - a) / 1000 }')" \
        "$(sed 's/, [0-9]* samples//' "$work/sample.out")" \
        "$(longestKickGap "$work/kicks" "$from" "$to")" "${watchdog:-none}" "$ended" "$answer"
    if [ -n "$watchdog" ] || [ "${STALL_KEEP:-}" = 1 ]; then
        echo "       working folder kept: $work (trace: main thread samples; program.log)"
    else
        rm -rf "$work"
    fi
}

echo "stall: $program on processor $unitCpu with three busy loops, senders on ${senderCpus[*]}, $seconds s a run"
for flood in $floods; do
    for run in $(seq 1 "$runs"); do
        oneRun "$flood" "$run"
    done
done
rm -rf "$tools"
