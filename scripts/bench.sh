#!/bin/bash
# Builds and runs one benchmark program. Usage: scripts/bench.sh NAME [ARGS...]
# A program of bench/native (NAME.cpp there) is built natively and run as it
# is; every other benchmark is built with the x86_64 tree and run under Wine.
set -euo pipefail
cd "$(dirname "$0")/.."
ROOT="${ALMANOOK_BUILD_ROOT:-build}"
scripts/install-deps.sh
name="$1"; shift
if [ -f "bench/native/$name.cpp" ]; then
  dir="$ROOT/native-bench"
  cmake -G Ninja -S bench/native -B "$dir" -DCMAKE_BUILD_TYPE=Release >/dev/null
  cmake --build "$dir" --target "$name" >/dev/null
  mkdir -p "$dir/run"
  cd "$dir/run"
  exec "../$name" "$@"
fi
scripts/build.sh "$ROOT" >/dev/null
scripts/wine-prefix.sh "$ROOT/x86_64"
source scripts/start-display.sh
trap '[ -n "${ALMANOOK_XVFB_PID:-}" ] && kill "$ALMANOOK_XVFB_PID" 2>/dev/null || true' EXIT
mkdir -p "$ROOT/x86_64/benchrun"
cd "$ROOT/x86_64/benchrun"
../wine-exec.sh "../bin/$name.exe" "$@"
