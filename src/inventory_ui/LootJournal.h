#pragma once
// The on-screen notice list: picked-up items and other short messages, oldest
// first. Each line is a phrase object that times itself (HistoryPhraseRemove)
// and hides when its time is up, so a line ages only while the panel is shown.
// The phrases are made on first use under the panel's first text widget, in
// its font, size and colour. The panel hides itself when its last phrase has
// gone; it must be authored active so that it installs itself as the journal
// writer.

#include "engine/core/Component.h"
#include "engine/resources/Sprite.h"

#include <string>
#include <vector>

namespace engine {
class Transform;
}
namespace engine::ui {
class Text;
}

namespace inventory_ui {

class HistoryPhraseRemove;

// One line as read back: its text and the seconds it has left.
struct LootMessage {
    std::string text;
    float time = 0.0f;

    LootMessage() = default;
    LootMessage(std::string txt, float tm) : text(std::move(txt)), time(tm) {}
};

class LootJournal : public engine::Component {
public:
    float baseTime = 5.0f;  // life of a line while shown
    // The phrases. With all of them shown a new line takes the oldest one's place:
    // lines age in play time, so while a panel holds play they would pile up.
    int maxLines = 4;

    // Shows (`on`) or hides the panel, then adds the line (with an item's icon before it).
    void AddText(const std::string& str, bool on, const engine::Sprite& icon = {});
    void AddText(const std::string& str, const engine::Sprite& icon = {});
    // Drops every line and hides the panel.
    void Hide();

    // The lines shown, or waiting for the panel to be shown, oldest first.
    std::vector<LootMessage> Messages() const;
    // The same lines, each ended by a line break.
    std::string ShownText() const;

    void OnCreate() override;
    void OnLateFrame() override;

private:
    void MakePhrases();
    std::vector<HistoryPhraseRemove*> Lines() const;
    void Arrange();

    engine::Ref<engine::Transform> lines;  // the phrases' parent
    engine::Ref<engine::ui::Text> pattern;
};

}  // namespace inventory_ui
