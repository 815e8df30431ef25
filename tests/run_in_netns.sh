#!/bin/sh
# Runs a command inside a private network namespace that has only a loopback interface, with multicast on
# and the route 224.0.0.0/4: the multicast groups of the ship network are joined and written there only,
# never on the machine's own network. Fails when the namespace cannot be made; there is no fallback.
# The namespace has its own process numbers, with this script as its first process: when the script ends, the
# kernel kills every process still in it (a program that a failed or aborted test started), and the script is
# killed when the runner that made the namespace is (a test's timeout).
if [ "${ECHO_PRIVATE_NETNS:-}" != "1" ]; then
    if ! unshare -rn --pid --fork --mount-proc true 2>/dev/null; then
        echo "run_in_netns.sh: cannot create a private network and process namespace (unshare -rn --pid); test not run" >&2
        exit 1
    fi
    exec unshare -rn --pid --fork --kill-child --mount-proc env ECHO_PRIVATE_NETNS=1 "$0" "$@"
fi
if ! ip link set lo up multicast on || ! ip route add 224.0.0.0/4 dev lo; then
    echo "run_in_netns.sh: cannot bring up lo with multicast and the route 224.0.0.0/4; test not run" >&2
    exit 1
fi
# Not exec: the script stays the namespace's first process until the command has ended.
"$@"
