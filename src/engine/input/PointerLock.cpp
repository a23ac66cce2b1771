/*
 * Pointer deltas add up in one sum while a frame runs, and BeginFrame publishes that sum and
 * clears it, so Motion holds steady until the next frame begins.
 */
#include "engine/input/PointerLock.h"

namespace engine {
namespace {
struct State {
    bool wanted = false;
    glm::vec2 queued{0.0f};
    glm::vec2 motion{0.0f};
};
State& S() {
    static State s;
    return s;
}
}  // namespace

void PointerLock::Want(bool on) { S().wanted = on; }
bool PointerLock::Wanted() { return S().wanted; }
glm::vec2 PointerLock::Motion() { return S().motion; }
void PointerLock::QueueMotion(glm::vec2 delta) { S().queued += delta; }

void PointerLock::BeginFrame() {
    S().motion = S().queued;
    S().queued = glm::vec2(0.0f);
}

void PointerLock::Reset() { S() = State{}; }

}  // namespace engine
