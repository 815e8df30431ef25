#!/bin/sh
# Runs one test executable in a fresh temporary working folder, which is also the folder of its logs.
# The folder is removed when the test passes and kept (its path printed) when it fails, and also when the run
# is ended by SIGTERM, SIGINT or SIGHUP (Ctrl-C, a closed terminal) or outlives the time limit below: the script
# then ends by the same signal. SIGKILL, as CTest sends it at the test's TIMEOUT, leaves the folder without a word.
#
# The time limit, ECHO_TEST_TIME_LIMIT seconds (3000 unless set), lies below CTest's TIMEOUT of 3600 s
# (tests/CMakeLists.txt) and above the longest test of the suite. A test that outlives it is sent SIGTERM, and
# SIGKILL if it is still there a minute later; the script says so and ends by SIGTERM.
#
# The test runs as a child that the script waits for, so that a signal reaches the script at once; it starts with
# SIGINT and SIGQUIT at their default actions and reads the script's standard input, as a command in the
# foreground would.
exe="$1"; shift
limit="${ECHO_TEST_TIME_LIMIT:-3000}"
grace=60
dir=$(mktemp -d "${TMPDIR:-/tmp}/echotest.XXXXXX") || exit 1
test_pid=
watch_pid=

# The watchdog, a process group of its own (setsid) so that it goes whole with one SIGKILL: once the test outlives
# the limit it tells the script first, so that the script's trap waits for the test and names the folder, then
# ends the test. Arguments: the limit, the grace, the script's and the test's process numbers.
watchdog='sleep "$1" </dev/null >/dev/null 2>&1
echo "test ran longer than its limit of $1 s (ECHO_TEST_TIME_LIMIT): ending it with SIGTERM"
kill -TERM "$3" "$4"
sleep "$2" </dev/null >/dev/null 2>&1
echo "test still running $2 s after SIGTERM: ending it with SIGKILL"
kill -KILL "$4"'

# A signal that a shell traps may be lost to its child between the fork and the child's own setup; SIGKILL is
# not. The watchdog goes by its number (before it has its group) and with its group (its sleep).
stop_watching() {
    [ -n "$watch_pid" ] || return 0
    kill -KILL "$watch_pid" -"$watch_pid" 2>/dev/null
    wait "$watch_pid" 2>/dev/null
}

# Sent to the process group, the signal ends the test as well; the folder is named once the test is gone.
ended_by() {
    trap '' TERM INT HUP
    [ -z "$test_pid" ] || wait "$test_pid"
    stop_watching
    echo "test working folder kept: $dir (ended by SIG$1)"
    trap - "$1"
    kill -"$1" $$
}
for signal in TERM INT HUP; do
    trap "ended_by $signal" "$signal"
done

cd "$dir" || exit 1
# The logs, raw data and stored setups that the test's programs keep in "the program's own folder" go here too,
# not into the build folder that every test and every run shares (PlatformLayer::logsFolder).
export ECHO_LOGS_FOLDER="$dir"
# A child started with "&" would begin with SIGINT and SIGQUIT ignored and read nothing. A closed standard input
# becomes an empty one.
{ command exec 3<&0; } 2>/dev/null || exec 3</dev/null
env --default-signal=INT,QUIT "$exe" "$@" <&3 3<&- &
test_pid=$!
exec 3<&-
setsid sh -c "$watchdog" watchdog "$limit" "$grace" $$ "$test_pid" &
watch_pid=$!
wait "$test_pid"
rc=$?
stop_watching
cd / || exit 1
if [ "$rc" -eq 0 ]; then
    rm -rf "$dir"
else
    echo "test working folder kept: $dir"
fi
exit "$rc"
