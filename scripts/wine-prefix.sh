#!/bin/bash
# Creates the Wine prefix of a build tree once. Usage: wine-prefix.sh BUILD_DIR
set -euo pipefail
ALMANOOK_BUILD_DIR="$(cd "$1" && pwd)"
source "$(dirname "$0")/wine-env.sh"
if [ -f "$WINEPREFIX/.almanook-ready" ]; then exit 0; fi
echo "Creating the Wine prefix in $WINEPREFIX"
rm -rf "$WINEPREFIX"
wineboot -i >/dev/null 2>&1 || true
wineserver -w
# The dialogs ask for the usual Japanese UI fonts; map them to the IPA fonts.
for pair in "ＭＳ Ｐゴシック=IPAPGothic" "ＭＳ ゴシック=IPAGothic" "MS PGothic=IPAPGothic" \
            "MS Gothic=IPAGothic" "ＭＳ 明朝=IPAGothic" "MS UI Gothic=IPAPGothic"; do
  wine reg add 'HKCU\Software\Wine\Fonts\Replacements' /v "${pair%%=*}" /t REG_SZ /d "${pair#*=}" /f >/dev/null 2>&1
done
wineserver -w
touch "$WINEPREFIX/.almanook-ready"
