#!/usr/bin/python3
"""Draws every DXF drawing in DIR to DIR/<case>.png with ezdxf's drawing add-on
(matplotlib), for looking at them; fails if a drawing cannot be drawn.

The text style names SimSun, which this machine lacks: like a CAD program, the
drawing substitutes a Chinese font found here.
"""
import sys
from pathlib import Path

try:
    import matplotlib

    matplotlib.use("Agg")
    import matplotlib.pyplot as plt
    from matplotlib import font_manager
    import ezdxf
    from ezdxf.addons.drawing import Frontend, RenderContext
    from ezdxf.addons.drawing.matplotlib import MatplotlibBackend
    from ezdxf.addons.drawing.properties import LayoutProperties
    from ezdxf.tools.fonts import FontFace
except ImportError as e:
    sys.exit(f"{e}: run scripts/install-deps (python3-ezdxf, python3-matplotlib)")


def substitute_font():
    families = {f.name for f in font_manager.fontManager.ttflist}
    for family in ("SimSun", "Noto Serif CJK SC", "Noto Sans CJK SC", "Noto Sans CJK JP"):
        if family in families:
            return family
    return None


def render(dxf, png, family):
    doc = ezdxf.readfile(str(dxf))
    msp = doc.modelspace()
    ctx = RenderContext(doc)
    if family:
        ctx.fonts["simsun"] = FontFace(family=family)
    fig = plt.figure(figsize=(20, 14))
    ax = fig.add_axes([0, 0, 1, 1])
    props = LayoutProperties.from_layout(msp)
    props.set_colors("#ffffff")
    Frontend(ctx, MatplotlibBackend(ax)).draw_layout(msp, finalize=True, layout_properties=props)
    fig.savefig(str(png), dpi=100, facecolor="#ffffff")
    plt.close(fig)


def main():
    directory = Path(sys.argv[1])
    family = substitute_font()
    drawings = sorted(directory.glob("*.dxf"))
    if not drawings:
        sys.exit(f"no DXF files in {directory}")
    for dxf in drawings:
        png = dxf.with_suffix(".png")
        render(dxf, png, family)
        if png.stat().st_size < 10000:
            sys.exit(f"{png}: almost empty")
        print(png)


if __name__ == "__main__":
    main()
