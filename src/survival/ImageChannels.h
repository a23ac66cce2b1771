#pragma once
// Lets animation tracks drive the colour of the image on its object, one
// message per channel ("SetRed", "SetGreen", "SetBlue", "SetAlpha"): the
// screen's red and green flashes are an image whose channels a state machine plays.

#include "engine/core/Component.h"

namespace survival {

class ImageChannels : public engine::Component {
public:
    void SetRed(float v) { Set(0, v); }
    void SetGreen(float v) { Set(1, v); }
    void SetBlue(float v) { Set(2, v); }
    void SetAlpha(float v) { Set(3, v); }

private:
    void Set(int channel, float v);
};

}  // namespace survival
