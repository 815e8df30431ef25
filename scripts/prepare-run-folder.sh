#!/usr/bin/env bash
# Prepares the folder the program runs in, without building or starting anything: creates the folder and
# links the download program with which the program fetches the junction box's history files,
# <folder>/wget/wget, to the installed wget. Running it again changes nothing (a link to an older wget is
# replaced). Usage: scripts/prepare-run-folder.sh <folder>
set -euo pipefail

if [ $# -ne 1 ] || [ -z "$1" ]; then
    echo "usage: prepare-run-folder.sh <folder>" >&2
    exit 2
fi
folder="$1"

if ! download="$(command -v wget)" || [ -z "$download" ]; then
    echo "prepare-run-folder.sh: the download program wget is not installed (it is in scripts/packages.sh);" \
         "without it the history of the junction box is never fetched." >&2
    exit 1
fi
# A wget found through a relative entry of PATH would give a link that points nowhere.
case "$download" in
    /*) ;;
    *) download="$PWD/$download" ;;
esac

link="$folder/wget/wget"
if [ -d "$link" ] && [ ! -L "$link" ]; then
    echo "prepare-run-folder.sh: $link is a folder; remove it so that the download program can be linked there." >&2
    exit 1
fi
mkdir -p "$folder/wget"
ln -sfn "$download" "$link"
