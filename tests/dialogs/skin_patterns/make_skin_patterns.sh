#!/bin/bash
# Draws the two pattern bitmaps the skin preview test tiles: a 4 x 4 check
# (the number of the blue check skin) and a 16 x 16 colour ramp (the metallic
# skin's number). Run by hand; the outputs are committed.
set -euo pipefail
cd "$(dirname "$0")"
convert -size 4x4 xc:'rgb(0,0,255)' -fill 'rgb(255,0,0)' -draw 'rectangle 0,0 1,1' \
  -fill 'rgb(255,255,0)' -draw 'point 3,3' -type TrueColor BMP3:check_4x4.bmp
convert -size 16x16 xc: -channel R -fx 'i*16/255' -channel G -fx 'j*16/255' -channel B -fx '0.4' +channel \
  -depth 8 -type TrueColor BMP3:ramp_16x16.bmp
