#!/bin/sh
# Runs a test program with its home and configuration directories in a
# temporary directory of its own, removed when it ends: no test reads or
# writes the user's own settings.
dir=$(mktemp -d "${TMPDIR:-/tmp}/curvola-home-XXXXXX") || exit 1
trap 'rm -rf "$dir"' EXIT
trap 'exit 143' TERM INT
mkdir -p "$dir/.config" "$dir/.local/share" "$dir/.local/state" "$dir/.cache"
HOME=$dir
XDG_CONFIG_HOME=$dir/.config
XDG_DATA_HOME=$dir/.local/share
XDG_STATE_HOME=$dir/.local/state
XDG_CACHE_HOME=$dir/.cache
export HOME XDG_CONFIG_HOME XDG_DATA_HOME XDG_STATE_HOME XDG_CACHE_HOME
"$@"
