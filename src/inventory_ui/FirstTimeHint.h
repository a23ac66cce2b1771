#pragma once
// The hints by the empty hot bar and "In hand" slots: shown the first time the
// backpack opens in a save, then never again (the save remembers it). The hints
// are this object's children; they stay for the whole of that first look.

#include "engine/core/Component.h"

namespace inventory_ui {

class FirstTimeHint : public engine::Component {
public:
    void OnEnable() override;
};

}  // namespace inventory_ui
