#!/usr/bin/env python3
"""Writes the effect chain's SVG pictures into assets/image/src/effect_chain/.

For every module category: the chain picture on and off (54 x 76), the palette
button (64 x 34) and, shared where the chain shares them, the on buttons
(24 x 24); one off button for all. Each category has its own glyph drawn in
its module colour, so the pictures tell the module kinds apart. The build
renders them to PNG (tools/svg_render). Run from the repository root:
    python3 tools/pictures/make_effect_chain_pictures.py
"""
import pathlib

OUT = pathlib.Path("assets/image/src/effect_chain")

# name, picture name, colour (the module colours of the value-text tables)
CATEGORIES = [
    ("DYN", "dyn", "#4DF0FF"), ("FREQ", "freq", "#79FF4C"), ("WAH", "wah", "#FF4C91"),
    ("DRV", "drv", "#FF524D"), ("AMP", "amp", "#4DE1FF"), ("CAB", "cab", "#FFF04D"),
    ("IR", "ir", "#FFF04D"), ("EQ", "eq", "#4DFF79"), ("MOD", "mod", "#4D79FF"),
    ("DLY", "dly", "#6A4DFF"), ("RVB", "rvb", "#4DFFDB"), ("CLONE", "clone", "#FF8533"),
    ("FX LOOP", "fxloop", "#C2EDF2"), ("FX SND", "fxsnd", "#C2EDF2"),
    ("FX RTN", "fxrtn", "#C2EDF2"), ("VOL", "vol", "#F64DFF"),
]

OFF_STROKE = "#6B6C70"
OFF_TEXT = "#7C7D82"
# The program's own face; the renderer takes one family name, not a list.
FONT = "font-family=\"Noto Sans CJK SC\" font-weight=\"bold\""


def luminance(colour):
    def linear(c):
        return c / 12.92 if c <= 0.03928 else ((c + 0.055) / 1.055) ** 2.4
    r, g, b = (linear(int(colour[i:i + 2], 16) / 255) for i in (1, 3, 5))
    return 0.2126 * r + 0.7152 * g + 0.0722 * b


def readable(colour, background):
    """The colour, mixed towards white until its text reads on the background
    (a contrast of at least 4.5:1)."""
    def contrast(a, b):
        la, lb = luminance(a), luminance(b)
        return (max(la, lb) + 0.05) / (min(la, lb) + 0.05)
    mixed, t = colour, 0.0
    while contrast(mixed, background) < 4.5 and t < 1:
        t += 0.05
        mixed = "#" + "".join(f"{round(int(colour[i:i + 2], 16) * (1 - t) + 255 * t):02X}" for i in (1, 3, 5))
    return mixed


def glyph(name):
    """The glyph of a category in a 32 x 32 box: stroked paths, and filled
    shapes marked with fill="C" (replaced by the colour)."""
    s = 'fill="none" stroke="C" stroke-width="2.2" stroke-linecap="round" stroke-linejoin="round"'
    f = 'fill="C" stroke="none"'
    return {
        # compressor: a gauge with its needle pressed down
        "dyn": f'<path d="M5 22 A11 11 0 0 1 27 22" {s}/><path d="M16 22 L22.5 13" {s}/>'
               f'<circle cx="16" cy="22" r="2.2" {f}/><path d="M8 27 L24 27" {s}/>',
        # pitch: an eighth note with an octave arrow
        "freq": f'<path d="M12 24 L12 6 L20 9" {s}/><ellipse cx="9" cy="24" rx="3.6" ry="2.8" {f}/>'
                f'<path d="M24 26 L24 14 M20.5 17.5 L24 14 L27.5 17.5" {s}/>',
        # wah: the rocker pedal on its hinge
        "wah": f'<path d="M5 23 L26 12 L28 16 L8 27 Z" {s}/><circle cx="9" cy="25" r="2" {f}/>'
               f'<path d="M4 29 L28 29" {s}/>',
        # drive: a lightning bolt
        "drv": f'<path d="M19 3 L8 18 L15 18 L12 29 L24 13 L17 13 Z" {s}/>',
        # amp head: grille and three knobs
        "amp": f'<rect x="3" y="7" width="26" height="18" rx="2.5" {s}/>'
               f'<path d="M7 12 L25 12" {s}/><circle cx="10" cy="19" r="1.8" {f}/>'
               f'<circle cx="16" cy="19" r="1.8" {f}/><circle cx="22" cy="19" r="1.8" {f}/>',
        # cabinet: a speaker cone in its box
        "cab": f'<rect x="4" y="4" width="24" height="24" rx="2.5" {s}/>'
               f'<circle cx="16" cy="16" r="8" {s}/><circle cx="16" cy="16" r="2.5" {f}/>',
        # impulse response: a spike and its decaying tail
        "ir": f'<path d="M3 25 L8 25 L8 5 L10 25 L13 25 L13 16 L15 25 L18 25 L18 20 L20 25 L23 25 '
              f'L23 23 L25 25 L29 25" {s}/>',
        # equaliser: three faders at different heights
        "eq": f'<path d="M8 5 L8 27 M16 5 L16 27 M24 5 L24 27" {s}/>'
              f'<rect x="5" y="17" width="6" height="4" rx="1" {f}/>'
              f'<rect x="13" y="9" width="6" height="4" rx="1" {f}/>'
              f'<rect x="21" y="14" width="6" height="4" rx="1" {f}/>',
        # modulation: a sine wave
        "mod": f'<path d="M3 16 C6 6 10 6 12.5 16 S19 26 21.5 16 S26 6 29 12" {s}/>',
        # delay: repeats fading away
        "dly": f'<path d="M6 6 L6 26" {s}/><path d="M13 9 L13 23" {s} opacity="0.8"/>'
               f'<path d="M20 12 L20 20" {s} opacity="0.6"/><path d="M26 14 L26 18" {s} opacity="0.45"/>',
        # reverb: reflections spreading from a source
        "rvb": f'<circle cx="7" cy="16" r="2.5" {f}/><path d="M12 10 A8 8 0 0 1 12 22" {s}/>'
               f'<path d="M17 6 A13 13 0 0 1 17 26" {s} opacity="0.75"/>'
               f'<path d="M22 3 A17 17 0 0 1 22 29" {s} opacity="0.5"/>',
        # clone: an amp and its copy
        "clone": f'<rect x="3" y="11" width="18" height="14" rx="2" {s}/>'
                 f'<path d="M8 7 L27 7 L27 20" {s}/><circle cx="8" cy="20" r="1.6" {f}/>'
                 f'<circle cx="13" cy="20" r="1.6" {f}/><circle cx="18" cy="20" r="1.6" {f}/>',
        # effects loop: out and back in
        "fxloop": f'<path d="M25 11 A9.5 9.5 0 1 0 26 19" {s}/><path d="M20 10 L25.5 11 L26 5" {s}/>',
        # send: an arrow leaving the box
        "fxsnd": f'<path d="M14 6 L5 6 L5 26 L14 26" {s}/><path d="M11 16 L28 16 M23 11 L28 16 L23 21" {s}/>',
        # return: an arrow entering the box
        "fxrtn": f'<path d="M18 6 L27 6 L27 26 L18 26" {s}/><path d="M4 16 L21 16 M16 11 L21 16 L16 21" {s}/>',
        # volume: a rising ramp
        "vol": f'<path d="M4 26 L28 26 L28 6 Z" {s}/><path d="M12 26 L12 21 M18 26 L18 16 M23 26 L23 11" {s}/>',
    }[name]


def coloured(markup, colour):
    return markup.replace('"C"', f'"{colour}"')


def chain_picture(label, name, colour, on):
    stroke = colour if on else OFF_STROKE
    body = "#24262A" if on else "#1A1B1D"
    text = readable(colour, body) if on else OFF_TEXT
    return f'''<svg xmlns="http://www.w3.org/2000/svg" width="54" height="76" viewBox="0 0 54 76">
<rect x="1.5" y="1.5" width="51" height="73" rx="6" fill="{body}" stroke="{stroke}" stroke-width="2"{'' if on else ' stroke-opacity="0.8"'}/>
<rect x="6" y="6" width="42" height="40" rx="4" fill="#000000" fill-opacity="0.35"/>
<g transform="translate(11 10) scale(1)"{'' if on else ' opacity="0.75"'}>{coloured(glyph(name), stroke)}</g>
<text x="27" y="60" text-anchor="middle" font-size="10" {FONT} fill="{text}">{label}</text>
<circle cx="27" cy="69" r="2.2" fill="{stroke}"{'' if on else ' fill-opacity="0.6"'}/>
</svg>
'''


def on_button(colour):
    return f'''<svg xmlns="http://www.w3.org/2000/svg" width="24" height="24" viewBox="0 0 24 24">
<circle cx="12" cy="12" r="11" fill="#1C1D20" stroke="{colour}" stroke-width="1.5"/>
<path d="M8.2 8.4 A5.5 5.5 0 1 0 15.8 8.4" fill="none" stroke="{colour}" stroke-width="2" stroke-linecap="round"/>
<path d="M12 5.5 L12 11.5" fill="none" stroke="{colour}" stroke-width="2" stroke-linecap="round"/>
</svg>
'''


def off_button():
    return on_button(OFF_STROKE).replace('fill="#1C1D20"', 'fill="#151618"')


def palette_button(label, name, colour):
    # A two-word name takes two lines at the one size, rather than one
    # squeezed line.
    text = readable(colour, "#222326")
    words = label.split(" ")
    if len(words) == 1:
        lines = f'<text x="41" y="21" text-anchor="middle" font-size="10" {FONT} fill="{text}">{label}</text>'
    else:
        lines = "".join(f'<text x="41" y="{y}" text-anchor="middle" font-size="10" {FONT} fill="{text}">{word}</text>'
                        for word, y in zip(words, (15.5, 26.5)))
    return f'''<svg xmlns="http://www.w3.org/2000/svg" width="64" height="34" viewBox="0 0 64 34">
<rect x="1" y="1" width="62" height="32" rx="6" fill="#222326" stroke="{colour}" stroke-width="1.5" stroke-opacity="0.85"/>
<g transform="translate(4 8) scale(0.56)">{coloured(glyph(name), colour)}</g>
{lines}
</svg>
'''


def main():
    OUT.mkdir(parents=True, exist_ok=True)
    written = {}
    buttons = {}
    for label, name, colour in CATEGORIES:
        written[f"chain_img_{name}_on.svg"] = chain_picture(label, name, colour, True)
        written[f"chain_img_{name}_off.svg"] = chain_picture(label, name, colour, False)
        written[f"module_btn_{name}.svg"] = palette_button(label, name, colour)
        if name in ("fxloop", "fxsnd", "fxrtn"):
            buttons["fxloop"] = colour
        elif name in ("cab", "ir"):
            buttons["cab&ir"] = colour
        else:
            buttons[name] = colour
    for name, colour in buttons.items():
        written[f"chain_btn_{name}_on.svg"] = on_button(colour)
    written["chain_btn_off.svg"] = off_button()
    for file, text in written.items():
        (OUT / file).write_text(text)
    print(f"wrote {len(written)} pictures into {OUT}")


if __name__ == "__main__":
    main()
