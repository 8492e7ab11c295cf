#!/bin/sh
# Installs what the build needs on a Debian machine (as root, with apt-get) and configures build/.
# Sourced by main.sh and test.sh; safe to run again.
set -e
root="$(cd "$(dirname "$0")/.." && pwd)"
build="${FLIGHTDECK_BUILD_DIR:-$root/build}"

need=""
command -v i686-w64-mingw32-g++-posix >/dev/null 2>&1 || need="$need mingw-w64 g++-mingw-w64-i686-posix"
command -v wine >/dev/null 2>&1 || need="$need wine"
dpkg -s wine32:i386 >/dev/null 2>&1 || need="$need wine32:i386"
command -v cmake >/dev/null 2>&1 || need="$need cmake"
command -v ninja >/dev/null 2>&1 || need="$need ninja-build"
[ -f /usr/src/googletest/CMakeLists.txt ] || need="$need googletest"
/usr/bin/python3 -c "import PIL" >/dev/null 2>&1 || need="$need python3 python3-pil"
if [ -n "$need" ]; then
  sudo=""
  [ "$(id -u)" -eq 0 ] || sudo="sudo"
  $sudo dpkg --add-architecture i386
  $sudo apt-get update -qq
  DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq $need
fi

if [ ! -f "$build/build.ninja" ]; then
  cmake -S "$root" -B "$build" -G Ninja \
    -DCMAKE_TOOLCHAIN_FILE="$root/cmake/toolchain-i686-w64-mingw32.cmake"
fi
cmake --build "$build"
