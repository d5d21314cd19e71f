#pragma once
// Methods named by data are checked when the data is read: a button whose click names a method
// no component of its target has, or an animation event nothing on the animator's object
// receives, is an error of the file, not a tap that silently does nothing. Messages that code
// sends by name, to receivers that may be absent, are not checked.

#include <memory>
#include <string>
#include <vector>

namespace tn {

class SceneObject;

// For every component at or below `roots` (inactive ones too), each method it binds by name
// (Component::boundMethods) must be a message of some component of the receiving object (or of
// a class it derives from). One error per unknown method and component, naming the file, the
// object, the component, the field and the method, and what the receiver does have.
void checkBoundMethods(const std::vector<std::shared_ptr<SceneObject>>& roots,
                       const std::string& file, std::vector<std::string>& errors);

}  // namespace tn
