#!/bin/bash
# Draws the program's pictures with ImageMagick. Run by hand when a picture
# changes; the results are committed beside the resource script.
set -euo pipefail
cd "$(dirname "$0")"
font=/usr/share/fonts/opentype/ipafont-gothic/ipagp.ttf

# Splash: 450 x 250, 24 bits.
convert -size 450x250 gradient:'#2b5f8a'-'#a9d3ee' \
  -fill '#ffffff' -draw 'roundrectangle 24,40 426,190 18,18' \
  -fill '#2b5f8a' -font "$font" -pointsize 54 -annotate +62+118 'Almanook' \
  -fill '#4d7ea8' -pointsize 20 -annotate +64+160 'ミルネア  デスクトップ オーガナイザー' \
  -fill '#ffffff' -pointsize 12 -annotate +24+232 'Version 6.1' \
  -type TrueColor BMP3:../splash.bmp

# Program icon: a small almanac page, at 48, 32 and 16 pixels.
convert -size 48x48 xc:none \
  -fill '#2b5f8a' -draw 'roundrectangle 4,6 43,44 5,5' \
  -fill '#ffffff' -draw 'rectangle 8,16 39,40' \
  -fill '#d04040' -draw 'rectangle 8,10 39,15' \
  -fill '#2b5f8a' -font "$font" -pointsize 20 -annotate +13+37 'A' \
  -define icon:auto-resize=48,32,16 ../almanook.ico

# Launcher panel picture behind the launcher buttons: 146 x 32.
convert -size 146x32 gradient:'#e8e8e8'-'#c8c8c8' -type TrueColor BMP3:../launcher_panel.bmp
