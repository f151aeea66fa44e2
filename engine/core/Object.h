#pragma once
#include <cstdint>
#include <stdexcept>
#include <string>
#include <vector>

namespace Engine {

// Identity of an engine object that stays valid as a value after the object is gone:
// a slot index plus the slot's generation at registration.
struct ObjectId {
    uint32_t Index = 0;
    uint32_t Generation = 0; // 0 never names a live object
    constexpr bool operator==(const ObjectId&) const = default;
    constexpr bool IsNone() const { return Generation == 0; }
};

class Object;

// Registry of live objects. Every GameObject and Component registers on construction and leaves
// on destruction, so a stale id reads as gone instead of dangling.
class ObjectDB {
public:
    static ObjectId Register(Object* object);
    static void Unregister(ObjectId id);
    static Object* Get(ObjectId id) {
        if (id.Index >= slots().size()) return nullptr;
        const Slot& slot = slots()[id.Index];
        return slot.Generation == id.Generation ? slot.Pointer : nullptr;
    }
    static bool IsAlive(ObjectId id) { return Get(id) != nullptr; }

private:
    struct Slot {
        Object* Pointer = nullptr;
        uint32_t Generation = 0;
    };
    static std::vector<Slot>& slots();
};

class Object {
public:
    Object() : _id(ObjectDB::Register(this)) {}
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;
    virtual ~Object() { ObjectDB::Unregister(_id); }
    ObjectId GetInstanceId() const { return _id; }

private:
    ObjectId _id;
};

class MissingReferenceError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// A reference that knows when its object has been destroyed. Held in fields, lambdas, tweens
// and routines instead of raw pointers; reads as false once the object is gone.
template <typename T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* object) : _pointer(object), _id(object ? object->GetInstanceId() : ObjectId{}) {}
    template <typename U, typename = std::enable_if_t<std::is_convertible_v<U*, T*>>>
    Ref(const Ref<U>& other) : Ref(other.Get()) {}

    T* Get() const { return _pointer && ObjectDB::IsAlive(_id) ? _pointer : nullptr; }
    explicit operator bool() const { return Get() != nullptr; }
    T* operator->() const { return &Require(); }
    T& operator*() const { return Require(); }
    bool operator==(const Ref& other) const { return _id == other._id; }
    bool operator==(const T* other) const { return Get() == other; }
    ObjectId Id() const { return _id; }

private:
    T& Require() const {
        T* object = Get();
        if (!object) throw MissingReferenceError("the object has been destroyed or was never set");
        return *object;
    }
    T* _pointer = nullptr;
    ObjectId _id;
};

} // namespace Engine
