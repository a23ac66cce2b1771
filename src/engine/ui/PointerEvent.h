#pragma once
// What a widget learns about a finger (or the mouse, finger 0): where it is,
// what it pressed, what lies under it, and the interfaces a component
// implements to hear about presses, taps, drags and drops.

#include "engine/core/Object.h"
#include "engine/core/SceneObject.h"

#include <glm/glm.hpp>

#include <vector>

namespace engine::ui {

class Canvas;
class Graphic;

// One widget under a screen point.
struct RaycastResult {
    Ref<SceneObject> object;   // the object of the graphic that was hit
    Ref<Graphic> graphic;
    Ref<Canvas> canvas;        // the root canvas it belongs to
    glm::vec2 screenPosition{0.0f};
    int sortOrder = 0;         // of the canvas
    int depth = 0;             // drawing position within the canvas; higher is drawn later

    bool IsValid() const { return static_cast<bool>(object); }
    SceneObject* Object() const { return object.Get(); }
};

struct PointerEvent {
    int pointerId = 0;                 // the touch's finger id
    glm::vec2 position{0.0f};          // pixels, origin bottom-left
    glm::vec2 delta{0.0f};             // movement since the last event
    glm::vec2 pressPosition{0.0f};
    Ref<SceneObject> pressed;          // the object that took the press
    Ref<SceneObject> dragged;          // the object that receives the drag calls
    RaycastResult pressRaycast;        // topmost widget when the finger went down
    RaycastResult currentRaycast;      // topmost widget under the finger now
    std::vector<Ref<SceneObject>> hovered;  // every object under the finger, topmost first, with its ancestors
    bool dragging = false;
    // A press handler may clear this so the drag starts with the first movement (joystick, slider).
    bool useDragThreshold = true;
    bool eligibleForClick = false;
    // Set by a handler that consumed the event: later handlers of the same call are skipped.
    bool used = false;

    void Use() { used = true; }
};

class PointerDownHandler {
public:
    virtual ~PointerDownHandler() = default;
    virtual void OnPointerDown(PointerEvent& e) = 0;
};

class PointerUpHandler {
public:
    virtual ~PointerUpHandler() = default;
    virtual void OnPointerUp(PointerEvent& e) = 0;
};

// A tap: down and up over the same object.
class PointerClickHandler {
public:
    virtual ~PointerClickHandler() = default;
    virtual void OnPointerClick(PointerEvent& e) = 0;
};

class BeginDragHandler {
public:
    virtual ~BeginDragHandler() = default;
    virtual void OnBeginDrag(PointerEvent& e) = 0;
};

// The object that implements this is the one a drag is aimed at.
class DragHandler {
public:
    virtual ~DragHandler() = default;
    virtual void OnDrag(PointerEvent& e) = 0;
};

class EndDragHandler {
public:
    virtual ~EndDragHandler() = default;
    virtual void OnEndDrag(PointerEvent& e) = 0;
};

// A drag released over this object.
class DropHandler {
public:
    virtual ~DropHandler() = default;
    virtual void OnDrop(PointerEvent& e) = 0;
};

}  // namespace engine::ui
