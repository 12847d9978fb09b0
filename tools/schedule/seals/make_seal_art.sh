#!/bin/bash
# Draws the schedule book's seals with ImageMagick: each seal is drawn once
# on a 64 x 64 canvas and written at 16 x 16 (month cells and lists; its
# resource id is the seal's number) and at 32 x 32 (the picker). Run by hand
# when a seal changes; the results are committed in art/ beside this script
# and seals.rc takes them from there.
#
# A seal is a coloured sticker: a badge with a white or coloured picture on
# it. Outside the badge every pixel is pure white (#FFFFFF) and no pixel of
# the badge is, so a list may draw a seal with white as its transparent
# colour on any background.
set -euo pipefail
cd "$(dirname "$0")"
mkdir -p art
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT

jp_font=/usr/share/fonts/opentype/ipafont-gothic/ipag.ttf
sym_font=DejaVu-Sans
bold_font=DejaVu-Sans-Bold

# seal NUMBER SHAPE BADGE EDGE [drawing arguments for the 64 x 64 canvas...]
# SHAPE is "square" (rounded) or "round".
seal() {
  local number=$1 shape=$2 badge=$3 edge=$4
  shift 4
  local outline
  if [[ $shape == round ]]; then outline='circle 32,32 32,2'; else outline='roundrectangle 2,2 61,61 13,13'; fi
  convert -size 64x64 xc:none \
    -fill "$badge" -stroke "$edge" -strokewidth 3 -draw "$outline" -stroke none \
    "$@" "$tmp/big.png"
  for size in 32 16; do
    # Hard edges: a pixel is badge or outside, never half of each.
    convert "$tmp/big.png" -filter Triangle -resize ${size}x${size} -channel A -threshold 45% +channel \
      -fill '#fefefe' -opaque white -background white -flatten -alpha off \
      -type TrueColor "$tmp/s$size.bmp"
  done
  convert "$tmp/s16.bmp" -type TrueColor "BMP3:art/seal_${number}.bmp"
  convert "$tmp/s32.bmp" -type TrueColor "BMP3:art/seal_${number}_large.bmp"
}

# A glyph of a font, centred (offset dx, dy) at a point size.
# A glyph of a font, centred (moved by dx, dy), its strokes thickened by
# `weight` pixels so that it stays readable at 16 x 16.
with_glyph() {  # number shape badge edge font size colour weight dx dy text [more drawing...]
  local number=$1 shape=$2 badge=$3 edge=$4 font=$5 size=$6 colour=$7 weight=$8 dx=$9 dy=${10} text=${11}
  shift 11
  local stroke=(-stroke none)
  if (( weight > 0 )); then stroke=(-stroke "$colour" -strokewidth "$weight"); fi
  seal "$number" "$shape" "$badge" "$edge" "$@" -font "$font" -pointsize "$size" -fill "$colour" "${stroke[@]}" \
    -gravity center -annotate "$(printf '%+d%+d' "$dx" "$dy")" "$text" -gravity northwest -stroke none
}

# 1001 誕生日: a cake with a candle.
seal 1001 square '#f06292' '#b0305e' \
  -fill white -draw 'roundrectangle 11,30 53,55 4,4' \
  -fill '#f8bbd0' -draw 'rectangle 11,39 53,44' \
  -fill '#ffe45c' -draw 'rectangle 29,15 35,30' \
  -fill '#ff9800' -draw 'ellipse 32,10 4,6 0,360'
# 1002 会議: three people at a meeting.
seal 1002 square '#3f51b5' '#1a237e' \
  -fill '#c5cae9' -draw 'circle 16,22 16,16' -draw 'circle 48,22 48,16' \
  -draw 'ellipse 16,44 10,12 180,360' -draw 'ellipse 48,44 10,12 180,360' \
  -fill white -draw 'circle 32,20 32,12' -draw 'ellipse 32,50 13,16 180,360' \
  -fill '#3f51b5' -draw 'rectangle 4,50 60,60'
# 1003 旅行: an aeroplane.
with_glyph 1003 square '#1e9be8' '#0b5c96' "$sym_font" 60 white 2 0 1 '✈'
# 1004 病院: a white cross.
seal 1004 square '#e53935' '#9a1a18' \
  -fill white -draw 'rectangle 25,11 38,52' -draw 'rectangle 11,25 52,38'
# 1005 記念日: a heart.
with_glyph 1005 round '#c2185b' '#78093a' "$sym_font" 46 white 0 0 3 '♥'
# 1006 締切: an hourglass running out.
seal 1006 square '#ff6d00' '#a84500' \
  -fill white -draw 'rectangle 15,9 49,14' -draw 'rectangle 15,50 49,55' \
  -draw 'polygon 19,14 45,14 35,32 45,50 19,50 29,32' \
  -fill '#ffb74d' -draw 'polygon 24,18 40,18 32,29' -draw 'polygon 32,40 42,48 22,48'
# 1007 支払い: the yen sign.
with_glyph 1007 round '#d39400' '#8a5f00' "$bold_font" 46 white 1 0 1 '¥'
# 1008 給料日: a money bag marked with yen.
seal 1008 square '#2e7d32' '#144d18' \
  -fill white -draw 'ellipse 32,40 23,19 0,360' -draw 'polygon 22,9 42,9 36,22 28,22' \
  -draw 'rectangle 24,19 40,25' \
  -font "$bold_font" -pointsize 34 -fill '#2e7d32' -stroke '#2e7d32' -strokewidth 2 \
  -gravity center -annotate +0+9 '¥' -gravity northwest -stroke none
# 1009 飲み会: a mug of beer.
seal 1009 square '#795548' '#3e2723' \
  -fill none -stroke '#ffd54f' -strokewidth 6 -draw 'roundrectangle 38,25 51,44 5,5' -stroke none \
  -fill '#ffc107' -draw 'rectangle 14,22 40,54' \
  -fill white -draw 'circle 18,20 18,13' -draw 'circle 27,17 27,10' -draw 'circle 36,20 36,13' \
  -draw 'rectangle 14,18 40,25'
# 1010 出張: a briefcase.
seal 1010 square '#283593' '#0d1450' \
  -fill none -stroke white -strokewidth 5 -draw 'roundrectangle 23,12 41,26 3,3' -stroke none \
  -fill white -draw 'roundrectangle 9,22 55,53 4,4' \
  -fill '#283593' -draw 'rectangle 9,35 55,38' -fill '#ffca28' -draw 'rectangle 28,32 36,41'
# 1011 休み: the character for a day off.
with_glyph 1011 round '#43a047' '#1b5e20' "$jp_font" 44 white 3 0 0 '休'
# 1012 買い物: a shopping cart.
seal 1012 square '#f57c00' '#9c4a00' \
  -fill none -stroke white -strokewidth 5 -draw 'polyline 7,13 15,13 22,42 50,42' -stroke none \
  -fill white -draw 'polygon 17,19 55,19 50,36 21,36' \
  -draw 'circle 25,50 25,45' -draw 'circle 46,50 46,45'
# 1013 ゴミ出し: a rubbish bin.
seal 1013 square '#607d8b' '#2e3f47' \
  -fill white -draw 'rectangle 13,14 51,20' -draw 'rectangle 26,8 38,14' \
  -draw 'polygon 17,23 47,23 43,57 21,57' \
  -fill '#607d8b' -draw 'rectangle 25,28 28,51' -draw 'rectangle 36,28 39,51'
# 1014 習い事: musical notes.
with_glyph 1014 square '#8e24aa' '#4a0f5c' "$sym_font" 52 white 4 -1 2 '♫'
# 1015 歯医者: a tooth.
seal 1015 square '#00acc1' '#006470' \
  -fill white -draw 'polygon 13,20 19,10 32,14 45,10 51,20 49,34 43,56 37,56 32,40 27,56 21,56 15,34'
# 1016 美容院: scissors.
with_glyph 1016 square '#ec407a' '#a00f45' "$sym_font" 62 white 4 0 0 '✂'
# 1017 運動: a dumbbell.
seal 1017 square '#00897b' '#004a42' \
  -fill white -draw 'rectangle 16,29 48,35' \
  -draw 'roundrectangle 11,16 20,48 2,2' -draw 'roundrectangle 44,16 53,48 2,2' \
  -draw 'roundrectangle 5,23 11,41 2,2' -draw 'roundrectangle 53,23 59,41 2,2'
# 1018 学校: a school building with its clock.
seal 1018 square '#a1887f' '#5d4037' \
  -fill white -draw 'rectangle 8,30 56,55' -draw 'polygon 21,30 32,10 43,30' \
  -fill '#a1887f' -draw 'circle 32,24 32,19' \
  -draw 'rectangle 12,35 19,42' -draw 'rectangle 45,35 52,42' -draw 'rectangle 28,41 36,55' \
  -draw 'rectangle 12,46 19,52' -draw 'rectangle 45,46 52,52'
# 1019 試験: an answer sheet with a red mark.
seal 1019 square '#5c6bc0' '#283593' \
  -fill white -draw 'rectangle 12,7 48,57' \
  -fill '#9fa8da' -draw 'rectangle 17,16 43,19' -draw 'rectangle 17,26 43,29' -draw 'rectangle 17,36 35,39' \
  -fill none -stroke '#e53935' -strokewidth 6 -draw 'circle 40,44 40,33' -stroke none
# 1020 約束: a clock at the agreed time.
seal 1020 round '#f4511e' '#a02b08' \
  -fill white -draw 'circle 32,32 32,9' \
  -fill none -stroke '#a02b08' -strokewidth 6 -draw 'line 32,32 32,16' -draw 'line 32,32 44,38' -stroke none \
  -fill '#a02b08' -draw 'circle 32,32 32,28'
# 1021 電話: a telephone.
with_glyph 1021 square '#7cb342' '#3f6b12' "$sym_font" 48 white 1 0 2 '☎'
# 1022 重要: an exclamation mark.
seal 1022 round '#d50000' '#7f0000' \
  -fill white -draw 'roundrectangle 27,10 37,40 4,4' -draw 'circle 32,50 32,44'
# 1023 家族: a house.
seal 1023 square '#ffa000' '#a35f00' \
  -fill white -draw 'polygon 5,32 32,8 59,32 52,32 52,55 12,55 12,32' \
  -fill '#ffa000' -draw 'rectangle 27,38 37,55' \
  -fill '#e53935' -draw 'polygon 27,38 32,33 37,38 32,44'
# 1024 引越し: a moving van.
seal 1024 square '#546e7a' '#263238' \
  -fill white -draw 'rectangle 5,16 40,46' -draw 'polygon 40,24 51,24 59,34 59,46 40,46' \
  -fill '#90caf9' -draw 'polygon 44,27 50,27 55,34 44,34' \
  -fill '#212121' -draw 'circle 15,48 15,42' -draw 'circle 49,48 49,42' \
  -fill white -draw 'circle 15,48 15,46' -draw 'circle 49,48 49,46'
# 1025 映画: a film clapperboard.
seal 1025 square '#37474f' '#101518' \
  -fill white -draw 'rectangle 9,28 55,55' -draw 'polygon 7,15 53,6 55,17 9,26' \
  -fill '#37474f' -draw 'polygon 20,13 28,11 23,22 15,24' -draw 'polygon 36,10 44,8 39,19 31,21' \
  -draw 'rectangle 9,34 55,37' -draw 'polygon 9,28 17,28 11,34 9,34' -draw 'polygon 25,28 33,28 27,34 19,34' \
  -draw 'polygon 41,28 49,28 43,34 35,34'
# 1026 食事: a rice bowl and chopsticks.
seal 1026 square '#e64a19' '#8f2a0b' \
  -fill white -draw 'ellipse 30,26 16,7 0,360' \
  -fill white -draw 'polygon 10,30 50,30 45,45 36,52 24,52 15,45' \
  -fill '#e64a19' -draw 'rectangle 14,33 46,36' \
  -fill none -stroke white -strokewidth 4 -draw 'line 36,24 57,8' -draw 'line 42,26 59,15' -stroke none
# 1027 プレゼント: a present tied with a ribbon.
seal 1027 square '#e91e63' '#880e3a' \
  -fill white -draw 'rectangle 9,24 55,33' -draw 'rectangle 12,33 52,56' \
  -fill '#ffd54f' -draw 'rectangle 29,24 35,56' \
  -fill none -stroke '#ffd54f' -strokewidth 5 -draw 'ellipse 24,17 8,6 0,360' -draw 'ellipse 40,17 8,6 0,360' -stroke none
# 1028 ドライブ: a car.
seal 1028 square '#1565c0' '#0a3470' \
  -fill white -draw 'polygon 15,22 49,22 55,34 58,34 58,46 6,46 6,34 9,34' \
  -fill '#90caf9' -draw 'polygon 18,26 31,26 31,34 14,34' -draw 'polygon 35,26 46,26 50,34 35,34' \
  -fill '#212121' -draw 'circle 17,46 17,40' -draw 'circle 47,46 47,40'
# 1029 ペット: a paw print.
seal 1029 round '#8d6e63' '#4e342e' \
  -fill white -draw 'ellipse 32,42 13,11 0,360' \
  -draw 'ellipse 14,30 5,7 0,360' -draw 'ellipse 25,18 5,7 0,360' \
  -draw 'ellipse 39,18 5,7 0,360' -draw 'ellipse 50,30 5,7 0,360'
# 1030 メモ: a pencil, for anything else to note.
seal 1030 square '#fbc02d' '#a07800' \
  -fill '#5d4000' -draw 'polygon 40,8 56,24 26,54 10,38' \
  -fill '#ffe0b2' -draw 'polygon 10,38 26,54 8,58 6,56' \
  -fill '#5d4000' -draw 'polygon 8,51 13,56 6,58' \
  -fill '#ff8a80' -draw 'polygon 40,8 56,24 51,29 35,13'
