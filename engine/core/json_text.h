#pragma once
// JSON text read without exceptions (the browser build has none). A text that is not JSON says
// where it goes wrong, as a person editing the file needs it: "line 3, column 17: ...".

#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

namespace tn {

// The document; a discarded value when the text is not JSON, with `error` set to the line, the
// column and what the reader met there.
nlohmann::json parseJsonText(std::string_view text, std::string& error);

}  // namespace tn
