#pragma once
// What a widget calls when it is used: the methods bound in the scene file,
// then the C++ callbacks added by code. Authored as a list of bindings.

#include "engine/core/CallbackList.h"
#include "engine/ui/MethodBinding.h"

#include <vector>

namespace engine::ui {

template <typename... Args>
class WidgetEvent {
public:
    std::vector<MethodBinding> bindings;
    CallbackList<Args...> callbacks;

    int Add(typename CallbackList<Args...>::Callback fn) { return callbacks.Add(std::move(fn)); }
    void Remove(int token) { callbacks.Remove(token); }

    void Invoke(Args... args) const {
        Value widgetValue;
        if constexpr (sizeof...(Args) == 1) widgetValue = Value(args...);
        // Copy: a bound method may change the bindings (a panel that rebuilds its buttons).
        const std::vector<MethodBinding> copy = bindings;
        for (const MethodBinding& b : copy) b.Invoke(widgetValue);
        callbacks.Invoke(args...);
    }
};

}  // namespace engine::ui

namespace engine {

template <typename... Args>
struct FieldCodec<ui::WidgetEvent<Args...>> {
    static void Read(const nlohmann::json& j, ui::WidgetEvent<Args...>& out, ReadContext& ctx) {
        FieldCodec<std::vector<ui::MethodBinding>>::Read(j, out.bindings, ctx);
    }
};

}  // namespace engine
