"""Geometry. Shapes are SVG path data, placed by their centres; y points down, angles are degrees clockwise from up."""
import math
import random


def _point(point):
    return f"{point[0]:.2f} {point[1]:.2f}"


def polar(radius, angle):
    return round(radius * math.sin(math.radians(angle)), 2), round(-radius * math.cos(math.radians(angle)), 2)


def disc(x, y, radius, height_radius=None):
    arc = f"a{radius} {height_radius or radius} 0 1 1"
    return f"M{x - radius} {y}{arc} {2 * radius} 0{arc} {-2 * radius} 0z"


def box(x, y, width, height, radius=0):
    radius = min(radius, width / 2, height / 2)
    across, down, arc = width - 2 * radius, height - 2 * radius, f"a{radius} {radius} 0 0 1"
    return (f"M{x - across / 2} {y - height / 2}h{across}{arc} {radius} {radius}v{down}{arc} {-radius} {radius}"
            f"h{-across}{arc} {-radius} {-radius}v{-down}{arc} {radius} {-radius}z")


def polygon(points, rounding=0):
    """A closed outline whose corners start to curve `rounding` before their tips."""

    def towards(corner, other):
        share = min(0.5, rounding / math.dist(corner, other))
        return _point([a + (b - a) * share for a, b in zip(corner, other)])

    corners = [f"{towards(corner, points[i - 1])}Q{_point(corner)} {towards(corner, points[(i + 1) % len(points)])}"
               for i, corner in enumerate(points)]
    return "M" + "L".join(corners) + "z"


def ring_points(count, *radii, turn=0):
    """Points round the origin that take the radii in turn: one radius gives a regular polygon, two a star."""
    total = count * len(radii)
    return [polar(radii[i % len(radii)], turn + 360 * i / total) for i in range(total)]


def star(count, outer, inner, rounding=0):
    return polygon(ring_points(count, outer, inner), rounding)


def twinkle(x, y, radius):
    """A four-pointed glint."""
    tips = [(x + radius, y), (x, y + radius), (x - radius, y), (x, y - radius)]
    waists = [(1, -1), (1, 1), (-1, 1), (-1, -1)]
    return f"M{x} {y - radius}" + "".join(f"Q{_point((x + dx * radius / 9, y + dy * radius / 9))} {_point(tip)}"
                                          for (dx, dy), tip in zip(waists, tips)) + "z"


def scallop(points, bulge=0.6):
    """An outline that swells into an arc between each clockwise pair of points, like a cloud or a bush."""
    arcs = (f"A{_point([math.dist(a, b) * bulge] * 2)} 0 0 1 {_point(b)}" for a, b in zip(points, [*points[1:], points[0]]))
    return f"M{_point(points[0])}{''.join(arcs)}z"


def blob_points(x, y, radius, height_radius, count=9, seed=1, roughness=0.12):
    """Points on a slightly uneven ellipse."""
    chance = random.Random(seed)
    points = (polar(1 + chance.uniform(-roughness, roughness), 360 * (i + chance.uniform(-0.2, 0.2)) / count)
              for i in range(count))
    return [(x + dx * radius, y + dy * height_radius) for dx, dy in points]


def scaled(points, factor, x=0, y=0):
    return [(px * factor + x, py * factor + y) for px, py in points]


def scatter(count, width, height, seed=1, spacing=0):
    """Up to `count` repeatable (x, y, chance) triples, top first, with chance from 0 to 1."""
    chance = random.Random(seed)
    points = []
    for _ in range(count * 20):
        point = round(chance.uniform(-width, width) / 2), round(chance.uniform(-height, height) / 2)
        if all(math.dist(point, other[:2]) >= spacing for other in points):
            points.append((*point, round(chance.random(), 3)))
        if len(points) == count:
            break
    return sorted(points, key=lambda point: point[1])


def wrapped(points, side, reach):
    """Scattered points with copies across the edges of a square, so that things within `reach` of them tile."""
    return [(x + dx, y + dy, chance) for dy in (-side, 0, side) for x, y, chance in points for dx in (-side, 0, side)
            if max(abs(x + dx), abs(y + dy)) < side / 2 + reach]
