/*
 * Turns an authored JSON object into a binding and later calls the named component method through
 * its class info. Reading fills in the binding and queues a check for when the objects exist,
 * while Invoke looks up the receiver afresh at each call. Both go through FindReceiver, so the
 * check and the call choose by the same rule.
 */
#include "engine/ui/MethodBinding.h"

#include "engine/core/ClassRegistry.h"
#include "engine/core/Component.h"
#include "engine/log/Log.h"

#include <nlohmann/json.hpp>

namespace engine::ui {

// Components are tried in the object's order and the first match wins. Those without class info or
// already asked to be destroyed are passed over, so a later component with the same method can
// take the call.
Component* MethodBinding::FindReceiver(const SceneObject& o) const {
    for (const auto& c : o.Components()) {
        if (c->classInfo == nullptr || c->IsDestroyRequested()) continue;
        if (!component.empty() && c->classInfo->name != component) continue;
        if (c->classInfo->FindMethod(method) != nullptr) return c.get();
    }
    return nullptr;
}

void MethodBinding::Invoke(const Value& widgetValue) const {
    SceneObject* o = target.Get();
    if (o == nullptr) {
        Log::Error("Widget binding '{0}': the target object is gone", method);
        return;
    }
    Component* c = FindReceiver(*o);
    if (c == nullptr) {
        Log::ErrorAt(o, "Widget binding: no method '{0}' on {1}", method, o->DebugName());
        return;
    }
    // An object argument is looked up through its handle at call time. An authored null still has
    // hasArg set, so an empty Value is passed instead of the widget's own.
    const Value v = !hasArg ? widgetValue : argIsObject ? Value(argObject.Get()) : arg;
    // A std::exception from the method is logged against the component and does not reach the
    // widget that invoked the binding.
    try {
        c->classInfo->FindMethod(method)->call(*c, v);
    } catch (const std::exception& e) {
        Log::ErrorAt(c, "{0}", e.what());
    }
}

}  // namespace engine::ui

namespace engine {

void FieldCodec<ui::MethodBinding>::Read(const nlohmann::json& j, ui::MethodBinding& out, ReadContext& ctx) {
    if (!j.is_object()) ctx.Fail("expected {\"target\": \"@Object\", \"method\": \"Name\"}");
    // Starting from defaults keeps an earlier argument or component filter from surviving when a
    // binding is read over.
    out = ui::MethodBinding();
    const std::string field = ctx.field;
    for (auto it = j.begin(); it != j.end(); ++it) {
        const std::string& key = it.key();
        const nlohmann::json& v = it.value();
        ctx.field = field + "." + key;
        if (key == "target") {
            if (v.is_null()) ctx.Fail("a binding needs a target object");
            FieldCodec<Ref<SceneObject>>::Read(v, out.target, ctx);
        } else if (key == "method") {
            FieldCodec<std::string>::Read(v, out.method, ctx);
        } else if (key == "component") {
            FieldCodec<std::string>::Read(v, out.component, ctx);
        } else if (key == "arg") {
            out.hasArg = true;
            if (v.is_null()) out.arg = Value();
            else if (v.is_boolean()) out.arg = Value(v.get<bool>());
            else if (v.is_number_integer()) out.arg = Value(v.get<int>());
            else if (v.is_number()) out.arg = Value(v.get<float>());
            else if (v.is_string() && v.get<std::string>().rfind('@', 0) == 0) {
                // The leading '@' alone decides this, so a plain text argument cannot begin with
                // that sign.
                out.argIsObject = true;
                FieldCodec<Ref<SceneObject>>::Read(v, out.argObject, ctx);
            } else if (v.is_string()) out.arg = Value(v.get<std::string>());
            else ctx.Fail("an argument is a number, a text, true/false, an \"@Object\" reference or null");
        } else {
            ctx.Fail("unknown key '" + key + "' (a binding has target, method, component, arg)");
        }
    }
    // The loop pointed the field at single keys; errors from here on name the binding as a whole.
    ctx.field = field;
    if (!j.contains("target")) ctx.Fail("a binding needs a \"target\"");
    if (out.method.empty()) ctx.Fail("a binding needs a \"method\"");

    // Once every object exists (and after the target is resolved), check the method is there.
    ReadContext where;
    where.file = ctx.file;
    where.objectPath = ctx.objectPath;
    where.field = field;
    // The fixup holds the address of the binding, not a copy, because the target is resolved
    // later. The binding must stay at that address until the fixups have run.
    ui::MethodBinding* binding = &out;
    ctx.fixups.push_back([where, binding]() {
        SceneObject* o = binding->target.Get();
        if (o != nullptr && binding->FindReceiver(*o) == nullptr) {
            where.Fail("object '" + o->name + "' has no " +
                       (binding->component.empty() ? std::string("component") : binding->component) +
                       " with a method '" + binding->method + "'");
        }
    });
}

}  // namespace engine
