#!/usr/bin/env bash
# The watch benchmark, run by hand: what the unit's program spends of one processor during a watch, against its
# floor. Inside a private network namespace, on an X server of the screen's size (Xvfb), the program runs alone on
# one processor while its paired junction box (bench_watch: both channels pinged WATCH_PINGS times a second each
# with echogram images, the runtime depths of both every second, two alerts raised) drives it from another
# processor, the X server's. The floor (bench_watchfloor) is the least a Qt Widgets program does to show the same:
# it joins the same groups, takes each ping's samples into a scrolling image per channel of the size of the
# program's visible echogram and repaints it at most 25 times a second. Each run starts its program afresh: the
# program in a new working folder prepared as the run command prepares it, with the arguments that give it the
# screen's size (maximize-window frameless-window). It drives it WATCH_WARMUP seconds and then measures
# WATCH_SECONDS from /proc: processor seconds a minute (user and system time of all its threads), minor page faults
# a second, its own memory (RssAnon) at the end, and the seconds a minute its threads waited, ready, for their
# processor (a busy machine shows there). Then it saves a screenshot of the X server's screen as a PNG (an alert
# icon blinks: a screenshot may catch it dark) and ends the program with SIGTERM. The rounds alternate the two,
# A B B A (the program, the floor, the floor, the program ...), and the ratio of each round is the program's figure
# over the floor's; after the rounds of a screen size come the minimum and the median of each column.
#
#   bash scripts/watch.sh                                              both sizes, the Release build in build-release/
#   WATCH_PROGRAM=/elsewhere/build-release/EchosounderDisplay bash scripts/watch.sh       another build of the program
#   WATCH_SIZES=800x480 WATCH_ROUNDS=2 WATCH_SECONDS=30 bash scripts/watch.sh                       a shorter look
#
# Settable: WATCH_BUILD (build-release: the folder with tests/bench_watch and tests/bench_watchfloor, built with
# `cmake --build <folder> --target EchosounderDisplay bench_watch bench_watchfloor`), WATCH_PROGRAM (the program
# measured, <WATCH_BUILD>/EchosounderDisplay; the floor and the driver stay those of WATCH_BUILD; these two paths,
# when relative, are taken from the repository's root), WATCH_SIZES
# ("800x480 1280x768"), WATCH_ROUNDS (4: rounds of one run of each), WATCH_WARMUP (15 s), WATCH_SECONDS (60 s),
# WATCH_PINGS (10 a second a channel), WATCH_CPU (2: the measured program's processor), WATCH_SIDE_CPU (3: the X
# server's and the driver's), WATCH_VIEW (x,y,width,height of the floor's image for every size; by default the
# program's echogram view at each size, below), WATCH_SHOTS (the folder of the screenshots, watch-shots/ in
# WATCH_BUILD), WATCH_KEEP=1 (keep the working folders).
# It needs Xvfb, xwd, xwdtopnm and pnmtopng: apt-get install -y xvfb x11-apps netpbm
set -euo pipefail
here="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
shots="${WATCH_SHOTS:-}"
case "$shots" in "" | /*) ;; *) shots="$PWD/$shots" ;; esac

if [ "${ECHO_PRIVATE_NETNS:-}" != "1" ]; then
    exec sh "$here/tests/run_in_netns.sh" env WATCH_SHOTS="$shots" bash "$here/scripts/watch.sh" "$@"
fi

build="${WATCH_BUILD:-build-release}"
case "$build" in /*) ;; *) build="$here/$build" ;; esac
shots="${shots:-$build/watch-shots}"
program="${WATCH_PROGRAM:-$build/EchosounderDisplay}"
case "$program" in /*) ;; *) program="$here/$program" ;; esac
driver="$build/tests/bench_watch"
floor="$build/tests/bench_watchfloor"
sizes="${WATCH_SIZES:-800x480 1280x768}"
rounds="${WATCH_ROUNDS:-4}"
warmup="${WATCH_WARMUP:-15}"
seconds="${WATCH_SECONDS:-60}"
pings="${WATCH_PINGS:-10}"
cpu="${WATCH_CPU:-2}"
sideCpu="${WATCH_SIDE_CPU:-3}"

for file in "$program" "$driver" "$floor"; do
    if [ ! -x "$file" ]; then
        echo "watch.sh: $file is not built (cmake --build $build --target EchosounderDisplay bench_watch" \
             "bench_watchfloor)" >&2
        exit 1
    fi
done
for tool in Xvfb xwd xwdtopnm pnmtopng taskset; do
    if ! command -v "$tool" > /dev/null; then
        echo "watch.sh: $tool is missing (apt-get install -y xvfb x11-apps netpbm)" >&2
        exit 1
    fi
done

# Where the program's echogram view stands in its window at each screen size, the floor's image there too:
# measured on the program's screenshots (its first page shows channel 1's echogram).
viewAt() {
    if [ -n "${WATCH_VIEW:-}" ]; then
        echo "$WATCH_VIEW"
        return
    fi
    case "$1" in
        800x480) echo "0,33,628,447" ;;
        1280x768) echo "0,53,1004,715" ;;
        *)
            echo "watch.sh: no view known for $1; give it as WATCH_VIEW=x,y,width,height" >&2
            exit 1
            ;;
    esac
}

work="$(mktemp -d /tmp/watch.XXXXXX)"
mkdir -p "$shots"
for name in http_proxy HTTP_PROXY https_proxy HTTPS_PROXY all_proxy ALL_PROXY; do unset "$name"; done
ticks="$(getconf CLK_TCK)"

# The processor ticks (user and system, all threads) and the minor faults of a process.
usage() {
    local stat
    stat="$(cat "/proc/$1/stat")"
    # The fields after the name, which may hold spaces: the state is field 3.
    set -- ${stat##*) }
    echo "$((${12} + ${13})) $8"
}

# The nanoseconds the threads of a process have waited, ready to run, for a processor; a thread that ended
# before is not counted. A busy machine shows here.
waited() { cat /proc/"$1"/task/*/schedstat 2> /dev/null | awk '{ sum += $2 } END { printf "%.0f", sum }'; }

field() { awk -v name="$1:" '$1 == name { print $2 }' "/proc/$2/status"; }

waitForLine() {
    local file="$1" line="$2" pid="$3"
    for _ in $(seq 1 1200); do
        grep -q "$line" "$file" 2> /dev/null && return 0
        kill -0 "$pid" 2> /dev/null || return 1
        sleep 0.1
    done
    return 1
}

stop() {
    local pid="$1"
    kill -TERM "$pid" 2> /dev/null || return 0
    for _ in $(seq 1 100); do
        kill -0 "$pid" 2> /dev/null || break
        sleep 0.1
    done
    kill -KILL "$pid" 2> /dev/null || true
    wait "$pid" 2> /dev/null || true
}

# One run: the program ("unit") or the floor at a screen size; sets cpuPerMinute, faultsPerSecond, anonMB and
# waitedPerMinute.
runOne() {
    local kind="$1" size="$2" shot="$3" dir display xserver started drive before after t0 t1
    dir="$(mktemp -d "$work/$kind-$size.XXXX")"
    taskset -c "$sideCpu" Xvfb -displayfd 3 -screen 0 "${size}x24" -nolisten tcp 3> "$dir/display" \
        > "$dir/xvfb.log" 2>&1 &
    xserver=$!
    for _ in $(seq 1 100); do
        [ -s "$dir/display" ] && break
        sleep 0.1
    done
    if [ ! -s "$dir/display" ]; then
        echo "watch.sh: the X server did not start; $dir/xvfb.log" >&2
        exit 1
    fi
    display=":$(head -1 "$dir/display")"

    if [ "$kind" = unit ]; then
        bash "$here/scripts/prepare-run-folder.sh" "$dir/run"
        mkdir -p "$dir/logs"
        (cd "$dir/run" && DISPLAY="$display" QT_QPA_PLATFORM=xcb ECHO_LOGS_FOLDER="$dir/logs" \
            exec taskset -c "$cpu" "$program" maximize-window frameless-window spec-net-interface lo) \
            > "$dir/program.log" 2>&1 &
        started=$!
        ready="Main total: "
    else
        (cd "$dir" && DISPLAY="$display" QT_QPA_PLATFORM=xcb \
            exec taskset -c "$cpu" "$floor" --view "$(viewAt "$size")") > "$dir/program.log" 2>&1 &
        started=$!
        ready="bench_watchfloor: shown"
    fi
    if ! waitForLine "$dir/program.log" "$ready" "$started"; then
        echo "watch.sh: $kind did not start at $size; its output is in $dir/program.log" >&2
        tail -20 "$dir/program.log" >&2
        exit 1
    fi

    (cd "$dir" && exec taskset -c "$sideCpu" "$driver" --pings "$pings") > "$dir/driver.log" 2>&1 &
    drive=$!
    sleep "$warmup"
    before="$(usage "$started") $(waited "$started")"
    t0="$EPOCHREALTIME"
    sleep "$seconds"
    after="$(usage "$started") $(waited "$started")"
    t1="$EPOCHREALTIME"
    anonMB="$(echo "scale=1; $(field RssAnon "$started") / 1024" | bc)"
    xwd -root -silent -display "$display" | xwdtopnm 2> /dev/null | pnmtopng > "$shots/$shot.png" 2> /dev/null
    if ! kill -0 "$drive" 2> /dev/null; then
        echo "watch.sh: the driver ended during the run; $dir/driver.log" >&2
        tail -20 "$dir/driver.log" >&2
        exit 1
    fi
    stop "$drive"
    stop "$started"
    stop "$xserver"
    read -r ticks0 faults0 waited0 <<< "$before"
    read -r ticks1 faults1 waited1 <<< "$after"
    cpuPerMinute="$(echo "scale=4; ($ticks1 - $ticks0) / $ticks * 60 / ($t1 - $t0)" | bc)"
    waitedPerMinute="$(echo "scale=4; ($waited1 - $waited0) / 1000000000 * 60 / ($t1 - $t0)" | bc)"
    faultsPerSecond="$(echo "scale=4; ($faults1 - $faults0) / ($t1 - $t0)" | bc)"
}

# A table's line: the round (or "min", "median"), the order, then each figure of the program, the floor's and their
# ratio: processor seconds a minute, minor faults a second, RssAnon in MB, and the seconds a minute each waited
# for its processor.
line() {
    printf '%-7s %-4s %7s %7s %6s %8s %8s %6s %6s %6s %6s %6s\n' "$@"
}

echo "watch: $program against $floor"
echo "  $rounds rounds of each at each size, ${warmup} s warm-up, ${seconds} s measured, $pings pings a second a" \
     "channel; measured on processor $cpu, the X server and the driver on $sideCpu; $(nproc) processors, load" \
     "$(cut -d' ' -f1-3 /proc/loadavg)"
echo "  screenshots in $shots, working folders in $work"
for size in $sizes; do
    rows="$work/rows-$size"
    : > "$rows"
    echo
    echo "$size (the floor's image at $(viewAt "$size"))"
    line "" "" "cpu s/min" "" "" "faults/s" "" "" "anon MB" "" "waited s/min" ""
    line round "" unit floor ratio unit floor ratio unit floor unit floor
    for round in $(seq 1 "$rounds"); do
        if [ $((round % 2)) = 1 ]; then order="unit floor"; else order="floor unit"; fi
        for kind in $order; do
            runOne "$kind" "$size" "$kind-$size-round$round"
            eval "${kind}Cpu=$cpuPerMinute ${kind}Faults=$faultsPerSecond ${kind}Anon=$anonMB"
            eval "${kind}Waited=$waitedPerMinute"
        done
        # shellcheck disable=SC2154
        echo "$round ${order// /,} $unitCpu $floorCpu $unitFaults $floorFaults $unitAnon $floorAnon $unitWaited" \
             "$floorWaited" >> "$rows"
        # shellcheck disable=SC2046
        line $(awk '{ printf "%s %s %.2f %.2f %.2f %.0f %.0f %s %.1f %.1f %.2f %.2f", $1,
                              ($2 == "unit,floor" ? "AB" : "BA"), $3, $4, $3 / $4, $5, $6,
                              ($6 > 0 ? sprintf("%.0f", $5 / $6) : "-"), $7, $8, $9, $10 }' <<< "$(tail -1 "$rows")")
    done
    # The minimum and the median of each column, the ratios those of the rounds' ratios (a ratio of faults over none
    # is "-").
    awk '
        {
            ++n
            split($3 " " $4 " " $3 / $4 " " $5 " " $6 " " ($6 > 0 ? $5 / $6 : -1) " " $7 " " $8 " " $9 " " $10, row)
            for (c = 1; c <= 10; ++c) value[c, n] = row[c]
        }
        END {
            split("%.2f %.2f %.2f %.0f %.0f %.0f %.1f %.1f %.2f %.2f", format, " ")
            for (c = 1; c <= 10; ++c) {
                for (i = 1; i <= n; ++i) v[i] = value[c, i]
                for (i = 2; i <= n; ++i)
                    for (j = i; j > 1 && v[j - 1] > v[j]; --j) { t = v[j]; v[j] = v[j - 1]; v[j - 1] = t }
                low[c] = v[1] < 0 ? "-" : sprintf(format[c], v[1])
                middle = n % 2 ? v[(n + 1) / 2] : (v[n / 2] + v[n / 2 + 1]) / 2
                mid[c] = v[1] < 0 ? "-" : sprintf(format[c], middle)
            }
            line = "min -"; for (c = 1; c <= 10; ++c) line = line " " low[c]; print line
            line = "median -"; for (c = 1; c <= 10; ++c) line = line " " mid[c]; print line
        }' "$rows" | while read -r -a fields; do line "${fields[@]}"; done
done
echo
echo "  cpu: processor seconds a minute (user and system, all threads); faults: minor page faults a second; anon:"
echo "  RssAnon at the end of the measured time; waited: seconds a minute its threads waited, ready, for a processor"
echo "  (a busy machine); ratio: the program's figure over the floor's in the same round. Load at the end:" \
     "$(cut -d' ' -f1-3 /proc/loadavg)"
if [ "${WATCH_KEEP:-}" != 1 ]; then
    rm -rf "$work"
fi
