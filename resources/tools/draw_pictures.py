"""Draws every picture of the program into resources/.

The face and the about-box pictures are written as SVG, rendered by rsvg-convert and finished
with ImageMagick (keys composited, flattened to 24-bit); the small pictures are drawn pixel by
pixel. Run through tools/render.sh.
"""

import math
import os
import subprocess
import sys
import tempfile

sys.dont_write_bytecode = True  # keep the source tree clean
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from pngwrite import Canvas  # noqa: E402

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))

# The window's layout is written in twips at 15 twips per pixel; Qt rounds to whole pixels.
def px(twips):
    return math.floor(twips / 15.0 + 0.5)


FACE_W, FACE_H = 290, 581
LAVENDER = (192, 192, 255)
DISPLAY_RED = (87, 23, 39)      # back colour of the display labels painted over the window

KEY_W, KEY_H = px(630), px(345)
KEY_COLUMNS = [px(t) for t in (765, 1540, 2320, 3120)]
KEY_ROWS = [px(t) for t in (3850, 4740, 5620, 6510, 7400)]
# Legends row by row; None marks the place left empty (the change-of-sign key has no cap).
LEGENDS = [
    ["C", None, "%", "÷"],
    ["7", "8", "9", "×"],
    ["4", "5", "6", "−"],
    ["1", "2", "3", "+"],
    ["CE", "0", "·", "="],
]

# Display window (frame included) and the band the display label covers.
DISPLAY = (41, 55, 257, 135)            # left, top, right, bottom, inclusive
AFF = (px(800), px(1200), px(800) + px(3000), px(1200) + px(440))   # 53, 80, 253, 109

FONT = "Liberation Sans"


def rgb(c):
    return "#%02x%02x%02x" % c

# ---------------------------------------------------------------- key picture

KEY_OUTLINE = (22, 24, 30)


def draw_key():
    """Dark slate-grey cap, seen a little from the front: its front lip is lighter."""
    key = Canvas(KEY_W, KEY_H)
    key.rect(0, 0, KEY_W, KEY_H, KEY_OUTLINE)
    top_rows = 16
    for i in range(top_rows):            # top surface, shading slightly towards the front
        t = i / (top_rows - 1)
        shade = tuple(round(a + (b - a) * t) for a, b in zip((82, 91, 104), (62, 70, 81)))
        key.hline(1, 1 + i, KEY_W - 2, shade)
    key.hline(2, 1, KEY_W - 4, (112, 122, 136))        # catch light on the back edge
    key.vline(1, 2, top_rows - 1, (76, 85, 97))
    key.vline(KEY_W - 2, 2, top_rows - 1, (54, 61, 71))
    key.hline(1, 17, KEY_W - 2, (44, 49, 57))           # crease between top and lip
    for i, shade in enumerate([(128, 138, 151), (140, 150, 162), (134, 144, 156),
                               (118, 128, 140)]):
        key.hline(1, 18 + i, KEY_W - 2, shade)          # the lighter lower edge
    for x, y in ((0, 0), (KEY_W - 1, 0), (0, KEY_H - 1), (KEY_W - 1, KEY_H - 1)):
        key.set(x, y, (88, 84, 80))                     # softened corners
    return key

# ---------------------------------------------------------------- face (SVG)

SEGMENTS = {  # which of a b c d e f g are lit for each digit
    "0": "abcdef", "1": "bc", "2": "abdeg", "3": "abcdg", "4": "bcfg",
    "5": "acdfg", "6": "acdefg", "7": "abc", "8": "abcdefg", "9": "abcdfg",
}


def segment_polygons(x, y, w, h, t):
    """Seven-segment outlines (hexagonal bars) of a digit cell at x, y of size w × h."""
    m = h / 2
    g = 0.6  # gap between neighbouring segments

    def horiz(cy):
        x0, x1 = x + g, x + w - g
        return [(x0, cy), (x0 + t / 2, cy - t / 2), (x1 - t / 2, cy - t / 2), (x1, cy),
                (x1 - t / 2, cy + t / 2), (x0 + t / 2, cy + t / 2)]

    def vert(cx, y0, y1):
        y0, y1 = y0 + g, y1 - g
        return [(cx, y0), (cx + t / 2, y0 + t / 2), (cx + t / 2, y1 - t / 2), (cx, y1),
                (cx - t / 2, y1 - t / 2), (cx - t / 2, y0 + t / 2)]

    ht = t / 2
    return {
        "a": horiz(y + ht), "g": horiz(y + m), "d": horiz(y + h - ht),
        "f": vert(x + ht, y + ht, y + m), "b": vert(x + w - ht, y + ht, y + m),
        "e": vert(x + ht, y + m, y + h - ht), "c": vert(x + w - ht, y + m, y + h - ht),
    }


def poly(points, fill):
    pts = " ".join(f"{x:.2f},{y:.2f}" for x, y in points)
    return f'<polygon points="{pts}" fill="{fill}"/>'


def display_digits(cells, lit_text, ghost_fill, lit_fill, cell_w, cell_h, pitch, right, top, t):
    """Ghost '8.' in every cell, lit segments for lit_text aligned to the right."""
    out = []
    lit = lit_text.rjust(cells) if lit_text else " " * cells
    for i in range(cells):
        x = right - (cells - i) * pitch + (pitch - cell_w)
        segs = segment_polygons(x, top, cell_w, cell_h, t)
        on = SEGMENTS.get(lit[i], "")
        for name, pts in segs.items():
            out.append(poly(pts, lit_fill if name in on else ghost_fill))
        out.append(f'<rect x="{x + cell_w + 1.2:.2f}" y="{top + cell_h - t:.2f}" '
                   f'width="{t:.2f}" height="{t:.2f}" fill="{ghost_fill}"/>')
    return out


def legend_svg(text, cx, base):
    """Legend centred on cx with its foot at base. Operators are drawn, not typeset, so that
    they sit on whole pixels."""
    ink = rgb((44, 38, 34))
    cy = base - 4          # middle of an operator symbol
    def bar(x0, y0, w, h):
        return f'<rect x="{x0}" y="{y0}" width="{w}" height="{h}" fill="{ink}"/>'
    if text == "−":
        return [bar(cx - 5, cy - 1, 10, 2)]
    if text == "+":
        return [bar(cx - 5, cy - 1, 10, 2), bar(cx - 1, cy - 5, 2, 10)]
    if text == "=":
        return [bar(cx - 5, cy - 3, 10, 2), bar(cx - 5, cy + 1, 10, 2)]
    if text == "÷":
        return [bar(cx - 5, cy - 1, 10, 2), bar(cx - 1, cy - 5, 2, 2), bar(cx - 1, cy + 3, 2, 2)]
    if text == "×":
        return [f'<path d="M{cx - 3.5},{cy - 3.5} L{cx + 3.5},{cy + 3.5} M{cx + 3.5},{cy - 3.5} '
                f'L{cx - 3.5},{cy + 3.5}" stroke="{ink}" stroke-width="2" '
                'stroke-linecap="square"/>']
    if text == "·":
        return [f'<circle cx="{cx}" cy="{cy}" r="2" fill="{ink}"/>']
    color = rgb((206, 74, 22)) if text in ("C", "CE") else ink
    return [f'<text x="{cx}" y="{base + 0.5}" font-family="{FONT}" font-weight="bold" '
            f'font-size="12" text-anchor="middle" fill="{color}">{text}</text>']


def face_svg(lit_text=""):
    l, t, r, b = DISPLAY
    out = [f'<svg xmlns="http://www.w3.org/2000/svg" width="{FACE_W}" height="{FACE_H}" '
           f'viewBox="0 0 {FACE_W} {FACE_H}">']
    out.append("""<defs>
  <linearGradient id="body" x1="0" y1="0" x2="0" y2="1">
    <stop offset="0" stop-color="#2c2c31"/><stop offset="0.5" stop-color="#202024"/>
    <stop offset="1" stop-color="#18181b"/>
  </linearGradient>
  <linearGradient id="rim" x1="0" y1="0" x2="1" y2="1">
    <stop offset="0" stop-color="#6a6a74"/><stop offset="0.5" stop-color="#3a3a40"/>
    <stop offset="1" stop-color="#101012"/>
  </linearGradient>
  <linearGradient id="plate" x1="0" y1="0" x2="0" y2="1">
    <stop offset="0" stop-color="#d4d4da"/><stop offset="0.35" stop-color="#f0f0f4"/>
    <stop offset="0.6" stop-color="#c2c2ca"/><stop offset="1" stop-color="#9c9ca6"/>
  </linearGradient>
  <linearGradient id="frame" x1="0" y1="0" x2="0" y2="1">
    <stop offset="0" stop-color="#e6e6ee"/><stop offset="1" stop-color="#a8a8b4"/>
  </linearGradient>
  <linearGradient id="cream" x1="0" y1="0" x2="0" y2="1">
    <stop offset="0" stop-color="#f6efd8"/><stop offset="1" stop-color="#ebe0c0"/>
  </linearGradient>
  <linearGradient id="tan" x1="0" y1="0" x2="0" y2="1">
    <stop offset="0" stop-color="#d8b98c"/><stop offset="1" stop-color="#c9a878"/>
  </linearGradient>
  <linearGradient id="solar" x1="0" y1="0" x2="0" y2="1">
    <stop offset="0" stop-color="#4a3a36"/><stop offset="1" stop-color="#2a201e"/>
  </linearGradient>
</defs>""")
    out.append(f'<rect width="{FACE_W}" height="{FACE_H}" fill="{rgb(LAVENDER)}"/>')
    # Body: rim, then the face plate slightly inside it.
    out.append('<rect x="5" y="5" width="280" height="552" rx="18" fill="url(#rim)"/>')
    out.append('<rect x="7" y="7" width="276" height="548" rx="16" fill="url(#body)"/>')

    # Display: recessed bezel, thin light frame, dark red window.
    out.append(f'<rect x="{l - 6}" y="{t - 6}" width="{r - l + 13}" height="{b - t + 13}" rx="5" '
               'fill="#0c0c0e"/>')
    out.append(f'<rect x="{l}" y="{t}" width="{r - l + 1}" height="{b - t + 1}" fill="url(#frame)"/>')
    # The red is flat where the display labels paint their own back colour; the glass is
    # brighter towards its top and a little darker at its foot.
    wt, wb = t + 2, b - 1
    def stop(row):
        return (row - wt) / (wb - wt)
    red = rgb(DISPLAY_RED)
    out.append(f"""<linearGradient id="glass" gradientUnits="userSpaceOnUse" x1="0" y1="{wt}" x2="0" y2="{wb}">
    <stop offset="0" stop-color="#95304c"/><stop offset="{stop(68):.3f}" stop-color="#6c1f33"/>
    <stop offset="{stop(AFF[1] - 3):.3f}" stop-color="{red}"/><stop offset="{stop(AFF[3] + 3):.3f}" stop-color="{red}"/>
    <stop offset="1" stop-color="#4a1220"/></linearGradient>""")
    out.append(f'<rect x="{l + 2}" y="{t + 2}" width="{r - l - 3}" height="{b - t - 3}" fill="url(#glass)"/>')
    out.append(f'<rect x="{l + 2}" y="{t + 2}" width="{r - l - 3}" height="1" fill="#3a0c18"/>')
    # A reflection across the upper glass, fading out before the band the labels cover.
    out.append(f'<linearGradient id="sheen" gradientUnits="userSpaceOnUse" x1="0" y1="{t + 3}" '
               f'x2="0" y2="{AFF[1] - 3}"><stop offset="0" stop-color="#fff" stop-opacity="0.10"/>'
               '<stop offset="1" stop-color="#fff" stop-opacity="0"/></linearGradient>')
    out.append(f'<clipPath id="upper"><rect x="{l + 2}" y="{t + 3}" width="{r - l - 3}" '
               f'height="{AFF[1] - 6 - t}"/></clipPath>')
    for x0, w in ((40, 70), (118, 16)):
        out.append(f'<path clip-path="url(#upper)" d="M{l + x0},{t} L{l + x0 + w},{t} '
                   f'L{l + x0 + w - 50},{AFF[1]} L{l + x0 - 50},{AFF[1]} Z" fill="url(#sheen)"/>')
    out.extend(display_digits(cells=11, lit_text=lit_text, ghost_fill=rgb((101, 30, 48)),
                              lit_fill="#ff2a2a", cell_w=12, cell_h=22, pitch=17,
                              right=AFF[2] - 4, top=AFF[1] + 4, t=3))

    # Nameplate strip under the display.
    out.append('<rect x="18" y="148" width="254" height="22" rx="2" fill="url(#plate)"/>')
    out.append('<rect x="18" y="148" width="254" height="22" rx="2" fill="none" '
               'stroke="#55555e" stroke-width="1"/>')
    out.append(f'<text x="28" y="165" font-family="{FONT}" font-weight="bold" font-size="16" '
               'letter-spacing="5" fill="#1c1c22">VOSTEL</text>')
    out.append(f'<text x="262" y="163" font-family="{FONT}" font-style="italic" font-size="10" '
               'text-anchor="end" fill="#3a3a44">calculatrice électronique</text>')

    # Solar cell at the left and the small label area above the right end of the keypad.
    out.append('<rect x="40" y="190" width="120" height="28" rx="2" fill="#0c0c0e"/>')
    for i in range(4):
        out.append(f'<rect x="{42 + i * 29}" y="192" width="28" height="24" fill="url(#solar)"/>')
        for j in (1, 2):
            out.append(f'<rect x="{42 + i * 29}" y="{192 + 8 * j}" width="28" height="1" '
                       'fill="#5a4842" fill-opacity="0.6"/>')
    out.append('<rect x="194" y="192" width="64" height="24" rx="3" fill="#141418" '
               'stroke="#e07a26" stroke-width="1"/>')
    out.append(f'<text x="226" y="209" font-family="{FONT}" font-weight="bold" font-size="12" '
               'text-anchor="middle" letter-spacing="1" fill="#efe4c6">V-20</text>')

    # Keypad: orange frame, cream panel, tan stripe under the right-hand column.
    top_row, bottom_row = KEY_ROWS[0], KEY_ROWS[-1] + KEY_H
    pl, pt, pr, pb = 38, top_row - 26, 261, bottom_row + 11
    out.append(f'<rect x="{pl}" y="{pt}" width="{pr - pl + 1}" height="{pb - pt + 1}" rx="3" '
               'fill="#e8782a"/>')
    out.append(f'<rect x="{pl + 2}" y="{pt + 2}" width="{pr - pl - 3}" height="{pb - pt - 3}" '
               'fill="url(#cream)"/>')
    sx = KEY_COLUMNS[3] - 7
    out.append(f'<rect x="{sx}" y="{pt + 2}" width="{pr - 1 - sx}" height="{pb - pt - 3}" '
               'fill="url(#tan)"/>')
    out.append(f'<rect x="{sx}" y="{pt + 2}" width="1" height="{pb - pt - 3}" fill="#b8966a"/>')
    for r_, row in enumerate(LEGENDS):
        for c_, legend in enumerate(row):
            if legend is None:
                continue
            x, y = KEY_COLUMNS[c_], KEY_ROWS[r_]
            # A soft shadow below and to the right: the key stands above the panel.
            out.append(f'<rect x="{x + 1}" y="{y + 1}" width="{KEY_W + 1}" height="{KEY_H + 1}" '
                       'rx="2" fill="#000" fill-opacity="0.28"/>')
            out.append(f'<rect x="{x}" y="{y}" width="{KEY_W + 2}" height="{KEY_H + 2}" '
                       'rx="2" fill="#000" fill-opacity="0.12"/>')
            out.extend(legend_svg(legend, x + KEY_W // 2, y - 5))
    out.append("</svg>")
    return "\n".join(out)


# ---------------------------------------------------------------- small pictures, pixel by pixel

def blend(a, b, t):
    return tuple(round(x + (y - x) * t) for x, y in zip(a, b))


def rounded_body(canvas, x, y, w, h, color, radius, bottom_round=True):
    canvas.rect(x, y, w, h, color)
    cut = {1: [1], 2: [2, 1], 3: [3, 1, 1]}[radius]
    for i, n in enumerate(cut):  # clear the corner pixels row by row
        rows = [y + i] + ([y + h - 1 - i] if bottom_round else [])
        for yy in rows:
            for xx in list(range(x, x + n)) + list(range(x + w - n, x + w)):
                canvas.set(xx, yy, None)


ICON_BODY = (30, 30, 35)
ICON_RIM = (86, 86, 98)
ICON_FRAME = (206, 206, 216)
ICON_CREAM = (244, 236, 210)
ICON_TAN = (214, 184, 138)
ICON_ORANGE = (232, 120, 42)
ICON_KEY = (64, 72, 84)
ICON_KEY_LIP = (134, 144, 156)
ICON_LIT = (255, 48, 48)


def program_icon(size):
    """The upper part of the face: dark body cut by the icon's lower edge, the framed red
    display, the nameplate and the top of the keypad with its first row of keys."""
    # Per size: body margin m, radius of its top corners, display top dt and height dh,
    # nameplate row, keypad top kt, keys' width kw, height kh, gap kg and row step.
    layout = {
        16: dict(m=0, radius=2, dt=2, dh=6, plate=None, kt=9, kw=2, kh=2, kg=1, step=4),
        24: dict(m=0, radius=2, dt=2, dh=9, plate=12, kt=14, kw=3, kh=3, kg=2, step=5),
        32: dict(m=1, radius=3, dt=3, dh=11, plate=16, kt=19, kw=4, kh=3, kg=2, step=5),
    }[size]
    c = Canvas(size, size)
    m = layout["m"]
    rounded_body(c, m, 0, size - 2 * m, size, ICON_BODY, layout["radius"], bottom_round=False)
    c.hline(m + layout["radius"], 0, size - 2 * m - 2 * layout["radius"], ICON_RIM)
    inner_l, inner_r = m + 1, size - m - 2          # inclusive columns inside the body
    # Display: light frame, red glass brighter at the top, a lit 0 at the right.
    dt, dh = layout["dt"], layout["dh"]
    c.outline(inner_l, dt, inner_r - inner_l + 1, dh, ICON_FRAME)
    for i in range(dh - 2):
        c.hline(inner_l + 1, dt + 1 + i, inner_r - inner_l - 1,
                blend((150, 50, 76), DISPLAY_RED, min(1.0, i / max(1, (dh - 2) / 2))))
    zw, zh = (2, 3) if size == 16 else (3, 5) if size == 24 else (4, 6)
    zx, zy = inner_r - 1 - zw, dt + (dh - zh) // 2
    c.outline(zx, zy, zw, zh, ICON_LIT)
    plate = layout["plate"]
    if plate is not None:
        c.hline(inner_l, plate, inner_r - inner_l + 1, (176, 176, 186))
        if size == 32:  # the name on the plate, as a grey stroke under it
            c.hline(inner_l + 1, plate + 1, (inner_r - inner_l) // 2, (120, 120, 130))
    # Keypad: orange frame open at the bottom, cream panel, tan column, keys.
    kt = layout["kt"]
    c.rect(inner_l, kt, inner_r - inner_l + 1, size - kt, ICON_ORANGE)
    c.rect(inner_l + 1, kt + 1, inner_r - inner_l - 1, size - kt - 1, ICON_CREAM)
    kw, kh, kg, step = layout["kw"], layout["kh"], layout["kg"], layout["step"]
    total = 4 * kw + 3 * kg
    x0 = inner_l + 1 + (inner_r - inner_l - 1 - total + 1) // 2
    tan_x = x0 + 3 * (kw + kg) - 1
    c.rect(tan_x, kt + 1, inner_r - tan_x, size - kt - 1, ICON_TAN)
    y = kt + (3 if size >= 24 else 2)
    row = 0
    while y < size:
        for col in range(4):
            if row == 0 and col == 1:
                continue                               # no key at the second place
            kx = x0 + col * (kw + kg)
            c.rect(kx, y, kw, kh - 1, ICON_KEY)
            c.hline(kx, y + kh - 1, kw, ICON_KEY_LIP)
        y += step
        row += 1
    return c


def tray_icon():
    """A small grey calculator: dark red display, light keypad with dark keys."""
    pal = {
        "K": (56, 56, 64), "G": (150, 150, 158), "H": (200, 200, 208), "S": (110, 110, 118),
        "R": (100, 20, 36), "r": (255, 40, 40), "P": (236, 232, 214), "k": (60, 66, 78),
    }
    art = [
        "...KKKKKKKKKK...",
        "..KHHHHHHHHHHK..",
        "..KHKKKKKKKKGK..",
        "..KHKRRRRRrRGK..",
        "..KHKRRRRRrRGK..",
        "..KHKKKKKKKKGK..",
        "..KHGGGGGGGGSK..",
        "..KHPPPPPPPPSK..",
        "..KHPkPPPkPkSK..",
        "..KHPPPPPPPPSK..",
        "..KHPkPkPkPkSK..",
        "..KHPPPPPPPPSK..",
        "..KHPkPkPkPkSK..",
        "..KHPPPPPPPPSK..",
        "..KGSSSSSSSSSK..",
        "...KKKKKKKKKK...",
    ]
    c = Canvas(16, 16)
    c.paint_art(art, pal)
    return c


def hand_cursor():
    """White hand, index finger raised with its tip at column 12, row 1 (the hot spot)."""
    pal = {"K": (0, 0, 0), "W": (255, 255, 255), "L": (200, 200, 208), "G": (128, 128, 136),
           "B": (32, 80, 208), "D": (16, 36, 120), "C": (120, 160, 240)}
    art = [
        "................................",
        "...........KKK..................",
        "..........KWWWK.................",
        ".........KWWWWLK................",
        ".........KWWWWLK................",
        ".........KWWWWLK................",
        ".........KWWWWLK................",
        ".........KWWWWLK................",
        ".........KWWWWLKKKK.............",
        ".........KWWWWLKWWLKKKK.........",
        ".........KWWWWLKWWLKWWLKKK......",
        ".........KWWWWLKWWLKWWLKWLK.....",
        ".....KKK.KWWWWLKWWLKWWLKWLGK....",
        "....KWWLKKWWWWWWWWWWWWWWWWLGK...",
        "....KWWWLKWWWWWWWWWWWWWWWWLGK...",
        "....KWWWWLWWWWWWWWWWWWWWWWLGK...",
        ".....KWWWWWWWWWWWWWWWWWWWWLGK...",
        ".....KWWWWWWWWWWWWWWWWWWWWLGK...",
        "......KWWWWWWWWWWWWWWWWWWWLGK...",
        "......KWWWWWWWWWWWWWWWWWWLGK....",
        ".......KWWWWWWWWWWWWWWWWWLGK....",
        ".......KWWWWWWWWWWWWWWWWLGK.....",
        "........KWWWWWWWWWWWWWWWLGK.....",
        "........KLWWWWWWWWWWWWWLGK......",
        ".........KLLLLLLLLLLLLLGK.......",
        ".........KKKKKKKKKKKKKKKK.......",
        ".........KCCCCCCCCCCCCCBK.......",
        ".........KBBBBBBBBBBBBBDK.......",
        ".........KBBBBBBBBBBBBBDK.......",
        ".........KDDDDDDDDDDDDDDK.......",
        ".........KKKKKKKKKKKKKKKK.......",
        "................................",
    ]
    c = Canvas(32, 32)
    c.paint_art(art, pal)
    return c


def display_detail_svg():
    """48 × 48: the right end of the display window, close up, lit."""
    out = ['<svg xmlns="http://www.w3.org/2000/svg" width="48" height="48" viewBox="0 0 48 48">',
           """<defs>
  <linearGradient id="b" x1="0" y1="0" x2="0" y2="1">
    <stop offset="0" stop-color="#2c2c31"/><stop offset="1" stop-color="#18181b"/></linearGradient>
  <linearGradient id="f" x1="0" y1="0" x2="0" y2="1">
    <stop offset="0" stop-color="#ececf2"/><stop offset="1" stop-color="#a0a0ac"/></linearGradient>
  <linearGradient id="g" x1="0" y1="0" x2="0" y2="1">
    <stop offset="0" stop-color="#9a3250"/><stop offset="0.35" stop-color="#571727"/>
    <stop offset="1" stop-color="#3e0f1b"/></linearGradient>
  <filter id="glow" x="-50%" y="-50%" width="200%" height="200%">
    <feGaussianBlur stdDeviation="1.6"/></filter>
</defs>""",
           '<rect width="48" height="48" fill="url(#b)"/>',
           '<rect x="-4" y="5" width="48" height="34" rx="3" fill="#0c0c0e"/>',
           '<rect x="-2" y="7" width="44" height="30" fill="url(#f)"/>',
           '<rect x="-2" y="9" width="42" height="26" fill="url(#g)"/>',
           '<path d="M4,9 L22,9 L10,21 L-8,21 Z" fill="#fff" fill-opacity="0.08"/>']
    ghost, lit = rgb((104, 32, 50)), "#ff3030"
    digits = []
    for i, ch in enumerate("20"):
        segs = segment_polygons(3 + i * 18, 13, 12, 18, 3.2)
        for name, pts in segs.items():
            digits.append((pts, name in SEGMENTS[ch]))
    for pts, on in digits:
        if not on:
            out.append(poly(pts, ghost))
    glow = [poly(pts, lit) for pts, on in digits if on]
    out.append('<g filter="url(#glow)" opacity="0.75">' + "".join(glow) + "</g>")
    out.extend(glow)
    out.append('<rect x="0" y="41" width="48" height="7" fill="#c2c2ca"/>')
    out.append('<rect x="0" y="41" width="48" height="2" fill="#f0f0f4"/>')
    out.append("</svg>")
    return "\n".join(out)


def key_places():
    for r_, row in enumerate(LEGENDS):
        for c_, legend in enumerate(row):
            if legend is not None:
                yield KEY_COLUMNS[c_], KEY_ROWS[r_]


def write(path, data):
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "wb") as f:
        f.write(data)


def run(*args):
    subprocess.run(args, check=True)


PNG_FLAGS = ["-strip", "-define", "png:exclude-chunks=date,time"]


def render_face(tmp, lit_text, out_png):
    svg = os.path.join(tmp, "face.svg")
    write(svg, face_svg(lit_text).encode())
    base = os.path.join(tmp, "face-base.png")
    run("rsvg-convert", svg, "-o", base)
    cmd = ["convert", base]
    key_png = os.path.join(ROOT, "pictures", "key.png")
    for x, y in key_places():
        cmd += [key_png, "-geometry", f"+{x}+{y}", "-composite"]
    cmd += ["-background", rgb(LAVENDER), "-alpha", "remove", "-alpha", "off", *PNG_FLAGS,
            "-define", "png:color-type=2", out_png]
    run(*cmd)


def main():
    write(os.path.join(ROOT, "pictures", "key.png"), draw_key().rgb_png(KEY_OUTLINE))
    for size in (16, 24, 32):
        write(os.path.join(ROOT, "icons", f"vostel-{size}.png"), program_icon(size).rgba_png())
    write(os.path.join(ROOT, "icons", "tray.png"), tray_icon().palette_png(16))
    write(os.path.join(ROOT, "cursors", "hand.png"), hand_cursor().palette_png(16))
    with tempfile.TemporaryDirectory() as tmp:
        render_face(tmp, "", os.path.join(ROOT, "pictures", "face.png"))
        lit = os.path.join(tmp, "face-lit.png")
        render_face(tmp, "0", lit)
        run("convert", lit, "-filter", "Lanczos", "-resize", "64x128!", "-unsharp", "0x0.7",
            *PNG_FLAGS,
            "-define", "png:color-type=2", os.path.join(ROOT, "pictures", "apropos-calculatrice.png"))
        svg = os.path.join(tmp, "detail.svg")
        write(svg, display_detail_svg().encode())
        run("rsvg-convert", svg, "-o", os.path.join(tmp, "detail.png"))
        run("convert", os.path.join(tmp, "detail.png"), "-alpha", "off", *PNG_FLAGS,
            "-define", "png:color-type=2", os.path.join(ROOT, "pictures", "apropos-48.png"))


if __name__ == "__main__":
    main()
