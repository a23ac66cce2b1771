#pragma once
// The scene's one holder of the people's blood marks: a man's, a woman's and a
// soldier's. Only data; the people take what they need from it.

#include "engine/core/Component.h"
#include "engine/core/Template.h"

namespace creatures {

class templatemaster : public engine::Component {
public:
    engine::Template bloodman, bloodwoman, blood;
};

}  // namespace creatures
