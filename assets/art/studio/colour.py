"""The palette, and the shades that derive from it."""
import colorsys
from functools import cache

WHITE = "#FFFFFF"
INK = "#24124D"
CREAM = "#FFF4DC"
BROWN = "#5A3418"
GOLD = "#FFC93C"
LIGHT = "#FFE9A0"
VIOLET = "#7B4BE0"
EMBER = "#D8362F"
PINK = "#FF7FB5"
WOOD = "#D9924A"
STONE = "#A9A6C6"
IRON = "#7F8DB3"
GLASS = "#A8E8FF"
LEAF = "#55C23C"
FUR = "#FF8A2B"
GEMS = {"red": "#FF2F55", "yellow": "#FFC81E", "green": "#35D43F", "blue": "#22A4FF", "purple": "#B94BFF"}
BUTTONS = {"green": "#58C832", "blue": "#2FA4F2", "gold": "#FFB020", "red": "#F0484F", "violet": "#8E5CF0",
           "grey": "#9A9CB8", "disabled": "#BDB8C2"}


def _channels(colour):
    return [int(colour[i:i + 2], 16) / 255 for i in (1, 3, 5)]


def _text(channels):
    return "#" + "".join(f"{round(255 * min(1, max(0, channel))):02X}" for channel in channels)


def _turn(hue, target, most):
    distance = (target - hue + 0.5) % 1 - 0.5
    return (hue + max(-most, min(most, distance))) % 1


@cache
def mix(first, second, amount=0.5):
    return _text(a + (b - a) * amount for a, b in zip(_channels(first), _channels(second)))


@cache
def dark(colour, amount=0.5):
    """The colour in shade: deeper and nearer to violet, because plain black makes it muddy."""
    hue, saturation, value = colorsys.rgb_to_hsv(*_channels(colour))
    if saturation < 0.02:
        hue = 0.7
    # Golds turn orange before they darken.
    golden = 0.09 < hue < 0.2 and saturation > 0.5
    swing, dimming = (0.1, amount**1.7) if golden else (0.05, amount)
    return _text(colorsys.hsv_to_rgb(_turn(hue, 0.72, swing * amount), min(1, saturation + 0.38 * amount),
                                     value * (1 - 0.72 * dimming)))


@cache
def light(colour, amount=0.5):
    """The colour in lantern light: paler and nearer to yellow."""
    hue, saturation, value = colorsys.rgb_to_hsv(*_channels(colour))
    return _text(colorsys.hsv_to_rgb(_turn(hue, 0.16, 0.04 * amount), saturation * (1 - 0.9 * amount),
                                     min(1, value + (1 - value) * amount * 1.4)))
