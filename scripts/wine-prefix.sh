#!/bin/bash
# Creates the Wine prefix of a build tree once, and applies the prefix
# settings the tests rely on. Usage: wine-prefix.sh BUILD_DIR
set -euo pipefail
ALMANOOK_BUILD_DIR="$(cd "$1" && pwd)"
source "$(dirname "$0")/wine-env.sh"
SETTINGS_VERSION=3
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
# Captions, menus and scroll bars draw their symbols (close, minimise,
# maximise, check marks, arrows) with the Marlett font. Debian ships Wine's
# own fonts apart from where Wine looks for them, so a new prefix has none:
# install it into the prefix's font folder, where Wine finds it.
marlett=""
for folder in /usr/share/wine/fonts /usr/lib/x86_64-linux-gnu/wine/fonts /usr/lib/wine/fonts /usr/share/fonts/wine; do
  if [ -f "$folder/marlett.ttf" ]; then marlett="$folder/marlett.ttf"; break; fi
done
if [ -z "$marlett" ]; then
  echo "Wine's Marlett font (package fonts-wine) is missing: captions would show letters" >&2
  exit 1
fi
fonts="$WINEPREFIX/drive_c/windows/Fonts"
mkdir -p "$fonts"
cp -f "$marlett" "$fonts/marlett.ttf"
wine reg add 'HKLM\Software\Microsoft\Windows NT\CurrentVersion\Fonts' /v 'Marlett (TrueType)' /t REG_SZ /d marlett.ttf /f >/dev/null 2>&1
# Xvfb runs without a window manager: unmanaged windows spare every hidden or
# destroyed window a two-second wait for the manager's answer.
wine reg add 'HKCU\Software\Wine\X11 Driver' /v Managed /t REG_SZ /d N /f >/dev/null 2>&1
wineserver -w
echo "$SETTINGS_VERSION" > "$marker"
