#!/bin/bash
# Draws the search window's pictures with ImageMagick. Run by hand when a
# picture changes; the results are committed beside resources/search.rc.
set -euo pipefail
cd "$(dirname "$0")"

# The seal picture shown until a seal is chosen: 32 x 32, 24 bits, a dashed
# empty seal outline on the dialog face.
convert -size 32x32 xc:'#d4d0c8' \
  -fill none -stroke '#808080' -strokewidth 1 \
  -draw 'stroke-dasharray 3 2 circle 15.5,15.5 15.5,3' \
  -stroke '#a0a0a0' -draw 'line 10,15 21,15' -draw 'line 15,10 15,21' \
  -type TrueColor BMP3:../search_seal_placeholder.bmp

# Window icon: a magnifying glass over a page, at 32 and 16 pixels.
convert -size 32x32 xc:none \
  -fill '#ffffff' -stroke '#2b5f8a' -strokewidth 1 -draw 'rectangle 3,2 22,28' \
  -stroke '#9ab4cc' -draw 'line 6,8 19,8' -draw 'line 6,12 19,12' -draw 'line 6,16 14,16' \
  -stroke '#5a3a1a' -strokewidth 4 -draw 'line 22,22 29,29' \
  -fill '#cfe6f7' -stroke '#2b5f8a' -strokewidth 2 -draw 'circle 17,17 17,10' \
  -define icon:auto-resize=32,16 ../search.ico
