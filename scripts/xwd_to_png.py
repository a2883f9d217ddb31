#!/usr/bin/env python3
"""Turns the XWD frame buffer that Xvfb keeps with -fbdir into a PNG."""
import struct
import sys
import zlib


def read_xwd(path):
    data = open(path, "rb").read()
    header = struct.unpack(">25I", data[:100])
    header_size, _, _, depth, width, height = header[0:6]
    byte_order = header[7]
    bits_per_pixel = header[11]
    bytes_per_line = header[12]
    ncolors = header[19]
    pixels = header_size + ncolors * 12
    if bits_per_pixel != 32:
        sys.exit("only 32-bit frame buffers are handled (got %d, depth %d)" % (bits_per_pixel, depth))
    rows = []
    for y in range(height):
        line = data[pixels + y * bytes_per_line: pixels + y * bytes_per_line + width * 4]
        row = bytearray()
        for x in range(width):
            b0, b1, b2, b3 = line[4 * x: 4 * x + 4]
            # LSBFirst stores B G R x; MSBFirst x R G B.
            row += bytes((b2, b1, b0)) if byte_order == 0 else bytes((b1, b2, b3))
        rows.append(bytes(row))
    return width, height, rows


def write_png(path, width, height, rows):
    def chunk(kind, body):
        return struct.pack(">I", len(body)) + kind + body + struct.pack(">I", zlib.crc32(kind + body) & 0xFFFFFFFF)

    raw = b"".join(b"\x00" + row for row in rows)
    png = b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", width, height, 8, 2, 0, 0, 0))
    png += chunk(b"IDAT", zlib.compress(raw, 9)) + chunk(b"IEND", b"")
    open(path, "wb").write(png)


if __name__ == "__main__":
    if len(sys.argv) != 3:
        sys.exit("usage: xwd_to_png.py FRAMEBUFFER.xwd OUT.png")
    write_png(sys.argv[2], *read_xwd(sys.argv[1]))
