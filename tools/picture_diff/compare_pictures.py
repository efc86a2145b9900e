#!/usr/bin/env python3
"""Compares two folders of PNG pictures of the same names (or two PNG files), pixel by pixel.

For each pair it prints the largest difference of any channel (0-255), the share of pixels that
differ at all, and the share that differ by more than the rounding allowance (--allow, default
2). Exits 1 when a picture is missing, has another size, or any pixel is off by more than the
allowance, so it can guard a change that must leave pictures as they were.
Plain Python: decodes 8-bit RGB/RGBA non-interlaced PNGs (what the game writes) with zlib.
"""
import argparse
import os
import struct
import sys
import zlib


def read_png(path):
    """(width, height, channels, bytes of rows without filter bytes)."""
    with open(path, "rb") as f:
        data = f.read()
    if data[:8] != b"\x89PNG\r\n\x1a\n":
        raise ValueError(f"{path}: not a PNG")
    pos, idat, header = 8, [], None
    while pos < len(data):
        (length,) = struct.unpack(">I", data[pos : pos + 4])
        kind = data[pos + 4 : pos + 8]
        body = data[pos + 8 : pos + 8 + length]
        pos += 12 + length
        if kind == b"IHDR":
            header = struct.unpack(">IIBBBBB", body)
        elif kind == b"IDAT":
            idat.append(body)
        elif kind == b"IEND":
            break
    if header is None:
        raise ValueError(f"{path}: no header")
    width, height, depth, colour, _, _, interlace = header
    channels = {2: 3, 6: 4}.get(colour)
    if depth != 8 or channels is None or interlace:
        raise ValueError(f"{path}: only 8-bit RGB/RGBA, not interlaced")
    raw = zlib.decompress(b"".join(idat))
    stride = width * channels
    out = bytearray(stride * height)
    prev = bytearray(stride)
    for y in range(height):
        start = y * (stride + 1)
        kind = raw[start]
        row = bytearray(raw[start + 1 : start + 1 + stride])
        if kind == 1:
            for i in range(channels, stride):
                row[i] = (row[i] + row[i - channels]) & 255
        elif kind == 2:
            for i in range(stride):
                row[i] = (row[i] + prev[i]) & 255
        elif kind == 3:
            for i in range(stride):
                left = row[i - channels] if i >= channels else 0
                row[i] = (row[i] + ((left + prev[i]) >> 1)) & 255
        elif kind == 4:
            for i in range(stride):
                a = row[i - channels] if i >= channels else 0
                b = prev[i]
                c = prev[i - channels] if i >= channels else 0
                p = a + b - c
                pa, pb, pc = abs(p - a), abs(p - b), abs(p - c)
                pred = a if pa <= pb and pa <= pc else (b if pb <= pc else c)
                row[i] = (row[i] + pred) & 255
        elif kind != 0:
            raise ValueError(f"{path}: bad filter {kind} in row {y}")
        out[y * stride : (y + 1) * stride] = row
        prev = row
    return width, height, channels, bytes(out)


def rgba(picture):
    width, height, channels, data = picture
    if channels == 4:
        return data
    out = bytearray(width * height * 4)
    out[0::4], out[1::4], out[2::4] = data[0::3], data[1::3], data[2::3]
    out[3::4] = b"\xff" * (width * height)
    return bytes(out)


def compare(path_a, path_b, allow):
    """(message, ok) for one pair."""
    a, b = read_png(path_a), read_png(path_b)
    if a[:2] != b[:2]:
        return f"size {a[0]}x{a[1]} against {b[0]}x{b[1]}", False
    pa, pb = rgba(a), rgba(b)
    pixels = a[0] * a[1]
    if pa == pb:
        return "identical", True
    worst, differ, beyond = 0, 0, 0
    for i in range(0, len(pa), 4):
        if pa[i : i + 4] == pb[i : i + 4]:
            continue
        d = max(abs(pa[i + k] - pb[i + k]) for k in range(4))
        differ += 1
        worst = max(worst, d)
        if d > allow:
            beyond += 1
    return (
        f"max channel diff {worst}, {differ} pixels ({100.0 * differ / pixels:.4f}%) differ, "
        f"{beyond} ({100.0 * beyond / pixels:.4f}%) by more than {allow}",
        beyond == 0,
    )


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("before", help="a folder of PNGs, or one PNG")
    parser.add_argument("after", help="a folder of PNGs of the same names, or one PNG")
    parser.add_argument("--allow", type=int, default=2, help="channel difference taken as rounding")
    args = parser.parse_args()
    if os.path.isdir(args.before):
        names = sorted(n for n in os.listdir(args.before) if n.endswith(".png"))
        pairs = [(n, os.path.join(args.before, n), os.path.join(args.after, n)) for n in names]
    else:
        pairs = [(os.path.basename(args.after), args.before, args.after)]
    ok = bool(pairs)
    for name, a, b in pairs:
        if not os.path.exists(b):
            print(f"{name}: missing in {args.after}")
            ok = False
            continue
        message, same = compare(a, b, args.allow)
        print(f"{name}: {message}")
        ok = ok and same
    return 0 if ok else 1


if __name__ == "__main__":
    sys.exit(main())
