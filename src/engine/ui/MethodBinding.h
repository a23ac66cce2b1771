#pragma once
// A component method that a widget calls, authored in a scene file as
//   {"target": "@Object", "method": "Name", "arg": 3 | 1.5 | "text" | true | "@Object" | null}
// with an optional "component": "ClassName" when several components of the
// target have a method of that name. Without "arg" the widget's own value is
// passed (a slider's value); with "arg": null the method gets nothing.
// The scene fails to load when the target has no such method.

#include "engine/core/FieldCodec.h"
#include "engine/core/Object.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Value.h"

#include <string>

namespace engine::ui {

struct MethodBinding {
    Ref<SceneObject> target;
    std::string method;
    std::string component;      // "" = the first component that has the method
    bool hasArg = false;        // an authored argument replaces the widget's value
    Value arg;
    Ref<SceneObject> argObject;  // an object argument, kept as a handle so it can go stale
    bool argIsObject = false;

    // Calls the method; a missing target or method is logged. `widgetValue`
    // is passed when no argument was authored.
    void Invoke(const Value& widgetValue = Value()) const;
    // The component of `o` that would be called, or null.
    Component* FindReceiver(const SceneObject& o) const;
};

}  // namespace engine::ui

namespace engine {

template <>
struct FieldCodec<ui::MethodBinding> {
    static void Read(const nlohmann::json& j, ui::MethodBinding& out, ReadContext& ctx);
};

}  // namespace engine
