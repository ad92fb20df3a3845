#!/usr/bin/python3
"""Draws every DXF drawing in DIR to DIR/<case>.png with ezdxf's drawing add-on
(matplotlib), for looking at them; fails if a drawing cannot be drawn.

The text style's font file is simsun.ttc. ezdxf's font table (keyed by file
name) knows it as SimSun, which this machine lacks, so matplotlib would draw
every Chinese character as a box: as a CAD program maps a missing font to one it
has, a font file whose family is not installed is mapped to a Chinese font found
here.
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
    from ezdxf.tools import fonts
    from ezdxf.tools.fonts import FontFace
except ImportError as e:
    sys.exit(f"{e}: run scripts/install-deps (python3-ezdxf, python3-matplotlib)")


def installed_families():
    return {f.name for f in font_manager.fontManager.ttflist}


def substitute_font():
    families = installed_families()
    for family in ("SimSun", "Noto Serif CJK SC", "Noto Sans CJK SC", "Noto Sans CJK JP"):
        if family in families:
            return family
    return None


def render(dxf, png, family):
    doc = ezdxf.readfile(str(dxf))
    msp = doc.modelspace()
    if family:
        installed = installed_families()
        for style in doc.styles:
            name = fonts.cache_key(style.dxf.font) if style.dxf.font else ""
            known = fonts.find_font_face(name) if name else None
            if name and (known is None or known.family not in installed):
                fonts.font_face_cache[name] = FontFace(ttf=name, family=family)
    ctx = RenderContext(doc)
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
