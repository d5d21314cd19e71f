/*
 * Turns parsed JSON values into the field types of the runtime. Each read() tests the JSON kind
 * first, then writes `out` and returns true, or sets `err`, returns false and leaves `out` as it
 * was. Number lists go through readFloatArray into a local array, and most kind errors take their
 * last words from jsonKindName. An object path takes a second step: the read queues a lookup on
 * the BindContext, and the reference is filled when that lookup runs.
 */
#include "engine/core/field_codec.h"

#include <cmath>
#include <limits>

namespace tn {

// The result closes a sentence of the form "expected a boolean, got ...", so it carries its own
// article where one is needed.
const char* jsonKindName(const nlohmann::json& j) {
    switch (j.type()) {
        case nlohmann::json::value_t::null:
            return "null";
        case nlohmann::json::value_t::boolean:
            return "a boolean";
        case nlohmann::json::value_t::string:
            return "a string";
        case nlohmann::json::value_t::array:
            return "an array";
        case nlohmann::json::value_t::object:
            return "an object";
        // The library keeps negative and non-negative whole numbers as separate kinds; both are
        // one thing to the person editing the data. 3.0 is stored as a float and comes out as "a
        // number".
        case nlohmann::json::value_t::number_integer:
        case nlohmann::json::value_t::number_unsigned:
            return "an integer";
        case nlohmann::json::value_t::number_float:
            return "a number";
        default:
            return "an unreadable value";
    }
}

// `out` needs room for maxCount floats. Slots past the array's length are left alone, so callers
// fill in defaults beforehand. On a false return some slots may already be overwritten and `count`
// is not set, which is why callers pass a local array and not the field itself.
bool readFloatArray(const nlohmann::json& j, float* out, size_t minCount, size_t maxCount,
                    size_t& count) {
    if (!j.is_array() || j.size() < minCount || j.size() > maxCount) return false;
    for (size_t i = 0; i < j.size(); ++i) {
        if (!j[i].is_number()) return false;
        out[i] = j[i].get<float>();
    }
    count = j.size();
    return true;
}

bool FieldCodec<bool>::read(const nlohmann::json& j, bool& out, BindContext&, std::string& err) {
    // No conversion from other kinds: 0, 1 and "true" are errors. The comma expression sets `err`
    // and then returns false.
    if (!j.is_boolean())
        return err = std::string("expected a boolean, got ") + jsonKindName(j), false;
    out = j.get<bool>();
    return true;
}

bool FieldCodec<int32_t>::read(const nlohmann::json& j, int32_t& out, BindContext&,
                               std::string& err) {
    // Tests the stored kind, not the value, so 3.0 is refused even though it is whole.
    if (j.is_number_integer()) {
        // Read as 64 bits so the range can be tested before narrowing: 2147483648 gives "integer
        // out of range" instead of wrapping to a negative number.
        const int64_t v = j.get<int64_t>();
        if (v >= std::numeric_limits<int32_t>::min() && v <= std::numeric_limits<int32_t>::max()) {
            out = static_cast<int32_t>(v);
            return true;
        }
        err = "integer out of range";
        return false;
    }
    err = std::string("expected an integer, got ") + jsonKindName(j);
    return false;
}

bool FieldCodec<float>::read(const nlohmann::json& j, float& out, BindContext&, std::string& err) {
    // Whole numbers count as numbers here, so both 2 and 2.5 fill a float field.
    if (!j.is_number())
        return err = std::string("expected a number, got ") + jsonKindName(j), false;
    out = j.get<float>();
    return true;
}

bool FieldCodec<std::string>::read(const nlohmann::json& j, std::string& out, BindContext&,
                                   std::string& err) {
    if (!j.is_string())
        return err = std::string("expected a string, got ") + jsonKindName(j), false;
    out = j.get<std::string>();
    return true;
}

bool FieldCodec<Vec2>::read(const nlohmann::json& j, Vec2& out, BindContext&, std::string& err) {
    float v[2];
    size_t n = 0;
    if (!readFloatArray(j, v, 2, 2, n)) return err = "expected [x, y]", false;
    out = {v[0], v[1]};
    return true;
}

bool FieldCodec<Vec3>::read(const nlohmann::json& j, Vec3& out, BindContext&, std::string& err) {
    // The zeros stand in for a missing third number: [4, 5] gives (4, 5, 0).
    float v[3] = {0, 0, 0};
    size_t n = 0;
    if (!readFloatArray(j, v, 2, 3, n)) return err = "expected [x, y] or [x, y, z]", false;
    out = {v[0], v[1], v[2]};
    return true;
}

namespace {
// Reads two hex digits of either case, starting at `at`, as a value from 0 to 1. The caller must
// have checked that both characters exist. For "cc": 12, then 12 * 16 + 12 = 204, and 204 / 255 =
// 0.8.
bool hexByte(const std::string& s, size_t at, float& out) {
    int v = 0;
    for (size_t i = at; i < at + 2; ++i) {
        const char c = s[i];
        v <<= 4;
        if (c >= '0' && c <= '9')
            v |= c - '0';
        else if (c >= 'a' && c <= 'f')
            v |= c - 'a' + 10;
        else if (c >= 'A' && c <= 'F')
            v |= c - 'A' + 10;
        else
            return false;
    }
    out = static_cast<float>(v) / 255.f;
    return true;
}
}  // namespace

bool FieldCodec<Color>::read(const nlohmann::json& j, Color& out, BindContext&, std::string& err) {
    if (j.is_string()) {
        const std::string s = j.get<std::string>();
        // Starts as opaque white, so "#ffcc00" keeps alpha 1. A local is filled because a bad
        // digit may turn up after some channels are already read.
        Color c;
        // The length test has to come first: it keeps s[0] and each hexByte call inside the
        // string. The last pair is read just for the nine-character form.
        if ((s.size() == 7 || s.size() == 9) && s[0] == '#' && hexByte(s, 1, c.r) &&
            hexByte(s, 3, c.g) && hexByte(s, 5, c.b) && (s.size() == 7 || hexByte(s, 7, c.a))) {
            out = c;
            return true;
        }
        err = "expected a colour like \"#ffcc00\" or \"#ffcc0080\", got '" + s + "'";
        return false;
    }
    // The fourth 1 is the alpha of a three-number colour.
    float v[4] = {1, 1, 1, 1};
    size_t n = 0;
    if (!readFloatArray(j, v, 3, 4, n)) return err = "expected [r, g, b] or [r, g, b, a]", false;
    out = {v[0], v[1], v[2], v[3]};
    return true;
}

bool FieldCodec<ObjectRef>::read(const nlohmann::json& j, ObjectRef& out, BindContext& ctx,
                                 std::string& err) {
    // Null is a valid way to write "no object" and clears the reference at once, with nothing
    // queued.
    if (j.is_null()) return out = {}, true;
    if (!j.is_string())
        return err = std::string("expected an object path, got ") + jsonKindName(j), false;
    const std::string path = j.get<std::string>();
    // The holder is taken now and kept with the path, so the later lookup starts from the object
    // being read at this moment.
    SceneObject* holder = ctx.holder();
    ObjectRef* target = &out;
    // A true return from read() says just that the path is a string; a path that leads nowhere is
    // reported through `e` when the queued call runs. The call keeps the address of `out` and a
    // reference to `ctx`, so the field must not move and the context must stay alive until then.
    ctx.defer([path, holder, target, &ctx](std::string& e) {
        SceneObject* o = ctx.resolve(path, *holder);
        if (!o) return e = "no object at path '" + path + "'", false;
        *target = ObjectRef(o);
        return true;
    });
    return true;
}

}  // namespace tn
