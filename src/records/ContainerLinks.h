#pragma once
// What the building saver needs of a container (a storage box) that lives in a
// sibling folder: its store, and the switch that makes its first frame keep what
// the store holds now instead of drawing or restoring contents of its own.

namespace records {

class Inventory;

class Container {
public:
    virtual ~Container() = default;
    // The container's store, made on first use; none for a single pickup.
    virtual Inventory* ContainerStore() = 0;
    virtual void KeepContents() = 0;
};

}  // namespace records
