#pragma once
// Readable, stable names for the cases of a parameterised test: the case's own words turned
// into an identifier ("a wrong type" -> "a_wrong_type"), never the bytes of its parameter.
//
//   INSTANTIATE_TEST_SUITE_P(Cases, BadData, ::testing::ValuesIn(kCases), CaseName());
// names each case by its `what` field (or `name`, for structs that call it so).

#include <cctype>
#include <string>
#include <string_view>

#include <gtest/gtest.h>

namespace tn::test {

inline std::string identifierOf(std::string_view words) {
    std::string out;
    for (const char c : words)
        out += std::isalnum(static_cast<unsigned char>(c)) ? c : '_';
    return out.empty() ? std::string("unnamed") : out;
}

struct CaseName {
    template <class Param>
    std::string operator()(const ::testing::TestParamInfo<Param>& info) const {
        if constexpr (requires { info.param.what; })
            return identifierOf(info.param.what);
        else
            return identifierOf(info.param.name);
    }
};

}  // namespace tn::test
