#!/bin/sh
# Builds everything and runs the flight deck scenario (installs what is missing first): the
# named variables of every module, then the scripted flight from cold and dark to landing.
set -e
root="$(cd "$(dirname "$0")/.." && pwd)"
build="${FLIGHTDECK_BUILD_DIR:-$root/build}"
sh "$root/scripts/setup.sh"
cd "$build/dist/host"
echo "== The named variables each module registers, binds, writes and reads =="
"$build/wine-run" ./gaugehost.exe variables
echo
echo "== The flight =="
"$build/wine-run" ./gaugehost.exe run "$root/scenarios/flight.scn"
