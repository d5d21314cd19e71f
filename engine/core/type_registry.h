#pragma once
// The component classes that data files may name, with their descriptions.

#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>

#include "engine/core/class_info.h"

namespace tn {

class TypeRegistry {
public:
    TypeRegistry();

    // Registers T under its data name; T::describe(ClassBuilder<T>&) declares its members.
    // Base is a registered class whose members T inherits.
    template <class T, class Base = void>
    const ClassInfo& add(const std::string& name);

    const ClassInfo* find(std::string_view name) const;
    const ClassInfo* find(const std::type_info& type) const;
    // For components created in code from classes nobody registered: no fields or messages.
    const ClassInfo& unregistered() const { return unregistered_; }

private:
    std::map<std::string, std::unique_ptr<ClassInfo>, std::less<>> byName_;
    std::map<std::type_index, const ClassInfo*> byType_;
    ClassInfo unregistered_;
};

template <class T, class Base>
const ClassInfo& TypeRegistry::add(const std::string& name) {
    const ClassInfo* base = nullptr;
    if constexpr (!std::is_void_v<Base>) base = find(typeid(Base));
    ClassInfo::Factory factory;
    if constexpr (!std::is_abstract_v<T>) factory = [] { return std::make_unique<T>(); };
    auto info = std::make_unique<ClassInfo>(name, std::move(factory), base);
    ClassBuilder<T> builder(*info);
    T::describe(builder);
    const ClassInfo& ref = *info;
    byType_[std::type_index(typeid(T))] = &ref;
    byName_[name] = std::move(info);
    return ref;
}

}  // namespace tn
