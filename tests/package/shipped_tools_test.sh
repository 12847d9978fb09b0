#!/bin/bash
# The packer ships the tool libraries the build lists: a listed tool that was
# built goes into the program folder that both the portable zip and the
# installer are made from; one that was not built, or a tree without the
# list, stops the packing with a message that says so. Runs on a scratch
# tree holding copies of this build's program files and a tool of its own
# (the test plug-in under another name).
# Usage: shipped_tools_test.sh BUILD_DIR SCRATCH_DIR
set -uo pipefail
build="$1" scratch="$2"
source_dir="$(cd "$(dirname "$0")/../.." && pwd)"
fail() { echo "FAIL: $*"; exit 1; }

rm -rf "$scratch"
tree="$scratch/tree"
mkdir -p "$tree/bin"
# The packer tells the target by the cache; the tree installs no SDK.
cp "$build/CMakeCache.txt" "$tree/"
: >"$tree/cmake_install.cmake"
for file in Almanook.exe KestroCtrl.dll Rummage.dll; do cp "$build/bin/$file" "$tree/bin/" || fail "no $file built"; done
cp "$build/bin/testtool.dll" "$tree/bin/ghosttool.dll" || fail "no test plug-in built"
printf 'ghosttool.dll\n' >"$tree/shipped_tools.txt"

pack() { "$source_dir/scripts/package.sh" --tree "$tree" --out "$scratch/dist" >"$scratch/pack.log" 2>&1; }

pack || { cat "$scratch/pack.log"; fail "packing a tree whose listed tool was built"; }
zips=("$scratch"/dist/Almanook-*-x86_64.zip)
[ -f "${zips[0]}" ] || fail "no portable zip made"
unzip -l "${zips[0]}" | grep -q ' Almanook/ghosttool\.dll$' || { unzip -l "${zips[0]}"; fail "the zip lacks the listed tool"; }
setups=("$scratch"/dist/Almanook-*-x86_64-setup.exe)
[ -f "${setups[0]}" ] || fail "no installer made"
grep -q 'x86_64 *ghosttool\.dll' "$scratch/pack.log" || { cat "$scratch/pack.log"; fail "the tool's size is not reported"; }

rm "$tree/bin/ghosttool.dll"
if pack; then fail "a listed tool that was not built was packed over"; fi
grep -q 'the tool ghosttool.dll is listed in .*shipped_tools.txt but was not built' "$scratch/pack.log" ||
  { cat "$scratch/pack.log"; fail "the message does not name the missing tool"; }

cp "$build/bin/testtool.dll" "$tree/bin/ghosttool.dll"
rm "$tree/shipped_tools.txt"
if pack; then fail "a tree without its tool list was packed"; fi
grep -q 'shipped_tools.txt is missing' "$scratch/pack.log" || { cat "$scratch/pack.log"; fail "no word of the missing list"; }

echo "listed tools are packed; a missing one stops the packing"
