#!/usr/bin/env python3
"""Reads an X window dump (xwd) of a true-colour window.

  real_window_xwd.py png DUMP OUT.png     writes the picture as a PNG
  real_window_xwd.py pixel DUMP X Y       prints the pixel's "R G B"

The colour masks of the dump decide the channels, so any byte order of the server reads right.
"""
import struct
import sys
import zlib


def read_header(data):
    fields = struct.unpack(">25I", data[:100])
    header_size, _, _, _, width, height = fields[:6]
    byte_order, bits_per_pixel, bytes_per_line = fields[7], fields[11], fields[12]
    masks = fields[14:17]
    ncolors = fields[19]
    if bits_per_pixel not in (24, 32):
        raise SystemExit(f"unsupported dump: {bits_per_pixel} bits per pixel")
    start = header_size + ncolors * 12
    step = bits_per_pixel // 8
    order = "little" if byte_order == 0 else "big"
    shifts = [(m & -m).bit_length() - 1 for m in masks]
    return width, height, start, step, bytes_per_line, order, masks, shifts


def rgb(value, masks, shifts):
    return [(value & m) >> s for m, s in zip(masks, shifts)]


def read_dump(path):
    with open(path, "rb") as f:
        data = f.read()
    width, height, start, step, bytes_per_line, order, masks, shifts = read_header(data)
    rows = []
    for y in range(height):
        line = data[start + y * bytes_per_line : start + y * bytes_per_line + width * step]
        row = bytearray()
        for x in range(width):
            row.extend(rgb(int.from_bytes(line[x * step : x * step + step], order), masks, shifts))
        rows.append(bytes(row))
    return width, height, rows


def write_png(path, width, height, rows):
    def chunk(kind, body):
        return (struct.pack(">I", len(body)) + kind + body +
                struct.pack(">I", zlib.crc32(kind + body) & 0xFFFFFFFF))
    raw = b"".join(b"\x00" + r for r in rows)
    with open(path, "wb") as f:
        f.write(b"\x89PNG\r\n\x1a\n")
        f.write(chunk(b"IHDR", struct.pack(">IIBBBBB", width, height, 8, 2, 0, 0, 0)))
        f.write(chunk(b"IDAT", zlib.compress(raw, 6)))
        f.write(chunk(b"IEND", b""))


def main():
    if len(sys.argv) >= 4 and sys.argv[1] == "png":
        width, height, rows = read_dump(sys.argv[2])
        write_png(sys.argv[3], width, height, rows)
    elif len(sys.argv) >= 5 and sys.argv[1] == "pixel":
        with open(sys.argv[2], "rb") as f:
            data = f.read()
        width, height, start, step, bytes_per_line, order, masks, shifts = read_header(data)
        x, y = int(sys.argv[3]), int(sys.argv[4])
        if not (0 <= x < width and 0 <= y < height):
            raise SystemExit(f"({x}, {y}) is outside the {width}x{height} dump")
        at = start + y * bytes_per_line + x * step
        print(*rgb(int.from_bytes(data[at : at + step], order), masks, shifts))
    else:
        raise SystemExit(__doc__)


if __name__ == "__main__":
    main()
