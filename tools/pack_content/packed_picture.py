"""A picture file read ahead of time: the packer writes it in a plain form the game reads without
parsing JSON (engine/render/packed_picture.h reads it and gives the format).

Only a picture whose file is written the ordinary way is read ahead: strict JSON, no repeated
key, no key the picture reader does not know, every value of the type it takes, numbers that are
decimal fractions or integers small enough to be exact, and every rule between values kept (a
size above 0, a radius within half the shorter side, enough points). Anything else gets no packed
form, so the game reads the file's text as before and reports what is wrong with it. The game
checks those rules on the packed form again and reads the text where one fails.
"""

import json
import re
import struct

KINDS = ["rect", "roundedRect", "ellipse", "polygon", "line", "glyph"]
COMMON_KEYS = {"kind", "color", "center", "rotation"}
KIND_KEYS = {
    "rect": {"size"},
    "ellipse": {"size"},
    "roundedRect": {"size", "radius"},
    "polygon": {"points"},
    "line": {"points", "width"},
    "glyph": {"text", "size"},
}
HEX_COLOR = re.compile(r"#(?:[0-9a-fA-F]{6}|[0-9a-fA-F]{8})")
# Integers up to this size turn into a float exactly, however the conversion rounds.
EXACT_INTEGER = 1 << 24


class NotPlain(Exception):
    """The file is not written the ordinary way: it is left to the game's own reader."""


def _pairs(pairs):
    keys = [k for k, _ in pairs]
    if len(set(keys)) != len(keys):
        raise NotPlain("a repeated key")
    return dict(pairs)


def _constant(name):
    raise NotPlain(name)


def _f32(x):
    return struct.unpack("<f", struct.pack("<f", x))[0]


class Number:
    """A number as written in the packed form, and the float the game makes of it."""

    def __init__(self, value):
        if isinstance(value, bool) or not isinstance(value, (int, float)):
            raise NotPlain("not a number")
        if isinstance(value, int):
            if abs(value) > EXACT_INTEGER:
                raise NotPlain("a large integer")
            self.text, self.value = str(value), float(value)
            return
        if value != value or value in (float("inf"), float("-inf")):
            raise NotPlain("not finite")
        try:
            self.value = _f32(value)  # refuses what a float cannot hold
        except OverflowError as e:
            raise NotPlain("out of range") from e
        self.text = repr(value)


def _numbers(value, least, most):
    if not isinstance(value, list) or not least <= len(value) <= most:
        raise NotPlain("not a list of numbers")
    return [Number(v) for v in value]


def _color(value):
    """The colour's words: its "#rrggbb[aa]" as written, or four numbers."""
    if isinstance(value, str):
        if not HEX_COLOR.fullmatch(value):
            raise NotPlain("not a colour")
        return [value]
    return [n.text for n in (_numbers(value, 3, 4) + [Number(1)])[:4]]


def _text(value):
    if not isinstance(value, str):
        raise NotPlain("not a string")
    try:
        return value.encode("utf-8")
    except UnicodeEncodeError as e:  # a lone surrogate
        raise NotPlain("not UTF-8") from e


def _holds(kind, size, radius, width, points, text):
    """The rules between values the game's picture reader checks; the game checks them again."""
    if size[0].value < 0 or size[1].value < 0 or radius.value < 0 or not width.value > 0:
        return False
    if kind == "roundedRect":
        return radius.value <= _f32(0.5 * min(size[0].value, size[1].value))
    if kind == "polygon":
        return len(points) >= 3
    if kind == "line":
        return len(points) >= 2
    if kind == "glyph":
        return len(text) > 0
    return True


def _shape(shape):
    if not isinstance(shape, dict) or shape.get("kind") not in KINDS:
        raise NotPlain("not a shape")
    kind = shape["kind"]
    if set(shape) - COMMON_KEYS - KIND_KEYS[kind]:
        raise NotPlain("a key the kind does not take")
    color = _color(shape["color"]) if "color" in shape else ["1", "1", "1", "1"]
    center = _numbers(shape["center"], 2, 2) if "center" in shape else [Number(0)] * 2
    size = _numbers(shape["size"], 2, 2) if "size" in shape else [Number(1)] * 2
    radius = Number(shape["radius"]) if "radius" in shape else Number(0)
    rotation = Number(shape["rotation"]) if "rotation" in shape else Number(0)
    width = Number(shape["width"]) if "width" in shape else Number(0.05)
    points = shape.get("points", [])
    if not isinstance(points, list):
        raise NotPlain("points not a list")
    flat = [n for p in points for n in _numbers(p, 2, 2)]
    text = _text(shape["text"]) if "text" in shape else b""
    if not _holds(kind, size, radius, width, points, text):
        raise NotPlain("a rule between values broken")
    numbers = [*center, *size, radius, rotation, width]
    words = [kind, *color, *(n.text for n in numbers), str(len(points)), *(n.text for n in flat)]
    return " ".join(words).encode() + b" " + str(len(text)).encode() + b":" + text + b"\n"


def packed_picture(data):
    """The packed form of a picture file's bytes, or None to leave the file to the game."""
    try:
        doc = json.loads(data.decode("utf-8"), object_pairs_hook=_pairs, parse_constant=_constant)
        if not isinstance(doc, dict) or set(doc) != {"picture"}:
            return None
        picture = doc["picture"]
        if not isinstance(picture, dict) or set(picture) - {"size", "shapes"}:
            return None
        size = _numbers(picture["size"], 2, 2) if "size" in picture else [Number(1)] * 2
        shapes = picture.get("shapes", [])
        if not isinstance(shapes, list) or not (size[0].value > 0 and size[1].value > 0):
            return None
        body = b"".join(_shape(s) for s in shapes)
        return f"picture {size[0].text} {size[1].text} {len(shapes)}\n".encode() + body
    except (NotPlain, ValueError, RecursionError):
        return None
