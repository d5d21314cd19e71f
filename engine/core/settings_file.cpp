/*
 * Reads one JSON object of settings into the caller's variables and gathers faults as messages
 * instead of stopping. The constructor gets the document from Resources, the typed readers look
 * keys up through value, which also notes them as known, and finish reports the keys that were
 * never asked for. It therefore has to come after the last reader.
 */
#include "engine/core/settings_file.h"

#include <algorithm>

#include <nlohmann/json.hpp>

#include "engine/core/resources.h"

namespace tn {

SettingsFile::SettingsFile(Resources& resources, std::string path) : path_(std::move(path)) {
    if (!resources.exists(path_)) return;
    std::string error;
    doc_ = resources.load(path_, error);
    if (!doc_) {
        errors_.push_back(error);
    } else if (!doc_->is_object()) {
        errors_.push_back(path_ + ": expected an object of settings");
        doc_ = nullptr;
    }
}

const nlohmann::json* SettingsFile::value(std::string_view key) {
    // Noted even when the key is absent or there is no document, so asking is enough to make a key
    // known.
    known_.emplace_back(key);
    if (!doc_) return nullptr;
    const auto at = doc_->find(key);
    // A JSON null counts as present, so the typed readers report it as the wrong kind.
    return at == doc_->end() ? nullptr : &*at;
}

void SettingsFile::fail(std::string_view key, std::string_view why) {
    // The reason completes a sentence: settings/input.json: "multiTouch" must be true or false.
    errors_.push_back(path_ + ": \"" + std::string(key) + "\" must be " + std::string(why));
}

void SettingsFile::number(std::string_view key, float& out, float minimum,
                          std::string_view expected) {
    const nlohmann::json* v = value(key);
    if (!v) return;
    if (v->is_number() && v->get<double>() >= static_cast<double>(minimum))
        out = v->get<float>();
    else
        fail(key, expected);
}

void SettingsFile::flag(std::string_view key, bool& out) {
    const nlohmann::json* v = value(key);
    if (!v) return;
    if (v->is_boolean())
        out = v->get<bool>();
    else
        fail(key, "true or false");
}

void SettingsFile::names(std::string_view key, std::vector<std::string>& out,
                         std::string_view required, bool requiredFirst) {
    const nlohmann::json* v = value(key);
    if (!v) return;
    const std::string rule = "a list of distinct names with \"" + std::string(required) + "\"" +
                             (requiredFirst ? " first" : "");
    if (!v->is_array()) return fail(key, rule);
    // Gathered apart from out, so a fault in a late entry leaves the caller's defaults whole.
    std::vector<std::string> list;
    for (const nlohmann::json& n : *v) {
        if (!n.is_string() || n.get<std::string>().empty()) return fail(key, rule);
        std::string name = n.get<std::string>();
        if (std::find(list.begin(), list.end(), name) != list.end())
            return fail(key, rule + "; \"" + name + "\" is listed twice");
        list.push_back(std::move(name));
    }
    const auto at = std::find(list.begin(), list.end(), required);
    // An empty list fails here too, since the required name is not found in it.
    if (at == list.end() || (requiredFirst && at != list.begin())) return fail(key, rule);
    out = std::move(list);
}

const std::vector<std::string>& SettingsFile::finish() {
    if (doc_)
        for (const auto& [key, _] : doc_->items())
            if (std::find(known_.begin(), known_.end(), key) == known_.end())
                errors_.push_back(path_ + ": unknown key \"" + key + "\"");
    // A second call adds no unknown keys again, and readers called from now on leave their
    // variables alone.
    doc_ = nullptr;
    return errors_;
}

}  // namespace tn
