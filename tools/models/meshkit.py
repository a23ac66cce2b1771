"""Low-poly meshes with a colour per vertex, written in the engine's mesh format
({"vertices", "normals", "colors", "indices"}, flat-shaded faces).

Shapes are added in the mesh's own space; `at` moves, turns and scales what a
function adds, so a model is written as parts placed on a body:

    m = Mesh()
    m.cylinder((0, 0, 0), 0.12, 0.8, palette.BARK, axis="x", sides=7)
    with m.at(offset=(0.4, 0, 0)):
        m.disc_cap(...)
"""
import contextlib
import json
import math
import os


def face_normal(a, b, c):
    """The unnormalised normal of the triangle a b c, by the right-hand rule."""
    ab = [b[k] - a[k] for k in range(3)]
    ac = [c[k] - a[k] for k in range(3)]
    return [ab[1] * ac[2] - ab[2] * ac[1], ab[2] * ac[0] - ab[0] * ac[2], ab[0] * ac[1] - ab[1] * ac[0]]


def _rotate(p, deg):
    """p turned by Euler angles (degrees) about x, then y, then z."""
    x, y, z = p
    ax, ay, az = (math.radians(d) for d in deg)
    y, z = y * math.cos(ax) - z * math.sin(ax), y * math.sin(ax) + z * math.cos(ax)
    x, z = x * math.cos(ay) + z * math.sin(ay), -x * math.sin(ay) + z * math.cos(ay)
    x, y = x * math.cos(az) - y * math.sin(az), x * math.sin(az) + y * math.cos(az)
    return [x, y, z]


class Mesh:
    def __init__(self):
        self.v, self.n, self.c, self.i = [], [], [], []
        self._frames = []  # (offset, rotation, scale), innermost last

    # -- placing -------------------------------------------------------------
    @contextlib.contextmanager
    def at(self, offset=(0, 0, 0), rotation=(0, 0, 0), scale=(1, 1, 1)):
        """Parts added inside are scaled, then turned, then moved (nested frames compose)."""
        self._frames.append((offset, rotation, scale))
        try:
            yield self
        finally:
            self._frames.pop()

    def _place(self, p):
        for offset, rotation, scale in reversed(self._frames):
            p = [p[k] * scale[k] for k in range(3)]
            p = _rotate(p, rotation)
            p = [p[k] + offset[k] for k in range(3)]
        return p

    # -- faces ---------------------------------------------------------------
    def tri(self, a, b, c, color, outward=None):
        a, b, c = self._place(a), self._place(b), self._place(c)
        if outward is not None:
            o = [x - y for x, y in zip(self._place(outward), self._place((0, 0, 0)))]
            nrm = face_normal(a, b, c)
            if sum(nrm[k] * o[k] for k in range(3)) < 0:
                b, c = c, b
        self._raw_tri(a, b, c, color)

    def _raw_tri(self, a, b, c, color):
        nrm = face_normal(a, b, c)
        length = math.sqrt(sum(x * x for x in nrm))
        if length < 1e-12:
            return  # a degenerate face draws nothing
        nrm = [x / length for x in nrm]
        base = len(self.v) // 3
        for p in (a, b, c):
            self.v += [round(x, 4) for x in p]
            self.n += [round(x, 3) for x in nrm]
            self.c += [round(x, 3) for x in color[:3]] + [1]
        self.i += [base, base + 1, base + 2]

    def quad(self, a, b, c, d, color, outward):
        self.tri(a, b, c, color, outward)
        self.tri(a, c, d, color, outward)

    def polygon(self, points, color, outward):
        """A convex polygon, fanned from its first point."""
        for k in range(1, len(points) - 1):
            self.tri(points[0], points[k], points[k + 1], color, outward)

    # -- solids --------------------------------------------------------------
    def box(self, lo, hi, color, colors=None):
        """An axis box; `colors` may give the six faces (+x, -x, +y, -y, +z, -z) their own."""
        x0, y0, z0 = lo
        x1, y1, z1 = hi
        f = colors or [color] * 6
        self.quad((x1, y0, z0), (x1, y1, z0), (x1, y1, z1), (x1, y0, z1), f[0], (1, 0, 0))
        self.quad((x0, y0, z0), (x0, y1, z0), (x0, y1, z1), (x0, y0, z1), f[1], (-1, 0, 0))
        self.quad((x0, y1, z0), (x1, y1, z0), (x1, y1, z1), (x0, y1, z1), f[2], (0, 1, 0))
        self.quad((x0, y0, z0), (x1, y0, z0), (x1, y0, z1), (x0, y0, z1), f[3], (0, -1, 0))
        self.quad((x0, y0, z1), (x1, y0, z1), (x1, y1, z1), (x0, y1, z1), f[4], (0, 0, 1))
        self.quad((x0, y0, z0), (x1, y0, z0), (x1, y1, z0), (x0, y1, z0), f[5], (0, 0, -1))

    def cylinder(self, centre, radius, length, color, axis="y", sides=8, cap_color=None, radius_end=None):
        """A prism of `sides` faces along `axis`, centred on `centre`; caps may have their own
        colour (a log's end grain); `radius_end` makes it a truncated cone."""
        r1 = radius if radius_end is None else radius_end
        cap = cap_color or color
        ring0, ring1 = [], []
        for s in range(sides):
            a = 2 * math.pi * s / sides
            ca, sa = math.cos(a), math.sin(a)
            ring0.append(self._axis_point(centre, axis, -length / 2, radius * ca, radius * sa))
            ring1.append(self._axis_point(centre, axis, length / 2, r1 * ca, r1 * sa))
        mid = list(centre)
        for s in range(sides):
            t = (s + 1) % sides
            side_mid = [(ring0[s][k] + ring0[t][k] + ring1[s][k] + ring1[t][k]) / 4 for k in range(3)]
            self.quad(ring0[s], ring0[t], ring1[t], ring1[s], color, [side_mid[k] - mid[k] for k in range(3)])
        end0 = self._axis_point(centre, axis, -1, 0, 0)
        end1 = self._axis_point(centre, axis, 1, 0, 0)
        self.polygon(ring0, cap, [end0[k] - centre[k] for k in range(3)])
        if r1 > 0:
            self.polygon(ring1, cap, [end1[k] - centre[k] for k in range(3)])

    def cone(self, centre, radius, length, color, axis="y", sides=8):
        """A cone from a base at centre - length/2 to a tip at centre + length/2."""
        base, tip = [], self._axis_point(centre, axis, length / 2, 0, 0)
        for s in range(sides):
            a = 2 * math.pi * s / sides
            base.append(self._axis_point(centre, axis, -length / 2, radius * math.cos(a), radius * math.sin(a)))
        for s in range(sides):
            t = (s + 1) % sides
            m = [(base[s][k] + base[t][k] + tip[k]) / 3 for k in range(3)]
            self.tri(base[s], base[t], tip, color, [m[k] - centre[k] for k in range(3)])
        low = self._axis_point(centre, axis, -1, 0, 0)
        self.polygon(base, color, [low[k] - centre[k] for k in range(3)])

    def sphere(self, centre, radius, color, rings=4, sides=8, squash=(1, 1, 1)):
        """A low-poly ball (latitude rings), stretched by `squash` (fruit, stones, heads)."""
        def point(r, s):
            th = math.pi * r / rings
            ph = 2 * math.pi * s / sides
            return [centre[0] + radius * squash[0] * math.sin(th) * math.cos(ph),
                    centre[1] + radius * squash[1] * math.cos(th),
                    centre[2] + radius * squash[2] * math.sin(th) * math.sin(ph)]
        for r in range(rings):
            for s in range(sides):
                a, b, c, d = point(r, s), point(r, s + 1), point(r + 1, s + 1), point(r + 1, s)
                m = [(a[k] + b[k] + c[k] + d[k]) / 4 for k in range(3)]
                out = [m[k] - centre[k] for k in range(3)]
                if r == 0:
                    self.tri(a, c, d, color, out)
                elif r == rings - 1:
                    self.tri(a, b, c, color, out)
                else:
                    self.quad(a, b, c, d, color, out)

    @staticmethod
    def _axis_point(centre, axis, along, u, w):
        if axis == "x":
            return [centre[0] + along, centre[1] + u, centre[2] + w]
        if axis == "z":
            return [centre[0] + u, centre[1] + w, centre[2] + along]
        return [centre[0] + u, centre[1] + along, centre[2] + w]

    # -- output --------------------------------------------------------------
    def bounds(self):
        xs, ys, zs = self.v[0::3], self.v[1::3], self.v[2::3]
        return (min(xs), min(ys), min(zs)), (max(xs), max(ys), max(zs))

    def json(self):
        return {"vertices": self.v, "normals": self.n, "colors": self.c, "indices": self.i}


def write_json(path, data, indent=None):
    """Meshes compact, templates indented for reading; the same data writes the same bytes."""
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "w") as f:
        json.dump(data, f, indent=indent, separators=(",", ":") if indent is None else None)
        f.write("\n")
