#!/bin/bash
# Builds one fuzz target natively (clang, libFuzzer, AddressSanitizer and
# UndefinedBehaviorSanitizer) and runs it for the given seconds, starting from
# its seeds (tests/fuzz/seeds/TARGET.txt lists fixture files or folders,
# relative to the source root). Usage: scripts/fuzz.sh TARGET SECONDS
# A crash leaves the input in build/fuzz/crashes/ and fails the run.
set -euo pipefail
cd "$(dirname "$0")/.."
if [ $# -ne 2 ]; then echo "usage: $0 TARGET SECONDS" >&2; exit 2; fi
target="$1"; seconds="$2"
ROOT="${ALMANOOK_BUILD_ROOT:-build}"
scripts/install-deps.sh
dir="$ROOT/fuzz"
if [ ! -f "$dir/build.ninja" ] || [ tests/fuzz/CMakeLists.txt -nt "$dir/build.ninja" ]; then
  CC=clang CXX=clang++ cmake -G Ninja -S tests/fuzz -B "$dir" -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
fi
cmake --build "$dir" --target "${target}_fuzz" >/dev/null

corpus="$dir/corpus/$target"
crashes="$dir/crashes"
mkdir -p "$corpus" "$crashes"
if [ -f "tests/fuzz/seeds/$target.txt" ]; then
  while IFS= read -r seed; do
    [ -z "$seed" ] && continue
    case "$seed" in \#*) continue ;; esac
    if [ -d "$seed" ]; then cp -f "$seed"/* "$corpus"/ 2>/dev/null || true; else cp -f "$seed" "$corpus"/; fi
  done < "tests/fuzz/seeds/$target.txt"
fi
echo "Fuzzing $target for $seconds s from $(ls "$corpus" | wc -l) inputs"
"$dir/${target}_fuzz" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 \
  -artifact_prefix="$crashes/${target}-" -print_final_stats=1 "$corpus" 2>&1 | tail -n 12
