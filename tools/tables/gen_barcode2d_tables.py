#!/usr/bin/python3
"""Writes the 2D barcode source tables from the plain data files.

    tools/tables/gen_barcode2d_tables.py [DATA_DIR]

DATA_DIR defaults to tests/textbarcode/barcode2d/data, whose files the table
test also reads, so a table that drifts from its file fails the tests.
"""
import os
import sys

ROOT = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
DATA = sys.argv[1] if len(sys.argv) > 1 else os.path.join(ROOT, "tests/textbarcode/barcode2d/data")
OUT = os.path.join(ROOT, "src/textbarcode/barcode2d")
HEADER = "// Made by tools/tables/gen_barcode2d_tables.py from the plain data files; do not edit.\n"


def rows(name):
    with open(os.path.join(DATA, name), encoding="ascii") as f:
        for line in f:
            line = line.strip()
            if line and not line.startswith("#"):
                yield line.split()


def wrap(values, per_line=12, indent="    "):
    values = [str(v) for v in values]
    lines = []
    for i in range(0, len(values), per_line):
        lines.append(indent + ", ".join(values[i:i + per_line]) + ",")
    return "\n".join(lines)


def write(path, text):
    with open(os.path.join(OUT, path), "w", encoding="ascii") as f:
        f.write(text)


def datamatrix():
    body = []
    for r in rows("datamatrix-sizes.txt"):
        body.append("    {" + ", ".join(r[:10]) + "},")
    assert len(body) == 30
    write("datamatrix/KVDataMatrixSizeTable.cpp",
          HEADER + '#include "textbarcode/barcode2d/datamatrix/KVDataMatrixSizeTable.h"\n\n'
          "namespace KV::bc2d {\n\n"
          "// rows, cols, region rows, region cols, data, ecc, data and ecc per block,\n"
          "// regions, blocks\n"
          "const std::array<KVDataMatrixSize, kDataMatrixSizeCount> kDataMatrixSizes = {{\n"
          + "\n".join(body) + "\n}};\n\n}  // namespace KV::bc2d\n")


def pdf417():
    clusters = [[], [], []]
    for r in rows("pdf417-clusters.txt"):
        assert int(r[0]) == len(clusters[0])
        for c in range(3):
            clusters[c].append(int(r[1 + c]))
    assert all(len(c) == 929 for c in clusters)
    coefficients = []
    for r in rows("pdf417-ec-coefficients.txt"):
        level, k = int(r[0]), int(r[1])
        assert k == 2 << level and len(r) == 2 + k and len(coefficients) == k - 2
        coefficients += r[2:]
    assert len(coefficients) == 1022
    parts = []
    for c in range(3):
        parts.append("    {{  // cluster %d\n%s\n    }}," % (c * 3, wrap(clusters[c], 10, "        ")))
    write("pdf417/KVPdf417Tables.cpp",
          HEADER + '#include "textbarcode/barcode2d/pdf417/KVPdf417Tables.h"\n\n'
          "namespace KV::bc2d {\n\n"
          "const std::array<std::array<uint32_t, kPdf417CodewordValues>, 3> kPdf417Patterns = {{\n"
          + "\n".join(parts) + "\n}};\n\n"
          "const std::array<uint16_t, 1022> kPdf417Coefficients = {\n"
          + wrap(coefficients, 16) + "\n};\n\n}  // namespace KV::bc2d\n")


def capacity(mode, bits, count_bits):
    """Characters of one segment of mode that fit in bits."""
    free = bits - 4 - count_bits - (4 if mode == 4 else 0)
    if free < 0:
        return 0
    if mode == 0:
        n = free // 10 * 3
        rest = free % 10
        n += 2 if rest >= 7 else 1 if rest >= 4 else 0
    elif mode == 1:
        n = free // 11 * 2 + (1 if free % 11 >= 6 else 0)
    elif mode == 2:
        n = free // 8
    else:
        n = free // 13
    return min(n, (1 << count_bits) - 1)


def qr():
    versions = {}
    for r in rows("qr-versions.txt"):
        v = int(r[0])
        versions[v] = {"size": int(r[1]), "total": int(r[2]), "remainder": int(r[3]),
                       "data": [int(x) for x in r[4:8]], "cc": [int(x) for x in r[8:12]]}
    blocks = {}
    for r in rows("qr-ec-blocks.txt"):
        v, level = int(r[0]), "LMQH".index(r[1])
        total, ec, g1, d1, g2, d2, corr = (int(x) for x in r[2:9])
        assert total == versions[v]["total"]
        assert g1 * d1 + g2 * d2 == versions[v]["data"][level]
        assert total == g1 * d1 + g2 * d2 + ec * (g1 + g2)
        blocks[(v, level)] = (g1, d1 + ec, d1, g2, d2 + ec if g2 else 0, d2, corr)
    alignment = {1: []}
    for r in rows("qr-alignment.txt"):
        alignment[int(r[0])] = [int(x) for x in r[2:2 + int(r[1])]]
    body = []
    for v in range(1, 41):
        info = versions[v]
        cc = info["cc"] + [info["cc"][3]]  # Hanzi counts like Kanji
        levels = []
        for level in range(4):
            g1, t1, d1, g2, t2, d2, corr = blocks[(v, level)]
            bits = 8 * info["data"][level]
            caps = [capacity(m, bits, cc[m]) for m in range(5)]
            groups = 2 if g2 else 1
            levels.append("{%d, {%s}, %d, {{{%d, %d, %d, %d}, {%d, %d, %d, %d}}}}" % (
                info["data"][level], ", ".join(map(str, caps)), groups,
                g1, t1, d1, corr, g2, t2, d2, corr if g2 else 0))
        coords = alignment[v] + [0] * (7 - len(alignment[v]))
        body.append("    {%d, %d, %d, {%s},\n     {{%s}},\n     %d, {%s}}," % (
            info["size"], info["total"], info["remainder"], ", ".join(map(str, cc)),
            ",\n       ".join(levels), len(alignment[v]), ", ".join(map(str, coords))))
    formats = [[0] * 8 for _ in range(4)]
    for r in rows("qr-format-info.txt"):
        formats["LMQH".index(r[0])][int(r[2])] = int(r[3])
    words = [int(r[1]) for r in rows("qr-version-info.txt")]
    assert len(words) == 34
    write("qr/KVQrVersionTable.cpp",
          HEADER + '#include "textbarcode/barcode2d/qr/KVQrVersionTable.h"\n\n'
          "namespace KV::bc2d {\n\n"
          "// size, total codewords, remainder bits, count bits per mode; per level L, M,\n"
          "// Q, H: data codewords, capacity per mode, groups, then per group blocks,\n"
          "// codewords, data codewords and correctable codewords per block; the\n"
          "// alignment coordinates.\n"
          "const std::array<KVQrVersion, kQrVersionCount> kQrVersions = {{\n"
          + "\n".join(body) + "\n}};\n\n"
          "const std::array<std::array<uint16_t, 8>, kQrLevelCount> kQrFormatWords = {{\n"
          + "\n".join("    {%s}," % ", ".join(map(str, f)) for f in formats) + "\n}};\n\n"
          "const std::array<uint32_t, kQrVersionCount - 6> kQrVersionWords = {\n"
          + wrap(words, 8) + "\n};\n\n}  // namespace KV::bc2d\n")


datamatrix()
pdf417()
qr()
