"""The house style: functions that return SVG markup, lit from the top left, and the gradients and filters they share."""
import math

from .cache import digest
from .colour import INK, WHITE, dark, light, mix
from .shapes import disc, polygon

DEFINITIONS = {}


def _define(tag, attributes, content):
    name = "d" + digest(tag, attributes, content)[:10]
    DEFINITIONS[name] = f'<{tag} id="{name}" {attributes}>{content}</{tag}>'
    return f"url(#{name})"


def _stops(stops):
    """Each stop is a colour (evenly spaced), (offset, colour) or (offset, colour, opacity)."""
    markup = ""
    for i, stop in enumerate(stops):
        offset, colour, opacity, *_ = (i / (len(stops) - 1), stop, 1) if isinstance(stop, str) else (*stop, 1)
        markup += f'<stop offset="{offset}" stop-color="{colour}" stop-opacity="{opacity}"/>'
    return markup


def _filter(content, primitives, margin=40):
    region = f'x="-{margin}%" y="-{margin}%" width="{100 + 2 * margin}%" height="{100 + 2 * margin}%"'
    return f'<g filter="{_define("filter", region, primitives)}">{content}</g>'


def _flood(colour, opacity, mask, result):
    return (f'<feFlood flood-color="{colour}" flood-opacity="{opacity}"/>'
            f'<feComposite in2="{mask}" operator="in" result="{result}"/>')


def linear(*stops, to=(0, 1)):
    return _define("linearGradient", f'x2="{to[0]}" y2="{to[1]}"', _stops(stops))


def radial(*stops, centre=(0.5, 0.5), radius=0.5):
    return _define("radialGradient", f'cx="{centre[0]}" cy="{centre[1]}" r="{radius}"', _stops(stops))


def fade(colour, start=1, end=0, to=(0, 1)):
    return linear((0, colour, start), (1, colour, end), to=to)


def ball(colour):
    return radial((0, light(colour, 0.55)), (0.45, colour), (1, dark(colour, 0.45)), centre=(0.36, 0.28), radius=0.8)


def put(content, x=0, y=0, scale=1, turn=0, flip=False, opacity=1):
    across, down = scale if isinstance(scale, tuple) else (scale, scale)
    return (f'<g transform="translate({x} {y}) rotate({turn}) scale({-across if flip else across} {down})" '
            f'opacity="{opacity}">{content}</g>')


def mirrored(content):
    return content + put(content, flip=True)


def around(content, count, turn=0):
    return "".join(put(content, turn=turn + 360 * i / count) for i in range(count))


def clip(shape, content):
    path = f'<path d="{shape}" clip-rule="evenodd"/>'
    return f'<g clip-path="{_define("clipPath", "", path)}">{content}</g>'


def blur(content, amount, margin=60):
    return _filter(content, f'<feGaussianBlur stdDeviation="{amount}"/>', margin)


def shadow(content, drop=7, soft=4, opacity=0.45, colour=INK):
    return _filter(content, f'<feGaussianBlur in="SourceAlpha" stdDeviation="{soft}"/><feOffset dy="{drop}" result="a"/>'
                   + _flood(colour, opacity, "a", "b") + '<feComposite in="SourceGraphic" in2="b"/>')


def _swollen(width):
    """Thresholding a blur widens a silhouette with round corners, which feMorphology would square."""
    return (f'<feGaussianBlur in="SourceAlpha" stdDeviation="{width * 0.66}"/><feComponentTransfer result="a">'
            '<feFuncA type="linear" slope="14" intercept="-0.55"/></feComponentTransfer>')


def outlined(content, colour=INK, width=6):
    return _filter(content, _swollen(width) + _flood(colour, 1, "a", "b") + '<feComposite in="SourceGraphic" in2="b"/>')


def aura(content, colour=WHITE, width=12, soft=11):
    """Only the glow round the content's silhouette."""
    return _filter(content, _swollen(width) + f'<feGaussianBlur stdDeviation="{soft}" result="a"/>'
                   + _flood(colour, 1, "a", "b"))


def bevel(content, top, bottom, depth, lean=0.35):
    """Rounds the content off with a light inner edge above and a shaded one below."""

    def edge(offset, soft, colour, opacity, result):
        return (f'<feGaussianBlur in="SourceAlpha" stdDeviation="{soft}"/><feOffset dx="{offset * lean}" dy="{offset}"/>'
                '<feComposite in="SourceAlpha" operator="out" result="a"/>' + _flood(colour, opacity, "a", result))

    return _filter(content, edge(-depth, depth * 0.45, bottom, 0.85, "low") + edge(depth * 0.6, depth * 0.22, top, 0.9, "high")
                   + '<feComposite in="low" in2="SourceGraphic" operator="atop" result="b"/>'
                   '<feComposite in="high" in2="b" operator="atop"/>')


def flat(shape, fill=WHITE, opacity=1):
    return f'<path d="{shape}" fill="{fill}" fill-opacity="{opacity}" fill-rule="evenodd"/>'


def stroke(shape, colour=WHITE, width=6, opacity=1, dash="none"):
    return (f'<path d="{shape}" fill="none" stroke="{colour}" stroke-width="{width}" stroke-opacity="{opacity}" '
            f'stroke-dasharray="{dash}"/>')


def solid(shape, colour, rim=5, depth=8, fill=None, rim_colour=None, lean=0.35):
    """A rounded, lit body with a dark rim of its own hue: the basic stroke of the style."""
    body = flat(shape, fill or linear(light(colour, 0.28), colour, dark(colour, 0.14)))
    if depth:
        body = bevel(body, light(colour, 0.8), dark(colour, 0.38), depth, lean)
    return (stroke(shape, rim_colour or dark(colour, 0.78), 2 * rim) if rim else "") + body


def sunken(shape, colour, depth=8, lean=0.35):
    return bevel(flat(shape, colour), dark(colour, 0.42), light(colour, 0.12), depth, lean)


def tube(shape, colour, width, rim=5):
    """A line drawn as a rounded rod."""
    # The filter region follows the path without its width, so a clear disc keeps it from being empty.
    rod = flat(disc(0, 0, 2 * width), opacity=0) + stroke(shape, colour, width)
    return ((stroke(shape, dark(colour, 0.78), width + 2 * rim) if rim else "")
            + bevel(rod, light(colour, 0.8), dark(colour, 0.38), width * 0.24))


def shine(x, y, radius, height_radius, turn=-35, opacity=0.9):
    return put(flat(disc(0, 0, radius, height_radius), fade(WHITE, opacity, opacity * 0.35)), x, y, turn=turn)


def glow(x, y, radius, colour=WHITE, opacity=1, height_radius=None):
    falloff = [(offset, colour, round(opacity * share, 3))
               for offset, share in ((0, 1), (0.25, 0.72), (0.5, 0.33), (0.75, 0.09), (1, 0))]
    fill = _define("radialGradient", 'gradientUnits="userSpaceOnUse" cx="0" cy="0" r="100"', _stops(falloff))
    return put(flat(disc(0, 0, 100), fill), x, y, (radius / 100, (height_radius or radius) / 100))


def facets(outer, inner, colour):
    """The cut sides between two clockwise outlines of equal length, each shaded by the way it faces."""
    markup = ""
    for i, (b, d) in enumerate(zip(outer, inner)):
        a, c = outer[i - 1], inner[i - 1]
        lit = ((b[0] - a[0]) * 0.82 - (b[1] - a[1]) * 0.57) / math.dist(a, b)
        for face, lift in (([a, b, d, c], 0), ([a, d, c], 0.16)):
            amount = lit + lift
            shade = light(colour, amount * 0.55) if amount > 0 else dark(colour, -amount * 0.42)
            markup += flat(polygon(face), shade) + stroke(polygon(face), shade, 1)
        markup += stroke(polygon([b, d]), mix(light(colour, 0.7), colour, 0.4 - 0.4 * lit), 1.6, 0.7)
    return markup
