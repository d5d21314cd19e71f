/*
 * Reads a Value as one wanted type and names the types for messages about mismatches. A failed
 * read returns false and leaves the output as it was.
 */
#include "engine/core/value.h"

#include "engine/core/class_info.h"

namespace tn {

const char* valueTypeName(const Value& v) {
    // The cases are positions in the Value variant, so reordering its alternatives means
    // renumbering here; default covers Vec3, at index 5.
    switch (v.index()) {
        case 0:
            return "none";
        case 1:
            return "bool";
        case 2:
            return "int";
        case 3:
            return "float";
        case 4:
            return "string";
        default:
            return "vector";
    }
}

template <>
bool valueAs<bool>(const Value& v, bool& out) {
    if (const bool* b = std::get_if<bool>(&v)) return out = *b, true;
    return false;
}
template <>
bool valueAs<int32_t>(const Value& v, int32_t& out) {
    if (const int32_t* i = std::get_if<int32_t>(&v)) return out = *i, true;
    return false;
}
template <>
bool valueAs<float>(const Value& v, float& out) {
    if (const float* f = std::get_if<float>(&v)) return out = *f, true;
    // An int is accepted where a float is wanted, so 3 arrives as 3.0f; the int32_t version has no
    // matching step and refuses a float.
    if (const int32_t* i = std::get_if<int32_t>(&v)) return out = static_cast<float>(*i), true;
    return false;
}
template <>
bool valueAs<std::string>(const Value& v, std::string& out) {
    if (const std::string* s = std::get_if<std::string>(&v)) return out = *s, true;
    return false;
}
template <>
bool valueAs<Vec3>(const Value& v, Vec3& out) {
    if (const Vec3* p = std::get_if<Vec3>(&v)) return out = *p, true;
    return false;
}

template <>
const char* valueTypeNameOf<bool>() {
    return "bool";
}
template <>
const char* valueTypeNameOf<int32_t>() {
    return "int";
}
template <>
const char* valueTypeNameOf<float>() {
    return "float";
}
template <>
const char* valueTypeNameOf<std::string>() {
    return "string";
}
template <>
const char* valueTypeNameOf<Vec3>() {
    return "vector";
}

}  // namespace tn
