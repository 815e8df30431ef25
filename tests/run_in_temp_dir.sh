#!/bin/sh
# Runs one test executable in a fresh temporary working folder.
# The folder is removed when the test passes and kept (its path printed) when it fails, and also when the run
# is ended by SIGTERM, SIGINT or SIGHUP (a runner's timeout, Ctrl-C, a closed terminal): the script then ends
# by the same signal. SIGKILL leaves the folder without a word.
exe="$1"; shift
dir=$(mktemp -d "${TMPDIR:-/tmp}/echotest.XXXXXX") || exit 1
# Sent to the process group, the signal ends the test as well; the shell runs the trap once the test is gone.
for signal in TERM INT HUP; do
    trap 'echo "test working folder kept: $dir (ended by SIG'"$signal"')"; trap - '"$signal"'; kill -'"$signal"' $$' "$signal"
done
cd "$dir" || exit 1
"$exe" "$@"
rc=$?
cd / || exit 1
if [ "$rc" -eq 0 ]; then
    rm -rf "$dir"
else
    echo "test working folder kept: $dir"
fi
exit "$rc"
