#!/bin/bash
# Configures (once) and builds both targets. Usage: build.sh [BUILD_ROOT]
set -euo pipefail
cd "$(dirname "$0")/.."
ROOT="${1:-build}"
for arch in x86_64 i686; do
  dir="$ROOT/$arch"
  tests=ON
  # The 32-bit build cannot run here: it proves the contract's layout at
  # compile time and builds every shipped target.
  if [ "$arch" = i686 ]; then tests=OFF; fi
  # Configuring again is quick and picks up folders added since the last run.
  cmake -G Ninja -S . -B "$dir" \
    -DCMAKE_TOOLCHAIN_FILE="$PWD/cmake/toolchain-$arch.cmake" \
    -DCMAKE_BUILD_TYPE=Release -DALMANOOK_BUILD_TESTS=$tests >/dev/null
  echo "Building $arch"
  cmake --build "$dir"
done
