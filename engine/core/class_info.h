#pragma once
// What the engine knows of a component class: how to make one, its designer fields (set from
// scene and template files), its named messages and its routines started by name.
// Each class describes itself once:
//   static void describe(ClassBuilder<Lamp>& c) {
//       c.field("brightness", &Lamp::brightness);
//       c.message("SwitchOff", &Lamp::SwitchOff);
//       c.routine("Flicker", &Lamp::Flicker);
//   }

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>

#include <nlohmann/json_fwd.hpp>

#include "engine/core/component.h"
#include "engine/core/routine.h"
#include "engine/core/value.h"

namespace tn {

class BindContext;

class ClassInfo {
public:
    using Factory = std::function<std::unique_ptr<Component>()>;
    // Reads the field from data into the component; false with a message on a bad value.
    using FieldReader =
        std::function<bool(Component&, const nlohmann::json&, BindContext&, std::string& error)>;
    // Calls the method; false when the argument has the wrong type.
    using MessageCall = std::function<bool(Component&, const Value&)>;
    using RoutineMaker = std::function<std::optional<Routine>(Component&, const Value&)>;

    struct Field {
        std::string typeName;
        FieldReader read;
    };
    struct Message {
        std::string argType;  // "none" or the argument's type
        MessageCall call;
    };
    struct RoutineEntry {
        std::string argType;
        RoutineMaker make;
    };

    // `oneClass`: every component with this info is of the same C++ class (a registered one);
    // the stand-in info of unregistered classes covers many.
    ClassInfo(std::string name, Factory factory, const ClassInfo* base, bool oneClass = true)
        : name_(std::move(name)), factory_(std::move(factory)), base_(base), oneClass_(oneClass) {}

    const std::string& name() const { return name_; }
    const ClassInfo* base() const { return base_; }
    bool canCreate() const { return static_cast<bool>(factory_); }
    std::unique_ptr<Component> create() const { return factory_ ? factory_() : nullptr; }

    const Field* field(std::string_view n) const { return find(&ClassInfo::fields_, n); }
    const Message* message(std::string_view n) const { return find(&ClassInfo::messages_, n); }
    const RoutineEntry* routine(std::string_view n) const { return find(&ClassInfo::routines_, n); }
    bool isA(const ClassInfo& other) const;
    // The answers of Component::as for components of this class; null when it covers many.
    CastCache* casts() const { return oneClass_ ? &casts_ : nullptr; }
    // Whether the class has a per-frame step (onUpdate) and an after-all-updates step
    // (onLateUpdate) of its own, or of a base below Component: the frame calls only those that
    // do. Both true for the stand-in of unregistered classes.
    bool updates() const { return updates_; }
    bool lateUpdates() const { return lateUpdates_; }
    void setFrameSteps(bool updates, bool lateUpdates) {
        updates_ = updates;
        lateUpdates_ = lateUpdates;
    }

private:
    template <class>
    friend class ClassBuilder;
    template <class M>
    const typename M::mapped_type* find(M ClassInfo::*table, std::string_view n) const {
        for (const ClassInfo* c = this; c; c = c->base_) {
            const auto it = (c->*table).find(std::string(n));
            if (it != (c->*table).end()) return &it->second;
        }
        return nullptr;
    }

    std::string name_;
    Factory factory_;
    const ClassInfo* base_;
    bool oneClass_;
    bool updates_ = true;
    bool lateUpdates_ = true;
    mutable CastCache casts_;
    std::map<std::string, Field> fields_;
    std::map<std::string, Message> messages_;
    std::map<std::string, RoutineEntry> routines_;
};

// Converts a message or routine argument to the parameter type of the method.
template <class A>
bool valueAs(const Value& v, A& out);

template <class A>
const char* valueTypeNameOf();

// Declared here, defined for each field type in field_codec.h (and by modules for their types).
template <class T, class Enable = void>
struct FieldCodec;

template <class T>
class ClassBuilder {
public:
    explicit ClassBuilder(ClassInfo& info) : info_(info) {}

    template <class C, class F>
    ClassBuilder& field(const std::string& name, F C::*member) {
        static_assert(std::is_base_of_v<C, T>);
        info_.fields_[name] = {
            FieldCodec<F>::typeName(),
            [member](Component& c, const nlohmann::json& j, BindContext& ctx, std::string& err) {
                return FieldCodec<F>::read(j, static_cast<T&>(c).*member, ctx, err);
            }};
        return *this;
    }

    template <class C>
    ClassBuilder& message(const std::string& name, void (C::*fn)()) {
        info_.messages_[name] = {"none", [fn](Component& c, const Value&) {
                                     (static_cast<T&>(c).*fn)();
                                     return true;
                                 }};
        return *this;
    }
    template <class C, class A>
    ClassBuilder& message(const std::string& name, void (C::*fn)(A)) {
        using Arg = std::remove_cvref_t<A>;
        info_.messages_[name] = {valueTypeNameOf<Arg>(), [fn](Component& c, const Value& v) {
                                     Arg a{};
                                     if (!valueAs(v, a)) return false;
                                     (static_cast<T&>(c).*fn)(a);
                                     return true;
                                 }};
        return *this;
    }

    template <class C>
    ClassBuilder& routine(const std::string& name, Routine (C::*fn)()) {
        info_.routines_[name] = {"none", [fn](Component& c, const Value&) {
                                     return std::optional<Routine>((static_cast<T&>(c).*fn)());
                                 }};
        return *this;
    }
    template <class C, class A>
    ClassBuilder& routine(const std::string& name, Routine (C::*fn)(A)) {
        static_assert(!std::is_reference_v<A>,
                      "a routine takes its argument by value: a reference would outlive what it "
                      "refers to at the routine's first wait (see routine.h)");
        using Arg = std::remove_cvref_t<A>;
        info_.routines_[name] = {valueTypeNameOf<Arg>(),
                                 [fn](Component& c, const Value& v) -> std::optional<Routine> {
                                     Arg a{};
                                     if (!valueAs(v, a)) return std::nullopt;
                                     return (static_cast<T&>(c).*fn)(a);
                                 }};
        return *this;
    }

private:
    ClassInfo& info_;
};

}  // namespace tn
