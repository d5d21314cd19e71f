#pragma once
// The state of reading one data file into objects: where we are (for error messages) and the
// references that can only be resolved once every object of the file exists.

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace tn {

class SceneObject;
class World;

class BindContext {
public:
    using Resolver = std::function<SceneObject*(std::string_view path, SceneObject& holder)>;

    BindContext(World& world, std::string file) : world_(world), file_(std::move(file)) {}

    World& world() const { return world_; }
    const std::string& file() const { return file_; }

    // The field being read, set by the reader; put into words only for a message:
    // "object 'Canvas/BlockAll': component 'CanvasGroup': field 'alpha'".
    struct FieldPlace {
        const SceneObject* object = nullptr;
        std::string_view component;
        std::string_view field;
    };
    std::string where() const;
    void setWhere(FieldPlace place) { where_ = place; }
    SceneObject* holder() const { return holder_; }
    void setHolder(SceneObject* holder) { holder_ = holder; }

    // Runs after all objects of the file exist; an error names the place it was deferred from.
    void defer(std::function<bool(std::string& error)> fixup);
    // A path as written in data: "A/B" from the file's roots (then the loaded scenes), "./B" from
    // the holder, "." the holder itself, "../B" from the holder's parent.
    SceneObject* resolve(std::string_view path, SceneObject& holder) const;
    void setResolver(Resolver r) { resolver_ = std::move(r); }

    // Runs the deferred fixups; false with every error collected when any fails.
    bool finish(std::vector<std::string>& errors);

private:
    struct Deferred {
        std::string where;
        SceneObject* holder;
        std::function<bool(std::string&)> fixup;
    };
    World& world_;
    std::string file_;
    FieldPlace where_;
    SceneObject* holder_ = nullptr;
    Resolver resolver_;
    std::vector<Deferred> deferred_;
};

}  // namespace tn
