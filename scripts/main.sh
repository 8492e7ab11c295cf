#!/bin/sh
# Builds everything and runs the flight deck scenario (installs what is missing first).
set -e
root="$(cd "$(dirname "$0")/.." && pwd)"
build="${FLIGHTDECK_BUILD_DIR:-$root/build}"
sh "$root/scripts/setup.sh"
cd "$build/dist/host"
exec "$build/wine-run" ./gaugehost.exe run "$root/scenarios/flight.scn" "$@"
