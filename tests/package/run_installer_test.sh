#!/bin/bash
# Runs the installer test program in a Wine prefix made afresh for the run, so
# what the installer writes into the user's folders and registry never meets
# the prefix the other tests share. Unpacks the portable zip beside it.
# ALMANOOK_PAGE_PICTURES=<folder> makes the page tests save a picture of
# every page they pass, for looking at them.
# Usage: run_installer_test.sh SCRATCH_DIR PACKAGE_DIR TEST_PROGRAM [ARGS...]
set -euo pipefail
scratch="$1" packages="$2"; shift 2
source_dir="$(cd "$(dirname "$0")/../.." && pwd)"
if [ -z "${DISPLAY:-}" ]; then
  echo "run_installer_test: no DISPLAY; run the tests through ./test.sh" >&2
  exit 1
fi

rm -rf "$scratch"
mkdir -p "$scratch/portable"
unzip -q "$packages"/Almanook-*-x86_64.zip -d "$scratch/portable"
"$source_dir/scripts/wine-prefix.sh" "$scratch" >/dev/null

ALMANOOK_BUILD_DIR="$(cd "$scratch" && pwd)"
source "$source_dir/scripts/wine-env.sh"
export ALMANOOK_PACKAGE_DIR="$(cd "$packages" && pwd)"
export ALMANOOK_PORTABLE_DIR="$ALMANOOK_BUILD_DIR/portable"
# The picture the welcome and finish pages must show.
export ALMANOOK_INSTALLER_ART="$source_dir/installer/wizard.bmp"
trap 'wineserver -k >/dev/null 2>&1 || true' EXIT

# The output goes through a file: Wine's background processes would keep a
# pipe open after the program ends.
log="$scratch/test-output.log"
cd "$scratch"
status=0
wine "$@" >"$log" 2>&1 || status=$?
cat "$log"
exit $status
