#!/bin/bash
# Creates the Wine prefix of a build tree once, and applies the prefix
# settings the tests rely on. Usage: wine-prefix.sh BUILD_DIR
set -euo pipefail
ALMANOOK_BUILD_DIR="$(cd "$1" && pwd)"
source "$(dirname "$0")/wine-env.sh"
SETTINGS_VERSION=2
marker="$WINEPREFIX/.almanook-ready"
if [ -f "$marker" ] && [ "$(cat "$marker")" = "$SETTINGS_VERSION" ]; then exit 0; fi

if [ ! -f "$WINEPREFIX/system.reg" ]; then
  echo "Creating the Wine prefix in $WINEPREFIX"
  wineboot -i >/dev/null 2>&1 || true
  wineserver -w
fi
# The dialogs ask for the usual Japanese UI fonts; map them to the IPA fonts.
for pair in "ＭＳ Ｐゴシック=IPAPGothic" "ＭＳ ゴシック=IPAGothic" "MS PGothic=IPAPGothic" \
            "MS Gothic=IPAGothic" "ＭＳ 明朝=IPAGothic" "MS UI Gothic=IPAPGothic"; do
  wine reg add 'HKCU\Software\Wine\Fonts\Replacements' /v "${pair%%=*}" /t REG_SZ /d "${pair#*=}" /f >/dev/null 2>&1
done
# Xvfb runs without a window manager: unmanaged windows spare every hidden or
# destroyed window a two-second wait for the manager's answer.
wine reg add 'HKCU\Software\Wine\X11 Driver' /v Managed /t REG_SZ /d N /f >/dev/null 2>&1
wineserver -w
echo "$SETTINGS_VERSION" > "$marker"
