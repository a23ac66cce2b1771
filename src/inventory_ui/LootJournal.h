#pragma once
// The on-screen notice list: picked-up items and other short messages, each
// shown for a few seconds, oldest first, in the first text widget under the
// journal's panel. The panel hides itself when its last line expires; it must
// be authored active so that it installs itself as the journal writer.

#include "engine/core/Component.h"

#include <string>
#include <vector>

namespace engine::ui {
class Text;
}

namespace inventory_ui {

struct LootMessage {
    std::string text;
    float time = 0.0f;  // seconds left

    LootMessage() = default;
    LootMessage(std::string txt, float tm) : text(std::move(txt)), time(tm) {}
};

class LootJournal : public engine::Component {
public:
    float baseTime = 5.0f;        // life of a new line
    float slowUpdateRate = 1.0f;  // period of the count-down
    // The newest lines kept; an older one goes at once. Lines age in play time, so
    // while a panel holds play they would otherwise pile up past the journal's room.
    int maxLines = 4;

    // Shows (`on`) or hides the panel, then adds the line.
    void AddText(const std::string& str, bool on);
    // Adds the line and ages every line by one step at once.
    void AddText(const std::string& str);
    // Drops every line and hides the panel.
    void Hide();
    void SlowUpdate();

    const std::vector<LootMessage>& Messages() const { return messages; }

    void OnCreate() override;
    void OnEnable() override;
    void OnFirstFrame() override;

private:
    void Schedule();
    engine::ui::Text* TextWidget();

    std::vector<LootMessage> messages;
    engine::Ref<engine::ui::Text> text;
    bool scheduled = false;  // the first frame has run
};

}  // namespace inventory_ui
