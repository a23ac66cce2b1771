#pragma once
// The one way survival code writes into the on-screen loot journal. The
// journal installs its writer when it wakes and removes it when it goes;
// with no journal in the scene a line is dropped.

#include "engine/resources/Sprite.h"

#include <functional>
#include <string>

namespace records {

class JournalLine {
public:
    using Writer = std::function<void(const std::string& text, bool show, const engine::Sprite& icon)>;

    static void SetWriter(Writer writer) { WriterSlot() = std::move(writer); }
    // `show` also switches the journal on (it hides itself when its last line expires);
    // a line about an item kind shows the kind's icon before it.
    static void Add(const std::string& text, bool show, const engine::Sprite& icon = {}) {
        if (const Writer& w = WriterSlot()) w(text, show, icon);
    }

private:
    static Writer& WriterSlot() {
        static Writer writer;
        return writer;
    }
};

}  // namespace records
