/*
 * Runs a derived class's work on one worker thread; a locked flag reports completion to the
 * polling thread, and an atomic flag carries the abort request to the worker.
 */
#include "world/terrain/ThreadedJob.h"

#include "engine/log/Log.h"

namespace world {

ThreadedJob::~ThreadedJob() { Join(); }

void ThreadedJob::Start() {
    if (started_) {
        engine::Log::Error("A threaded job runs only once");
        return;
    }
    started_ = true;
    thread_ = std::thread(&ThreadedJob::Run, this);
}

void ThreadedJob::Abort() {
    abortRequested_.store(true, std::memory_order_relaxed);
    Join();
}

bool ThreadedJob::Update() {
    if (!IsDone()) return false;
    Join();  // the worker has nothing left to do but return
    OnFinished();
    return true;
}

bool ThreadedJob::IsDone() const {
    std::lock_guard<std::mutex> guard(lock_);
    return isDone_;
}

void ThreadedJob::SetIsDone(bool done) {
    std::lock_guard<std::mutex> guard(lock_);
    isDone_ = done;
}

void ThreadedJob::Run() {
    ThreadFunction();
    // An aborted job leaves the flag unset, so Update keeps returning false.
    if (!AbortRequested()) SetIsDone(true);
}

void ThreadedJob::Join() {
    // Does nothing before Start or after an earlier join, so repeated calls are harmless.
    if (thread_.joinable() && thread_.get_id() != std::this_thread::get_id()) thread_.join();
}

}  // namespace world
