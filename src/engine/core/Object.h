#pragma once
// Base of everything the engine hands out by reference (scene objects and
// components), and Ref<T>: a handle that reads as none once its target is gone.

#include <memory>
#include <string>

namespace engine {

// Shared between an object and every handle to it; the object clears it when destroyed.
struct Anchor {
    void* target = nullptr;
};

class Object {
public:
    Object() : anchor_(std::make_shared<Anchor>(Anchor{this})) {}
    virtual ~Object() { anchor_->target = nullptr; }
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;

    // A short name for log lines.
    virtual std::string DebugName() const = 0;

    // Destruction was asked for; it takes effect at the end of the frame.
    bool IsDestroyRequested() const { return destroyRequested_; }

    const std::shared_ptr<Anchor>& GetAnchor() const { return anchor_; }

protected:
    bool destroyRequested_ = false;
    friend class Engine;
    friend class SceneObject;

private:
    std::shared_ptr<Anchor> anchor_;
};

// A reference to a scene object or component that knows when it is stale:
// after the target is destroyed, Get() is null and the handle tests false.
template <typename T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* target) { Reset(target); }
    template <typename U, typename = std::enable_if_t<std::is_convertible_v<U*, T*>>>
    Ref(const Ref<U>& other) {
        Reset(other.Get());
    }

    void Reset(T* target = nullptr) {
        ptr_ = target;
        anchor_ = target != nullptr ? static_cast<const Object*>(target)->GetAnchor() : nullptr;
    }

    T* Get() const { return (anchor_ && anchor_->target != nullptr) ? ptr_ : nullptr; }
    T* operator->() const { return Get(); }
    T& operator*() const { return *Get(); }
    explicit operator bool() const { return Get() != nullptr; }
    bool operator==(const Ref& other) const { return Get() == other.Get(); }
    bool operator==(const T* other) const { return Get() == other; }
    bool operator==(std::nullptr_t) const { return Get() == nullptr; }

private:
    T* ptr_ = nullptr;
    std::shared_ptr<Anchor> anchor_;
};

}  // namespace engine
