#pragma once
// Creates a list of objects when its scene starts, each where its template puts it.

#include "engine/core/Component.h"
#include "engine/core/Template.h"

#include <vector>

namespace core {

class InitScene : public engine::Component {
public:
    std::vector<engine::Template> templates;

    void OnCreate() override;
};

}  // namespace core
