#!/bin/bash
# The calendar as a plug-in author gets it: installs the "sdk" component of
# the x86_64 build tree into a scratch folder, builds a small program against
# it from outside every source tree, runs it and checks what it prints.
# Usage: sdk_calendar_package_test.sh BUILD_DIR SOURCE_DIR
set -uo pipefail
build="$1"
source="$2"

scratch="$(mktemp -d)"
trap 'rm -rf "$scratch"' EXIT
sdk="$scratch/AlmanookSDK"
cmake --install "$build" --component sdk --prefix "$sdk" >/dev/null || { echo "FAIL: install"; exit 1; }
for file in include/almanook_sdk/japanese_calendar.h include/almanook_sdk/calendar_calls.h \
    include/calendar/national_holidays.h include/calendar/japanese_era.h; do
  [ -f "$sdk/$file" ] || { echo "FAIL: the SDK lacks $file"; exit 1; }
done

cp -r "$source" "$scratch/probe"
cd "$scratch/probe" || exit 1
if ! cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=Release \
    -DCMAKE_TOOLCHAIN_FILE="$sdk/toolchains/toolchain-x86_64.cmake" -DCMAKE_PREFIX_PATH="$sdk" >build.log 2>&1 ||
   ! cmake --build build >>build.log 2>&1; then
  cat build.log
  echo "FAIL: building against the installed SDK"
  exit 1
fi
if grep -qi 'warning' build.log; then
  grep -i -A3 'warning' build.log
  echo "FAIL: warnings"
  exit 1
fi

run="$("$build/wine-exec.sh" build/calendar_probe.exe | tr -d '\r')"
echo "$run"
failures=0
for line in "2026-03-20 春分の日" "2026-05-06 振替休日" "2026-09-22 国民の休日" "2026-10-12 スポーツの日" \
    "2019-04-30 平成31年" "2019-05-01 令和元年" "2026-03-15 令和8年" "host helpers linked"; do
  grep -qxF -- "$line" <<<"$run" || { echo "FAIL: missing \"$line\""; failures=$((failures + 1)); }
done
[ "$(grep -c '^2026-' <<<"$run")" -eq 19 ] || { echo "FAIL: not the 18 holidays of 2026 and one era line"; failures=$((failures + 1)); }
[ "$failures" -eq 0 ] || exit 1
echo "the SDK's calendar works from outside"
