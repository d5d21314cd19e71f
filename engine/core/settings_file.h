#pragma once
// The one reader of settings files ("settings/*.json"): a JSON object whose every key is known
// and of the kind its reader asks for. A missing file keeps every default. Each fault is an
// error naming the file and the key; a bad value keeps its default while the good keys count.
//
//   SettingsFile file(world.resources(), "settings/input.json");
//   file.number("dragThreshold", settings.dragThreshold, 0.f, "a number of pixels, 0 or more");
//   file.flag("multiTouch", settings.multiTouch);
//   for (const std::string& e : file.finish()) world.log().error(e);

#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json_fwd.hpp>

namespace tn {

class Resources;

class SettingsFile {
public:
    SettingsFile(Resources& resources, std::string path);

    // A number of at least `minimum`; `expected` words the rule for the error.
    void number(std::string_view key, float& out, float minimum, std::string_view expected);
    void flag(std::string_view key, bool& out);
    // A list of distinct, non-empty names that holds `required` (first, with `requiredFirst`).
    void names(std::string_view key, std::vector<std::string>& out, std::string_view required,
               bool requiredFirst);

    // The faults met, plus one for every key no reader asked for; empty for a good or missing
    // file.
    const std::vector<std::string>& finish();

private:
    const nlohmann::json* value(std::string_view key);
    void fail(std::string_view key, std::string_view why);

    std::string path_;
    const nlohmann::json* doc_ = nullptr;
    std::vector<std::string> known_;
    std::vector<std::string> errors_;
};

}  // namespace tn
