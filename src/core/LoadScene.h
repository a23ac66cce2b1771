#pragma once
// Loads a scene of the build list, by number, when anything walks into its
// trigger volume.

#include "engine/core/Component.h"

namespace core {

class LoadScene : public engine::Component {
public:
    int level = 0;  // build number of the scene to load

    void OnTriggerEnter(engine::Collider& other) override;
};

}  // namespace core
