#!/usr/bin/env python3
"""Draws Ruvo's icon into the PNG files beside this script, at the sizes
desktops ask of an installed icon. The program itself, its toolbars and the
scalable icon use the vector drawings (*.svg) here instead.

Run it again after changing a map and commit the PNG files with it; the
output depends on nothing but the maps (and zlib), so the diff shows only
the images that changed.

Each map character is one pixel: a hex digit picks a colour of the classic
16-colour VGA palette, "." is transparent.
"""

import pathlib
import struct
import zlib

# Index = hex digit of the maps.
PALETTE = [
    (0x00, 0x00, 0x00),  # 0 black
    (0x80, 0x00, 0x00),  # 1 maroon
    (0x00, 0x80, 0x00),  # 2 green
    (0x80, 0x80, 0x00),  # 3 olive
    (0x00, 0x00, 0x80),  # 4 navy
    (0x80, 0x00, 0x80),  # 5 purple
    (0x00, 0x80, 0x80),  # 6 teal
    (0xC0, 0xC0, 0xC0),  # 7 silver
    (0x80, 0x80, 0x80),  # 8 grey
    (0xFF, 0x00, 0x00),  # 9 red
    (0x00, 0xFF, 0x00),  # A lime
    (0xFF, 0xFF, 0x00),  # B yellow
    (0x00, 0x00, 0xFF),  # C blue
    (0xFF, 0x00, 0xFF),  # D fuchsia
    (0x00, 0xFF, 0xFF),  # E aqua
    (0xFF, 0xFF, 0xFF),  # F white
]
TRANSPARENT = len(PALETTE)

# A source page with code and comment lines, measured by a ruler.
ICON_32 = [
    "................................",
    "........000000000000000.........",
    "........0FFFFFFFFFFFFF00........",
    "........0FFFFFFFFFFFFF070.......",
    ".000000.0FFCCCCCCCCFFF0770......",
    ".0BBBB0.0FFFFFFFFFFFFF07770.....",
    ".0BB000.0FFFFFFFFFFFFF077770....",
    ".0BBBB0.0FFFFFFFFFFFFF0000008...",
    ".0BB000.0FFFFFFFFFFFFFFFFFF08...",
    ".0BBBB0.0FFFFFFFFFFFFFFFFFF08...",
    ".0B0000.0FFCCCCCCCCCCFFFFFF08...",
    ".0BBBB0.0FFFFFFFFFFFFFFFFFF08...",
    ".0BB000.0FFFF44444444444FFF08...",
    ".0BBBB0.0FFFFFFFFFFFFFFFFFF08...",
    ".0BB000.0FFFF4444444FFFFFFF08...",
    ".0BBBB0.0FFFFFFFFFFFFFFFFFF08...",
    ".0BB000.0FF22222222222222FF08...",
    ".0BBBB0.0FFFFFFFFFFFFFFFFFF08...",
    ".0B0000.0FFFF4444444444FFFF08...",
    ".0BBBB0.0FFFFFFFFFFFFFFFFFF08...",
    ".0BB000.0FFFFCCCCCFFFFFFFFF08...",
    ".0BBBB0.0FFFFFFFFFFFFFFFFFF08...",
    ".0BB000.0FF22222222222FFFFF08...",
    ".0BBBB0.0FFFFFFFFFFFFFFFFFF08...",
    ".0BB000.0FFFF444444444444FF08...",
    ".0BBBB0.0FFFFFFFFFFFFFFFFFF08...",
    ".0B0000.0FFCCCCCCFFFFFFFFFF08...",
    ".000000.0FFFFFFFFFFFFFFFFFF08...",
    "........0FFFFFFFFFFFFFFFFFF08...",
    "........0FFFFFFFFFFFFFFFFFF08...",
    "........000000000000000000008...",
    "..........8888888888888888888...",
]

ICON_16 = [
    "................",
    "....00000000....",
    "000.0FFFFFF00...",
    "0B0.0FFFFFF070..",
    "0B0.0FFFFFF0008.",
    "000.0FCCCCCFF08.",
    "0B0.0FFFFFFFF08.",
    "000.0FF44444F08.",
    "0B0.0FFFFFFFF08.",
    "000.0F222222F08.",
    "0B0.0FFFFFFFF08.",
    "000.0FF4444FF08.",
    "0B0.0FFFFFFFF08.",
    "000.0FFFFFFFF08.",
    "....00000000008.",
    "......888888888.",
]



def check(name, rows, width, height):
    if len(rows) != height or any(len(row) != width for row in rows):
        raise SystemExit(f"{name}: not {width} x {height}")
    for row in rows:
        for c in row:
            if c != "." and c not in "0123456789ABCDEF":
                raise SystemExit(f"{name}: unknown pixel {c!r}")


def scaled(rows, factor):
    # Nearest-neighbour keeps the pixel-art edges crisp at the sizes desktops
    # ask of an installed icon.
    return ["".join(c * factor for c in row) for row in rows for _ in range(factor)]


def chunk(kind, data):
    body = kind + data
    return struct.pack(">I", len(data)) + body + struct.pack(">I", zlib.crc32(body) & 0xFFFFFFFF)


def png(rows):
    width, height = len(rows[0]), len(rows)
    # Colour type 3: the palette is the whole colour set, plus one
    # transparent entry.
    header = struct.pack(">IIBBBBB", width, height, 8, 3, 0, 0, 0)
    palette = b"".join(bytes(rgb) for rgb in PALETTE) + bytes(3)
    alpha = bytes([255] * len(PALETTE) + [0])
    raw = b"".join(
        b"\x00" + bytes(TRANSPARENT if c == "." else int(c, 16) for c in row) for row in rows
    )
    return (
        b"\x89PNG\r\n\x1a\n"
        + chunk(b"IHDR", header)
        + chunk(b"PLTE", palette)
        + chunk(b"tRNS", alpha)
        + chunk(b"IDAT", zlib.compress(raw, 9))
        + chunk(b"IEND", b"")
    )


def main():
    check("ICON_32", ICON_32, 32, 32)
    check("ICON_16", ICON_16, 16, 16)
    # The sizes installed for desktops; the program and the scalable icon
    # draw app.svg.
    images = {
        "icon-16.png": png(ICON_16),
        "icon-32.png": png(ICON_32),
        "icon-48.png": png(scaled(ICON_16, 3)),
        "icon-64.png": png(scaled(ICON_32, 2)),
        "icon-128.png": png(scaled(ICON_32, 4)),
        "icon-256.png": png(scaled(ICON_32, 8)),
    }
    here = pathlib.Path(__file__).resolve().parent
    for file_name, data in images.items():
        (here / file_name).write_bytes(data)


if __name__ == "__main__":
    main()
