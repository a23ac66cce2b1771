#pragma once
// Something of the world that keeps its own keys with the saved game (the
// island's felled trees): the save calls it inside its store transaction, so
// those keys are written with the rest or not at all. It reads them back itself.

namespace records {

class WorldSave {
public:
    virtual ~WorldSave() = default;
    virtual void SaveWorld() = 0;
};

}  // namespace records
