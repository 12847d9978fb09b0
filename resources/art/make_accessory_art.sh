#!/bin/bash
# Draws the accessory window's pictures with ImageMagick. Run by hand when a
# picture changes; the results are committed beside the resource script.
set -euo pipefail
cd "$(dirname "$0")"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# The sixteen standard colours, so the pictures are stored with 4 bits a pixel.
convert xc:black xc:maroon xc:green xc:olive xc:navy xc:purple xc:teal xc:silver \
  xc:gray xc:red xc:lime xc:yellow xc:blue xc:fuchsia xc:aqua xc:white +append "$work/palette.png"

# Year calendar paging buttons: 20 x 20, a triangle on white.
triangle() {  # colour, polygon, output
  convert -size 20x20 xc:white +antialias -fill "$1" -stroke none -draw "polygon $2" \
    +dither -remap "$work/palette.png" -type Palette BMP3:"$3"
}
triangle 'rgb(0,0,255)' '5,10 14,4 14,16' ../prev_year.bmp
triangle 'rgb(255,0,0)' '14,10 5,4 5,16' ../next_year.bmp
