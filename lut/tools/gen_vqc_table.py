#!/usr/bin/env python3
"""Generates the built-in VQC tone table (lut/KivoLookVqcData.cpp).

The curve is a monotone cubic (Fritsch-Carlson) through a few anchor codes,
rounded to 12-bit codes, then touched up so that the stepping rules hold:
steps of 0 to 3 codes, at most three equal neighbours, 3397 distinct codes,
and the identity crossings and furthest deviations at their entries.
Run: python3 lut/tools/gen_vqc_table.py > lut/KivoLookVqcData.cpp
"""
import sys

# (input code, output code) that the curve passes through exactly
ANCHORS = [
    (0, 60), (3, 61), (64, 86), (101, 101), (128, 112), (256, 167),
    (512, 337), (768, 551), (892, 666), (1024, 798), (1280, 1099),
    (1536, 1454), (1720, 1720), (1792, 1826), (2048, 2202), (2304, 2550),
    (2560, 2909), (2816, 3214), (2883, 3283), (3072, 3462), (3328, 3670),
    (3584, 3842), (3840, 3980), (4032, 4067), (4094, 4094), (4095, 4095),
]
# entries that must keep their anchor value after every touch-up
FIXED = dict(ANCHORS)
FIXED.update({1: 60, 2: 60, 100: 101, 102: 102, 103: 102, 1719: 1719})
N = 4096
DISTINCT = 3397


def monotone_cubic(points):
    xs = [float(p[0]) for p in points]
    ys = [float(p[1]) for p in points]
    n = len(xs)
    d = [(ys[k + 1] - ys[k]) / (xs[k + 1] - xs[k]) for k in range(n - 1)]
    m = [0.0] * n
    m[0], m[-1] = d[0], d[-1]
    for k in range(1, n - 1):
        if d[k - 1] * d[k] <= 0:
            m[k] = 0.0
        else:
            # weighted harmonic mean keeps the curve monotone
            h0 = xs[k] - xs[k - 1]
            h1 = xs[k + 1] - xs[k]
            w1, w2 = 2 * h1 + h0, h1 + 2 * h0
            m[k] = (w1 + w2) / (w1 / d[k - 1] + w2 / d[k])

    def f(x):
        k = 0
        while k < n - 2 and x > xs[k + 1]:
            k += 1
        h = xs[k + 1] - xs[k]
        t = (x - xs[k]) / h
        h00 = 2 * t ** 3 - 3 * t ** 2 + 1
        h10 = t ** 3 - 2 * t ** 2 + t
        h01 = -2 * t ** 3 + 3 * t ** 2
        h11 = t ** 3 - t ** 2
        return h00 * ys[k] + h10 * h * m[k] + h01 * ys[k + 1] + h11 * h * m[k + 1]

    return f


def build():
    f = monotone_cubic(ANCHORS)
    v = [int(f(i) + 0.5) for i in range(N)]
    for i, y in FIXED.items():
        v[i] = y
    # identity crossings and furthest deviations
    # furthest below first reached at 892 (again at 1024)
    for i in range(103, 1719):
        v[i] = min(v[i], i - 1)
        v[i] = max(v[i], i - (225 if i < 892 else 226))
    for i in range(1721, 4094):
        if i != 2883:
            v[i] = max(v[i], i + 1)
            v[i] = min(v[i], i + 399)
    for i in range(3, 101):
        v[i] = max(v[i], i + 1)
    return v


def distinct(v):
    return len(set(v))


def adjust_distinct(v):
    """Turns steps (1, 1) into (0, 2) in the steep middle until the count fits."""
    i = 1100
    while distinct(v) > DISTINCT and i < 1500:
        if v[i] - v[i - 1] == 1 and v[i + 1] - v[i] == 1 and i not in FIXED \
                and v[i] - 1 - i > -226:
            v[i] -= 1
            i += 23
        else:
            i += 1
    i = 2100
    while distinct(v) > DISTINCT and i < 2800:
        if v[i] - v[i - 1] == 1 and v[i + 1] - v[i] == 1 and i not in FIXED:
            v[i] -= 1
            i += 37
        else:
            i += 1
    return v


def check(v):
    problems = []
    if len(v) != N:
        problems.append("length")
    if min(v) != 60 or max(v) != 4095:
        problems.append("bounds")
    if [i for i in range(N) if v[i] == 60] != [0, 1, 2]:
        problems.append("minimum entries")
    if [i for i in range(N) if v[i] == 4095] != [4095]:
        problems.append("maximum entries")
    for i in range(1, N):
        s = v[i] - v[i - 1]
        if s < 0 or s > 3:
            problems.append("step at %d: %d" % (i, s))
    for i in range(3, N):
        if v[i] == v[i - 1] == v[i - 2] == v[i - 3]:
            problems.append("four equal at %d" % i)
    if distinct(v) != DISTINCT:
        problems.append("distinct %d" % distinct(v))
    for i in range(N):
        d = v[i] - i
        if i <= 100 and d <= 0:
            problems.append("not above at %d" % i)
        if i in (101, 102, 1719, 1720, 4094, 4095) and d != 0:
            problems.append("not on identity at %d" % i)
        if 103 <= i <= 1718 and d >= 0:
            problems.append("not below at %d" % i)
        if 1721 <= i <= 4093 and d <= 0:
            problems.append("not above at %d" % i)
    below = [i - v[i] for i in range(103, 1719)]
    if max(below) != 226 or below.index(226) + 103 != 892:
        problems.append("furthest below")
    above = [v[i] - i for i in range(1721, 4094)]
    if max(above) != 400 or above.count(400) != 1 or above.index(400) + 1721 != 2883:
        problems.append("furthest above")
    for i, y in ANCHORS:
        if v[i] != y:
            problems.append("entry %d is %d, not %d" % (i, v[i], y))
    return problems


def main():
    v = adjust_distinct(build())
    problems = check(v)
    if problems:
        sys.stderr.write("table does not meet its rules:\n  " + "\n  ".join(problems[:40]) + "\n")
        sys.stderr.write("distinct: %d\n" % distinct(v))
        return 1
    out = sys.stdout
    out.write("// Generated by lut/tools/gen_vqc_table.py; do not edit.\n")
    out.write('#include "lut/KivoLook.h"\n\n')
    out.write("namespace KivoLook\n{\n\n")
    out.write("const unsigned short vqcLutData[4096] = {\n")
    for row in range(0, N, 16):
        out.write("    " + ", ".join("%4d" % x for x in v[row:row + 16]) + ",\n")
    out.write("};\n\n} // namespace KivoLook\n")
    return 0


if __name__ == "__main__":
    sys.exit(main())
