#!/bin/bash
# Draws the launcher button pictures of the program's five tools with
# ImageMagick: 32 x 32 each, an image and its mask. Run by hand when a
# picture changes; the results are committed beside this script and the
# tools' resource scripts take them as ../kit/art/<name>.bmp.
#
# Each pair follows the launcher's rule: the mask is white where the picture
# is and black where the button's face shows through; the image holds the
# picture's colours where the mask is white and pure white elsewhere.
set -euo pipefail
cd "$(dirname "$0")"
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT

# An image/mask pair from a picture with transparency: the edge is made hard
# so that no half-transparent pixel tints the button's face.
pair() {  # source name
  convert "$1" -channel A -threshold 50% +channel "$tmp/hard.png"
  convert "$tmp/hard.png" -background white -flatten -alpha off -type TrueColor "BMP3:$2.bmp"
  convert "$tmp/hard.png" -alpha extract -type TrueColor "BMP3:$2_mask.bmp"
}

# スケジュール帳: a desk diary, red band, a page of days with one marked,
# and the rings of its binding along the top.
convert -size 32x32 xc:none \
  -fill '#fffdf4' -stroke '#5a3a2a' -strokewidth 1 -draw 'rectangle 3,6 28,29' \
  -fill '#c83232' -stroke none -draw 'rectangle 4,7 27,11' \
  -stroke '#b8b0a0' -draw 'line 5,16 26,16' -draw 'line 5,21 26,21' -draw 'line 5,26 26,26' \
  -draw 'line 11,13 11,28' -draw 'line 17,13 17,28' -draw 'line 23,13 23,28' \
  -fill '#e05050' -stroke none -draw 'rectangle 18,17 22,20' \
  -fill '#e8ecf4' -stroke '#485060' -strokewidth 1 \
  -draw 'roundrectangle 6,2 9,9 1,1' -draw 'roundrectangle 12,2 15,9 1,1' \
  -draw 'roundrectangle 18,2 21,9 1,1' -draw 'roundrectangle 24,2 27,9 1,1' \
  "$tmp/p.png"; pair "$tmp/p.png" schedule

# アドレス帳: an address card with a person on the left and lines of text.
convert -size 32x32 xc:none \
  -fill '#f4f8ff' -stroke '#304878' -strokewidth 1 -draw 'roundrectangle 1,6 30,26 3,3' \
  -fill '#4a78c0' -stroke none -draw 'circle 9,12 9,9' -draw 'ellipse 9,22 6,5 180,360' \
  -stroke '#7088b0' -strokewidth 1 -draw 'line 17,11 27,11' -draw 'line 17,15 27,15' \
  -draw 'line 17,19 25,19' -draw 'line 17,23 23,23' \
  "$tmp/p.png"; pair "$tmp/p.png" address

# こずかい帳: a stack of coins and a large gold coin marked with the yen sign.
convert -size 32x32 xc:none \
  -fill '#d8a838' -stroke '#7a5414' -strokewidth 1 \
  -draw 'ellipse 8,26 6,3 0,360' -draw 'ellipse 8,22 6,3 0,360' -draw 'ellipse 8,18 6,3 0,360' \
  -fill '#f2c840' -stroke '#7a5414' -strokewidth 2 -draw 'circle 19,15 19,4' \
  -fill '#fbe07a' -stroke none -draw 'circle 19,15 19,7' \
  -fill '#7a5414' -font DejaVu-Sans-Bold -pointsize 14 -gravity northwest -annotate +14+7 '¥' \
  "$tmp/p.png"; pair "$tmp/p.png" pocketmoney

# ToDoリスト: a checklist on a clipboard, two rows ticked and one open.
convert -size 32x32 xc:none \
  -fill '#fffef8' -stroke '#505050' -strokewidth 1 -draw 'rectangle 5,4 26,30' \
  -fill '#807060' -stroke '#403428' -draw 'roundrectangle 11,2 20,6 1,1' \
  -fill white -stroke '#303030' -draw 'rectangle 8,9 12,13' -draw 'rectangle 8,16 12,20' -draw 'rectangle 8,23 12,27' \
  -stroke '#8890a0' -draw 'line 15,11 23,11' -draw 'line 15,18 23,18' -draw 'line 15,25 23,25' \
  -fill none -stroke '#18a030' -strokewidth 2 -draw 'polyline 8,10 10,13 14,7' -draw 'polyline 8,17 10,20 14,14' \
  "$tmp/p.png"; pair "$tmp/p.png" todo

# フリーメモ: a yellow sticky note with ruled lines and a folded corner.
convert -size 32x32 xc:none \
  -fill '#ffe866' -stroke '#a08414' -strokewidth 1 -draw 'polygon 3,4 28,4 28,22 22,28 3,28' \
  -fill '#e6c83c' -draw 'polygon 28,22 22,22 22,28' \
  -stroke '#b49a3c' -draw 'line 6,10 25,10' -draw 'line 6,15 25,15' -draw 'line 6,20 20,20' \
  -fill '#d84040' -stroke '#802020' -draw 'circle 15,5 15,3' \
  "$tmp/p.png"; pair "$tmp/p.png" freememo
