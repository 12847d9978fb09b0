#!/bin/bash
# Draws the picture of the installer's and the uninstaller's welcome and
# finish pages with ImageMagick. Run by hand when it changes; the result is
# committed as installer/wizard.bmp.
#
# Its size, 191 x 314, is that of the pages' picture control (109 x 193
# dialog units of the installer's Japanese dialog font, 9 points at 96 dots
# per inch), so the page shows it pixel for pixel; where the font measures
# otherwise the page stretches it to the control.
set -euo pipefail
cd "$(dirname "$0")"
font=/usr/share/fonts/opentype/ipafont-gothic/ipagp.ttf
width=191
height=314

# A sky gradient like the splash; an almanac page with a month of days
# (Sundays and a holiday in red, Saturdays in blue) and a small clock; the
# program's name below.
cx=$((width / 2))
left=$((cx - 58)) right=$((cx + 58)) top=44 bottom=172
days=()
for row in 0 1 2 3 4; do
  for col in 0 1 2 3 4 5 6; do
    x=$((left + 11 + col * 14)) y=$((top + 36 + row * 17))
    colour='#cfe0ee'
    if [ "$col" = 0 ] || { [ "$row" = 2 ] && [ "$col" = 3 ]; }; then colour='#f2b0b0'; fi
    if [ "$col" = 6 ]; then colour='#b8d4f0'; fi
    days+=(-fill "$colour" -draw "rectangle $x,$y $((x + 9)),$((y + 11))")
  done
done
clock_x=$((right - 6)) clock_y=$((bottom - 6))
convert -size "${width}x${height}" gradient:'#2b5f8a'-'#86b9df' \
  -fill '#1f4a6e' -draw "roundrectangle $((left + 4)),$((top + 4)) $((right + 4)),$((bottom + 4)) 9,9" \
  -fill '#ffffff' -draw "roundrectangle $left,$top $right,$bottom 9,9" \
  -fill '#d04040' -draw "roundrectangle $left,$top $right,$((top + 26)) 9,9" \
  -draw "rectangle $left,$((top + 16)) $right,$((top + 26))" \
  -fill '#ffffff' -font "$font" -pointsize 15 -gravity north -annotate "+0+$((top + 4))" 'Almanook' \
  -gravity northwest "${days[@]}" \
  -fill '#ffffff' -stroke '#2b5f8a' -strokewidth 3 -draw "circle $clock_x,$clock_y $((clock_x + 22)),$clock_y" \
  -strokewidth 2 -draw "line $clock_x,$clock_y $clock_x,$((clock_y - 15))" \
  -draw "line $clock_x,$clock_y $((clock_x + 10)),$clock_y" -stroke none \
  -fill '#ffffff' -pointsize 30 -gravity south -annotate '+0+74' 'Almanook' \
  -fill '#ffffff' -pointsize 15 -annotate '+0+50' 'ミルネア' \
  -fill '#ffffff' -pointsize 12 -annotate '+0+24' 'デスクトップ オーガナイザー' \
  -type TrueColor BMP3:../../installer/wizard.bmp
