#pragma once
// The axis and sense along which a slider or scroll bar runs, and the two
// operations they share: where a finger lies along a track, and spanning a
// fill or handle between two fractions of its parent.

#include "engine/core/FieldCodec.h"

#include <glm/glm.hpp>

namespace engine::ui {

class RectTransform;

enum class SlideDirection { LeftToRight, RightToLeft, BottomToTop, TopToBottom };

inline int AxisOf(SlideDirection d) { return d == SlideDirection::LeftToRight || d == SlideDirection::RightToLeft ? 0 : 1; }
inline bool IsReversed(SlideDirection d) { return d == SlideDirection::RightToLeft || d == SlideDirection::TopToBottom; }

// The finger's place along the track, 0 at its start and 1 at its end (not clamped).
float FractionAlong(RectTransform& track, glm::vec2 screen, SlideDirection d);
// Anchors `rect` from fraction `from` to `to` of its parent along the direction,
// across the whole parent on the other axis.
void SpanAlong(RectTransform& rect, SlideDirection d, float from, float to);

}  // namespace engine::ui

namespace engine {
template <>
struct EnumNames<ui::SlideDirection> {
    static constexpr bool defined = true;
    static auto Get() {
        return std::vector<std::pair<ui::SlideDirection, const char*>>{
            {ui::SlideDirection::LeftToRight, "LeftToRight"},
            {ui::SlideDirection::RightToLeft, "RightToLeft"},
            {ui::SlideDirection::BottomToTop, "BottomToTop"},
            {ui::SlideDirection::TopToBottom, "TopToBottom"}};
    }
};
}  // namespace engine
