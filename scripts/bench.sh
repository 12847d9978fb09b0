#!/bin/bash
# Builds and runs one benchmark program under Wine. Usage: scripts/bench.sh NAME [ARGS...]
set -euo pipefail
cd "$(dirname "$0")/.."
ROOT="${ALMANOOK_BUILD_ROOT:-build}"
scripts/install-deps.sh
scripts/build.sh "$ROOT" >/dev/null
scripts/wine-prefix.sh "$ROOT/x86_64"
source scripts/start-display.sh
trap '[ -n "${ALMANOOK_XVFB_PID:-}" ] && kill "$ALMANOOK_XVFB_PID" 2>/dev/null || true' EXIT
name="$1"; shift
mkdir -p "$ROOT/x86_64/benchrun"
cd "$ROOT/x86_64/benchrun"
../wine-exec.sh "../bin/$name.exe" "$@"
