#!/usr/bin/python3
"""Writes samples/shx/kvsans.shx: a small SHX stroke font of our own (capitals,
digits, a few signs) in the "AutoCAD-86 shapes 1.0" format, for the example
host and the demo. Each character is drawn on a grid 6 wide and 8 high
(above 8, below 2); strokes are pen-up moves (code 8) and runs of
displacements (code 9)."""
import os
import struct
import sys

STROKES = {
    'A': [[(0, 0), (3, 8), (6, 0)], [(1, 3), (5, 3)]],
    'B': [[(0, 0), (0, 8), (4, 8), (6, 7), (6, 5), (4, 4), (0, 4)],
          [(4, 4), (6, 3), (6, 1), (4, 0), (0, 0)]],
    'C': [[(6, 8), (0, 8), (0, 0), (6, 0)]],
    'D': [[(0, 0), (0, 8), (4, 8), (6, 6), (6, 2), (4, 0), (0, 0)]],
    'E': [[(6, 8), (0, 8), (0, 0), (6, 0)], [(0, 4), (4, 4)]],
    'F': [[(6, 8), (0, 8), (0, 0)], [(0, 4), (4, 4)]],
    'G': [[(6, 8), (0, 8), (0, 0), (6, 0), (6, 4), (3, 4)]],
    'H': [[(0, 0), (0, 8)], [(6, 0), (6, 8)], [(0, 4), (6, 4)]],
    'I': [[(3, 0), (3, 8)], [(1, 8), (5, 8)], [(1, 0), (5, 0)]],
    'J': [[(6, 8), (6, 0), (0, 0), (0, 2)]],
    'K': [[(0, 0), (0, 8)], [(6, 8), (0, 4), (6, 0)]],
    'L': [[(0, 8), (0, 0), (6, 0)]],
    'M': [[(0, 0), (0, 8), (3, 4), (6, 8), (6, 0)]],
    'N': [[(0, 0), (0, 8), (6, 0), (6, 8)]],
    'O': [[(0, 0), (0, 8), (6, 8), (6, 0), (0, 0)]],
    'P': [[(0, 0), (0, 8), (6, 8), (6, 4), (0, 4)]],
    'Q': [[(0, 0), (0, 8), (6, 8), (6, 0), (0, 0)], [(4, 2), (6, 0)]],
    'R': [[(0, 0), (0, 8), (6, 8), (6, 4), (0, 4), (6, 0)]],
    'S': [[(6, 8), (0, 8), (0, 4), (6, 4), (6, 0), (0, 0)]],
    'T': [[(0, 8), (6, 8)], [(3, 8), (3, 0)]],
    'U': [[(0, 8), (0, 0), (6, 0), (6, 8)]],
    'V': [[(0, 8), (3, 0), (6, 8)]],
    'W': [[(0, 8), (1, 0), (3, 4), (5, 0), (6, 8)]],
    'X': [[(0, 0), (6, 8)], [(0, 8), (6, 0)]],
    'Y': [[(0, 8), (3, 4), (6, 8)], [(3, 4), (3, 0)]],
    'Z': [[(0, 8), (6, 8), (0, 0), (6, 0)]],
    '0': [[(0, 0), (0, 8), (6, 8), (6, 0), (0, 0), (6, 8)]],
    '1': [[(1, 6), (3, 8), (3, 0)], [(1, 0), (5, 0)]],
    '2': [[(0, 8), (6, 8), (6, 4), (0, 4), (0, 0), (6, 0)]],
    '3': [[(0, 8), (6, 8), (6, 0), (0, 0)], [(1, 4), (6, 4)]],
    '4': [[(0, 8), (0, 4), (6, 4)], [(5, 8), (5, 0)]],
    '5': [[(6, 8), (0, 8), (0, 4), (6, 4), (6, 0), (0, 0)]],
    '6': [[(6, 8), (0, 8), (0, 0), (6, 0), (6, 4), (0, 4)]],
    '7': [[(0, 8), (6, 8), (2, 0)]],
    '8': [[(0, 0), (0, 8), (6, 8), (6, 0), (0, 0)], [(0, 4), (6, 4)]],
    '9': [[(6, 4), (0, 4), (0, 8), (6, 8), (6, 0), (0, 0)]],
    '-': [[(1, 4), (5, 4)]],
    '.': [[(3, 0), (3, 1)]],
    ' ': [],
}
ADVANCE = 6  # the pen's move after each character, for blank ones


def shape_bytes(strokes):
    out = bytearray()
    x = y = 0
    for stroke in strokes:
        sx, sy = stroke[0]
        out += bytes([0x02, 0x08, (sx - x) & 0xFF, (sy - y) & 0xFF, 0x01, 0x09])
        x, y = sx, sy
        for px, py in stroke[1:]:
            out += bytes([(px - x) & 0xFF, (py - y) & 0xFF])
            x, y = px, py
        out += bytes([0, 0])
    out += bytes([0x02, 0x08, (ADVANCE - x) & 0xFF, (-y) & 0xFF, 0x00])
    return bytes(out)


def font_bytes():
    defs = [(0, b'kvsans\0' + bytes([8, 2, 0, 0]))]
    for ch in sorted(STROKES):
        defs.append((ord(ch), ch.encode() + b'\0' + shape_bytes(STROKES[ch])))
    out = bytearray(b'AutoCAD-86 shapes 1.0\r\n\x1a')
    out += struct.pack('<HHH', 0, 255, len(defs))
    for number, body in defs:
        out += struct.pack('<HH', number, len(body))
    for _, body in defs:
        out += body
    return bytes(out)


if __name__ == '__main__':
    root = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
    path = sys.argv[1] if len(sys.argv) > 1 else os.path.join(root, 'samples', 'shx', 'kvsans.shx')
    with open(path, 'wb') as f:
        f.write(font_bytes())
    print('wrote', path)
