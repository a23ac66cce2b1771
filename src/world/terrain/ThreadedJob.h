#pragma once
// A piece of work run once on a worker thread of its own. The caller starts it
// and polls Update until it reports the job done; the done flag is read and
// written under the job's lock, after all of the work's results are written, so
// the caller may read them once Update has returned true.

#include <atomic>
#include <mutex>
#include <thread>

namespace world {

class ThreadedJob {
public:
    ThreadedJob() = default;
    ThreadedJob(const ThreadedJob&) = delete;
    ThreadedJob& operator=(const ThreadedJob&) = delete;
    // Derived jobs call Abort in their own destructor, while their state still exists.
    virtual ~ThreadedJob();

    // Creates the worker thread and runs the job on it. A job runs once; a second start is logged.
    virtual void Start();
    // Asks the work to stop early and waits for the worker; the job then never reports done.
    virtual void Abort();

protected:
    // The work, on the worker thread.
    virtual void ThreadFunction() {}
    // Called on the polling thread when Update sees the job done.
    virtual void OnFinished() {}

public:
    // Polls: when the job is done, calls OnFinished and returns true.
    virtual bool Update();

    bool IsDone() const;
    // True once a worker thread exists, even after it has ended.
    bool isRunning() const { return started_; }

protected:
    void SetIsDone(bool done);
    // Long work checks this now and then and returns early when it is set.
    bool AbortRequested() const { return abortRequested_.load(std::memory_order_relaxed); }

private:
    void Run();
    void Join();

    mutable std::mutex lock_;
    bool isDone_ = false;
    bool started_ = false;
    std::atomic<bool> abortRequested_{false};
    std::thread thread_;
};

}  // namespace world
