/*
 * Polls the leave button every frame and passes a press on to the linked boat; with no boat set, a
 * press does nothing.
 */
#include "creatures/BoatBtn.h"

#include "creatures/Boat.h"
#include "engine/core/ClassRegistry.h"
#include "engine/input/Input.h"

namespace creatures {

ENGINE_COMPONENT(BoatBtn, "BoatBtn") {
    c.Field("boat", &BoatBtn::boat);
    c.Method("SkipBoat", &BoatBtn::SkipBoat);
}

void BoatBtn::SkipBoat() {
    if (boat) boat->Leave();
}

void BoatBtn::OnFrame() {
    if (engine::Input::ButtonDown(kButton)) SkipBoat();
}

}  // namespace creatures
