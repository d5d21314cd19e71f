#pragma once
// The component classes that data files may name, with their descriptions.

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>

#include <nlohmann/json_fwd.hpp>

#include "engine/core/class_info.h"

namespace tn {

class SceneObject;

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

    // A key of scene objects in data beyond the scene builder's own (a module adds its own,
    // physics "layer"). The reader stores the value on the object, or returns what is wrong
    // with it ("must name a physics layer, got 7"); empty means it was good.
    using ObjectKeyReader = std::function<std::string(const nlohmann::json&, SceneObject&)>;
    void addObjectKey(std::string key, ObjectKeyReader read);
    const ObjectKeyReader* objectKey(std::string_view key) const;

private:
    std::map<std::string, std::unique_ptr<ClassInfo>, std::less<>> byName_;
    std::map<std::type_index, const ClassInfo*> byType_;
    ClassInfo unregistered_;
    std::map<std::string, ObjectKeyReader, std::less<>> objectKeys_;
};

template <class T, class Base>
const ClassInfo& TypeRegistry::add(const std::string& name) {
    const ClassInfo* base = nullptr;
    if constexpr (!std::is_void_v<Base>) base = find(typeid(Base));
    ClassInfo::Factory factory;
    if constexpr (!std::is_abstract_v<T>) factory = [] { return std::make_unique<T>(); };
    auto info = std::make_unique<ClassInfo>(name, std::move(factory), base);
    // &T::onUpdate names the class that declares the step T has: Component's own does nothing.
    info->setFrameSteps(!std::is_same_v<decltype(&T::onUpdate), void (Component::*)()>,
                        !std::is_same_v<decltype(&T::onLateUpdate), void (Component::*)()>);
    ClassBuilder<T> builder(*info);
    T::describe(builder);
    const ClassInfo& ref = *info;
    byType_[std::type_index(typeid(T))] = &ref;
    byName_[name] = std::move(info);
    return ref;
}

}  // namespace tn
