#!/bin/sh
# Runs a command on a new, empty data root under $LAUNCH_ROOTS: the first launch. The floor runs
# through it too, so what this costs is on both sides.
set -e
TOLVANE_HOME=$(mktemp -d "$LAUNCH_ROOTS/root.XXXXXX")
export TOLVANE_HOME
exec "$@"
