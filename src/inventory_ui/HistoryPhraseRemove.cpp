/*
 * Counts a phrase's display time down and deactivates its object at zero.
 */
#include "inventory_ui/HistoryPhraseRemove.h"

#include "engine/core/ClassRegistry.h"
#include "engine/core/Time.h"

namespace inventory_ui {

ENGINE_COMPONENT(HistoryPhraseRemove, "HistoryPhraseRemove") {
    c.Field("time", &HistoryPhraseRemove::time);
    c.Method("Hide", &HistoryPhraseRemove::Hide);
}

void HistoryPhraseRemove::OnEnable() {
    // _time starts at 0, so a first showing with time 5 stores 5. Later showings find time run
    // down and restore 5.
    if (time > _time) _time = time;
    else time = _time;
}

void HistoryPhraseRemove::OnFrame() {
    time -= engine::Time::Delta();
    if (time <= 0.0f) Hide();
}

void HistoryPhraseRemove::Hide() { GetSceneObject().SetActive(false); }

}  // namespace inventory_ui
