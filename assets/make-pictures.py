#!/usr/bin/env python3
"""Draws the button pictures and the program icon of the main window.

Button pictures: 32 x 16 XPM files holding two 16 x 16 images side by side, the
picture and its greyed, embossed copy for a disabled button, and the same
pictures drawn at 32 x 32 (64 x 32 files) for screens at a scale factor of 2.
The colour of the bottom-left pixel is the transparent colour: olive in the
first four pictures, purple in the fifth. Icon: a grey ruler lying from the lower left towards the
upper right, its upper end against a blue set square, as PNG files of 16, 32
and 48 pixels, and the same three in shulan.ico for the Windows program (each
in 16 and 256 colours and with an alpha channel).

Run it from anywhere; it rewrites the files under assets/pictures and
assets/icons next to it. Only the Python standard library is needed.
"""
import math
import pathlib
import struct
import zlib

HERE = pathlib.Path(__file__).resolve().parent

# The sixteen colours of the pictures, by the letter that stands for them.
PALETTE = {
    ".": (128, 128, 0),    # olive: transparent in pictures 1 to 4
    "p": (128, 0, 128),    # purple: transparent in picture 5
    "k": (0, 0, 0),        # black
    "w": (255, 255, 255),  # white
    "s": (192, 192, 192),  # silver
    "g": (128, 128, 128),  # grey
    "r": (255, 0, 0),      # red
    "y": (255, 255, 0),    # yellow
    "b": (0, 0, 255),      # blue
    "n": (0, 0, 128),      # navy
    "c": (0, 255, 255),    # cyan
}

UP_ARROW = [
    "................",
    ".......r........",
    "......brn.......",
    ".....bbrnn......",
    "....bbbrnnn.....",
    "...bbbbrnnnn....",
    "..bbbbbrnnnnn...",
    ".bbbbbbrnnnnnn..",
    "bbbbbbbrnnnnnnn.",
    ".......r........",
    ".......r........",
    ".......r........",
    ".......r........",
    ".......r........",
    ".......r........",
    ".......r........",
]

CALCULATOR = [
    "..kkkkkkkkkkk...",
    "..ksssssssssk...",
    "..kskkkkkkksk...",
    "..kskkckckksk...",
    "..kskkkkkkksk...",
    "..ksssssssssk...",
    "..ksksksksksk...",
    "..ksssssssssk...",
    "..ksksksksksk...",
    "..ksssssssssk...",
    "..ksksksksksk...",
    "..ksssssssssk...",
    "..ksksksrrrsk...",
    "..ksssssssssk...",
    "..ksssssssssk...",
    "..kkkkkkkkkkk...",
]

LIGHT_BULB = [
    ".......y........",
    "..y....y....y...",
    "...y..kkkk.y....",
    ".....kwwyyk.....",
    "....kwwyyyyk....",
    "yy..kwyyyyyk..yy",
    "....kwyyyyyk....",
    "....kyyyyyyk....",
    ".....kyyyyk.....",
    "...y..kyyk..y...",
    "..y...kkkk...y..",
    "......kggk......",
    "......kkkk......",
    "......kggk......",
    ".......kk.......",
    "................",
]


def right_arrow():
    """The up arrow turned a quarter to the right: its left half goes on top."""
    return ["".join(UP_ARROW[15 - c][r] for c in range(16)) for r in range(16)]


def crescent_rows(size, in_body, in_bite):
    """A crescent's rows: the body's pixels outside the bite in yellow, black
    where the bite's edge is just above or to the right."""
    rows = []
    for y in range(size):
        row = ""
        for x in range(size):
            if not in_body(x, y) or in_bite(x, y):
                row += "p"
            elif any(in_bite(x + dx, y + dy) for dx, dy in ((1, 0), (0, -1), (1, -1))):
                row += "k"
            else:
                row += "y"
        rows.append(row)
    return rows


def crescent_moon():
    """A crescent opening towards the upper right, rimmed black along its inner edge."""
    def in_body(x, y):
        return (x - 7.5) ** 2 + (y - 8.0) ** 2 <= 7.2 ** 2

    def in_bite(x, y):
        return (x - 11.0) ** 2 + (y - 4.5) ** 2 <= 6.8 ** 2

    return crescent_rows(16, in_body, in_bite)


def greyed_copy(rows, transparent):
    """The embossed grey copy: dark pixels in grey, with a white shadow one pixel
    down and to the right where that pixel is not itself dark."""
    def dark(x, y):
        if not (0 <= x < 16 and 0 <= y < 16) or rows[y][x] == transparent:
            return False
        r, g, b = PALETTE[rows[y][x]]
        return 0.299 * r + 0.587 * g + 0.114 * b < 192

    out = []
    for y in range(16):
        row = ""
        for x in range(16):
            if dark(x, y):
                row += "g"
            elif dark(x - 1, y - 1):
                row += "w"
            else:
                row += transparent
        out.append(row)
    return out


def write_xpm(path, name, rows):
    used = sorted({ch for row in rows for ch in row})
    lines = [
        "/* XPM */",
        f"static const char *{name}[] = {{",
        f'"{len(rows[0])} {len(rows)} {len(used)} 1",',
    ]
    for ch in used:
        r, g, b = PALETTE[ch]
        lines.append(f'"{ch} c #{r:02X}{g:02X}{b:02X}",')
    for i, row in enumerate(rows):
        lines.append(f'"{row}"' + ("," if i + 1 < len(rows) else ""))
    lines.append("};")
    path.write_text("\n".join(lines) + "\n")


def button_pictures():
    pictures = {
        "browse": UP_ARROW,
        "execute": right_arrow(),
        "calculator": CALCULATOR,
        "instructions": LIGHT_BULB,
        "close": crescent_moon(),
    }
    for name, rows in pictures.items():
        assert len(rows) == 16 and all(len(row) == 16 for row in rows), name
        transparent = rows[15][0]
        copy = greyed_copy(rows, transparent)
        both = [a + b for a, b in zip(rows, copy)]
        write_xpm(HERE / "pictures" / f"{name}.xpm", name.replace("-", "_"), both)


# ---- the pictures at twice the pixels ---------------------------------------
# The same five pictures drawn on a 32 x 32 grid, for screens at a scale factor
# of 2: finer edges, the same sixteen colours and transparent colours, and the
# greyed copy beside each. Written as <name>-32.xpm, 64 x 32.

BIG = 32


def up_arrow_32():
    """The arrowhead from its tip at row 2 down to its base at row 17, a red
    shaft two pixels wide from the tip to the bottom edge."""
    rows = []
    for y in range(BIG):
        row = ""
        reach = y - 2  # how far the head spreads on each side of the shaft
        for x in range(BIG):
            if x in (15, 16) and y >= 2:
                row += "r"
            elif 3 <= y <= 17 and 15 - reach <= x < 15:
                row += "b"
            elif 3 <= y <= 17 and 16 < x <= 16 + reach:
                row += "n"
            else:
                row += "."
        rows.append(row)
    return rows


def right_arrow_32():
    """The up arrow turned a quarter to the right: its left half goes on top."""
    up = up_arrow_32()
    return ["".join(up[BIG - 1 - c][r] for c in range(BIG)) for r in range(BIG)]


def calculator_32():
    """Light grey body with a black outline, a black display with two cyan
    marks, four rows of black keys, the last ending in a wide red key."""
    grid = [["."] * BIG for _ in range(BIG)]

    def fill(x0, y0, x1, y1, ch):
        for y in range(y0, y1 + 1):
            for x in range(x0, x1 + 1):
                grid[y][x] = ch

    fill(5, 0, 26, 31, "k")   # outline
    fill(6, 1, 25, 30, "s")   # body
    fill(8, 3, 23, 9, "k")    # display
    fill(16, 5, 17, 7, "c")   # its two marks
    fill(20, 5, 21, 7, "c")
    for row, top in enumerate((12, 16, 20, 24)):
        keys = (8, 12, 16, 20) if row < 3 else (8, 12)
        for left in keys:
            fill(left, top, left + 2, top + 2, "k")
        if row == 3:
            fill(16, top, 23, top + 2, "r")   # the wide red key
    return ["".join(r) for r in grid]


def light_bulb_32():
    """A yellow burst of rays around a black-outlined bulb with white and
    yellow glass, and a black screw base."""
    grid = [["."] * BIG for _ in range(BIG)]
    cx, cy, r = 15.5, 12.5, 7.5
    for y in range(BIG):
        for x in range(BIG):
            d = math.hypot(x - cx, y - cy)
            if d <= r - 1.2 or (19 <= y <= 20 and 12 <= x <= 19):
                # The glass, with a white gleam at its upper left.
                gleam = math.hypot(x - (cx - 3), y - (cy - 3)) <= 2.6
                grid[y][x] = "w" if gleam else "y"
            elif d <= r or (y == 21 and 12 <= x <= 19):
                grid[y][x] = "k"
    for y in range(19, 22):  # the neck's outline
        grid[y][11] = grid[y][20] = "k"
    for y in range(22, 28):  # the screw base, grey threads between black rings
        for x in range(12, 20):
            grid[y][x] = "g" if y % 2 else "k"
        grid[y][12] = grid[y][19] = "k"
    for x in range(14, 18):  # its contact
        grid[28][x] = "k"
    # Short rays pointing away from the bulb's centre, none straight down,
    # where the base is.
    for angle in range(0, 360, 45):
        if angle == 270:
            continue
        a = math.radians(angle)
        for t in (10.0, 10.8, 11.6, 12.4, 13.2):
            x, y = round(cx + t * math.cos(a)), round(cy - t * math.sin(a))
            if 0 <= x < BIG and 0 <= y < BIG and grid[y][x] == ".":
                grid[y][x] = "y"
    return ["".join(r) for r in grid]


def crescent_moon_32():
    """The crescent of the small picture, drawn with the same circles at twice
    the size."""
    def in_body(x, y):
        return (x - 15.5) ** 2 + (y - 16.5) ** 2 <= 14.4 ** 2

    def in_bite(x, y):
        return (x - 22.5) ** 2 + (y - 9.5) ** 2 <= 13.6 ** 2

    return crescent_rows(BIG, in_body, in_bite)


def greyed_copy_32(rows, transparent):
    """The embossed grey copy at 32 pixels: dark pixels in grey, with a white
    shadow two pixels down and to the right where that pixel is not dark."""
    def dark(x, y):
        if not (0 <= x < BIG and 0 <= y < BIG) or rows[y][x] == transparent:
            return False
        r, g, b = PALETTE[rows[y][x]]
        return 0.299 * r + 0.587 * g + 0.114 * b < 192

    out = []
    for y in range(BIG):
        row = ""
        for x in range(BIG):
            if dark(x, y):
                row += "g"
            elif dark(x - 1, y - 1) or dark(x - 2, y - 2):
                row += "w"
            else:
                row += transparent
        out.append(row)
    return out


def button_pictures_32():
    pictures = {
        "browse": up_arrow_32(),
        "execute": right_arrow_32(),
        "calculator": calculator_32(),
        "instructions": light_bulb_32(),
        "close": crescent_moon_32(),
    }
    for name, rows in pictures.items():
        assert len(rows) == BIG and all(len(row) == BIG for row in rows), name
        transparent = rows[BIG - 1][0]
        copy = greyed_copy_32(rows, transparent)
        both = [a + b for a, b in zip(rows, copy)]
        write_xpm(HERE / "pictures" / f"{name}-32.xpm", f"{name}_32", both)


# ---- the icon ---------------------------------------------------------------

RULER = (160, 160, 160)
RULER_EDGE = (64, 64, 64)
TICK = (32, 32, 32)
SQUARE = (0, 64, 255)
SQUARE_EDGE = (0, 0, 128)


def icon_colour(u, v):
    """Colour at (u, v) in the unit square (v grows downwards), or None."""
    # The set square: a right triangle in the upper-right corner, right angle at
    # the corner, with a triangular opening as real set squares have.
    if u + (1 - v) >= 1.12 and u <= 0.97 and v >= 0.03:
        inner = u + (1 - v) >= 1.42 and u <= 0.84 and v >= 0.16
        edge = u + (1 - v) < 1.17 or u > 0.92 or v < 0.08
        if inner and not edge:
            return None
        if edge or (u + (1 - v) < 1.47 or u > 0.79 or v < 0.21) and inner:
            return SQUARE_EDGE
        return SQUARE
    # The ruler: a band along the diagonal from the lower left up to the square.
    along = (u + (1 - v)) / math.sqrt(2)  # distance along the diagonal
    across = (u - (1 - v)) / math.sqrt(2)  # distance across it
    half_width = 0.11
    if abs(across) <= half_width and 0.06 <= along <= 0.79:
        if abs(across) > half_width - 0.03 or along < 0.09:
            return RULER_EDGE
        # Tick marks from the upper edge, a longer one every fifth.
        step = 0.07
        k = round(along / step)
        if abs(along - k * step) < 0.012 and k > 1:
            length = 0.11 if k % 5 == 0 else 0.06
            if across > half_width - 0.03 - length:
                return TICK
        return RULER
    return None


def render_icon(size):
    # Smoothed edges at the larger sizes; the smallest stays crisp.
    samples = 1 if size <= 16 else 4
    pixels = []
    for y in range(size):
        row = []
        for x in range(size):
            acc = [0, 0, 0, 0]
            for sy in range(samples):
                for sx in range(samples):
                    u = (x + (sx + 0.5) / samples) / size
                    v = (y + (sy + 0.5) / samples) / size
                    colour = icon_colour(u, v)
                    if colour is not None:
                        acc[0] += colour[0]
                        acc[1] += colour[1]
                        acc[2] += colour[2]
                        acc[3] += 1
            n = acc[3]
            if n == 0:
                row.append((0, 0, 0, 0))
            else:
                row.append((acc[0] // n, acc[1] // n, acc[2] // n, 255 * n // samples ** 2))
        pixels.append(row)
    return pixels


def write_png(path, pixels):
    height, width = len(pixels), len(pixels[0])
    raw = b"".join(b"\x00" + bytes(c for px in row for c in px) for row in pixels)

    def chunk(kind, data):
        return (struct.pack(">I", len(data)) + kind + data
                + struct.pack(">I", zlib.crc32(kind + data) & 0xFFFFFFFF))

    png = b"\x89PNG\r\n\x1a\n"
    png += chunk(b"IHDR", struct.pack(">IIBBBBB", width, height, 8, 6, 0, 0, 0))
    png += chunk(b"IDAT", zlib.compress(raw, 9))
    png += chunk(b"IEND", b"")
    path.write_bytes(png)


def icons():
    for size in (16, 32, 48):
        write_png(HERE / "icons" / f"shulan-{size}.png", render_icon(size))


# ---- the icon for software centres ------------------------------------------
# Software centres want an icon of 64 pixels or more, and desktops scale a
# vector icon best: the same icon at 64, 128 and 256 pixels, and as SVG drawn
# from the shapes that icon_colour tests point by point.

def large_icons():
    for size in (64, 128, 256):
        write_png(HERE / "icons" / f"shulan-{size}.png", render_icon(size))


def hex_colour(colour):
    return "#{:02x}{:02x}{:02x}".format(*colour)


def set_square_corners(slope_side, right, top):
    """The triangle u - v >= slope_side, u <= right, v >= top: its right angle at
    the upper right, as (u, v) corners."""
    return [(right, top), (slope_side + top, top), (right, right - slope_side)]


def svg_icon(size=256):
    """The icon as SVG in a size x size box; shapes as in icon_colour."""
    def points(corners):
        return " ".join(f"{u * size:g},{v * size:g}" for u, v in corners)

    def triangle_with_hole(outer, hole):
        return f"M {points(outer)} Z M {points(hole)} Z"

    # The set square, outside in: its rim, its face 0.05 inside the rim, and
    # the opening through both, left empty.
    rim = set_square_corners(0.12, 0.97, 0.03)
    face = set_square_corners(0.17, 0.92, 0.08)
    opening = set_square_corners(0.42, 0.84, 0.16)

    # The ruler, drawn in its own frame: x along it from the lower-left corner,
    # y across it, towards the lower right.
    def rect(x, y, width, height, colour):
        return (f'<rect x="{x * size:g}" y="{y * size:g}" width="{width * size:g}" '
                f'height="{height * size:g}" fill="{hex_colour(colour)}"/>')

    half_width, rim_width, step, tick_half = 0.11, 0.03, 0.07, 0.012
    ruler = [
        rect(0.06, -half_width, 0.79 - 0.06, 2 * half_width, RULER_EDGE),
        rect(0.06 + rim_width, -half_width + rim_width, 0.79 - 0.06 - rim_width,
             2 * (half_width - rim_width), RULER),
    ]
    for k in range(2, int(0.79 / step) + 1):
        length = 0.11 if k % 5 == 0 else 0.06
        ruler.append(rect(k * step - tick_half, half_width - rim_width - length,
                          2 * tick_half, length, TICK))

    lines = [
        '<?xml version="1.0" encoding="UTF-8"?>',
        f'<svg xmlns="http://www.w3.org/2000/svg" width="{size}" height="{size}" '
        f'viewBox="0 0 {size} {size}">',
        "  <title>Shulan</title>",
        f'  <g transform="translate(0 {size}) rotate(-45)">',
        *("    " + shape for shape in ruler),
        "  </g>",
        f'  <path fill="{hex_colour(SQUARE_EDGE)}" fill-rule="evenodd" '
        f'd="{triangle_with_hole(rim, opening)}"/>',
        f'  <path fill="{hex_colour(SQUARE)}" fill-rule="evenodd" '
        f'd="{triangle_with_hole(face, opening)}"/>',
        "</svg>",
    ]
    return "\n".join(lines) + "\n"


def scalable_icon():
    (HERE / "icons" / "shulan.svg").write_text(svg_icon())


# ---- the icon for Windows ----------------------------------------------------
# The Windows program's icon resource: the 16, 32 and 48 pixel images in one
# .ico file, each in 16 colours (the standard VGA palette) and in 256 colours
# (a 6 x 6 x 6 colour cube and greys), for displays and tools that take only
# those, and as a 32-bit image with its alpha channel, which today's Windows
# draws. A pixel less than half covered is transparent in the palette images
# (the AND mask); the others take the nearest palette colour.

VGA_PALETTE = [
    (0, 0, 0), (128, 0, 0), (0, 128, 0), (128, 128, 0),
    (0, 0, 128), (128, 0, 128), (0, 128, 128), (192, 192, 192),
    (128, 128, 128), (255, 0, 0), (0, 255, 0), (255, 255, 0),
    (0, 0, 255), (255, 0, 255), (0, 255, 255), (255, 255, 255),
]
CUBE_PALETTE = ([(r * 51, g * 51, b * 51) for r in range(6) for g in range(6) for b in range(6)]
                + [(round(i * 255 / 41),) * 3 for i in range(1, 41)])


def nearest(palette, colour):
    return min(range(len(palette)),
               key=lambda i: sum((a - b) ** 2 for a, b in zip(palette[i], colour)))


def and_mask(pixels, opaque):
    size = len(pixels)
    stride = (size + 31) // 32 * 4
    mask = b""
    for row in reversed(pixels):
        bits = 0
        for x, pixel in enumerate(row):
            if not opaque(pixel):
                bits |= 1 << (stride * 8 - 1 - x)
        mask += bits.to_bytes(stride, "big")
    return mask


def ico_image(pixels, palette=None):
    size = len(pixels)
    if palette is None:
        header = struct.pack("<IiiHHIIiiII", 40, size, 2 * size, 1, 32, 0, 0, 0, 0, 0, 0)
        # Rows bottom up, each pixel blue, green, red, alpha.
        colour = b"".join(bytes((b, g, r, a)) for row in reversed(pixels) for (r, g, b, a) in row)
        return header + colour + and_mask(pixels, lambda pixel: pixel[3] > 0)
    bits = 4 if len(palette) == 16 else 8
    header = struct.pack("<IiiHHIIiiII", 40, size, 2 * size, 1, bits, 0, 0, 0, 0,
                         len(palette), 0)
    table = b"".join(bytes((b, g, r, 0)) for (r, g, b) in palette)
    opaque = lambda pixel: pixel[3] >= 128  # noqa: E731
    stride = (size * bits + 31) // 32 * 4
    rows = b""
    for row in reversed(pixels):
        indices = [nearest(palette, pixel[:3]) if opaque(pixel) else 0 for pixel in row]
        if bits == 4:
            packed = bytes((indices[x] << 4) | indices[x + 1] for x in range(0, size, 2))
        else:
            packed = bytes(indices)
        rows += packed.ljust(stride, b"\0")
    return header + table + rows + and_mask(pixels, opaque)


def windows_icon():
    images = []
    for size in (16, 32, 48):
        pixels = render_icon(size)
        images.append((size, 16, 4, ico_image(pixels, VGA_PALETTE)))
        images.append((size, 0, 8, ico_image(pixels, CUBE_PALETTE)))
        images.append((size, 0, 32, ico_image(pixels)))
    data = struct.pack("<HHH", 0, 1, len(images))
    offset = 6 + 16 * len(images)
    for size, colours, bits, image in images:
        data += struct.pack("<BBBBHHII", size, size, colours, 0, 1, bits, len(image), offset)
        offset += len(image)
    data += b"".join(image for _, _, _, image in images)
    (HERE / "icons" / "shulan.ico").write_bytes(data)


if __name__ == "__main__":
    button_pictures()
    button_pictures_32()
    icons()
    large_icons()
    scalable_icon()
    windows_icon()
