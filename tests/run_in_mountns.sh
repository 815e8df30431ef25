#!/bin/sh
# Runs a command inside a private user and mount namespace, as root of that namespace: the test may
# bind-mount a device over a file of its own folder, and the mount is never seen outside. Fails when the
# namespace cannot be made; there is no fallback.
if [ "${ECHO_PRIVATE_MOUNTNS:-}" != "1" ]; then
    if ! unshare -rm true 2>/dev/null; then
        echo "run_in_mountns.sh: cannot create a private user and mount namespace (unshare -rm); test not run" >&2
        exit 1
    fi
    exec unshare -rm --propagation private env ECHO_PRIVATE_MOUNTNS=1 "$0" "$@"
fi
exec "$@"
