#!/bin/bash
# Sets up, builds and starts Almanook under Wine. Without a display it starts
# Xvfb, saves a screenshot once the first window is up and keeps the program
# running until Ctrl-C.
set -euo pipefail
cd "$(dirname "$0")"
ROOT="${ALMANOOK_BUILD_ROOT:-build}"

scripts/install-deps.sh
scripts/build.sh "$ROOT"
scripts/wine-prefix.sh "$ROOT/x86_64"

had_display="${DISPLAY:-}"
source scripts/start-display.sh
BUILD_DIR="$(cd "$ROOT/x86_64" && pwd)"
cleanup() {
  (ALMANOOK_BUILD_DIR="$BUILD_DIR"; source scripts/wine-env.sh; wineserver -k >/dev/null 2>&1 || true)
  if [ -n "${ALMANOOK_XVFB_PID:-}" ]; then kill "$ALMANOOK_XVFB_PID" 2>/dev/null || true; fi
}
trap cleanup EXIT INT TERM

# The program keeps "lastuser.mem" in its current folder: run it from the
# program folder, as a shortcut to it would.
cd "$BUILD_DIR/bin"
"$BUILD_DIR/wine-exec.sh" Almanook.exe &
program=$!

if [ -z "$had_display" ]; then
  shot="$BUILD_DIR/screenshot.png"
  for _ in $(seq 1 100); do
    if xdotool search --onlyvisible --name '.*' >/dev/null 2>&1 && \
       [ -n "$(xdotool search --onlyvisible --class 'almanook.exe' 2>/dev/null)" ]; then break; fi
    sleep 0.2
  done
  sleep 2
  import -window root "$shot" 2>/dev/null && echo "Screenshot: $shot"
  echo "Almanook runs on display $DISPLAY; press Ctrl-C to stop."
fi
wait "$program" || true
