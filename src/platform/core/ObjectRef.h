#pragma once
#include <cstdint>

namespace hunt {

class GameObject;

// A generational handle to a scene object. It reads as gone (alive() false) from the moment the
// object is removed, and a slot reused by a later object never answers to an old handle.
class ObjectRef {
public:
    ObjectRef() = default;
    ObjectRef(const GameObject* object);  // null gives an empty handle

    // The object, or null when it was removed (or the handle is empty).
    GameObject* get() const;
    bool alive() const { return get() != nullptr; }
    explicit operator bool() const { return alive(); }
    // Dereferencing a gone handle is a programming error (asserts).
    GameObject* operator->() const;
    GameObject& operator*() const { return *operator->(); }

    bool operator==(const ObjectRef& other) const = default;
    bool empty() const { return generation_ == 0; }
    uint32_t slot() const { return slot_; }
    uint32_t generation() const { return generation_; }

private:
    uint32_t slot_ = 0;
    uint32_t generation_ = 0;  // 0: empty; live slots start at 1
};

}  // namespace hunt
