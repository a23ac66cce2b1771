/*
 * Keeps a fixed pool of phrase objects and reuses them for the notices on screen. A line comes in
 * through AddText, takes a hidden phrase or else the oldest shown one, becomes the last sibling
 * and is placed by Arrange. Two pieces of object state do the bookkeeping: a phrase's own active
 * flag says whether it is in use, and sibling order is age order. Each late frame lays the rows
 * out again, or hides the panel once no phrase is in use.
 */
#include "inventory_ui/LootJournal.h"

#include "engine/core/ClassRegistry.h"
#include "engine/core/Engine.h"
#include "engine/ui/Font.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "inventory_ui/HistoryPhraseRemove.h"
#include "records/JournalLine.h"

#include <algorithm>
#include <cmath>

namespace inventory_ui {

ENGINE_COMPONENT(LootJournal, "LootJournal") {
    c.Field("baseTime", &LootJournal::baseTime);
    // Zero is allowed here, but MakePhrases raises it to one, since AddText needs a phrase to
    // write into.
    c.Field("maxLines", &LootJournal::maxLines, engine::Within(0, 1000));
    c.Method("Hide", &LootJournal::Hide);
}

namespace {
constexpr float kLineHeight = 1.3f;  // of the font size
constexpr float kIconGap = 6.0f;      // between a line's icon and its text

engine::ui::Image* IconOf(const HistoryPhraseRemove& phrase) {
    engine::Transform* icon = phrase.GetTransform().Find("Icon");
    return icon != nullptr ? icon->GetSceneObject().GetComponent<engine::ui::Image>() : nullptr;
}

// The drawn width of a row, as the text lays it out (without kerning: near enough to place an icon by).
float RowWidth(const std::u32string& row, int pixelSize) {
    engine::ui::Font* font = engine::ui::Font::Default();
    float width = 0.0f;
    if (font != nullptr) {
        for (char32_t c : row) width += font->GetGlyph(c, pixelSize).advance;
    }
    return width;
}
}  // namespace

void LootJournal::OnCreate() {
    // Survival and core code write through this hook; the panel may start hidden,
    // so the hook is installed when the journal is made, not when it is first shown.
    records::JournalLine::SetWriter(
        [ref = engine::Ref<LootJournal>(this)](const std::string& str, bool on, const engine::Sprite& icon) {
            // The writer can outlive this journal, so it holds a handle and drops the line when
            // the journal is gone.
            if (LootJournal* journal = ref.Get()) journal->AddText(str, on, icon);
        });
}

void LootJournal::MakePhrases() {
    // The pool is built once: later changes to maxLines or baseTime do not reach the phrases
    // already made.
    if (lines) return;
    pattern.Reset(GetComponentInChildren<engine::ui::Text>(true));
    lines.Reset(pattern ? &pattern->GetTransform() : &GetTransform());
    for (int i = 0; i < std::max(maxLines, 1); ++i) {
        engine::SceneObject* o = engine::Engine::Get().CreateObject("Phrase");
        // Inactive marks the phrase as free, which is how AddText finds it.
        o->SetActive(false);
        o->GetTransform().SetParent(lines.Get(), false);
        auto* rect = o->AddComponent<engine::ui::RectTransform>();
        // Stretched across the parent's top edge and hung from its own top: a sizeDelta x of 0
        // then means full width, and Arrange only has to move the row down.
        rect->anchorMin = {0.0f, 1.0f};
        rect->anchorMax = {1.0f, 1.0f};
        rect->pivot = {0.5f, 1.0f};
        auto* text = o->AddComponent<engine::ui::Text>();
        if (pattern) {
            text->fontSize = pattern->fontSize;
            text->alignment = pattern->alignment;
            text->color = pattern->color;
        }
        o->AddComponent<HistoryPhraseRemove>()->time = baseTime;
        // The item's icon, left of the line's first row (placed by Arrange).
        engine::SceneObject* icon = engine::Engine::Get().CreateObject("Icon");
        icon->GetTransform().SetParent(&o->GetTransform(), false);
        auto* iconRect = icon->AddComponent<engine::ui::RectTransform>();
        // Pinned to the middle of the row's top with the pivot at the icon's right edge, so its x
        // position is where that right edge lies.
        iconRect->anchorMin = iconRect->anchorMax = {0.5f, 1.0f};
        iconRect->pivot = {1.0f, 1.0f};
        icon->AddComponent<engine::ui::Image>()->raycastTarget = false;
        icon->SetActive(false);
    }
}

std::vector<HistoryPhraseRemove*> LootJournal::Lines() const {
    std::vector<HistoryPhraseRemove*> out;
    if (!lines) return out;
    for (engine::Transform* child : lines->Children()) {
        auto* phrase = child->GetSceneObject().GetComponent<HistoryPhraseRemove>();
        // The phrase's own flag counts, not the hierarchy's, so lines added while the panel is
        // hidden are still listed.
        if (phrase != nullptr && child->GetSceneObject().ActiveSelf()) out.push_back(phrase);
    }
    return out;
}

void LootJournal::AddText(const std::string& str, bool on, const engine::Sprite& icon) {
    GetSceneObject().SetActive(on);
    AddText(str, icon);
}

void LootJournal::AddText(const std::string& str, const engine::Sprite& icon) {
    MakePhrases();
    HistoryPhraseRemove* phrase = nullptr;
    for (engine::Transform* child : lines->Children()) {
        auto* p = child->GetSceneObject().GetComponent<HistoryPhraseRemove>();
        if (p != nullptr && !child->GetSceneObject().ActiveSelf()) {
            phrase = p;
            break;
        }
    }
    // With four phrases showing A, B, C and D, a new E overwrites A, and the move to last sibling
    // below makes the order B, C, D, E.
    if (phrase == nullptr) phrase = Lines().front();  // all shown: the oldest goes
    engine::SceneObject& o = phrase->GetSceneObject();
    o.GetComponent<engine::ui::Text>()->text = str;
    if (engine::ui::Image* image = IconOf(*phrase)) {
        image->sprite = icon;
        image->GetSceneObject().SetActive(static_cast<bool>(icon));
    }
    o.GetTransform().SetAsLastSibling();
    // Shown anew, the phrase counts its whole time again.
    o.SetActive(false);
    o.SetActive(true);
    Arrange();
}

void LootJournal::Hide() {
    for (HistoryPhraseRemove* phrase : Lines()) phrase->Hide();
    GetSceneObject().SetActive(false);
}

std::vector<LootMessage> LootJournal::Messages() const {
    std::vector<LootMessage> out;
    for (HistoryPhraseRemove* phrase : Lines()) {
        // Under a hidden panel a phrase is not counting down, so its full time is what it has
        // left.
        const bool counting = phrase->GetSceneObject().ActiveInHierarchy();
        out.emplace_back(phrase->GetComponent<engine::ui::Text>()->text, counting ? phrase->time : phrase->FullTime());
    }
    return out;
}

std::string LootJournal::ShownText() const {
    std::string built;
    for (const LootMessage& m : Messages()) built += m.text + "\n";
    return built;
}

void LootJournal::OnLateFrame() {
    if (Lines().empty()) {
        Hide();
        return;
    }
    // Done every frame, this closes the gap an expired phrase leaves and wraps the text again when
    // the panel's width changes.
    Arrange();
}

// One under another from the top, a wrapped line taking the room it needs.
void LootJournal::Arrange() {
    auto* parent = lines ? lines->GetSceneObject().GetComponent<engine::ui::RectTransform>() : nullptr;
    const float width = parent != nullptr ? parent->Size().x : 0.0f;
    float y = 0.0f;
    for (HistoryPhraseRemove* phrase : Lines()) {
        auto* text = phrase->GetComponent<engine::ui::Text>();
        auto* rect = phrase->GetComponent<engine::ui::RectTransform>();
        const std::vector<std::u32string> broken =
            width > 0.0f ? engine::ui::Text::BreakLines(engine::ui::Text::DecodeUtf8(text->text), text->fontSize, width)
                         : std::vector<std::u32string>{};
        // An unknown width or an empty text still takes the height of one row.
        const std::size_t rows = std::max<std::size_t>(broken.size(), 1);
        // Two rows at font size 18 give 2 * 18 * 1.3 = 46.8, rounded up to 47, so the next line
        // starts 47 lower.
        const float height = std::ceil(static_cast<float>(rows) * text->fontSize * kLineHeight);
        rect->anchoredPosition = {0.0f, -y};
        rect->sizeDelta = {0.0f, height};
        if (engine::ui::Image* icon = IconOf(*phrase); icon != nullptr && icon->GetSceneObject().ActiveSelf()) {
            // Centred text: its first row starts half its width left of the middle.
            const float firstRow = broken.empty() ? 0.0f : RowWidth(broken.front(), text->fontSize);
            const float side = std::round(text->fontSize * kLineHeight);
            auto* iconRect = icon->GetSceneObject().GetComponent<engine::ui::RectTransform>();
            // A first row 100 wide puts the icon's right edge at -50 - 6 = -56 from the middle.
            iconRect->anchoredPosition = {std::round(-firstRow * 0.5f - kIconGap), 0.0f};
            iconRect->sizeDelta = {side, side};
        }
        y += height;
    }
}

}  // namespace inventory_ui
