#include "engine/core/json_text.h"

#include <cstddef>

#include "engine/core/json_quick_reader.h"

namespace tn {

namespace {

// Follows the parse only to hear where it fails.
class SyntaxProbe : public nlohmann::json_sax<nlohmann::json> {
public:
    using Json = nlohmann::json;

    // True means "carry on". The values themselves are dropped, since the probe is after the error
    // alone.
    bool null() override { return true; }
    bool boolean(bool) override { return true; }
    bool number_integer(Json::number_integer_t) override { return true; }
    bool number_unsigned(Json::number_unsigned_t) override { return true; }
    bool number_float(Json::number_float_t, const Json::string_t&) override { return true; }
    bool string(Json::string_t&) override { return true; }
    bool binary(Json::binary_t&) override { return true; }
    bool start_object(std::size_t) override { return true; }
    bool key(Json::string_t&) override { return true; }
    bool end_object() override { return true; }
    bool start_array(std::size_t) override { return true; }
    bool end_array() override { return true; }
    bool parse_error(std::size_t position, const std::string& /*lastToken*/,
                     const nlohmann::detail::exception& ex) override {
        // Both are copied out because the exception object belongs to the parser; returning false
        // ends the parse.
        position_ = position;
        message_ = ex.what();
        return false;
    }

    std::size_t position() const { return position_; }
    // What the reader met, without the library's own prefix and position.
    std::string reason() const {
        const std::string_view marker = "syntax error ";
        const std::size_t at = message_.find(marker);
        // A message without the marker is passed on whole, so the reason is not lost.
        return at == std::string::npos ? message_ : message_.substr(at);
    }

private:
    std::size_t position_ = 0;
    std::string message_;
};

// Line and column (from 1) of the byte at `stop`.
std::string placeOf(std::string_view text, std::size_t stop) {
    std::size_t line = 1, column = 1;
    for (std::size_t i = 0; i < stop && i < text.size(); ++i) {
        if (text[i] == '\n') {
            ++line;
            column = 1;
        } else {
            ++column;
        }
    }
    return "line " + std::to_string(line) + ", column " + std::to_string(column);
}

}  // namespace

nlohmann::json parseJsonText(std::string_view text, std::string& error) {
    // The reader takes a NUL byte for the end of the text and would accept what comes before
    // it: a text is JSON whole or not at all.
    if (const std::size_t nul = text.find('\0'); nul != std::string_view::npos) {
        error = placeOf(text, nul) + ": a NUL byte, which JSON text cannot hold";
        return nlohmann::json(nlohmann::json::value_t::discarded);
    }
    // Data files as written take the quick reader; anything it leaves, the general one.
    nlohmann::json document;
    if (readJsonQuickly(text, document)) return document;
    document = nlohmann::json::parse(text, nullptr, false);
    if (!document.is_discarded()) return document;
    SyntaxProbe probe;
    nlohmann::json::sax_parse(text, &probe);
    // The last byte the reader took, counted from 1 along its line.
    const std::size_t stop = probe.position() > 0 ? probe.position() - 1 : 0;
    error = placeOf(text, stop) + ": " + probe.reason();
    return document;
}

}  // namespace tn
