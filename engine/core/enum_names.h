#pragma once
// The names of an enumeration's values, written once beside the enum. Data fields of the enum
// read these names (field_codec.h), and a wrong one is an error that lists them all:
//   enum class Weather { Sun, Rain };
//   constexpr EnumName<Weather> kWeatherNames[] = {{"Sun", Weather::Sun}, {"Rain", Weather::Rain}};
//   constexpr EnumNames<Weather> enumNames(const Weather*) { return {"weather", kWeatherNames}; }
// enumNames stands in the enum's own namespace, where argument-dependent lookup finds it.

#include <cstddef>
#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace tn {

template <class E>
struct EnumName {
    const char* name;
    E value;
};

template <class E>
class EnumNames {
public:
    template <size_t N>
    constexpr EnumNames(const char* what, const EnumName<E> (&names)[N])
        : what_(what), names_(names) {}

    // What the values are, for messages: "weather".
    const char* what() const { return what_; }
    std::optional<E> parse(std::string_view name) const {
        for (const EnumName<E>& n : names_)
            if (name == n.name) return n.value;
        return std::nullopt;
    }
    // Null for a value without a name.
    const char* name(E value) const {
        for (const EnumName<E>& n : names_)
            if (n.value == value) return n.name;
        return nullptr;
    }
    // "weather (Sun, Rain)"
    std::string described() const {
        std::string out = std::string(what_) + " (";
        for (size_t i = 0; i < names_.size(); ++i)
            out += (i ? ", " : "") + std::string(names_[i].name);
        return out + ")";
    }
    // The one error text for a value that names none of them; `got` as the data wrote it.
    std::string mismatch(std::string_view got) const {
        const bool vowel = std::string_view("aeiou").find(what_[0]) != std::string_view::npos;
        return std::string(vowel ? "expected an " : "expected a ") + described() + ", got " +
               std::string(got);
    }

private:
    const char* what_;
    std::span<const EnumName<E>> names_;
};

}  // namespace tn
