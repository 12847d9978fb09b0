#!/bin/bash
# Unpacks the SDK archive in a scratch folder outside the source tree and
# builds its example plug-in there with the SDK's own command: configure the
# example with the SDK's toolchain file and the SDK as the package prefix,
# then build. The result must be a plug-in library exporting the factory.
# Usage: sdk_archive_test.sh PACKAGE_DIR SCRATCH_DIR
# Exit code 77 (skipped) when the build made no SDK archive because it
# installs no "sdk" component.
set -euo pipefail
packages="$1" scratch="$2"
shopt -s nullglob
archives=("$packages"/Almanook-SDK-*.zip)
if [ ${#archives[@]} -eq 0 ]; then
  echo "no SDK archive in $packages: this build installs no \"sdk\" component"
  exit 77
fi
if [ ${#archives[@]} -ne 1 ]; then
  echo "FAIL: more than one SDK archive: ${archives[*]}"
  exit 1
fi

rm -rf "$scratch"
mkdir -p "$scratch"
unzip -q "${archives[0]}" -d "$scratch"
sdk="$(find "$scratch" -mindepth 1 -maxdepth 1 -type d)"
[ "$(echo "$sdk" | wc -l)" = 1 ] || { echo "FAIL: the archive must hold one top folder"; exit 1; }

fail() { echo "FAIL: $*"; exit 1; }
for part in include lib; do
  [ -d "$sdk/$part" ] || fail "the SDK has no $part/ folder"
done
[ -n "$(find "$sdk" -name tool_contract.h)" ] || fail "the contract header is missing"
[ -n "$(find "$sdk/lib" -iname '*KestroCtrl*.a')" ] || fail "the KestroCtrl import library is missing"
[ -n "$(find "$sdk/lib" -iname '*Rummage*.a')" ] || fail "the Rummage import library is missing"

# The example: the one folder of the archive with a CMake project in it.
mapfile -t projects < <(find "$sdk" -name CMakeLists.txt -printf '%h\n' | sort)
[ ${#projects[@]} -ge 1 ] || fail "the SDK holds no example project"
toolchain="$(find "$sdk" -name '*toolchain*x86_64*.cmake' | sort | head -n1)"
if [ -z "$toolchain" ]; then
  toolchain="$(find "$sdk" -name '*x86_64*.cmake' ! -iname '*config*' ! -iname '*targets*' | sort | head -n1)"
fi
[ -n "$toolchain" ] || fail "the SDK holds no x86_64 toolchain file"

for project in "${projects[@]}"; do
  build="$scratch/build-$(basename "$project")"
  echo "Building $project"
  cmake -G Ninja -S "$project" -B "$build" -DCMAKE_TOOLCHAIN_FILE="$toolchain" \
    -DCMAKE_PREFIX_PATH="$sdk" -DCMAKE_BUILD_TYPE=Release >"$scratch/configure.log" 2>&1 ||
    { cat "$scratch/configure.log"; fail "configuring $project"; }
  cmake --build "$build" >"$scratch/build.log" 2>&1 || { cat "$scratch/build.log"; fail "building $project"; }
  plugins=0
  while IFS= read -r library; do
    exports="$(x86_64-w64-mingw32-objdump -p "$library")"
    if grep -q '\] NewAlmanookTool$' <<<"$exports"; then plugins=$((plugins + 1)); fi
  done < <(find "$build" -name '*.dll')
  [ "$plugins" -ge 1 ] || fail "$project built no plug-in library exporting NewAlmanookTool"
done
echo "SDK example built: ${projects[*]}"
