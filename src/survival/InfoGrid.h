#pragma once
// The information panel: the vitals as "current/maximum" and the score, written
// when the panel asks for them (UpdateStats is bound to a widget).

#include "engine/core/Component.h"

#include <string>

namespace engine::ui {
class Text;
}

namespace survival {

class InfoGrid : public engine::Component {
public:
    engine::Ref<engine::ui::Text> Health, Energy, Food, Oxygen, Gold;

    void UpdateStats();

    // "87/100": the value truncated, the maximum in its shortest form (100.5 stays 100.5).
    static std::string FormatStat(const std::string& name, float current, float max);
};

}  // namespace survival
