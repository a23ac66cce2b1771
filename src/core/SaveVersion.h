#pragma once
// The saved game's format version, checked when a game scene starts: a store
// written by a newer game (or whose version cannot be read) is not loaded and
// not written, so the save stays whole for the game that made it.

namespace core {

// True when this game knows the store's save version (a store without one is of
// version 1). Otherwise the store leaves its file alone for the rest of the run
// (it goes on empty, in memory, with saving off) and the log says why, naming
// both versions.
bool CheckSaveVersion();

}  // namespace core
