/*
 * Keeps one process-wide list of GUI callbacks and runs them in the order they were added. DrawAll
 * drops hooks whose owner is gone, then works from a copy of the list. Nothing here locks, so the
 * calls must not overlap on different threads.
 */
#include "engine/render/ImmediateGui.h"

#include "engine/core/Component.h"
#include "engine/log/Log.h"

#include <vector>

namespace engine {
namespace {

// An empty owner alone could mean "never had one" or "destroyed since"; the owned flag tells the
// two apart.
struct Hook {
    int id = 0;
    bool owned = false;
    Ref<Component> owner;
    ImmediateGui::Callback callback;
};

std::vector<Hook>& Hooks() {
    static std::vector<Hook> hooks;
    return hooks;
}
int nextId = 1;

}  // namespace

int ImmediateGui::Add(Component* owner, Callback callback) {
    Hook h{nextId++, owner != nullptr, Ref<Component>(owner), std::move(callback)};
    Hooks().push_back(std::move(h));
    return Hooks().back().id;
}

int ImmediateGui::Add(Callback callback) { return Add(nullptr, std::move(callback)); }

void ImmediateGui::Remove(int id) {
    std::erase_if(Hooks(), [id](const Hook& h) { return h.id == id; });
}

int ImmediateGui::Count() { return static_cast<int>(Hooks().size()); }

void ImmediateGui::DrawAll() {
    std::erase_if(Hooks(), [](const Hook& h) { return h.owned && !h.owner; });
    // Copied: a callback may add or remove hooks.
    const std::vector<Hook> hooks = Hooks();
    // A hook removed during this pass still runs once more, and one added waits for the next pass.
    for (const Hook& h : hooks) {
        Component* c = h.owner.Get();
        // Checked just before each call, because an earlier callback may have disabled or
        // destroyed this owner.
        if (h.owned && (c == nullptr || !c->IsActiveAndEnabled())) continue;
        try {
            h.callback();
        } catch (const std::exception& e) {
            Log::ErrorAt(c, "{0}", e.what());
        }
    }
}

}  // namespace engine
