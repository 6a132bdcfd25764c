#!/usr/bin/python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""Writes what the page shows besides its markup and script into OUT:

    web/make_assets.py ROOT OUT VERSION LAYOUT_JSON

  pictures/  the keypad faces and the logo as PNG, at 1x from the window's XBM
             files and at the finer ratios from the window's hidpi pictures; the
             arrows, the close box and the stop sign as SVG
  fonts/     the faces the windows use, as WOFF2 cut to the characters the page
             shows, with their licences
  help/      the help pages made from the help sources, linked to each other, the
             main page with the page's own section: its large-key layout and the
             keyboard shortcuts, listed from LAYOUT_JSON (web/layout_dump.cpp)
  manifest.webmanifest, sw.js
             what makes the page installable, and its service worker, with the
             list of every file of OUT and a build name made from their contents

Run by Debian's python3, which has fontTools (Debian's fonttools) and Brotli.
"""

import hashlib
import html
import json
import os
import re
import shutil
import struct
import sys
import zlib

from fontTools import subset

FONTS = {
    "LiberationSans-Regular": "/usr/share/fonts/truetype/liberation2/LiberationSans-Regular.ttf",
    "LiberationSans-Bold": "/usr/share/fonts/truetype/liberation2/LiberationSans-Bold.ttf",
    "LiberationSans-Italic": "/usr/share/fonts/truetype/liberation2/LiberationSans-Italic.ttf",
    "LiberationSans-BoldItalic": "/usr/share/fonts/truetype/liberation2/LiberationSans-BoldItalic.ttf",
    "ComicNeue-Regular": "/usr/share/fonts/opentype/comic-neue/ComicNeue-Regular.otf",
}
LICENCES = {
    "LiberationSans": "/usr/share/doc/fonts-liberation2/copyright",
    "ComicNeue": "/usr/share/doc/fonts-comic-neue/copyright",
}
# Printable ASCII and Latin-1, and the few signs the help and the numbers use.
UNICODES = "U+0020-007E,U+00A0-00FF,U+2212,U+2013,U+2014,U+2018,U+2019,U+201C,U+201D,U+2026," \
           "U+2070-209F,U+2190-2193,U+2264,U+2265,U+221A,U+221B,U+03C0,U+03C3,U+0394,U+00B7,U+2248"

HELP_PAGES = {"korvan.hlp": "korvan.html", "korvan-cli.hlp": "korvan-cli.html", "about.hlp.in": "about.html"}
HELP_HEAD = ('<meta http-equiv="Content-Security-Policy" content="default-src \'self\'; '
             'style-src \'self\'; font-src \'self\'; img-src \'self\'; script-src \'none\'; '
             'object-src \'none\'; base-uri \'none\'">\n'
             '<meta name="viewport" content="width=device-width, initial-scale=1">\n'
             '<link rel="stylesheet" href="help.css">\n')
HELP_CSS = """@font-face { font-family: "Korvan Sans"; src: url(../fonts/LiberationSans-Regular.woff2) format("woff2"); }
@font-face { font-family: "Korvan Sans"; src: url(../fonts/LiberationSans-Bold.woff2) format("woff2"); font-weight: bold; }
@font-face { font-family: "Korvan Sans"; src: url(../fonts/LiberationSans-Italic.woff2) format("woff2"); font-style: italic; }
@font-face { font-family: "Korvan Sans"; src: url(../fonts/LiberationSans-BoldItalic.woff2) format("woff2"); font-weight: bold; font-style: italic; }
body { font: 15px/1.45 "Korvan Sans", sans-serif; max-width: 46em; margin: 1em auto; padding: 0 1em; }
pre, code { font-size: 0.93em; }
pre { white-space: pre-wrap; }
table { border-collapse: collapse; }
td, th { border: 1px solid #999; padding: 2px 6px; text-align: left; }
"""

SVG = {
    "up.svg": '<svg xmlns="http://www.w3.org/2000/svg" width="7" height="4" viewBox="0 0 7 4"><path d="M0 4h7L3.5 0.5z"/></svg>',
    "down.svg": '<svg xmlns="http://www.w3.org/2000/svg" width="7" height="4" viewBox="0 0 7 4"><path d="M0 0h7L3.5 3.5z"/></svg>',
    "close.svg": '<svg xmlns="http://www.w3.org/2000/svg" width="8" height="7" viewBox="0 0 8 7">'
                 '<path d="M0.5 0.5l7 6M7.5 0.5l-7 6" stroke="#000" stroke-width="1.6"/></svg>',
    "stop.svg": '<svg xmlns="http://www.w3.org/2000/svg" width="32" height="32" viewBox="0 0 32 32">'
                '<circle cx="16" cy="16" r="14.5" fill="#f00" stroke="#800000"/>'
                '<path d="M10 10l12 12M22 10l-12 12" stroke="#fff" stroke-width="3.2"/></svg>',
}


def read_xbm(path):
    text = open(path).read()
    width = int(re.search(r"_width\s+(\d+)", text).group(1))
    height = int(re.search(r"_height\s+(\d+)", text).group(1))
    data = [int(h, 16) for h in re.findall(r"0x([0-9a-fA-F]{2})", text)]
    row_bytes = (width + 7) // 8
    return width, height, [[(data[y * row_bytes + x // 8] >> (x % 8)) & 1 for x in range(width)]
                           for y in range(height)]


def write_png(path, width, height, rows):
    """rows: lists of (r, g, b, a) tuples."""
    raw = b"".join(b"\0" + bytes(c for pixel in row for c in pixel) for row in rows)
    chunk = lambda kind, body: (struct.pack(">I", len(body)) + kind + body
                                + struct.pack(">I", zlib.crc32(kind + body) & 0xFFFFFFFF))
    with open(path, "wb") as out:
        out.write(b"\x89PNG\r\n\x1a\n")
        out.write(chunk(b"IHDR", struct.pack(">IIBBBBB", width, height, 8, 6, 0, 0, 0)))
        out.write(chunk(b"IDAT", zlib.compress(raw, 9)))
        out.write(chunk(b"IEND", b""))


def make_pictures(root, out):
    bitmaps = os.path.join(root, "ui", "bitmaps")
    target = os.path.join(out, "pictures")
    os.makedirs(target, exist_ok=True)
    for name in sorted(os.listdir(bitmaps)):
        if not name.endswith(".xbm"):
            continue
        width, height, bits = read_xbm(os.path.join(bitmaps, name))
        # Black strokes; the unset bits show the button's face.
        rows = [[(0, 0, 0, 255) if bit else (0, 0, 0, 0) for bit in row] for row in bits]
        write_png(os.path.join(target, name[:-4] + ".png"), width, height, rows)
    for name in os.listdir(os.path.join(bitmaps, "hidpi")):
        shutil.copy(os.path.join(bitmaps, "hidpi", name), target)
    shutil.copy(os.path.join(bitmaps, "korvan.png"), target)
    # Browsers ask for /favicon.ico whatever the page names; a PNG serves.
    shutil.copy(os.path.join(bitmaps, "korvan.png"), os.path.join(out, "favicon.ico"))
    for name, text in SVG.items():
        with open(os.path.join(target, name), "w") as f:
            f.write(text + "\n")


# The page's bold and italic texts (captions, labels, legends, the Result field, key
# captions, the budget's range and verdict) are printable ASCII, ±, −, ∞ and …: the
# page loads these faces cut to that, and the help the whole faces.
PAGE_FACES = ("LiberationSans-Bold", "LiberationSans-Italic", "LiberationSans-BoldItalic")
PAGE_UNICODES = "U+0020-007E,U+00B1,U+2212,U+221E,U+2026"


def make_fonts(out):
    target = os.path.join(out, "fonts")
    os.makedirs(target, exist_ok=True)
    cuts = [(name, source, UNICODES, name) for name, source in FONTS.items()]
    cuts += [(name, FONTS[name], PAGE_UNICODES, name + ".page") for name in PAGE_FACES]
    for name, source, unicodes, file_name in cuts:
        options = subset.Options()
        options.flavor = "woff2"
        options.layout_features = ["kern"]
        options.name_IDs = ["*"]  # the copyright and licence names travel with the face
        options.notdef_outline = True
        options.drop_tables += ["FFTM"]  # FontForge's time stamp, which the subsetter cannot cut
        font = subset.load_font(source, options)
        subsetter = subset.Subsetter(options)
        subsetter.populate(unicodes=subset.parse_unicodes(unicodes))
        subsetter.subset(font)
        subset.save_font(font, os.path.join(target, file_name + ".woff2"), options)
    for family, copyright_file in LICENCES.items():
        shutil.copy(copyright_file, os.path.join(target, family + ".copyright"))


def make_help(root, out, version):
    target = os.path.join(out, "help")
    os.makedirs(target, exist_ok=True)
    for source, page in HELP_PAGES.items():
        text = open(os.path.join(root, "help", source), encoding="utf-8").read()
        text = text.replace("@PROJECT_VERSION@", version)
        for other_source, other_page in HELP_PAGES.items():
            other = other_source.replace(".in", "")
            text = text.replace(f'href="{other}', f'href="{other_page}')
        text = text.replace('<meta charset="utf-8">\n', '<meta charset="utf-8">\n' + HELP_HEAD, 1)
        with open(os.path.join(target, page), "w", encoding="utf-8") as f:
            f.write(text)
    with open(os.path.join(target, "help.css"), "w") as f:
        f.write(HELP_CSS)


# The help's section on the page alone: how the large-key layout is reached and
# worked, and every shortcut. Names other than the keys' are the page's controls.
PAGE_SECTION = """<h2><a name="page"></a>In a web browser: large keys and the keyboard</h2>

<p>The page draws the windows as the desktop does. On a screen narrower than
the window, or where a finger is the main pointer, it shows the large-key layout
instead: the same controls, each at least 44 pixels each way, in one column.
<b>Help &rsaquo; Large keys</b> and <b>Help &rsaquo; Classic window</b> choose
either on any screen, and the choice is kept; the first Tab on the page reaches
a button that does the same.</p>

<p>In the large-key layout every control is a tab stop in reading order, and
Space or Enter works it. Typing a number by touch brings up the page's own
entry pad, with the digits, the decimal point, <b>e</b> and the minus sign,
instead of the phone's keyboard. These shortcuts work the keys:</p>

<table>
<tr><th>Key</th><th>Shortcut</th></tr>
{rows}
</table>

<p>The page keeps the stack, the registers, the settings, the entry texts and
the memory window's place in the browser's storage on this device, so that a
reload or a dropped tab comes back as it was; <b>Help &rsaquo; New session</b>
starts again from the beginning. After its first visit the page starts and
shows this help with no network.</p>
"""


def shortcut_rows(layout):
    names = {key["name"]: key["accessibleName"] for key in layout["keys"]}
    names.update({"Down_Btn": "Down", "Swap_Btn": "Swap"})
    for register in "ABCDE":
        names[register + "_sto"] = f"STO, register {register}"
        names[register + "_rcl"] = f"RCL, register {register}"
    shortcuts = layout["large"]["shortcuts"]
    order = layout["large"]["order"] + [name for name in shortcuts if name not in layout["large"]["order"]]
    return "\n".join(f"<tr><td>{html.escape(names[name])}</td><td><kbd>{html.escape(shortcuts[name])}</kbd></td></tr>"
                     for name in order)


def add_page_section(out, layout):
    path = os.path.join(out, "help", "korvan.html")
    text = open(path, encoding="utf-8").read()
    section = PAGE_SECTION.replace("{rows}", shortcut_rows(layout))
    text = text.replace("\n<hr>\n<p><a href=\"#top\">", "\n" + section + "\n<hr>\n<p><a href=\"#top\">", 1)
    with open(path, "w", encoding="utf-8") as f:
        f.write(text)


MANIFEST = {
    "name": "Korvan",
    "short_name": "Korvan",
    "description": "A calculator whose numbers carry their uncertainty",
    "start_url": "./",
    "scope": "./",
    "display": "standalone",
    "background_color": "#008080",
    "theme_color": "#000080",
    "icons": [
        {"src": "pictures/korvan.svg", "sizes": "any", "type": "image/svg+xml"},
        {"src": "pictures/korvan.png", "sizes": "48x48", "type": "image/png"},
    ],
}


def make_manifest(root, out):
    shutil.copy(os.path.join(root, "ui", "bitmaps", "korvan.svg"), os.path.join(out, "pictures"))
    with open(os.path.join(out, "manifest.webmanifest"), "w") as f:
        json.dump(MANIFEST, f, indent=1)
        f.write("\n")


def make_service_worker(root, out):
    """Last, when every other file of OUT is written."""
    files = []
    digest = hashlib.sha256()
    for folder, _, names in sorted(os.walk(out)):
        for name in sorted(names):
            path = os.path.join(folder, name)
            relative = os.path.relpath(path, out).replace(os.sep, "/")
            if relative == "sw.js":
                continue
            files.append(relative)
            digest.update(relative.encode() + b"\0" + open(path, "rb").read())
    # The folder itself is what a person opens: its address is the page's.
    urls = ["./"] + files
    text = open(os.path.join(root, "web", "page", "sw.js"), encoding="utf-8").read()
    text = text.replace("@BUILD@", digest.hexdigest()[:16]).replace("@FILES@", json.dumps(urls, indent=1))
    with open(os.path.join(out, "sw.js"), "w", encoding="utf-8") as f:
        f.write(text)


def main():
    root, out, version, layout_json = sys.argv[1:5]
    make_pictures(root, out)
    make_fonts(out)
    make_help(root, out, version)
    add_page_section(out, json.load(open(layout_json)))
    make_manifest(root, out)
    make_service_worker(root, out)


if __name__ == "__main__":
    main()
