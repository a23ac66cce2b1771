#pragma once
// A waypoint of the road graph: the waypoints a car may drive to next. Its
// marker mesh is for the scene's authors; `changecolor_` hides it in play.

#include "engine/core/Component.h"

#include <vector>

namespace creatures {

class WP : public engine::Component {
public:
    std::vector<engine::Ref<engine::Transform>> next_wps;
    bool changecolor_ = false;

    // One of the followers, drawn at random; none for a dead end.
    engine::Transform* DrawNext() const;

    void OnFrame() override;
};

}  // namespace creatures
