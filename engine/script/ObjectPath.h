#pragma once
#include <string>

namespace Engine {

class GameObject;

// Objects by path of names from any root of the loaded scenes, e.g. "Canvas/Board/Row[1]/Tube";
// "Name[i]" picks the i-th (from 0) of same-named siblings.
class ObjectPath {
public:
    static GameObject* Find(const std::string& path);
    static std::string Of(const GameObject& object);
};

} // namespace Engine
