#!/usr/bin/env python3
"""Writes the model editor's switch pictures into assets/image/src/Switch/.

One "on" picture per module category in its module colour (named after the
category in lower case, blanks as "_") and one "off" picture for all, each
75 x 24: a rounded track with its knob at the right (on) or left (off). The
build renders them to PNG (tools/svg_render). Run from the repository root:
    python3 tools/pictures/make_switch_pictures.py
"""
import pathlib

OUT = pathlib.Path("assets/image/src/Switch")

# picture name, colour (the module colours of the value-text tables)
CATEGORIES = [
    ("dyn", "#4DF0FF"), ("freq", "#79FF4C"), ("wah", "#FF4C91"), ("drv", "#FF524D"),
    ("amp", "#4DE1FF"), ("cab", "#FFF04D"), ("ir", "#FFF04D"), ("eq", "#4DFF79"),
    ("mod", "#4D79FF"), ("dly", "#6A4DFF"), ("rvb", "#4DFFDB"), ("clone", "#FF8533"),
    ("fxloop", "#C2EDF2"), ("fxsnd", "#C2EDF2"), ("fxrtn", "#C2EDF2"), ("vol", "#F64DFF"),
    ("fx_loop", "#C2EDF2"), ("fx_snd", "#C2EDF2"), ("fx_rtn", "#C2EDF2"),
]

# The program's own face; the renderer takes one family name, not a list.
FONT = 'font-family="Noto Sans CJK SC" font-weight="bold" font-size="10"'


def picture(on, colour):
    track = colour if on else "#2B2C2E"
    knob_x = 62.5 if on else 12.5
    label = "ON" if on else "OFF"
    label_x = 28 if on else 47
    text = "#101010" if on else "#8A8B8F"
    return (
        '<svg xmlns="http://www.w3.org/2000/svg" width="75" height="24" viewBox="0 0 75 24">\n'
        f'<rect x="0.5" y="0.5" width="74" height="23" rx="11.5" fill="{track}" '
        f'stroke="{"none" if on else "#45464A"}"/>\n'
        f'<circle cx="{knob_x}" cy="12" r="9" fill="{"#101010" if on else "#6B6C70"}"/>\n'
        f'<text x="{label_x}" y="15.5" text-anchor="middle" {FONT} fill="{text}">{label}</text>\n'
        '</svg>\n'
    )


def main():
    OUT.mkdir(parents=True, exist_ok=True)
    for name, colour in CATEGORIES:
        (OUT / f"edit_btn_para_on_{name}.svg").write_text(picture(True, colour))
    (OUT / "edit_btn_para_off.svg").write_text(picture(False, None))


if __name__ == "__main__":
    main()
