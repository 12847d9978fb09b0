#!/bin/bash
# Sets up, builds the program and its two libraries (x86_64 only) and starts
# Almanook under Wine. Without a display it starts Xvfb and saves a
# screenshot once the first window is up. Ctrl-C (or TERM) ends the program,
# its Wine server and the display this script started.
set -euo pipefail
cd "$(dirname "$0")"
HERE="$PWD"
ROOT="${ALMANOOK_BUILD_ROOT:-build}"

scripts/install-deps.sh
ALMANOOK_ARCHS=x86_64 ALMANOOK_TARGETS="Almanook KestroCtrl Rummage" scripts/build.sh "$ROOT"
scripts/wine-prefix.sh "$ROOT/x86_64"

had_display="${DISPLAY:-}"
source scripts/start-display.sh
BUILD_DIR="$(cd "$ROOT/x86_64" && pwd)"
cleaned=""
cleanup() {
  [ -n "$cleaned" ] && return
  cleaned=1
  # Programs started in the background ignore Ctrl-C: the Wine server ends
  # every program of this build tree's prefix.
  (ALMANOOK_BUILD_DIR="$BUILD_DIR"; source "$HERE/scripts/wine-env.sh"; wineserver -k >/dev/null 2>&1 || true)
  if [ -n "${ALMANOOK_XVFB_PID:-}" ]; then kill "$ALMANOOK_XVFB_PID" 2>/dev/null || true; fi
}
trap cleanup EXIT
trap 'cleanup; exit 130' INT
trap 'cleanup; exit 143' TERM

# The program keeps "lastuser.mem" in its current folder: run it from the
# program folder, as a shortcut to it would.
cd "$BUILD_DIR/bin"
"$BUILD_DIR/wine-exec.sh" Almanook.exe &
program=$!

if [ -z "$had_display" ]; then
  shot="$BUILD_DIR/screenshot.png"
  for _ in $(seq 1 100); do
    if [ -n "$(xdotool search --onlyvisible --class 'almanook.exe' 2>/dev/null)" ]; then break; fi
    sleep 0.2
  done
  sleep 2
  import -window root "$shot" 2>/dev/null && echo "Screenshot: $shot"
  echo "Almanook runs on display $DISPLAY; press Ctrl-C to stop."
fi
wait "$program" || true
