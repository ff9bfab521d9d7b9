/*
 * Tells background jobs whether a newer request has replaced them, through a state block shared by
 * the owner and its tickets. Start takes a generation, counts the job as running, then hands the
 * launcher a wrapper that runs the job and counts it out again. The generation is atomic and read
 * without the lock; the running count is guarded by the mutex that WaitIdle waits with.
 */
#include "common/latest_worker.h"

#include <chrono>
#include <condition_variable>
#include <mutex>
#include <thread>

namespace quavio {

namespace detail {
struct WorkerState {
    std::atomic<uint32_t> generation{0};
    mutable std::mutex mutex;
    mutable std::condition_variable idle;
    int running = 0;
};
}  // namespace detail

namespace {

bool RunOnNewThread(std::function<void()> fn) {
    try {
        std::thread(std::move(fn)).detach();
        return true;
    } catch (...) {
        return false;
    }
}

}  // namespace

bool WorkTicket::Current() const { return state_->generation.load() == generation_; }

LatestWorker::LatestWorker() : state_(std::make_shared<detail::WorkerState>()), launcher_(RunOnNewThread) {}

LatestWorker::~LatestWorker() = default;

uint32_t LatestWorker::Begin() { return ++state_->generation; }

void LatestWorker::Supersede() { ++state_->generation; }

bool LatestWorker::IsCurrent(uint32_t generation) const { return state_->generation.load() == generation; }

uint32_t LatestWorker::Current() const { return state_->generation.load(); }

uint32_t LatestWorker::Start(Job job) {
    const uint32_t generation = Begin();
    // The wrapper captures this shared pointer rather than the object, so a detached thread can
    // still finish after the LatestWorker is destroyed.
    std::shared_ptr<detail::WorkerState> state = state_;
    {
        std::lock_guard<std::mutex> lock(state->mutex);
        // Counted before the launch, so a WaitIdle right after Start also waits for a job whose
        // thread has not begun.
        ++state->running;
    }
    auto finished = [](detail::WorkerState& s) {
        std::lock_guard<std::mutex> lock(s.mutex);
        if (--s.running == 0) s.idle.notify_all();
    };
    bool started = launcher_ && launcher_([state, generation, job = std::move(job), finished] {
        WorkTicket ticket(state, generation);
        if (job) job(ticket);
        finished(*state);
    });
    // The wrapper did not run, so its count is given back here. A launcher that returns false must
    // not have run it, or the count would drop twice.
    if (!started) finished(*state);
    return generation;
}

int LatestWorker::Running() const {
    std::lock_guard<std::mutex> lock(state_->mutex);
    return state_->running;
}

bool LatestWorker::WaitIdle(uint32_t ms) const {
    std::unique_lock<std::mutex> lock(state_->mutex);
    return state_->idle.wait_for(lock, std::chrono::milliseconds(ms), [this] { return state_->running == 0; });
}

}  // namespace quavio
