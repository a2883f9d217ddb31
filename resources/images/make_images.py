#!/usr/bin/env python3
"""Draws Ruvo's icon and toolbar strips into the PNG files beside this script,
each also at twice its size ("@2x", as Qt names them) for screens scaled by
two, and the icon as a scalable SVG.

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

# Toolbar buttons, 16 x 15 each, in the order of their strips.
OPEN = [
    "................",
    "................",
    "................",
    "..0000..........",
    ".033330000000...",
    ".033333333330...",
    ".033333333330...",
    ".033330000000000",
    ".03330BBBBBBBBB0",
    ".0330BBBBBBBBBB0",
    ".030BBBBBBBBBB0.",
    ".00BBBBBBBBBB0..",
    ".000000000000...",
    "................",
    "................",
]

CALCULATE = [
    "..000000000000..",
    "..077777777770..",
    "..070000000070..",
    "..070222AAA070..",
    "..070000000070..",
    "..077777777770..",
    "..07FF7FF7FF70..",
    "..07F87F87F870..",
    "..077777777770..",
    "..07FF7FF7FF70..",
    "..07F87F87F870..",
    "..077777777770..",
    "..07FF7FF79970..",
    "..07F87F879970..",
    "..000000000000..",
]

RESULTS = [
    "................",
    ".00000000000000.",
    ".04444444444440.",
    ".04444444444440.",
    ".0FFFFF8FFFFFF0.",
    ".0FCCCF8FF000F0.",
    ".07777777777770.",
    ".0FFFFF8FFFFFF0.",
    ".0FCCCF8FF000F0.",
    ".07777777777770.",
    ".0FFFFF8FFFFFF0.",
    ".0FCCCF8FF000F0.",
    ".0FFFFF8FFFFFF0.",
    ".00000000000000.",
    "................",
]

CLEAR = [
    "................",
    ".........00.....",
    "........0CC0....",
    ".......0CCCC0...",
    "......0CCCCCC0..",
    ".....0CCCCCCC0..",
    "....0CCCCCCC0...",
    "...0D0CCCCC0....",
    "..0DDD0CCC0.....",
    ".0DDDDD0C0......",
    ".0DDDDDD0.......",
    "..0DDDD0........",
    "...0DD0.........",
    "....00..........",
    "................",
]

HELP = [
    "................",
    "......CCCC......",
    ".....CC44CC.....",
    "....CC4..CC4....",
    "....CC4..CC4....",
    ".....44..CC4....",
    "........CC4.....",
    ".......CC4......",
    ".......CC4......",
    ".......CC4......",
    "........44......",
    "................",
    ".......CC.......",
    ".......CC4......",
    "........44......",
]

SAVE = [
    ".0000000000000..",
    ".04477774477440.",
    ".04477774477440.",
    ".04477774477440.",
    ".04477777777440.",
    ".04444444444440.",
    ".04444444444440.",
    ".04444444444440.",
    ".04FFFFFFFFFF40.",
    ".04FFFFFFFFFF40.",
    ".04FCCCCCCCCF40.",
    ".04FFFFFFFFFF40.",
    ".04FCCCCCCCCF40.",
    ".04FFFFFFFFFF40.",
    ".00000000000000.",
]

PRINT = [
    "....00000000....",
    "....0FFFFFF0....",
    "....088888F0....",
    "....0FFFFFF0....",
    "....08888FF0....",
    ".00000000000000.",
    ".07777777777770.",
    ".07777777772A70.",
    ".07777777777770.",
    ".07777777777770.",
    ".08800000000880.",
    ".0000FFFFFF0000.",
    "....0CCCCCF0....",
    "....0FFFFFF0....",
    "....00000000....",
]

# Two versions of a page, the old one's lines grey, the new one's added and
# deleted lines green and red, an arrow from the old to the new.
COMPARE = [
    "................",
    ".000000.........",
    ".0FFFF0.........",
    ".0F88F0..000000.",
    ".0FFFF0..0FFFF0.",
    ".0F88F0..0FAAF0.",
    ".0FFFF0..0FFFF0.",
    ".0F88F0C.0F99F0.",
    ".0FFFF0CC0FFFF0.",
    ".0F88F0C.0FAAF0.",
    ".0FFFF0..0FFFF0.",
    ".000000..0F99F0.",
    ".........0FFFF0.",
    ".........000000.",
    "................",
]

BUTTON_WIDTH = 16
BUTTON_HEIGHT = 15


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


def strip(name, buttons):
    for i, button in enumerate(buttons):
        check(f"{name}[{i}]", button, BUTTON_WIDTH, BUTTON_HEIGHT)
    return ["".join(button[y] for button in buttons) for y in range(BUTTON_HEIGHT)]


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


def svg(rows):
    # One square per pixel, edges kept crisp, so the icon keeps its pixel-art
    # look at any size; runs of a colour on a row share one rectangle.
    width, height = len(rows[0]), len(rows)
    shapes = []
    for y, row in enumerate(rows):
        x = 0
        while x < width:
            c = row[x]
            end = x
            while end < width and row[end] == c:
                end += 1
            if c != ".":
                r, g, b = PALETTE[int(c, 16)]
                shapes.append(f'<rect x="{x}" y="{y}" width="{end - x}" height="1" fill="#{r:02x}{g:02x}{b:02x}"/>')
            x = end
    return (
        f'<svg xmlns="http://www.w3.org/2000/svg" width="{width}" height="{height}" '
        f'viewBox="0 0 {width} {height}" shape-rendering="crispEdges">\n'
        + "\n".join(shapes)
        + "\n</svg>\n"
    ).encode()


def main():
    check("ICON_32", ICON_32, 32, 32)
    check("ICON_16", ICON_16, 16, 16)
    # The program shows these, at 1x and 2x.
    shown = {
        "icon-32": ICON_32,
        "icon-16": ICON_16,
        "toolbar-136": strip("136", [OPEN, CALCULATE, RESULTS, COMPARE, CLEAR, HELP]),
        "toolbar-141": strip("141", [SAVE, PRINT]),
    }
    images = {}
    for name, rows in shown.items():
        images[f"{name}.png"] = png(rows)
        images[f"{name}@2x.png"] = png(scaled(rows, 2))
    # The sizes installed for desktops, besides 16 and 32.
    images["icon-48.png"] = png(scaled(ICON_16, 3))
    images["icon-64.png"] = png(scaled(ICON_32, 2))
    images["icon-128.png"] = png(scaled(ICON_32, 4))
    images["icon-256.png"] = png(scaled(ICON_32, 8))
    images["icon.svg"] = svg(ICON_32)
    here = pathlib.Path(__file__).resolve().parent
    for file_name, data in images.items():
        (here / file_name).write_bytes(data)


if __name__ == "__main__":
    main()
