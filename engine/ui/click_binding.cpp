/*
 * Reads one click binding from JSON in two stages. The keys and value types are checked and copied
 * at once, while the target path is turned into an object by a deferred step. Either stage reports
 * failure by setting the error text and returning false.
 */
#include "engine/ui/click_binding.h"

#include <limits>

namespace tn {

bool FieldCodec<ClickBinding>::read(const nlohmann::json& j, ClickBinding& out, BindContext& ctx,
                                    std::string& err) {
    if (!j.is_object())
        return err = std::string("expected a click binding object, got ") + jsonKindName(j), false;
    for (const auto& [key, value] : j.items()) {
        (void)value;
        // Rejecting unknown keys makes a misspelt "int" or "string" an error instead of a message
        // sent without its argument.
        if (key != "target" && key != "method" && key != "int" && key != "string")
            return err = "unknown key '" + key + "' in a click binding", false;
    }
    const auto target = j.find("target");
    if (target == j.end() || !target->is_string() || target->get<std::string>().empty())
        return err = "a click binding needs \"target\": an object path", false;
    const auto method = j.find("method");
    if (method == j.end() || !method->is_string() || method->get<std::string>().empty())
        return err = "a click binding needs \"method\": a message name", false;
    const auto intArg = j.find("int");
    const auto stringArg = j.find("string");
    if (intArg != j.end() && stringArg != j.end())
        return err = "a click binding takes \"int\" or \"string\", not both", false;

    out = {};
    out.targetPath = target->get<std::string>();
    out.method = method->get<std::string>();
    if (intArg != j.end()) {
        // The type is tested before the value is read, and the range before it is narrowed:
        // 2147483648 is refused here, not wrapped to a negative number.
        if (!intArg->is_number_integer() ||
            intArg->get<int64_t>() < std::numeric_limits<int32_t>::min() ||
            intArg->get<int64_t>() > std::numeric_limits<int32_t>::max())
            return err = "click binding \"int\": expected a 32-bit integer, got " +
                         std::string(jsonKindName(*intArg)),
                   false;
        out.argument = static_cast<int32_t>(intArg->get<int64_t>());
    } else if (stringArg != j.end()) {
        if (!stringArg->is_string())
            return err = "click binding \"string\": expected a string, got " +
                         std::string(jsonKindName(*stringArg)),
                   false;
        out.argument = stringArg->get<std::string>();
    }

    SceneObject* holder = ctx.holder();
    ClickBinding* binding = &out;
    // The step keeps the address of `out` and a reference to `ctx`, so both must stay in place
    // until it has run. It reads the path from the binding itself, and without a holder object it
    // fails as if the path were not found.
    ctx.defer([binding, holder, &ctx](std::string& e) {
        SceneObject* o = holder ? ctx.resolve(binding->targetPath, *holder) : nullptr;
        if (!o) return e = "click target: no object at path '" + binding->targetPath + "'", false;
        binding->target = ObjectRef(o);
        return true;
    });
    return true;
}

}  // namespace tn
