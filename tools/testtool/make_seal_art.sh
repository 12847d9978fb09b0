#!/bin/bash
# Draws the test tool's seal pictures (32 x 32, 24 bits, one plain colour
# each, so tests can tell them apart by a pixel). Run by hand; the results
# are committed beside testtool.rc.
set -euo pipefail
cd "$(dirname "$0")"
convert -size 32x32 xc:'#c02020' -type TrueColor BMP3:seal_301.bmp
convert -size 32x32 xc:'#20a040' -type TrueColor BMP3:seal_302.bmp
