#pragma once
// How each kind of designer field is read from a scene or template file. A wrong type is an
// error with a message; the caller adds the file, object and field to it.
// Modules add their own types by specialising FieldCodec<T> with typeName() and read().

#include <cstdint>
#include <string>
#include <type_traits>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/bind_context.h"
#include "engine/core/class_info.h"
#include "engine/core/enum_names.h"
#include "engine/core/math.h"
#include "engine/core/object_ref.h"

namespace tn {

const char* jsonKindName(const nlohmann::json& j);
bool readFloatArray(const nlohmann::json& j, float* out, size_t minCount, size_t maxCount,
                    size_t& count);

template <>
struct FieldCodec<bool> {
    static const char* typeName() { return "boolean"; }
    static bool read(const nlohmann::json& j, bool& out, BindContext&, std::string& err);
};
template <>
struct FieldCodec<int32_t> {
    static const char* typeName() { return "integer"; }
    static bool read(const nlohmann::json& j, int32_t& out, BindContext&, std::string& err);
};
template <>
struct FieldCodec<float> {
    static const char* typeName() { return "number"; }
    static bool read(const nlohmann::json& j, float& out, BindContext&, std::string& err);
};
template <>
struct FieldCodec<std::string> {
    static const char* typeName() { return "string"; }
    static bool read(const nlohmann::json& j, std::string& out, BindContext&, std::string& err);
};
template <>
struct FieldCodec<Vec2> {
    static const char* typeName() { return "vector of 2 numbers"; }
    static bool read(const nlohmann::json& j, Vec2& out, BindContext&, std::string& err);
};
template <>
struct FieldCodec<Vec3> {
    static const char* typeName() { return "vector of 2 or 3 numbers"; }
    static bool read(const nlohmann::json& j, Vec3& out, BindContext&, std::string& err);
};
template <>
struct FieldCodec<Color> {
    static const char* typeName() {
        return "colour ([r, g, b, a] from 0 to 1, or \"#rrggbb[aa]\")";
    }
    static bool read(const nlohmann::json& j, Color& out, BindContext&, std::string& err);
};

template <>
struct FieldCodec<ObjectRef> {
    static const char* typeName() { return "object path"; }
    static bool read(const nlohmann::json& j, ObjectRef& out, BindContext& ctx, std::string& err);
};

// A component reference is written as the path of its object; the first component of the type
// on that object is taken.
template <class T>
struct FieldCodec<ComponentRef<T>> {
    static const char* typeName() { return "object path"; }
    static bool read(const nlohmann::json& j, ComponentRef<T>& out, BindContext& ctx,
                     std::string& err) {
        if (j.is_null()) return out = {}, true;
        if (!j.is_string()) {
            err = std::string("expected an object path, got ") + jsonKindName(j);
            return false;
        }
        const std::string path = j.get<std::string>();
        SceneObject* holder = ctx.holder();
        ComponentRef<T>* target = &out;
        ctx.defer([path, holder, target, &ctx](std::string& e) {
            SceneObject* o = ctx.resolve(path, *holder);
            if (!o) return e = "no object at path '" + path + "'", false;
            T* c = o->get<T>();
            if (!c) return e = "object '" + path + "' has no component of the needed type", false;
            *target = ComponentRef<T>(c);
            return true;
        });
        return true;
    }
};

// Fields that name a shared resource by its path ("picture": "Pictures/Star"): null leaves
// none, a path that does not load is a load error. A resource's codec names its loader:
//   template <> struct FieldCodec<PictureRef> : ResourcePathCodec<PictureRef, loadPicture> {
//       static const char* typeName() { return "picture path"; }
//   };
template <class Ref, auto load>
struct ResourcePathCodec {
    static bool read(const nlohmann::json& j, Ref& out, BindContext& ctx, std::string& err) {
        if (j.is_null()) return out = nullptr, true;
        if (!j.is_string())
            return err = std::string("expected a ") + FieldCodec<Ref>::typeName() + ", got " +
                         jsonKindName(j),
                   false;
        out = load(ctx.world(), j.get<std::string>(), err);
        return out != nullptr;
    }
};

// An enumeration's value by its name (enum_names.h); a wrong name is an error listing them.
template <class E>
bool readEnumName(const nlohmann::json& j, E& out, std::string& err) {
    const EnumNames<E> names = enumNames(static_cast<const E*>(nullptr));
    if (j.is_string())
        if (const std::optional<E> v = names.parse(j.get<std::string>())) return out = *v, true;
    err = names.mismatch(j.is_string() ? "'" + j.get<std::string>() + "'" : jsonKindName(j));
    return false;
}

template <class E>
struct FieldCodec<E, std::enable_if_t<std::is_enum_v<E>>> {
    static const char* typeName() {
        static const std::string name = enumNames(static_cast<const E*>(nullptr)).described();
        return name.c_str();
    }
    static bool read(const nlohmann::json& j, E& out, BindContext&, std::string& err) {
        return readEnumName(j, out, err);
    }
};

template <class T>
struct FieldCodec<std::vector<T>> {
    static std::string name() { return std::string("array of ") + FieldCodec<T>::typeName(); }
    static const char* typeName() {
        static const std::string n = name();
        return n.c_str();
    }
    static bool read(const nlohmann::json& j, std::vector<T>& out, BindContext& ctx,
                     std::string& err) {
        if (!j.is_array()) {
            err = std::string("expected an array, got ") + jsonKindName(j);
            return false;
        }
        // Sized first: deferred references point into the elements.
        out.clear();
        out.resize(j.size());
        for (size_t i = 0; i < j.size(); ++i) {
            if (!FieldCodec<T>::read(j[i], out[i], ctx, err)) {
                err = "element " + std::to_string(i) + ": " + err;
                return false;
            }
        }
        return true;
    }
};

}  // namespace tn
