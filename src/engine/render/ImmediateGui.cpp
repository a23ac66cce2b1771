/*
 * Keeps two process-wide lists, drawing callbacks and named controls, whose entries may be tied to
 * a component. Owners are held through Ref, so entries of destroyed components are noticed and
 * dropped at the next DrawAll or Press. Both lists take ids from one counter, but an id works only
 * with the remove call of its own list. Nothing here locks, so the calls must not run on several
 * threads at once.
 */
#include "engine/render/ImmediateGui.h"

#include "engine/core/Component.h"
#include "engine/log/Log.h"

#include <vector>

namespace engine {
namespace {

struct Hook {
    int id = 0;
    // Tells a hook added without an owner from one whose owner has been destroyed; the Ref is
    // empty in both cases.
    bool owned = false;
    bool modal = false;
    Ref<Component> owner;
    ImmediateGui::Callback callback;
};

std::vector<Hook>& Hooks() {
    static std::vector<Hook> hooks;
    return hooks;
}
int nextId = 1;

struct Control {
    int id = 0;
    bool owned = false;
    Ref<Component> owner;
    std::string name;
    ImmediateGui::Callback press;
};

std::vector<Control>& Controls() {
    static std::vector<Control> controls;
    return controls;
}

}  // namespace

int ImmediateGui::Add(Component* owner, Callback callback) {
    Hook h{nextId++, owner != nullptr, false, Ref<Component>(owner), std::move(callback)};
    Hooks().push_back(std::move(h));
    return Hooks().back().id;
}

int ImmediateGui::Add(Callback callback) { return Add(nullptr, std::move(callback)); }

int ImmediateGui::AddModal(Component* owner, Callback callback) {
    const int id = Add(owner, std::move(callback));
    // Add has just appended the hook, so it is the last one.
    Hooks().back().modal = true;
    return id;
}

bool ImmediateGui::ModalOpen() {
    for (const Hook& h : Hooks()) {
        if (!h.modal) continue;
        const Component* c = h.owner.Get();
        // A modal hook without an owner counts as open until it is removed.
        if (!h.owned || (c != nullptr && c->IsActiveAndEnabled())) return true;
    }
    return false;
}

int ImmediateGui::AddControl(Component* owner, std::string name, Callback press) {
    Controls().push_back({nextId++, owner != nullptr, Ref<Component>(owner), std::move(name), std::move(press)});
    return Controls().back().id;
}

void ImmediateGui::RemoveControl(int id) {
    std::erase_if(Controls(), [id](const Control& c) { return c.id == id; });
}

bool ImmediateGui::Press(std::string_view name) {
    // Dropping dead owners first is what lets the loop use c.owner without a null check.
    std::erase_if(Controls(), [](const Control& c) { return c.owned && !c.owner; });
    for (const Control& c : Controls()) {
        // Names may repeat: the earliest added control whose owner is active wins.
        if (c.name != name || (c.owned && !c.owner->IsActiveAndEnabled())) continue;
        const Callback press = c.press;  // the press may remove its own control
        press();
        // The loop must stop here, as the press may have changed the list it walks.
        return true;
    }
    return false;
}

void ImmediateGui::Remove(int id) {
    std::erase_if(Hooks(), [id](const Hook& h) { return h.id == id; });
}

// Includes hooks of destroyed owners until the next DrawAll drops them.
int ImmediateGui::Count() { return static_cast<int>(Hooks().size()); }

void ImmediateGui::DrawAll() {
    std::erase_if(Hooks(), [](const Hook& h) { return h.owned && !h.owner; });
    // Copied: a callback may add or remove hooks.
    const std::vector<Hook> hooks = Hooks();
    // A hook removed by an earlier callback still runs in this pass, and one added waits for the
    // next.
    for (const Hook& h : hooks) {
        // Looked up just before the call, since an earlier callback may have destroyed or disabled
        // the owner.
        Component* c = h.owner.Get();
        if (h.owned && (c == nullptr || !c->IsActiveAndEnabled())) continue;
        try {
            h.callback();
        } catch (const std::exception& e) {
            Log::ErrorAt(c, "{0}", e.what());
        }
    }
}

}  // namespace engine
