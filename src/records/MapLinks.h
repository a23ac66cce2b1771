#pragma once
// The island's map screen as the item actions reach it: the Map item used from
// the backpack opens it.

namespace records {

class MapView {
public:
    virtual ~MapView() = default;
    // Shows the map over a paused game; false when it could not open.
    virtual bool OpenMap() = 0;
};

}  // namespace records
