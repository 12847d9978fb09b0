#!/bin/bash
# Configures (once) and builds both targets. Usage: build.sh [BUILD_ROOT]
set -euo pipefail
cd "$(dirname "$0")/.."
ROOT="${1:-build}"
# A compiler cache, when installed, spares rebuilding unchanged sources in a
# fresh build tree (paths are taken relative to the source tree).
launcher=()
if command -v ccache >/dev/null; then
  export CCACHE_BASEDIR="$PWD" CCACHE_NOHASHDIR=true
  launcher=(-DCMAKE_C_COMPILER_LAUNCHER=ccache -DCMAKE_CXX_COMPILER_LAUNCHER=ccache)
fi
# ALMANOOK_ARCHS="x86_64" builds one target only (quicker while working).
for arch in ${ALMANOOK_ARCHS:-x86_64 i686}; do
  dir="$ROOT/$arch"
  tests=ON
  # The 32-bit build cannot run here: it proves the contract's layout at
  # compile time and builds every shipped target.
  if [ "$arch" = i686 ]; then tests=OFF; fi
  # Configuring again is quick and picks up folders added since the last run.
  cmake -G Ninja -S . -B "$dir" \
    -DCMAKE_TOOLCHAIN_FILE="$PWD/cmake/toolchain-$arch.cmake" \
    -DCMAKE_BUILD_TYPE=Release -DALMANOOK_BUILD_TESTS=$tests "${launcher[@]}" >/dev/null
  echo "Building $arch"
  # ALMANOOK_TARGETS="Almanook KestroCtrl Rummage" builds only those.
  targets=()
  for target in ${ALMANOOK_TARGETS:-}; do targets+=(--target "$target"); done
  cmake --build "$dir" "${targets[@]}"
done
