/*
 * Turns the packed text form of a picture into a Picture in one pass from front to back.
 * FormReader holds the unread rest, and each read takes its piece off the front, so the reads must
 * come in the order the form is written. The first read that fails ends the whole attempt with
 * false and may leave the picture half filled. Each shape is checked against the rules between its
 * values as soon as it is read.
 */
#include "engine/render/packed_picture.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstddef>
#include <system_error>

#include "engine/core/number_text.h"
#include "engine/render/picture_library.h"

namespace tn {
namespace {

// Walks the form a word at a time; every word ends with a space or a line break.
class FormReader {
public:
    // Keeps a view and not a copy, so the form's bytes must outlive the reader.
    explicit FormReader(std::string_view form) : rest_(form) {}

    bool atEnd() const { return rest_.empty(); }
    bool startsWith(char c) const { return !rest_.empty() && rest_.front() == c; }

    bool word(std::string_view& out) {
        std::size_t end = 0;
        while (end < rest_.size() && rest_[end] != ' ' && rest_[end] != '\n')
            ++end;
        // A word without its closing space or line break means the form was cut short; an empty
        // word means two separators in a row. Both are refused.
        if (end == rest_.size() || end == 0) return false;
        out = rest_.substr(0, end);
        rest_.remove_prefix(end + 1);
        return true;
    }

    bool expect(std::string_view expected) {
        std::string_view w;
        return word(w) && w == expected;
    }

    // A number as the picture file's reader takes it: a double, then a float.
    bool number(float& out) {
        std::string_view w;
        double value = 0.0;
        if (!word(w) || !readKnownDecimal(w, value)) return false;
        out = static_cast<float>(value);
        // Checked after narrowing, since a large finite double can become infinite as a float.
        return std::isfinite(out);
    }

    bool count(std::size_t& out) {
        std::string_view w;
        if (!word(w)) return false;
        // The parse must stop exactly at the word's end, so "12x" is refused, as is a number too
        // large for size_t.
        const auto [stop, ec] = std::from_chars(w.data(), w.data() + w.size(), out);
        // Each item takes at least a byte more: a count past the rest is not this form.
        return ec == std::errc() && stop == w.data() + w.size() && out <= rest_.size();
    }

    // "<bytes>:<text>\n"
    bool text(std::string& out) {
        const std::size_t colon = rest_.find(':');
        if (colon == std::string_view::npos || colon == 0) return false;
        std::size_t length = 0;
        const auto [stop, ec] = std::from_chars(rest_.data(), rest_.data() + colon, length);
        if (ec != std::errc() || stop != rest_.data() + colon) return false;
        rest_.remove_prefix(colon + 1);
        // For "3:abc\n" the length is 3 and four bytes remain, the last being the line break. The
        // length is compared first, so the index stays inside the rest. The text may hold spaces
        // or line breaks, because it is taken by length and not by word.
        if (length >= rest_.size() || rest_[length] != '\n') return false;
        out.assign(rest_.substr(0, length));
        rest_.remove_prefix(length + 1);
        return true;
    }

private:
    std::string_view rest_;
};

// "#rrggbb[aa]" as the file writes it, or four numbers.
bool readColor(FormReader& in, Color& out) {
    if (in.startsWith('#')) {
        std::string_view hex;
        return in.word(hex) && colorFromHex(hex, out);
    }
    return in.number(out.r) && in.number(out.g) && in.number(out.b) && in.number(out.a);
}

bool readShape(FormReader& in, Shape& s) {
    std::string_view kind;
    std::size_t points = 0;
    if (!in.word(kind) || !shapeKindNamed(kind, s.kind)) return false;
    if (!readColor(in, s.color) || !in.number(s.center.x) || !in.number(s.center.y) ||
        !in.number(s.size.x) || !in.number(s.size.y) || !in.number(s.radius) ||
        !in.number(s.rotation) || !in.number(s.width) || !in.count(points))
        return false;
    // The count was held to the bytes left in the form, which bounds this allocation.
    s.points.resize(points);
    for (Vec2& p : s.points)
        if (!in.number(p.x) || !in.number(p.y)) return false;
    return in.text(s.text);
}

// The rules between values that the picture file's reader checks (picture_library.cpp).
bool shapeHolds(const Shape& s) {
    // The form writes out every value, so these apply to all kinds, even to a width the kind does
    // not use.
    if (s.size.x < 0 || s.size.y < 0 || s.radius < 0 || !(s.width > 0)) return false;
    switch (s.kind) {
        case Shape::Kind::RoundedRect:
            return s.radius <= 0.5f * std::min(s.size.x, s.size.y);
        case Shape::Kind::Polygon:
            return s.points.size() >= 3;
        case Shape::Kind::Line:
            return s.points.size() >= 2;
        case Shape::Kind::Glyph:
            return !s.text.empty();
        default:
            return true;
    }
}

}  // namespace

bool readPackedPicture(std::string_view form, Picture& out) {
    FormReader in(form);
    std::size_t shapes = 0;
    if (!in.expect("picture") || !in.number(out.size.x) || !in.number(out.size.y) ||
        !in.count(shapes) || !(out.size.x > 0) || !(out.size.y > 0))
        return false;
    out.shapes.assign(shapes, Shape{});
    for (Shape& s : out.shapes)
        if (!readShape(in, s) || !shapeHolds(s)) return false;
    // Anything left after the last shape means the form is not as expected.
    return in.atEnd();
}

}  // namespace tn
