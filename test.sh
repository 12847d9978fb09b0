#!/bin/bash
# Sets up what is missing, builds both targets and runs every test under Wine.
# Extra arguments go to ctest, e.g. ./test.sh -R Login
set -euo pipefail
cd "$(dirname "$0")"
ROOT="${ALMANOOK_BUILD_ROOT:-build}"

scripts/install-deps.sh
scripts/build.sh "$ROOT"
scripts/wine-prefix.sh "$ROOT/x86_64"

source scripts/start-display.sh
BUILD_DIR="$(cd "$ROOT/x86_64" && pwd)"
cleanup() {
  (ALMANOOK_BUILD_DIR="$BUILD_DIR"; source scripts/wine-env.sh; wineserver -k >/dev/null 2>&1 || true)
  if [ -n "${ALMANOOK_XVFB_PID:-}" ]; then kill "$ALMANOOK_XVFB_PID" 2>/dev/null || true; fi
}
trap cleanup EXIT

# One wineserver for the whole run saves starting it for every test.
(ALMANOOK_BUILD_DIR="$BUILD_DIR"; source scripts/wine-env.sh; wineserver -p >/dev/null 2>&1 || true; wine cmd /c exit >/dev/null 2>&1 || true)

ctest --test-dir "$ROOT/x86_64" --output-on-failure --timeout 600 "$@"
