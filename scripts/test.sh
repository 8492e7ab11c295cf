#!/bin/sh
# Builds everything and runs every test (installs what is missing first).
set -e
root="$(cd "$(dirname "$0")/.." && pwd)"
build="${FLIGHTDECK_BUILD_DIR:-$root/build}"
sh "$root/scripts/setup.sh"
ctest --test-dir "$build" --output-on-failure -j "$(nproc)" "$@"
