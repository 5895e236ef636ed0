"""Lays frame drawings out on a sheet the way the game cuts it.

The game takes frame (row r, column c) of a W x H sheet from the region whose
top-left corner is (c*W, r*H + 1): one line below the cell's top. So each
frame's art is drawn one unit lower than its cell and clipped to that region;
a sheet read at exact cell positions ("cut": "exact") is not shifted, and a
sheet may list single frames that are read at their exact position.
"""
from svg import n


def compose(row, frames):
    """frames: list of SVG strings in cell-local art coordinates (0..W, 0..H), frame 1 first."""
    w, h = row["cell"]
    per = row["perRow"]
    sw, sh = row["size"]
    exact_all = row.get("cut") == "exact"
    exact = set(row.get("exactFrames", []))
    cells = (sw // w) * (sh // h)
    if len(frames) > cells:
        raise SystemExit(f"{row['name']}: {len(frames)} pictures do not fit in {cells} cells")
    body = []
    defs = []
    for i, art in enumerate(frames):
        if not art:
            continue
        r, c = divmod(i, per)
        dy = 0 if (exact_all or (i + 1) in exact) else 1
        x0, y0 = c * w, r * h + dy
        cid = f"c{i}"
        defs.append(f'<clipPath id="{cid}"><rect x="0" y="0" width="{w}" height="{h}"/></clipPath>')
        body.append(f'<g transform="translate({n(x0)} {n(y0)})"><g clip-path="url(#{cid})">{art}</g></g>')
    return (f'<svg xmlns="http://www.w3.org/2000/svg" width="{sw}" height="{sh}" viewBox="0 0 {sw} {sh}">'
            f'<defs>{"".join(defs)}</defs>{"".join(body)}</svg>\n')


def on_ground(w, h, art, mirror=False):
    """Places a figure drawn around its feet origin at the bottom centre of a cell."""
    t = f"translate({n(w / 2)} {n(h)})" + (" scale(-1 1)" if mirror else "")
    return f'<g transform="{t}">{art}</g>'


def centred(w, h, art, mirror=False):
    t = f"translate({n(w / 2)} {n(h / 2)})" + (" scale(-1 1)" if mirror else "")
    return f'<g transform="{t}">{art}</g>'
