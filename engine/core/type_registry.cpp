/*
 * Finds class descriptions by data name or by C++ type, and readers for extra scene object keys; a
 * miss gives null. The name map owns the descriptions, while the type map only points at them.
 */
#include "engine/core/type_registry.h"

namespace tn {

TypeRegistry::TypeRegistry() : unregistered_("(unregistered)", nullptr, nullptr, false) {}

const ClassInfo* TypeRegistry::find(std::string_view name) const {
    const auto it = byName_.find(name);
    return it == byName_.end() ? nullptr : it->second.get();
}

const ClassInfo* TypeRegistry::find(const std::type_info& type) const {
    const auto it = byType_.find(std::type_index(type));
    return it == byType_.end() ? nullptr : it->second;
}

void TypeRegistry::addObjectKey(std::string key, ObjectKeyReader read) {
    objectKeys_[std::move(key)] = std::move(read);
}

const TypeRegistry::ObjectKeyReader* TypeRegistry::objectKey(std::string_view key) const {
    const auto it = objectKeys_.find(key);
    return it == objectKeys_.end() ? nullptr : &it->second;
}

bool ClassInfo::isA(const ClassInfo& other) const {
    // Starts at this class, so a class is itself too; bases are compared by address, not name.
    for (const ClassInfo* c = this; c; c = c->base_)
        if (c == &other) return true;
    return false;
}

}  // namespace tn
