#pragma once
// One on-click action of a button, written in data as
//   {"target": "Canvas/Menus", "method": "ShowMenu", "string": "Settings"}
//   {"target": ".", "method": "SetLevel", "int": 3}
// The target is an object path as elsewhere in data (resolved when the file is loaded); at most
// one of "int" and "string" is given. Delivered as a named message.

#include <string>

#include "engine/core/field_codec.h"
#include "engine/core/object_ref.h"
#include "engine/core/value.h"

namespace tn {

struct ClickBinding {
    ObjectRef target;
    std::string targetPath;  // as written, for messages about a target that has gone
    std::string method;
    Value argument;  // none, an int32_t or a std::string
};

template <>
struct FieldCodec<ClickBinding> {
    static const char* typeName() {
        return "click binding {\"target\": path, \"method\": name, optional \"int\" or \"string\"}";
    }
    static bool read(const nlohmann::json& j, ClickBinding& out, BindContext& ctx,
                     std::string& err);
};

}  // namespace tn
