#pragma once
// Places the active children of its object in a grid of equal cells, starting
// at one corner of its rectangle and filling rows (or columns) first. Each
// child is anchored to that corner and given the cell's size. Switched off
// (enabled = false) it leaves the children where they are, so one can be
// dragged away without the others closing the gap.

#include "engine/core/Component.h"
#include "engine/core/FieldCodec.h"
#include "engine/ui/LayoutController.h"

#include <glm/glm.hpp>

#include <vector>

namespace engine::ui {

struct Padding {
    float left = 0.0f;
    float right = 0.0f;
    float top = 0.0f;
    float bottom = 0.0f;

    static void DescribeRecord(RecordBuilder<Padding>& r) {
        r.Field("left", &Padding::left);
        r.Field("right", &Padding::right);
        r.Field("top", &Padding::top);
        r.Field("bottom", &Padding::bottom);
    }
};

enum class GridCorner { UpperLeft, UpperRight, LowerLeft, LowerRight };
enum class GridAxis { Horizontal, Vertical };  // which way the cells run first
enum class GridConstraint { Flexible, FixedColumnCount, FixedRowCount };

class GridLayoutGroup : public Component, public LayoutController {
public:
    Padding padding;
    glm::vec2 cellSize{100.0f, 100.0f};
    glm::vec2 spacing{0.0f, 0.0f};
    GridCorner startCorner = GridCorner::UpperLeft;
    GridAxis startAxis = GridAxis::Horizontal;
    GridConstraint constraint = GridConstraint::Flexible;
    int constraintCount = 2;
    // The group's own height follows its rows of active children, so a backdrop on it
    // has no empty end when some are hidden (for a group anchored at a point).
    bool fitHeight = false;

    void OnCreate() override;
    // Gives the children their cells; the layout pass calls it every frame while
    // enabled, and the children's Transforms follow in the same pass (or LayOutNow()).
    void ApplyLayout() override;
    // Columns and rows the grid would use for `count` children.
    glm::ivec2 GridSize(int count) const;
};

}  // namespace engine::ui

namespace engine {
template <>
struct EnumNames<ui::GridCorner> {
    static constexpr bool defined = true;
    static auto Get() {
        return std::vector<std::pair<ui::GridCorner, const char*>>{{ui::GridCorner::UpperLeft, "UpperLeft"},
                                                                   {ui::GridCorner::UpperRight, "UpperRight"},
                                                                   {ui::GridCorner::LowerLeft, "LowerLeft"},
                                                                   {ui::GridCorner::LowerRight, "LowerRight"}};
    }
};
template <>
struct EnumNames<ui::GridAxis> {
    static constexpr bool defined = true;
    static auto Get() {
        return std::vector<std::pair<ui::GridAxis, const char*>>{{ui::GridAxis::Horizontal, "Horizontal"},
                                                                 {ui::GridAxis::Vertical, "Vertical"}};
    }
};
template <>
struct EnumNames<ui::GridConstraint> {
    static constexpr bool defined = true;
    static auto Get() {
        return std::vector<std::pair<ui::GridConstraint, const char*>>{
            {ui::GridConstraint::Flexible, "Flexible"},
            {ui::GridConstraint::FixedColumnCount, "FixedColumnCount"},
            {ui::GridConstraint::FixedRowCount, "FixedRowCount"}};
    }
};
}  // namespace engine
