#!/usr/bin/env python3
"""Draws the control library's cursor and check-box bitmaps.

Writes hand.cur (32 x 32 monochrome pointing hand, hotspot (1, 1)) and
check_on.bmp / check_off.bmp (64 x 32, 8 bits per pixel: the box on black in
the left half, its mask in the right half, black where the box is). The
generated files are kept in the repository; run this again after changing a
picture.
"""
import os
import struct

HERE = os.path.dirname(os.path.abspath(__file__))

# The hand, one text row per pixel row: '#' outline, '.' white, ' ' clear.
# The index finger points up-left so that its tip sits on the hotspot (1, 1).
HAND = [
    " ##                             ",
    "#..#                            ",
    "#...#                           ",
    " #...#                          ",
    "  #...#                         ",
    "   #...#                        ",
    "    #...#                       ",
    "     #...#                      ",
    "      #...####                  ",
    "       #...#..###               ",
    "        #..#..#..##             ",
    "         #.#..#..#.#            ",
    "      ##  #...#..#..#           ",
    "     #..# #......#..#           ",
    "     #...##.........#           ",
    "      #..#..........#           ",
    "       #............#           ",
    "        #...........#           ",
    "         #..........#           ",
    "          #........#            ",
    "           #.......#            ",
    "            #......#            ",
    "             ######             ",
]


def hand_rows():
    rows = [row.ljust(32) for row in HAND]
    rows += [" " * 32] * (32 - len(rows))
    return rows


def pack_bits(bits):
    """One row of 32 bits, most significant bit first."""
    out = bytearray()
    for start in range(0, 32, 8):
        value = 0
        for bit in bits[start:start + 8]:
            value = (value << 1) | bit
        out.append(value)
    return bytes(out)


def write_cursor(path):
    rows = hand_rows()
    # Bottom-up rows. XOR (colour) bits: 1 white. AND bits: 1 transparent.
    xor_bits = b"".join(pack_bits([1 if c == "." else 0 for c in row]) for row in reversed(rows))
    and_bits = b"".join(pack_bits([1 if c == " " else 0 for c in row]) for row in reversed(rows))
    header = struct.pack("<IiiHHIIiiII", 40, 32, 64, 1, 1, 0, len(xor_bits) + len(and_bits), 0, 0, 2, 2)
    palette = struct.pack("<BBBBBBBB", 0, 0, 0, 0, 255, 255, 255, 0)
    image = header + palette + xor_bits + and_bits
    directory = struct.pack("<HHH", 0, 2, 1)
    entry = struct.pack("<BBBBHHII", 32, 32, 2, 0, 1, 1, len(image), 6 + 16)
    with open(path, "wb") as f:
        f.write(directory + entry + image)


BLACK, WHITE, RED = 0, 1, 2
PALETTE = [(0, 0, 0), (255, 255, 255), (220, 0, 0)]


def check_box(checked):
    """The 64 x 32 picture, top-down, as palette indexes."""
    pixels = [[BLACK] * 64 for _ in range(32)]
    box = range(4, 28)
    for y in box:
        for x in box:
            frame = x in (4, 5, 26, 27) or y in (4, 5, 26, 27)
            pixels[y][x] = BLACK if frame else WHITE
            pixels[y][x + 32] = BLACK
    for y in range(32):
        for x in range(32):
            if not (4 <= x < 28 and 4 <= y < 28):
                pixels[y][x + 32] = WHITE
    if checked:
        # A thick tick: down from (8, 15) to (13, 21), then up to (23, 9).
        def stroke(x0, y0, x1, y1):
            steps = max(abs(x1 - x0), abs(y1 - y0))
            for i in range(steps + 1):
                x = x0 + (x1 - x0) * i // steps
                y = y0 + (y1 - y0) * i // steps
                for dy in range(3):
                    pixels[y + dy][x] = RED
        stroke(8, 14, 13, 19)
        stroke(13, 19, 23, 8)
    return pixels


def write_bitmap(path, pixels):
    width, height = 64, 32
    palette = b"".join(struct.pack("<BBBB", b, g, r, 0) for r, g, b in PALETTE)
    palette += b"\0\0\0\0" * (256 - len(PALETTE))
    bits = b"".join(bytes(row) for row in reversed(pixels))
    info = struct.pack("<IiiHHIIiiII", 40, width, height, 1, 8, 0, len(bits), 2835, 2835, 256, 0)
    offset = 14 + len(info) + len(palette)
    file_header = struct.pack("<2sIHHI", b"BM", offset + len(bits), 0, 0, offset)
    with open(path, "wb") as f:
        f.write(file_header + info + palette + bits)


def main():
    write_cursor(os.path.join(HERE, "hand.cur"))
    write_bitmap(os.path.join(HERE, "check_on.bmp"), check_box(True))
    write_bitmap(os.path.join(HERE, "check_off.bmp"), check_box(False))


if __name__ == "__main__":
    main()
