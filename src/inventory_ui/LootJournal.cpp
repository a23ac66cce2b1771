// Lines age only while the panel is shown; a new line runs a pass at once,
// so it starts one step short of its full life.
#include "inventory_ui/LootJournal.h"

#include "engine/core/ClassRegistry.h"
#include "engine/ui/Text.h"
#include "records/JournalLine.h"

namespace inventory_ui {

ENGINE_COMPONENT(LootJournal, "LootJournal") {
    c.Field("baseTime", &LootJournal::baseTime);
    c.Field("slowUpdateRate", &LootJournal::slowUpdateRate);
    c.Field("maxLines", &LootJournal::maxLines, engine::Within(0, 1000));
    c.Method("Hide", &LootJournal::Hide);
}

void LootJournal::OnCreate() {
    // Survival and core code write through this hook; the panel may start hidden,
    // so the hook is installed when the journal is made, not when it is first shown.
    records::JournalLine::SetWriter([ref = engine::Ref<LootJournal>(this)](const std::string& str, bool on) {
        if (LootJournal* journal = ref.Get()) journal->AddText(str, on);
    });
}

void LootJournal::OnFirstFrame() {
    messages.clear();
    scheduled = true;
    Schedule();
}

// Hiding the panel stops its timer with it, so showing it again starts the count-down anew.
void LootJournal::OnEnable() {
    if (scheduled) Schedule();
}

void LootJournal::Schedule() {
    CancelRepeats();
    Repeat([this] { SlowUpdate(); }, slowUpdateRate, slowUpdateRate);
}

void LootJournal::AddText(const std::string& str, bool on) {
    GetSceneObject().SetActive(on);
    AddText(str);
}

void LootJournal::AddText(const std::string& str) {
    messages.emplace_back(str, baseTime);
    if (maxLines > 0 && messages.size() > static_cast<std::size_t>(maxLines)) {
        messages.erase(messages.begin(), messages.end() - maxLines);
    }
    SlowUpdate();
}

void LootJournal::Hide() {
    messages.clear();
    GetSceneObject().SetActive(false);
}

void LootJournal::SlowUpdate() {
    if (!GetSceneObject().ActiveInHierarchy()) return;
    std::string built;
    for (auto it = messages.begin(); it != messages.end();) {
        it->time -= slowUpdateRate;
        if (it->time > 0.0f) {
            built += it->text + "\n";
            ++it;
        } else {
            it = messages.erase(it);
        }
    }
    if (messages.empty()) {
        Hide();
        return;
    }
    if (engine::ui::Text* widget = TextWidget()) widget->text = built;
}

engine::ui::Text* LootJournal::TextWidget() {
    if (!text) text.Reset(GetComponentInChildren<engine::ui::Text>(true));
    return text.Get();
}

}  // namespace inventory_ui
