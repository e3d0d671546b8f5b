#!/usr/bin/env python3
"""Writes the small Cineon, TIFF, SGI, Targa and Softimage PIC fixtures of the format tests.

Sources are 7x5 test patterns; the files themselves are written by ImageMagick (convert) and
OpenImageIO (oiiotool), except the kinds neither tool writes (Targa 15/16 bit, Softimage PIC),
which are laid out here byte by byte. Run from any directory; files land beside this script.
"""
import os
import struct
import subprocess
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
W, H = 7, 5


def val(x, y, c):
    return (x * 9000 + y * 13000 + c * 21000 + 1234) % 65536


def run(*argv):
    subprocess.run(list(argv), check=True)


def write_sources(tmp):
    with open(os.path.join(tmp, "rgb16.ppm"), "wb") as f:
        f.write(b"P6\n%d %d\n65535\n" % (W, H))
        for y in range(H):
            for x in range(W):
                for c in range(3):
                    f.write(struct.pack(">H", val(x, y, c)))
    with open(os.path.join(tmp, "rgba16.pam"), "wb") as f:
        f.write(b"P7\nWIDTH %d\nHEIGHT %d\nDEPTH 4\nMAXVAL 65535\nTUPLTYPE RGB_ALPHA\nENDHDR\n" % (W, H))
        for y in range(H):
            for x in range(W):
                for c in range(4):
                    f.write(struct.pack(">H", val(x, y, c) if c < 3 else (x * 7000 + y * 5000) % 65536))


def pic_file(path, rle, alpha):
    """Softimage PIC, big-endian header; mixed run-length rows use all three packet kinds."""
    hdr = struct.pack(">I", 0x5380F634) + struct.pack(">f", 3.71) + b"fixture".ljust(80, b"\0")
    hdr += b"PICT" + struct.pack(">HH", W, H) + struct.pack(">f", 1.0) + struct.pack(">HH", 3, 0)
    comp = 2 if rle else 0
    hdr += bytes([1 if alpha else 0, 8, comp, 0xE0])
    if alpha:
        hdr += bytes([0, 8, comp, 0x10])
    data = bytearray()
    for y in range(H):
        px = [tuple(val(x, y, c) >> 8 for c in range(3)) for x in range(W)]
        if y == 2:
            px = [px[0]] * W  # a whole row of one colour: a long run
        al = [((x * 7000 + y * 5000) % 65536) >> 8 for x in range(W)]
        if not rle:
            for p in px:
                data += bytes(p)
            if alpha:
                data += bytes(al)
            continue
        if y == 2:
            data += bytes([128]) + struct.pack(">H", W) + bytes(px[0])  # 16-bit counted run
        else:
            data += bytes([128]) + struct.pack(">H", 1) + bytes(px[0])  # counted run of one
            data += bytes([W - 2])  # literal rest
            for p in px[1:]:
                data += bytes(p)
        if alpha:
            data += bytes([W - 1]) + bytes(al)
    with open(path, "wb") as f:
        f.write(hdr + bytes(data))


def sgi_file(path, rle, order):
    """16-bit RGB SGI, bottom row first; order ">" is the standard big-endian, "<" the swapped one."""
    hdr = struct.pack(order + "HBBHHHH", 474, 1 if rle else 0, 2, 3, W, H, 3)
    hdr += struct.pack(order + "ii", 0, 65535) + b"\0" * 4 + b"fixture".ljust(80, b"\0")
    hdr += struct.pack(order + "i", 0) + b"\0" * 404
    rows = []
    for c in range(3):
        for r in range(H):
            y = H - 1 - r
            rows.append([val(x, y, c) for x in range(W)])
    if not rle:
        body = b"".join(struct.pack(order + "H", v) for row in rows for v in row)
        with open(path, "wb") as f:
            f.write(hdr + body)
        return
    coded = []
    for row in rows:
        # a replicate run of the first sample twice, then a literal run of the rest, then the 0 end
        words = [2, row[0], 0x80 | (W - 2)] + row[2:] + [0]
        if row[1] != row[0]:
            words = [0x80 | W] + row + [0]
        coded.append(b"".join(struct.pack(order + "H", v) for v in words))
    table = 512 + 2 * 4 * len(rows)
    starts, pos = [], table
    for c in coded:
        starts.append(pos)
        pos += len(c)
    body = b"".join(struct.pack(order + "I", v) for v in starts)
    body += b"".join(struct.pack(order + "I", len(c)) for c in coded)
    with open(path, "wb") as f:
        f.write(hdr + body + b"".join(coded))


def tga16_file(path, bits, rle):
    """Targa type 2 (or 10) with 15/16-bit pixels, bottom-left origin."""
    img_type = 10 if rle else 2
    hdr = struct.pack("<BBBHHBHHHHBB", 0, 0, img_type, 0, 0, 0, 0, 0, W, H, bits, 1 if bits == 16 else 0)
    data = bytearray()
    for fy in range(H):
        y = H - 1 - fy
        row = []
        for x in range(W):
            r, g, b = (val(x, y, c) >> 11 for c in range(3))
            row.append(struct.pack("<H", (r << 10) | (g << 5) | b | (0x8000 if bits == 16 else 0)))
        if rle:
            data += bytes([0x80 | 1]) + row[0]  # run of 2
            data += bytes([W - 3]) + b"".join(row[2:])
        else:
            data += b"".join(row)
    with open(path, "wb") as f:
        f.write(hdr + bytes(data))


def main():
    tmp = os.path.join(HERE, ".tmp_sources")
    os.makedirs(tmp, exist_ok=True)
    write_sources(tmp)
    rgb = os.path.join(tmp, "rgb16.ppm")
    rgba = os.path.join(tmp, "rgba16.pam")
    rgba_tif = os.path.join(tmp, "rgba16.tif")  # oiiotool reads no PAM
    run("convert", rgba, "-depth", "16", rgba_tif)
    d = {k: os.path.join(HERE, k) for k in ("Cin", "Tiff", "Sgi", "Tga", "Pict")}
    for p in d.values():
        os.makedirs(p, exist_ok=True)

    run("convert", rgb, "-depth", "10", os.path.join(d["Cin"], "im_rgb10.cin"))

    t = d["Tiff"]
    run("oiiotool", rgb, "-d", "uint8", "-o", os.path.join(t, "oiio_rgb8.tif"))
    run("oiiotool", rgb, "-d", "uint16", "-o", os.path.join(t, "oiio_rgb16.tif"))
    run("oiiotool", rgb, "--ch", "R", "-d", "uint8", "-o", os.path.join(t, "oiio_grey8.tif"))
    run("oiiotool", rgb, "--ch", "R", "-d", "uint16", "-o", os.path.join(t, "oiio_grey16.tif"))
    run("oiiotool", rgb, "-d", "uint8", "--planarconfig", "separate", "-o", os.path.join(t, "oiio_rgb8_planar.tif"))
    run("oiiotool", rgb, "-d", "uint16", "--planarconfig", "separate", "-o", os.path.join(t, "oiio_rgb16_planar.tif"))
    run("oiiotool", rgb, "-d", "uint8", "--orientation", "4", "-o", os.path.join(t, "oiio_rgb8_botleft.tif"))
    run("oiiotool", rgb, "-d", "uint8", "--orientation", "3", "-o", os.path.join(t, "oiio_rgb8_botright.tif"))
    run("oiiotool", rgb, "-d", "uint16", "--orientation", "3", "-o", os.path.join(t, "oiio_rgb16_botright.tif"))
    run("convert", rgba, "-depth", "8", os.path.join(t, "im_rgba8.tif"))
    run("convert", rgba, "-depth", "16", os.path.join(t, "im_rgba16.tif"))
    run("convert", rgb, "-depth", "8", "-compress", "LZW", os.path.join(t, "im_rgb8_lzw.tif"))
    run("convert", rgb, "-depth", "16", "-compress", "Zip", os.path.join(t, "im_rgb16_zip.tif"))

    s = d["Sgi"]
    run("convert", rgb, "-depth", "8", "-compress", "None", os.path.join(s, "im_rgb8_raw.sgi"))
    run("convert", rgb, "-depth", "8", "-compress", "RLE", os.path.join(s, "im_rgb8_rle.sgi"))
    run("convert", rgb, "-depth", "16", "-compress", "None", os.path.join(s, "im_rgb16_raw.sgi"))
    run("convert", rgba, "-depth", "8", "-compress", "RLE", os.path.join(s, "im_rgba8_rle.sgi"))
    run("oiiotool", rgb, "-d", "uint8", "-o", os.path.join(s, "oiio_rgb8.sgi"))
    run("oiiotool", rgb, "-d", "uint16", "-o", os.path.join(s, "oiio_rgb16.sgi"))
    # Neither tool writes run-length coded 16-bit or little-endian SGI files.
    sgi_file(os.path.join(s, "py_rgb16_rle.sgi"), True, ">")
    sgi_file(os.path.join(s, "py_rgb16_intel.sgi"), False, "<")

    g = d["Tga"]
    run("convert", rgb, "-depth", "8", "-compress", "None", os.path.join(g, "im_type2.tga"))
    run("convert", rgb, "-depth", "8", "-compress", "RLE", os.path.join(g, "im_type10.tga"))
    run("convert", rgb, "-depth", "8", "-type", "Palette", "-compress", "None", os.path.join(g, "im_type1.tga"))
    run("convert", rgb, "-depth", "8", "-type", "Palette", "-compress", "RLE", os.path.join(g, "im_type9.tga"))
    run("convert", rgb, "-depth", "8", "-colorspace", "Gray", "-compress", "None", os.path.join(g, "im_type3.tga"))
    run("convert", rgb, "-depth", "8", "-colorspace", "Gray", "-compress", "RLE", os.path.join(g, "im_type11.tga"))
    run("convert", rgba, "-depth", "8", "-compress", "None", os.path.join(g, "im_type2_rgba.tga"))
    run("oiiotool", rgb, "-d", "uint8", "-o", os.path.join(g, "oiio_type2.tga"))
    run("oiiotool", rgb, "-d", "uint8", "--compression", "rle", "-o", os.path.join(g, "oiio_type10.tga"))
    tga16_file(os.path.join(g, "py_type2_16bit.tga"), 16, False)
    tga16_file(os.path.join(g, "py_type10_15bit.tga"), 15, True)

    p = d["Pict"]
    pic_file(os.path.join(p, "py_raw.pic"), False, False)
    pic_file(os.path.join(p, "py_mixed.pic"), True, False)
    pic_file(os.path.join(p, "py_raw_alpha.pic"), False, True)
    pic_file(os.path.join(p, "py_mixed_alpha.pic"), True, True)

    for f in os.listdir(tmp):
        os.remove(os.path.join(tmp, f))
    os.rmdir(tmp)
    return 0


if __name__ == "__main__":
    sys.exit(main())
