#pragma once
// The leave-boat button ("BOATBTN"): shown while the player rides a boat; a tap,
// or its key, leaves the boat.

#include "engine/core/Component.h"

namespace creatures {

class Boat;

class BoatBtn : public engine::Component {
public:
    static constexpr const char* kButton = "LeaveBoat";  // the input button (touch and keys)

    engine::Ref<Boat> boat;

    void SkipBoat();
    void OnFrame() override;
};

}  // namespace creatures
