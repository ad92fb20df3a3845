#!/usr/bin/python3
"""The DXF drawings read back with an independent reader (ezdxf).

Usage: dxf_read_test.py DIR, where dxf_cases has written <case>.dxf and
<case>.json (the record's sizes and the sheet's own texts) for every case.
"""
import json
import math
import re
import sys
import unittest
from pathlib import Path

try:
    import ezdxf
except ImportError:
    sys.exit("python3-ezdxf is missing: run scripts/install-deps")

CASES = ["one_step", "form_defaults", "three_steps", "awkward_name", "long_soil_name", "sloped",
         "sloped_no_ledge"]
LAYERS = ["FOOTING", "COLUMN", "REBAR", "DIM", "TEXT"]

# What a TEXT entity holds, as the DXF format reads it: caret notation for
# control characters ("^ " a caret), \U+XXXX for a character outside the code
# page, "%%%" a percent sign.
_CODES = re.compile(r"\^(.)|\\U\+([0-9A-Fa-f]{4})|%%%", re.S)


def decode(raw):
    def one(m):
        if m.group(1) is not None:
            c = m.group(1)
            return "^" if c == " " else chr((ord(c) - 64) % 128)
        if m.group(2) is not None:
            return chr(int(m.group(2), 16))
        return "%"

    return _CODES.sub(one, raw)


def mm(metres):
    # The drawing's millimetres: to the micrometre, as the record means them.
    return round(metres * 1000, 3)


class Drawing:
    def __init__(self, directory, name):
        self.name = name
        self.doc = ezdxf.readfile(str(directory / f"{name}.dxf"))
        self.expected = json.loads((directory / f"{name}.json").read_text("utf-8"))
        self.msp = self.doc.modelspace()

    def entities(self, kind, layer):
        return [e for e in self.msp.query(kind) if e.dxf.layer == layer]

    def polylines(self, layer):
        return [[tuple(p[:2]) for p in e.get_points()] for e in self.entities("LWPOLYLINE", layer)]

    @property
    def sloped(self):
        return self.expected["sloped"]

    def footing_outlines(self):
        """Sizes (mm) of the plan's footing rectangles from the base up: the
        steps, or a sloped footing's platform where it is wider than the column."""
        bx, by = self.expected["Bx"], self.expected["By"]
        if self.sloped:
            px, py = self.expected["platform"]
            return [(mm(bx[0]), mm(by[0]))] + ([(mm(px), mm(py))] if self.expected["ledge"] else [])
        return [(mm(bx[k]), mm(by[k])) for k in range(len(bx) - 1)]

    def levels(self):
        """The section's levels above the underside (mm): the step tops, or a
        sloped footing's edge height h1 and its height H."""
        extra = [mm(self.expected["h1"])] if self.sloped else []
        return sorted([0.0] + [mm(v) for v in self.expected["H"]] + extra)


def box(points):
    xs = [p[0] for p in points]
    ys = [p[1] for p in points]
    return min(xs), min(ys), max(xs), max(ys)


class DxfReadBack(unittest.TestCase):
    directory = None

    def each(self):
        for name in CASES:
            with self.subTest(case=name):
                yield Drawing(self.directory, name)

    def test_format_layers_and_audit(self):
        for d in self.each():
            self.assertEqual(d.doc.dxfversion, "AC1015")
            self.assertEqual(d.doc.header["$INSUNITS"], 4)
            self.assertEqual(d.doc.header["$DWGCODEPAGE"], "ANSI_936")
            self.assertEqual(d.doc.encoding, "gbk")
            names = [layer.dxf.name for layer in d.doc.layers]
            for layer in LAYERS:
                self.assertIn(layer, names)
            auditor = d.doc.audit()
            self.assertEqual(len(auditor.errors), 0, [str(e) for e in auditor.errors])
            self.assertEqual(len(d.doc.styles), 2)  # Standard and the Chinese one

    def test_plan_outlines_where_the_record_says(self):
        for d in self.each():
            bx, by = d.expected["Bx"], d.expected["By"]
            n = len(bx) - 1
            plan = [r for r in d.polylines("FOOTING") if box(r)[2] <= mm(bx[0]) / 2]
            plan.sort(key=lambda r: box(r)[0])
            # Base and steps (or platform), nested and centred on (0, 0), exactly their size.
            outlines = d.footing_outlines()
            self.assertEqual(len(plan), len(outlines))
            for k, (sx, sy) in enumerate(outlines):
                self.assertEqual(box(plan[k]), (-sx / 2, -sy / 2, sx / 2, sy / 2), f"outline {k}")
            self.assertTrue(all(e.closed for e in d.entities("LWPOLYLINE", "FOOTING")))
            column = d.polylines("COLUMN")
            self.assertEqual(len(column), 1)
            hx, hy = mm(bx[n]) / 2, mm(by[n]) / 2
            self.assertEqual(box(column[0]), (-hx, -hy, hx, hy))

    def test_section_heights_widths_and_bars(self):
        for d in self.each():
            bx, h, aas = d.expected["Bx"], d.expected["H"], d.expected["aas"]
            n = len(h)
            profile = [r for r in d.polylines("FOOTING") if box(r)[0] > mm(bx[0]) / 2]
            self.assertEqual(len(profile), 1)
            x0, y0, x1, y1 = box(profile[0])
            axis = (x0 + x1) / 2
            self.assertEqual(x1 - x0, mm(bx[0]))
            self.assertEqual(y0, -mm(d.expected["By"][0]) / 2)  # level with the plan's edge
            # One level per step top; at each, the faces of the step above it.
            levels = sorted({round(p[1] - y0, 6) for p in profile[0]})
            self.assertEqual(levels, d.levels())
            for j in range(n):
                level = mm(h[n - 1 - j])
                xs = {round(abs(p[0] - axis), 6) for p in profile[0] if round(p[1] - y0, 6) == level}
                self.assertIn(mm(bx[j + 1]) / 2, xs, f"step {j}")
            # The column stub stands on the top, its faces at the column's width.
            faces = [e for e in d.entities("LINE", "COLUMN") if e.dxf.start.x == e.dxf.end.x]
            self.assertEqual(sorted(round(e.dxf.start.x - axis, 6) for e in faces),
                             [-mm(bx[n]) / 2, mm(bx[n]) / 2])
            self.assertTrue(all(min(e.dxf.start.y, e.dxf.end.y) == y1 for e in faces))
            # The bar layer aas above the underside, inside the faces.
            layer = [e for e in d.entities("LINE", "REBAR")
                     if e.dxf.start.y == e.dxf.end.y == y0 + mm(aas)]
            self.assertEqual(len(layer), 1)
            self.assertTrue(x0 < min(layer[0].dxf.start.x, layer[0].dxf.end.x))
            self.assertTrue(max(layer[0].dxf.start.x, layer[0].dxf.end.x) < x1)
            labels = sorted(decode(e.dxf.text) for e in d.entities("TEXT", "REBAR"))
            self.assertEqual(labels, sorted([d.expected["BarsX"], d.expected["BarsY"]]))

    def test_plan_dimension_texts_are_the_sheets(self):
        for d in self.each():
            half_x = mm(d.expected["Bx"][0]) / 2
            half_y = mm(d.expected["By"][0]) / 2
            texts = d.entities("TEXT", "DIM")
            below = [t for t in texts if t.dxf.rotation == 0 and abs(t.dxf.insert.x) <= half_x
                     and t.dxf.insert.y < -half_y]
            left = [t for t in texts if t.dxf.rotation == 90 and t.dxf.insert.x < -half_x
                    and abs(t.dxf.insert.y) <= half_y]
            # The overall text is the one farthest out: a chain text too wide for
            # its ticks stands in a row between the chain and the overall line.
            overall_y = min(t.dxf.insert.y for t in below)
            overall_x = min(t.dxf.insert.x for t in left)
            got = {
                "widthChain": [t for t in below if t.dxf.insert.y != overall_y],
                "width": [t for t in below if t.dxf.insert.y == overall_y],
                "depthChain": [t for t in left if t.dxf.insert.x != overall_x],
                "depth": [t for t in left if t.dxf.insert.x == overall_x],
            }
            for key, entities in got.items():
                along_x = key.startswith("width")
                entities.sort(key=lambda t: t.dxf.insert.x if along_x else t.dxf.insert.y)
                self.assertEqual([decode(t.dxf.text) for t in entities],
                                 d.expected["plan"][key], key)
            # Chain texts in the middle of their segments, set-backs mirrored.
            chain = [int(t.dxf.text) for t in got["widthChain"]]
            self.assertEqual(chain, chain[::-1])
            self.assertEqual(len(chain), 2 * len(d.footing_outlines()) + 1)

    def test_sloped_plan_diagonals_and_section_outline(self):
        for d in self.each():
            bx, by, h = d.expected["Bx"], d.expected["By"], d.expected["H"]
            half_x, half_y = mm(bx[0]) / 2, mm(by[0]) / 2
            slopes = [((e.dxf.start.x, e.dxf.start.y), (e.dxf.end.x, e.dxf.end.y))
                      for e in d.entities("LINE", "FOOTING")]
            if not d.sloped:
                self.assertEqual(slopes, [])
                continue
            # Plan: one line from each corner of the platform to the base's corner
            # beyond it.
            px, py = mm(d.expected["platform"][0]) / 2, mm(d.expected["platform"][1]) / 2
            corners = sorted(((sx * px, sy * py), (sx * half_x, sy * half_y))
                             for sx in (-1, 1) for sy in (-1, 1))
            self.assertEqual(sorted(slopes), corners)
            # Section: the underside, the edges h1 high, the slopes up to the
            # platform at H, the platform out to the column's faces.
            profile = [r for r in d.polylines("FOOTING") if box(r)[0] > half_x]
            self.assertEqual(len(profile), 1)
            x0, y0, x1, _ = box(profile[0])
            axis = (x0 + x1) / 2
            got = [(round(x - axis, 6), round(y - y0, 6)) for x, y in profile[0]]
            h1, top, column = mm(d.expected["h1"]), mm(h[0]), mm(bx[1]) / 2
            left = [(-half_x, 0.0), (-half_x, h1), (-px, top)] + ([(-column, top)] if px != column else [])
            self.assertEqual(got, left + [(-x, y) for x, y in reversed(left)])
            # The height chain: h1, H − h1 at the left of the section, H beyond them.
            heights = sorted(int(t.dxf.text) for t in d.entities("TEXT", "DIM")
                             if t.dxf.rotation == 90 and t.dxf.insert.x > half_x)
            self.assertEqual(heights, sorted([round(h1), round(top - h1), round(top)]))

    def test_no_annotation_overlaps_another_or_is_crossed_by_a_line(self):
        # The drawing writes its dimension texts and bar labels as wide as a CAD
        # font draws them: 0.8 of the height per figure, times the width factor.
        def text_box(t):
            h = t.dxf.height
            w = 0.8 * h * t.dxf.width * len(decode(t.dxf.text))
            at = t.dxf.align_point if t.dxf.halign else t.dxf.insert
            x, y = at.x, at.y
            start = {0: 0.0, 1: -w / 2, 2: -w}[t.dxf.halign]
            if t.dxf.rotation == 90:
                return (x - h, y + start, x, y + start + w)
            return (x + start, y, x + start + w, y + h)

        def meets(a, b, eps):
            return a[0] + eps < b[2] and b[0] + eps < a[2] and a[1] + eps < b[3] and b[1] + eps < a[3]

        for d in self.each():
            notes = [t for layer in ("DIM", "REBAR") for t in d.entities("TEXT", layer)]
            boxes = [(decode(t.dxf.text), text_box(t)) for t in notes]
            segments = []
            for layer in ("FOOTING", "COLUMN", "REBAR", "DIM"):
                for e in d.entities("LINE", layer):
                    segments.append(((e.dxf.start.x, e.dxf.start.y), (e.dxf.end.x, e.dxf.end.y)))
                for points in d.polylines(layer):
                    segments += list(zip(points, points[1:] + points[:1]))
            eps = 0.01 * d.expected["scaleDenom"]  # 0.01 mm on paper
            for i, (text, b) in enumerate(boxes):
                for other, c in boxes[i + 1:]:
                    self.assertFalse(meets(b, c, eps), f"{text} and {other}")
                for p, q in segments:
                    line = (min(p[0], q[0]), min(p[1], q[1]), max(p[0], q[0]), max(p[1], q[1]))
                    # Horizontal and vertical lines: a box of no width or height.
                    crossed = (line[0] < b[2] - eps and b[0] + eps < line[2] or
                               line[0] == line[2] and b[0] + eps < line[0] < b[2] - eps) and (
                        line[1] < b[3] - eps and b[1] + eps < line[3] or
                        line[1] == line[3] and b[1] + eps < line[1] < b[3] - eps)
                    self.assertFalse(crossed, f"{text} crossed by {p} - {q}")

    def test_text_block_lines_are_the_sheets(self):
        for d in self.each():
            lines = sorted(d.entities("TEXT", "TEXT"), key=lambda t: -t.dxf.insert.y)
            self.assertEqual([decode(t.dxf.text) for t in lines], d.expected["lines"])
            for t in lines:
                self.assertAlmostEqual(t.dxf.height, 3.5 * d.expected["scaleDenom"])
            if d.name != "awkward_name":
                # ezdxf's own reading of a TEXT agrees where no code of ours is involved.
                self.assertEqual([t.plain_text() for t in lines], d.expected["lines"])
            # Above the drawings.
            lowest = min(t.dxf.insert.y for t in lines) - 3.5 * d.expected["scaleDenom"]
            top = max(e.dxf.end.y for e in d.entities("LINE", "COLUMN"))
            self.assertGreater(lowest, max(top, mm(d.expected["By"][0]) / 2))

    def test_rule_between_the_lines_the_sheet_has_it_between(self):
        for d in self.each():
            lines = sorted(d.entities("TEXT", "TEXT"), key=lambda t: -t.dxf.insert.y)
            rules = d.entities("LINE", "TEXT")
            self.assertEqual(len(rules), 1)
            y = rules[0].dxf.start.y
            self.assertEqual(rules[0].dxf.end.y, y)
            above = d.expected["linesAboveRule"]
            self.assertGreater(lines[above - 1].dxf.insert.y, y)
            self.assertGreater(y, lines[above].dxf.insert.y)

    def test_awkward_name_stays_one_line_of_text(self):
        d = Drawing(self.directory, "awkward_name")
        raw = (self.directory / "awkward_name.dxf").read_bytes()
        title = [t for t in d.entities("TEXT", "TEXT") if "***" in t.dxf.text]
        self.assertEqual(len(title), 1)
        self.assertEqual(decode(title[0].dxf.text), "*** 柱^2基础\n%%c 50%\\P ☃ 镕 ***")
        # GBK bytes for the GBK characters, an escape for the one GBK lacks.
        self.assertIn("镕".encode("gbk"), raw)
        self.assertIn(b"\\U+2603", raw)


if __name__ == "__main__":
    DxfReadBack.directory = Path(sys.argv.pop(1))
    unittest.main(verbosity=2)
