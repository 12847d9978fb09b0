#!/bin/bash
# Draws the launcher's pictures with ImageMagick: the skins' patterns, strips,
# system-button frames and button backgrounds, and the command and system
# buttons' pictograms with their masks. Run by hand when a picture changes;
# the results are committed in resources/launcher/.
#
# Pairs drawn over the skin (strips, frames, pictograms) follow one rule: the
# mask is white where the picture is and black elsewhere; the image holds the
# picture's colours where the mask is white and pure white elsewhere. Drawing
# the mask with OR and then the image with AND leaves the skin untouched
# outside the picture.
set -euo pipefail
cd "$(dirname "$0")"
out=../launcher
mkdir -p "$out"
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT

bmp() { echo "$out/$1.bmp"; }
save() { convert "$1" -alpha off -type TrueColor "BMP3:$(bmp "$2")"; }

# An image/mask pair from a picture with transparency: the edge is made hard
# so that no half-transparent pixel tints the skin.
pair() {  # source image-id mask-id
  convert "$1" -channel A -threshold 50% +channel "$tmp/hard.png"
  convert "$tmp/hard.png" -background white -flatten -alpha off -type TrueColor "BMP3:$(bmp "$2")"
  convert "$tmp/hard.png" -alpha extract -type TrueColor "BMP3:$(bmp "$3")"
}

# ---------------------------------------------------------------- patterns
# 168 ﾉｰﾏﾙ: quiet grey with fine vertical lines, 18 x 49.
convert -size 18x49 xc:'#dedede' -fill '#d2d2d2' -draw 'line 5,0 5,48' -draw 'line 14,0 14,48' \
  -fill '#e8e8e8' -draw 'line 6,0 6,48' -draw 'line 15,0 15,48' "$tmp/p.png"; save "$tmp/p.png" 168
# 152 木目調: wood grain, 69 x 50.
convert -seed 7 -size 69x50 xc:'#c8965a' -attenuate 0.6 +noise Gaussian -motion-blur 0x18+0 \
  -fill '#a87440' -draw 'bezier 0,8 20,4 45,14 69,9' -draw 'bezier 0,27 25,33 45,22 69,28' \
  -draw 'bezier 0,42 18,38 50,47 69,41' -blur 0x0.6 "$tmp/p.png"; save "$tmp/p.png" 152
# 153 ﾒﾀﾘｯｸ: brushed metal, 16 x 16 (tiles seamlessly after the blur wraps).
convert -seed 3 -size 16x16 xc:'#8a8a8a' -attenuate 0.5 +noise Gaussian -virtual-pixel tile \
  -motion-blur 0x8+0 -modulate 100,0 "$tmp/p.png"; save "$tmp/p.png" 153
# 154 皮: leather, 100 x 50.
convert -seed 5 -size 100x50 xc:'#8c1010' -attenuate 1.2 +noise Gaussian -virtual-pixel tile -blur 0x1.2 \
  \( +clone -modulate 100,0 -shade 120x45 -normalize \) -compose overlay -composite \
  -fill '#7a0c0c' -colorize 20 "$tmp/p.png"; save "$tmp/p.png" 154
# Checks, 4 x 4: two 2 x 2 squares of the colour and two of a lighter one.
check() {  # id dark light
  convert -size 4x4 xc:"$3" -fill "$2" -draw 'rectangle 0,0 1,1' -draw 'rectangle 2,2 3,3' "$tmp/p.png"
  save "$tmp/p.png" "$1"
}
check 137 '#0000c8' '#6e6ee6'
check 147 '#ffb4c8' '#ffdede'
check 148 '#ffdd00' '#fff0a0'
check 215 '#b4b4b4' '#dedede'
# Hearts, 38 x 40: one heart per tile on the colour.
heart() {  # id background heart
  convert -size 38x40 xc:"$2" -fill "$3" \
    -draw 'circle 13,15 13,8' -draw 'circle 25,15 25,8' -draw 'polygon 6,18 32,18 19,32' "$tmp/p.png"
  save "$tmp/p.png" "$1"
}
heart 151 '#bc7a7a' '#f0b4c0'
heart 149 '#323296' '#8c8cdc'
heart 150 '#009600' '#78d278'

# ---------------------------------------------------- strips and frames
# A rounded band, 215 x 40, and a rounded frame around the two system
# buttons, 46 x 40; each family has its own colours.
strip() {  # image mask top bottom edge
  convert -size 215x40 xc:none \( -size 211x36 gradient:"$3"-"$4" \) -geometry +2+2 -composite \
    \( -size 215x40 xc:none -fill white -draw 'roundrectangle 2,2 212,37 8,8' \) -compose dst-in -composite \
    -compose over -fill none -stroke "$5" -strokewidth 2 -draw 'roundrectangle 2,2 212,37 8,8' "$tmp/s.png"
  pair "$tmp/s.png" "$1" "$2"
}
frame() {  # image mask top bottom edge
  convert -size 46x40 xc:none -fill none -stroke "$5" -strokewidth 3 -draw 'roundrectangle 2,2 43,37 6,6' \
    -stroke "$3" -strokewidth 1 -draw 'roundrectangle 4,4 41,35 5,5' \
    -stroke "$4" -draw 'line 8,20 38,20' "$tmp/f.png"
  pair "$tmp/f.png" "$1" "$2"
}
strip 135 136 '#f4f4f4' '#bcbcbc' '#808080'; frame 158 157 '#f4f4f4' '#a0a0a0' '#808080'
strip 180 179 '#e6b878' '#9a6630' '#5a3a18'; frame 184 183 '#e6b878' '#9a6630' '#5a3a18'
strip 220 219 '#e0e0e0' '#6a6a6a' '#303030'; frame 222 221 '#e0e0e0' '#6a6a6a' '#303030'
strip 196 195 '#c84040' '#600000' '#300000'; frame 200 199 '#c84040' '#600000' '#300000'
strip 209 208 '#ffffff' '#d0d0d0' '#707070'; frame 211 210 '#ffffff' '#c0c0c0' '#707070'
strip 182 181 '#fff0f4' '#e0b0bc' '#905060'; frame 186 185 '#fff0f4' '#e0b0bc' '#905060'

# ------------------------------------------------------ button backgrounds
# Tool and command buttons, 32 x 32; system buttons, 22 x 12.
face() {  # id size top bottom
  convert -size "$2" gradient:"$3"-"$4" -fill none -stroke '#ffffff' -draw "line 0,0 0,100" \
    -draw "line 0,0 100,0" "$tmp/b.png"; save "$tmp/b.png" "$1"
}
face 225 32x32 '#f8f8f8' '#c8c8c8'; face 162 22x12 '#f0f0f0' '#b8b8b8'; face 167 22x12 '#f0f0f0' '#b8b8b8'
face 190 32x32 '#f0cc90' '#b47c40'; face 191 22x12 '#f0cc90' '#a06a30'; face 193 22x12 '#f0cc90' '#a06a30'
face 138 32x32 '#e8e8e8' '#787878'; face 223 22x12 '#e8e8e8' '#707070'; face 224 22x12 '#e8e8e8' '#707070'
face 201 32x32 '#d85a5a' '#7a1010'; face 204 22x12 '#d85a5a' '#701010'; face 203 22x12 '#d85a5a' '#701010'
face 207 32x32 '#ffffff' '#d4d4d4'; face 212 22x12 '#ffffff' '#c8c8c8'; face 213 22x12 '#ffffff' '#c8c8c8'
face 189 32x32 '#fff4f8' '#e0b8c4'; face 192 22x12 '#fff4f8' '#d8a8b8'; face 194 22x12 '#fff4f8' '#d8a8b8'

# -------------------------------------------------------------- pictograms
# Command buttons, 32 x 32.
# 139/140 search: a magnifying glass.
convert -size 32x32 xc:none -fill '#c8e8ff' -stroke '#204080' -strokewidth 3 -draw 'circle 13,13 13,5' \
  -stroke '#604020' -strokewidth 5 -draw 'line 19,19 27,27' "$tmp/i.png"; pair "$tmp/i.png" 139 140
# 142/141 settings: a gear.
convert -size 32x32 xc:none -fill '#707888' -stroke '#303848' -strokewidth 1 \
  -draw 'rectangle 14,3 18,29' -draw 'rectangle 3,14 29,18' \
  -draw 'polygon 6,9 9,6 26,23 23,26' -draw 'polygon 23,6 26,9 9,26 6,23' \
  -draw 'circle 16,16 16,7' -fill '#e8e8f0' -draw 'circle 16,16 16,12' "$tmp/i.png"; pair "$tmp/i.png" 142 141
# 160/161 accessory window: a small window with a clock face.
convert -size 32x32 xc:none -fill '#ffffff' -stroke '#204080' -strokewidth 2 -draw 'rectangle 3,5 28,27' \
  -fill '#4070c0' -draw 'rectangle 3,5 28,9' -fill '#fff8d0' -stroke '#806020' -strokewidth 1 \
  -draw 'circle 16,18 16,12' -stroke '#202020' -draw 'line 16,18 16,14' -draw 'line 16,18 19,19' \
  "$tmp/i.png"; pair "$tmp/i.png" 160 161
# 143/144 help: a question mark in a blue disc.
convert -size 32x32 xc:none -fill '#3070d0' -stroke '#183868' -strokewidth 1 -draw 'circle 16,16 16,3' \
  -fill '#ffffff' -stroke none -font DejaVu-Sans-Bold -pointsize 20 -gravity center -annotate +0+1 '?' \
  "$tmp/i.png"; pair "$tmp/i.png" 143 144
# 145/146 close: a red disc with a white cross.
convert -size 32x32 xc:none -fill '#d03030' -stroke '#701818' -strokewidth 1 -draw 'circle 16,16 16,3' \
  -stroke '#ffffff' -strokewidth 4 -draw 'line 10,10 22,22' -draw 'line 22,10 10,22' \
  "$tmp/i.png"; pair "$tmp/i.png" 145 146
# System buttons, 22 x 14.
# 166/164 leave Windows: a power sign.
convert -size 22x14 xc:none -fill none -stroke '#c02020' -strokewidth 2 -draw 'arc 6,2 16,12 300,240' \
  -draw 'line 11,1 11,7' "$tmp/i.png"; pair "$tmp/i.png" 166 164
# 163/165 screen saver: a monitor with a crescent moon.
convert -size 22x14 xc:none -fill '#203060' -stroke '#404040' -strokewidth 1 -draw 'rectangle 4,1 17,10' \
  -fill '#404040' -draw 'rectangle 8,11 13,12' -stroke none -fill '#ffe070' -draw 'circle 10,6 10,2' \
  -fill '#203060' -draw 'circle 12,5 12,2' "$tmp/i.png"; pair "$tmp/i.png" 163 165
echo "pictures written to $out"
