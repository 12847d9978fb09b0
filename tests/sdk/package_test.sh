#!/bin/bash
# The SDK as an outside author gets it: installs the "sdk" component of a
# build tree into a scratch folder, checks its layout, copies the template
# project out of every source tree and builds it with the documented command.
# For x86_64 the built plug-in is then run by almanook-toolrun.exe and left
# in OUTPUT_DIR for the end-to-end test.
# Usage: package_test.sh BUILD_DIR ARCH [OUTPUT_DIR]
# Exit 77 (skipped) when BUILD_DIR has not been built.
set -uo pipefail
build="$1"
arch="$2"
output="${3:-}"

if [ ! -f "$build/cmake_install.cmake" ] || [ ! -f "$build/lib/libalmanook_sdk.a" ]; then
  echo "no built $arch tree at $build: skipped"
  exit 77
fi

scratch="$(mktemp -d)"
trap 'rm -rf "$scratch"' EXIT
sdk="$scratch/AlmanookSDK"
failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }

cmake --install "$build" --component sdk --prefix "$sdk" >/dev/null || { echo "FAIL: install"; exit 1; }
if [ ! -d "$sdk" ]; then
  echo "FAIL: the $arch tree installs no SDK (configure it again: scripts/build.sh)"
  exit 1
fi

for file in README.md \
    include/almanook_sdk/tool_factory.h include/almanook_sdk/tool_files.h include/almanook_sdk/search.h \
    include/almanook_sdk/host_calls.h include/host/tool_contract.h include/kestro/kes_button.h \
    include/rummage/serch_files.h include/platform/ansi_string.h \
    "lib/$arch/libalmanook_sdk.a" "lib/$arch/libalmanook_platform.a" "lib/$arch/KestroCtrl.dll.a" \
    "lib/$arch/Rummage.dll.a" "bin/$arch/KestroCtrl.dll" "bin/$arch/Rummage.dll" "bin/$arch/almanook-toolrun.exe" \
    lib/cmake/AlmanookSDK/AlmanookSDKConfig.cmake lib/cmake/AlmanookSDK/AlmanookSDKConfigVersion.cmake \
    "lib/cmake/AlmanookSDK/AlmanookSDKCompiler-$arch.cmake" \
    toolchains/toolchain-i686.cmake toolchains/toolchain-x86_64.cmake \
    template/CMakeLists.txt template/factory.cpp template/memo_tool.cpp; do
  [ -f "$sdk/$file" ] || fail "the SDK lacks $file"
done
# Nothing of the program itself belongs in the SDK.
if find "$sdk" -iname 'Almanook.exe' -o -iname 'testtool.dll' -o -iname '*_test.exe' | grep -q .; then
  fail "the SDK holds files that are not the SDK's: $(find "$sdk" -iname 'Almanook.exe' -o -iname 'testtool.dll' -o -iname '*_test.exe')"
fi

# Nor do the tools the program ships: they come with the program only.
if [ -f "$build/shipped_tools.txt" ]; then
  while IFS= read -r tool; do
    [ -n "$tool" ] || continue
    if find "$sdk" -iname "$tool" | grep -q .; then fail "the SDK holds the program's tool $tool"; fi
  done <"$build/shipped_tools.txt"
else
  fail "the $arch tree lists no shipped tools ($build/shipped_tools.txt): configure it again"
fi

# The template, built where no source tree is near, exactly as the guide says.
project="$scratch/memo"
cp -r "$sdk/template" "$project"
cd "$project" || exit 1
if ! cmake -S . -B "build-$arch" -G Ninja -DCMAKE_BUILD_TYPE=Release \
    -DCMAKE_TOOLCHAIN_FILE="$sdk/toolchains/toolchain-$arch.cmake" -DCMAKE_PREFIX_PATH="$sdk" >configure.log 2>&1; then
  cat configure.log
  echo "FAIL: configuring the template"
  exit 1
fi
if ! cmake --build "build-$arch" >build.log 2>&1; then
  cat build.log
  echo "FAIL: building the template"
  exit 1
fi
if grep -qi 'warning' configure.log build.log; then
  grep -i -A3 'warning' configure.log build.log
  fail "the template configures or builds with warnings"
fi
dll="$project/build-$arch/memo.dll"
[ -f "$dll" ] || { echo "FAIL: no memo.dll"; exit 1; }
objdump="$arch-w64-mingw32-objdump"
exports="$("$objdump" -p "$dll")"
grep -Eq '\] NewAlmanookTool$' <<<"$exports" || fail "memo.dll does not export NewAlmanookTool undecorated"
imports="$(grep 'DLL Name' <<<"$exports" | tr 'A-Z' 'a-z')"
if grep -Eq 'libstdc|libgcc|libwinpthread' <<<"$imports"; then
  fail "memo.dll needs runtime libraries beside it: $imports"
fi
echo "built memo.dll for $arch"

if [ "$arch" = x86_64 ]; then
  windows() { echo "Z:${1//\//\\}"; }
  data="$scratch/data"
  mkdir -p "$data/Tool_80"
  printf 'Buy apples\r\nCall Tanaka\r\nAPPLE pie recipe\r\n' >"$data/Tool_80/memo.txt"
  run="$("$build/wine-exec.sh" "$sdk/bin/$arch/almanook-toolrun.exe" "$(windows "$dll")" --data "$(windows "$data")" \
           --open --close-after 300 --search apple | tr -d '\r')"
  echo "$run"
  for line in "ToolId: 128 (0x80)" "name: MemoTemplate" "about box: [ID = 0x80] : MemoTemplate --- Ver. 0001.0000" \
      "button picture: 32 x 32" 'window opened: "' \
      "message: HM_TOOLCLOSED 128" "hit: " "hits: 2" "tool deleted, library freed" "0 error(s), 0 warning(s)"; do
    grep -qF -- "$line" <<<"$run" || fail "toolrun did not print: $line"
  done
  grep -qF "Call Tanaka" <<<"$run" && fail "a line without the key was a hit"
  # Closing the window saved the memo (unchanged) and the window's place.
  [ "$(cat "$data/Tool_80/memo.txt")" = "$(printf 'Buy apples\r\nCall Tanaka\r\nAPPLE pie recipe\r\n')" ] ||
    fail "the memo file changed: $(od -c "$data/Tool_80/memo.txt" | head)"
  [ -f "$data/Tool_80/memo.txt.new" ] && fail "the save left its temporary file"
  grep -q '^WndPosX=' "$data/Almanook.ini" 2>/dev/null || fail "the window's place was not written to the tool's section"
  # An SDK without i686 libraries says so when an i686 build looks for it.
  if cmake -S . -B build-missing -G Ninja -DCMAKE_TOOLCHAIN_FILE="$sdk/toolchains/toolchain-i686.cmake" \
      -DCMAKE_PREFIX_PATH="$sdk" >missing.log 2>&1; then
    fail "an i686 build found an SDK that has only x86_64 libraries"
  elif ! grep -q "this SDK has no i686 libraries" missing.log; then
    cat missing.log
    fail "find_package did not say which libraries are missing"
  fi
  if [ -n "$output" ]; then
    mkdir -p "$output" && cp "$dll" "$output/memo.dll"
  fi
fi

[ "$failures" -eq 0 ] || exit 1
echo "the $arch SDK works from outside"
