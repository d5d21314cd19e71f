/*
 * Reads pictures from JSON or from their packed form and shares each one by resource path.
 * loadPicture() finds the world's library, and get() answers from its cache, then tries the packed
 * form, then parses the text. parsePicture() hands each shape to parseShape(), and error messages
 * gain context on the way up: the key, then the shape's index and kind, then the file. The packed
 * reader uses the same colour and kind lookups, so both routes agree on them.
 */
#include "engine/render/picture_library.h"

#include <nlohmann/json.hpp>

#include "engine/core/field_codec.h"
#include "engine/core/resources.h"
#include "engine/core/world.h"
#include "engine/render/packed_picture.h"
#include "engine/render/render_system.h"

namespace tn {
namespace {

struct KindName {
    const char* name;
    Shape::Kind kind;
};
// The one list of kind names, searched for both JSON and packed pictures. A new Shape::Kind needs
// an entry here, its keys in keyAllowed(), and any rules of its own in both parseShape() and the
// packed reader's shapeHolds().
constexpr KindName kKinds[] = {
    {"rect", Shape::Kind::Rect},       {"roundedRect", Shape::Kind::RoundedRect},
    {"ellipse", Shape::Kind::Ellipse}, {"polygon", Shape::Kind::Polygon},
    {"line", Shape::Kind::Line},       {"glyph", Shape::Kind::Glyph}};

// The keys each kind accepts besides "kind", "color", "center" and "rotation".
bool keyAllowed(Shape::Kind kind, const std::string& key) {
    if (key == "kind" || key == "color" || key == "center" || key == "rotation") return true;
    // No default case, so a compiler can warn when a new kind is not handled here.
    switch (kind) {
        case Shape::Kind::Rect:
        case Shape::Kind::Ellipse:
            return key == "size";
        case Shape::Kind::RoundedRect:
            return key == "size" || key == "radius";
        case Shape::Kind::Polygon:
            return key == "points";
        case Shape::Kind::Line:
            return key == "points" || key == "width";
        case Shape::Kind::Glyph:
            return key == "text" || key == "size";
    }
    return false;
}

// Replaces whatever points were there. The returns here and below use the comma operator: the
// message is assigned first, then false is returned.
bool readPoints(const nlohmann::json& j, std::vector<Vec2>& out, std::string& err) {
    if (!j.is_array())
        return err = std::string("expected [[x, y], ...], got ") + jsonKindName(j), false;
    out.clear();
    for (size_t i = 0; i < j.size(); ++i) {
        float v[2];
        size_t n = 0;
        if (!readFloatArray(j[i], v, 2, 2, n))
            return err = "point " + std::to_string(i) + ": expected [x, y]", false;
        out.push_back({v[0], v[1]});
    }
    return true;
}

bool readVec2(const nlohmann::json& j, Vec2& out, std::string& err) {
    float v[2];
    size_t n = 0;
    if (!readFloatArray(j, v, 2, 2, n)) return err = "expected [x, y]", false;
    out = {v[0], v[1]};
    return true;
}

// The digit's value from 0 to 15, or -1 for a character that is not hexadecimal.
int hexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

bool readColor(const nlohmann::json& j, Color& out, std::string& err) {
    if (j.is_string()) {
        const std::string s = j.get<std::string>();
        if (colorFromHex(s, out)) return true;
        return err = "expected a colour like \"#ffcc00\" or \"#ffcc0080\", got '" + s + "'", false;
    }
    // Starts at ones, so a colour of three numbers keeps an alpha of 1.
    float v[4] = {1, 1, 1, 1};
    size_t n = 0;
    if (!readFloatArray(j, v, 3, 4, n)) return err = "expected [r, g, b] or [r, g, b, a]", false;
    out = {v[0], v[1], v[2], v[3]};
    return true;
}

bool readNumber(const nlohmann::json& j, float& out, std::string& err) {
    if (!j.is_number())
        return err = std::string("expected a number, got ") + jsonKindName(j), false;
    out = j.get<float>();
    return true;
}

bool parseShape(const nlohmann::json& j, Shape& s, std::string& err) {
    if (!j.is_object())
        return err = std::string("expected an object, got ") + jsonKindName(j), false;
    // The kind is read before the loop because it decides which keys are allowed, and the loop
    // meets "center" and "color" before "kind": the JSON library keeps an object's keys sorted.
    const auto kind = j.find("kind");
    if (kind == j.end()) return err = "'kind' is missing", false;
    if (!kind->is_string() || !shapeKindNamed(kind->get<std::string>(), s.kind))
        return err = "'kind': expected rect, roundedRect, ellipse, polygon, line or glyph", false;

    // Each value is read into the shape and checked on its own. A key that is not given leaves the
    // shape's default in place.
    for (auto it = j.begin(); it != j.end(); ++it) {
        const std::string& key = it.key();
        const nlohmann::json& v = it.value();
        std::string e;
        bool ok = true;
        if (!keyAllowed(s.kind, key))
            ok = false, e = "unknown key for a " + kind->get<std::string>();
        else if (key == "kind")
            continue;
        else if (key == "color")
            ok = readColor(v, s.color, e);
        else if (key == "center")
            ok = readVec2(v, s.center, e);
        else if (key == "size")
            ok = readVec2(v, s.size, e) &&
                 (s.size.x >= 0 && s.size.y >= 0 ? true : (e = "size cannot be negative", false));
        else if (key == "rotation")
            ok = readNumber(v, s.rotation, e);
        else if (key == "radius")
            ok = readNumber(v, s.radius, e) &&
                 (s.radius >= 0 ? true : (e = "radius cannot be negative", false));
        else if (key == "width")
            ok = readNumber(v, s.width, e) &&
                 (s.width > 0 ? true : (e = "width must be above 0", false));
        else if (key == "points")
            ok = readPoints(v, s.points, e);
        else if (key == "text")
            ok = v.is_string()
                     ? (s.text = v.get<std::string>(), true)
                     : (e = std::string("expected a string, got ") + jsonKindName(v), false);
        // Every failure in the loop ends here, so the branches write only the reason and the key
        // is put in front once.
        if (!ok) return err = "'" + key + "': " + e, false;
    }

    // These rules wait until all keys are read. "radius" sorts before "size", so inside the loop a
    // radius of 1 for a 4 by 4 box would be held against the default 1 by 1 box, where the most is
    // 0.5. Points or a text left out altogether are caught here too, as empty.
    switch (s.kind) {
        case Shape::Kind::RoundedRect:
            if (s.radius > 0.5f * std::min(s.size.x, s.size.y))
                return err = "'radius': more than half the shorter side", false;
            break;
        case Shape::Kind::Polygon:
            if (s.points.size() < 3) return err = "'points': a polygon needs at least 3", false;
            break;
        case Shape::Kind::Line:
            if (s.points.size() < 2) return err = "'points': a line needs at least 2", false;
            break;
        case Shape::Kind::Glyph:
            if (s.text.empty()) return err = "'text': a glyph needs a text", false;
            break;
        default:
            break;
    }
    return true;
}

}  // namespace

// The colour is written only when the whole string holds; alpha stays 1 without the last pair.
// "#ff8000" gives 1, 128/255 (about 0.502), 0 and 1.
bool colorFromHex(std::string_view s, Color& out) {
    float c[4] = {1, 1, 1, 1};
    bool ok = (s.size() == 7 || s.size() == 9) && s[0] == '#';
    for (size_t i = 1; ok && i < s.size(); i += 2) {
        const int hi = hexDigit(s[i]), lo = hexDigit(s[i + 1]);
        ok = hi >= 0 && lo >= 0;
        // The pairs start at 1, 3, 5 and 7, which halve to the channels 0 to 3.
        c[i / 2] = static_cast<float>(hi * 16 + lo) / 255.f;
    }
    if (ok) out = {c[0], c[1], c[2], c[3]};
    return ok;
}

// The match is exact, capitals included, and `out` is left alone when no name fits.
bool shapeKindNamed(std::string_view name, Shape::Kind& out) {
    for (const KindName& k : kKinds)
        if (name == k.name) return out = k.kind, true;
    return false;
}

// Keys that are missing leave `out` as it came, so pass a fresh Picture to get the defaults. On
// failure it may be partly filled.
bool parsePicture(const nlohmann::json& doc, Picture& out, std::string& error) {
    const auto root = doc.is_object() ? doc.find("picture") : doc.end();
    if (!doc.is_object() || root == doc.end() || !root->is_object())
        return error = "expected {\"picture\": {...}}", false;
    for (auto it = root->begin(); it != root->end(); ++it) {
        const std::string& key = it.key();
        const nlohmann::json& v = it.value();
        if (key == "size") {
            float s[2];
            size_t n = 0;
            if (!readFloatArray(v, s, 2, 2, n) || s[0] <= 0 || s[1] <= 0)
                return error = "'size': expected [w, h] above 0", false;
            out.size = {s[0], s[1]};
        } else if (key == "shapes") {
            if (!v.is_array())
                return error = std::string("'shapes': expected an array, got ") + jsonKindName(v),
                       false;
            // Fresh shapes, so each starts from the defaults before parseShape() fills it in
            // place.
            out.shapes.assign(v.size(), Shape{});
            for (size_t i = 0; i < v.size(); ++i) {
                std::string e;
                if (!parseShape(v[i], out.shapes[i], e)) {
                    // The kind is named only when it can be read as a string, since the shape may
                    // have failed for lacking one. A full message reads "shape 2 (line): 'width':
                    // width must be above 0".
                    const auto k = v[i].is_object() ? v[i].find("kind") : v[i].end();
                    const std::string kind =
                        k != v[i].end() && k->is_string() ? " (" + k->get<std::string>() + ")" : "";
                    return error = "shape " + std::to_string(i) + kind + ": " + e, false;
                }
            }
        } else {
            return error = "unknown key '" + key + "' (expected size, shapes)", false;
        }
    }
    return true;
}

PictureRef PictureLibrary::get(std::string_view resourcePath, std::string& error) {
    // The path is the key exactly as given. Only pictures that loaded are cached, so a failed path
    // is tried again on the next call.
    if (const auto it = cache_.find(resourcePath); it != cache_.end()) return it->second;
    const std::string file = Resources::resourceFile(resourcePath);
    auto picture = std::make_shared<Picture>();
    picture->path = std::string(resourcePath);
    // Read ahead when the content was packed; else (or when that form does not hold) its text.
    std::string_view form;
    // A packed form that fails to read is no error in itself; the text below decides.
    if (resources_.packedForm(file, "picture", form) && readPackedPicture(form, *picture)) {
        // From here the picture is held as const, since everyone who asks for this path shares it.
        PictureRef ref = std::move(picture);
        cache_.emplace(std::string(resourcePath), ref);
        return ref;
    }
    *picture = Picture{};
    // The reset above drops what a failed packed read left behind, and the path went with it.
    picture->path = std::string(resourcePath);
    const nlohmann::json* doc = resources_.load(file, error);
    if (!doc) return nullptr;
    std::string e;
    if (!parsePicture(*doc, *picture, e)) {
        error = file + ": " + e;
        return nullptr;
    }
    PictureRef ref = std::move(picture);
    cache_.emplace(std::string(resourcePath), ref);
    return ref;
}

PictureRef loadPicture(World& world, std::string_view resourcePath, std::string& error) {
    RenderSystem* render = world.system<RenderSystem>();
    if (!render) return error = "rendering is not installed in this world", nullptr;
    return render->pictures().get(resourcePath, error);
}

}  // namespace tn
