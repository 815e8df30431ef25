#!/bin/sh
# Runs one test executable in a fresh temporary working folder.
# The folder is removed when the test passes and kept (its path printed) when it fails.
exe="$1"; shift
dir=$(mktemp -d "${TMPDIR:-/tmp}/echotest.XXXXXX") || exit 1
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
