#!/bin/sh
# Runs a Windows program under wine with a private, quiet prefix inside the build tree.
# The prefix is created on first use; concurrent test runs wait for one another here.
set -e
prefix="${FLIGHTDECK_WINEPREFIX:?FLIGHTDECK_WINEPREFIX must name the wine prefix}"
export WINEPREFIX="$prefix" WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml="
if [ ! -f "$prefix/.ready" ]; then
  mkdir -p "$(dirname "$prefix")"
  (
    flock 9
    if [ ! -f "$prefix/.ready" ]; then
      wineboot -i >/dev/null 2>&1 || true
      wineserver -w || true
      touch "$prefix/.ready"
    fi
  ) 9>"$prefix.lock"
fi
exec wine "$@"
