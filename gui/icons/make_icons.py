#!/usr/bin/env python3
"""Writes the program's numbered pictures as SVG files and the resource list icons.qrc.

Our own simple drawings: one number, one picture. Run again after changing a drawing.
"""
import math
import os

HERE = os.path.dirname(os.path.abspath(__file__))


def svg(body, size=24):
    return (f'<svg xmlns="http://www.w3.org/2000/svg" width="{size}" height="{size}" '
            f'viewBox="0 0 {size} {size}">{body}</svg>\n')


def plus(color="#2e7d32"):
    return (f'<circle cx="12" cy="12" r="10" fill="{color}"/>'
            '<path d="M7 12h10M12 7v10" stroke="#fff" stroke-width="3" stroke-linecap="round"/>')


def pencil():
    return ('<rect x="3" y="3" width="18" height="18" rx="3" fill="#1565c0"/>'
            '<path d="M7 17l1-4 7-7 3 3-7 7z" fill="#fff"/><path d="M7 17l4-1" stroke="#fff"/>')


def cross(color="#c62828"):
    return (f'<circle cx="12" cy="12" r="10" fill="{color}"/>'
            '<path d="M8 8l8 8M16 8l-8 8" stroke="#fff" stroke-width="3" stroke-linecap="round"/>')


def magnifier(extra=""):
    return ('<circle cx="10" cy="10" r="6" fill="#e3f2fd" stroke="#37474f" stroke-width="2.5"/>'
            '<path d="M14.5 14.5l6 6" stroke="#37474f" stroke-width="3" stroke-linecap="round"/>'
            + extra)


def arrow(direction):
    pts = {"up": "12,4 20,14 15,14 15,20 9,20 9,14 4,14",
           "down": "12,20 20,10 15,10 15,4 9,4 9,10 4,10",
           "right": "20,12 10,4 10,9 4,9 4,15 10,15 10,20"}[direction]
    return f'<polygon points="{pts}" fill="#2e7d32"/>'


def printer():
    return ('<rect x="6" y="3" width="12" height="6" fill="#fff" stroke="#455a64"/>'
            '<rect x="3" y="9" width="18" height="8" rx="2" fill="#607d8b"/>'
            '<rect x="6" y="14" width="12" height="7" fill="#fff" stroke="#455a64"/>')


def gear():
    teeth = "".join(
        f'<rect x="10.5" y="1.5" width="3" height="5" fill="#546e7a" '
        f'transform="rotate({a} 12 12)"/>' for a in range(0, 360, 45))
    return teeth + ('<circle cx="12" cy="12" r="7" fill="#546e7a"/>'
                    '<circle cx="12" cy="12" r="3" fill="#fff"/>')


def pages(front="#fff"):
    return ('<rect x="4" y="3" width="11" height="14" fill="#cfd8dc" stroke="#455a64"/>'
            f'<rect x="9" y="7" width="11" height="14" fill="{front}" stroke="#455a64"/>')


def clipboard():
    return ('<rect x="5" y="4" width="14" height="17" rx="2" fill="#a1887f"/>'
            '<rect x="8" y="7" width="8" height="11" fill="#fff"/>'
            '<rect x="9" y="2" width="6" height="4" rx="1" fill="#5d4037"/>')


def refresh():
    return ('<path d="M19 12a7 7 0 1 1-2-5" fill="none" stroke="#00838f" stroke-width="3"/>'
            '<polygon points="20,3 20,10 13,10" fill="#00838f"/>')


def cloud(direction):
    body = ('<path d="M6 18h12a4 4 0 0 0 0-8 6 6 0 0 0-11-1 4.5 4.5 0 0 0-1 9z" '
            'fill="#90caf9" stroke="#1565c0"/>')
    tip = "12,8 16,13 8,13" if direction == "up" else "12,16 16,11 8,11"
    return body + f'<polygon points="{tip}" fill="#1565c0"/>'


def plug():
    return ('<rect x="7" y="9" width="10" height="8" rx="2" fill="#f9a825"/>'
            '<path d="M9 9V4M15 9V4M12 17v5" stroke="#5d4037" stroke-width="2.5"/>')


def door():
    return ('<rect x="5" y="3" width="12" height="18" fill="#8d6e63"/>'
            '<path d="M14 12h7M18 9l3 3-3 3" stroke="#c62828" stroke-width="2.5" fill="none"/>')


def check(on):
    mark = '<path d="M6 12l4 4 8-9" stroke="#2e7d32" stroke-width="3" fill="none"/>' if on else ""
    return '<rect x="3" y="3" width="18" height="18" fill="#fff" stroke="#455a64" stroke-width="2"/>' + mark


def sort_mark(kind):
    if kind == "up":
        return '<polygon points="12,6 19,17 5,17" fill="#455a64"/>'
    if kind == "down":
        return '<polygon points="12,18 19,7 5,7" fill="#455a64"/>'
    return '<circle cx="12" cy="12" r="4" fill="#90a4ae"/>'


def question():
    return ('<circle cx="12" cy="12" r="10" fill="#1565c0"/>'
            '<text x="12" y="17" font-size="14" font-family="sans-serif" font-weight="bold" '
            'fill="#fff" text-anchor="middle">?</text>')


def go():
    return '<circle cx="12" cy="12" r="10" fill="#2e7d32"/>' + \
        '<polygon points="9,6 18,12 9,18" fill="#fff"/>'


def stop():
    return '<polygon points="8,2 16,2 22,8 22,16 16,22 8,22 2,16 2,8" fill="#c62828"/>' + \
        '<rect x="7" y="10" width="10" height="4" fill="#fff"/>'


def star():
    pts = " ".join(
        f"{12 + (10 if i % 2 == 0 else 4.5) * math.sin(i * math.pi / 5):.1f},"
        f"{12 - (10 if i % 2 == 0 else 4.5) * math.cos(i * math.pi / 5):.1f}" for i in range(10))
    return f'<polygon points="{pts}" fill="#f9a825" stroke="#e65100"/>'


def logo():
    return ('<rect x="1" y="1" width="22" height="22" rx="4" fill="#2e7d32"/>'
            '<text x="12" y="17" font-size="13" font-family="sans-serif" font-weight="bold" '
            'fill="#fff" text-anchor="middle">Z</text>')


def key():
    """The login window's picture: a gold key on the program's green ground."""
    return ('<rect x="1" y="1" width="22" height="22" rx="4" fill="#2e7d32"/>'
            '<circle cx="8" cy="12" r="4.5" fill="none" stroke="#fbc02d" stroke-width="2.5"/>'
            '<path d="M12.5 12H20M17 12v3.5M19.5 12v2.5" stroke="#fbc02d" stroke-width="2.5" '
            'stroke-linecap="round"/>')


def busy_frame(k):
    """A ball striped green and white; the stripes turn a little further in each frame."""
    angle = k * 18
    stops = []
    for i in range(10):
        color = "#2e9d3a" if i % 2 == 0 else "#ffffff"
        stops.append(f'<stop offset="{i / 10:.2f}" stop-color="{color}"/>')
        stops.append(f'<stop offset="{(i + 1) / 10 - 0.001:.3f}" stop-color="{color}"/>')
    return ('<rect width="70" height="70" fill="#fff"/>'
            '<defs><linearGradient id="g" gradientUnits="userSpaceOnUse" x1="35" y1="5" x2="35" y2="65" '
            f'gradientTransform="rotate({angle} 35 35)">{"".join(stops)}</linearGradient>'
            '<radialGradient id="s" cx="0.35" cy="0.3" r="0.8"><stop offset="0" stop-color="#fff" '
            'stop-opacity="0.6"/><stop offset="1" stop-color="#000" stop-opacity="0.25"/>'
            '</radialGradient></defs>'
            '<circle cx="35" cy="35" r="30" fill="url(#g)"/>'
            '<circle cx="35" cy="35" r="30" fill="url(#s)" stroke="#1b5e20" stroke-width="1.5"/>')


def envelope():
    return ('<rect x="2" y="5" width="20" height="14" rx="2" fill="#fff8e1" stroke="#455a64" stroke-width="1.5"/>'
            '<path d="M3 6l9 7 9-7" fill="none" stroke="#455a64" stroke-width="1.5"/>')


def scanner():
    return ('<rect x="2" y="11" width="20" height="9" rx="2" fill="#607d8b"/>'
            '<path d="M4 11l3-7h12l-2 7z" fill="#cfd8dc" stroke="#455a64"/>'
            '<rect x="5" y="14" width="14" height="2" fill="#4fc3f7"/>')


def chart():
    return ('<rect x="2" y="2" width="20" height="20" rx="2" fill="#eceff1" stroke="#90a4ae"/>'
            '<rect x="5" y="12" width="3" height="7" fill="#1565c0"/><rect x="10" y="7" width="3" height="12" fill="#2e7d32"/>'
            '<rect x="15" y="10" width="3" height="9" fill="#c62828"/>')


def tag():
    return ('<path d="M3 5v6l9 9 8-8-9-9H5z" fill="#f9a825" stroke="#8d6e63"/>'
            '<circle cx="7.5" cy="7.5" r="1.6" fill="#fff"/><path d="M11 13h5M10 16h4" stroke="#5d4037"/>')


def plus_all():
    return ('<circle cx="9" cy="9" r="7" fill="#81c784"/><circle cx="14" cy="14" r="8" fill="#2e7d32"/>'
            '<path d="M10 14h8M14 10v8" stroke="#fff" stroke-width="2.5" stroke-linecap="round"/>')


def person(color, dx=0, scale=1.0, hair=""):
    return (f'<g transform="translate({dx} 0) scale({scale})">'
            f'<circle cx="12" cy="7" r="4.5" fill="#ffe0b2" stroke="#5d4037" stroke-width="1"/>{hair}'
            f'<path d="M3.5 22c0-5 3.8-8.5 8.5-8.5s8.5 3.5 8.5 8.5z" fill="{color}"/></g>')


def people():
    return (person("#78909c", -4, 0.85) + person("#8d6e63", 8, 0.85)
            + person("#1565c0", 2, 1.0))


PICTURES = {
    20: check(True), 21: check(False), 22: '<rect x="3" y="3" width="18" height="18" fill="#eceff1" stroke="#90a4ae" stroke-width="2"/>',
    50: logo(), 55: sort_mark("up"), 56: sort_mark("down"), 57: sort_mark("none"),
    100: logo(), 101: key(), 510: plug(), 602: pages("#fff9c4"), 604: star(),
    611: pages(), 612: clipboard(), 651: gear(), 652: printer(), 653: magnifier(),
    654: magnifier('<path d="M7 10h6" stroke="#37474f" stroke-width="2"/>'),
    655: refresh(), 657: arrow("right"), 658: arrow("up"), 659: arrow("down"),
    660: question(), 661: go(), 662: cloud("up"), 663: cloud("down"),
    666: envelope(), 667: star(), 668: scanner(), 671: stop(), 701: plus(), 702: pencil(), 703: cross(),
    505: people(), 506: person("#1565c0"),
    507: person("#c2185b", hair='<path d="M7.5 7c0-4 2-5.5 4.5-5.5s4.5 1.5 4.5 5.5l1 4h-3l-.5-3h-4l-.5 3h-3z" fill="#6d4c41"/>'),
    706: cross("#6a1b9a"), 12: question(), 664: chart(), 665: tag(), 704: plus_all(),
}


def main():
    names = []
    for number, body in sorted(PICTURES.items()):
        name = f"{number}.svg"
        with open(os.path.join(HERE, name), "w") as f:
            f.write(svg(body))
        names.append(name)
    for k in range(10):
        name = f"{120 + k}.svg"
        with open(os.path.join(HERE, name), "w") as f:
            f.write(svg(busy_frame(k), 70))
        names.append(name)
    with open(os.path.join(HERE, "icons.qrc"), "w") as f:
        f.write('<RCC>\n  <qresource prefix="/zpv/icons">\n')
        for name in sorted(names, key=lambda n: int(n.split(".")[0])):
            f.write(f"    <file>{name}</file>\n")
        f.write("  </qresource>\n</RCC>\n")


if __name__ == "__main__":
    main()
