// "Newest request wins" for one kind of background work (a search, a play
// request, a stream that opens). Starting a request takes a new generation,
// which supersedes every older one; a superseded job is never stopped: it
// runs to its end (its network waits are bounded) and its result is dropped.
// Jobs never touch windows: they post their result to the owning window,
// which applies it only while its generation is still current.
//
//   LatestWorker searches;
//   searches.Start([text, window](const WorkTicket& t) {
//       Result* r = new Result(Search(text));        // owned copies only
//       if (!t.Current() || !Post(window, t.generation(), r)) delete r;
//   });
//   ... on the window thread: if (searches.IsCurrent(generation)) Show(*r);
//
// A worker may outlive its owner: what it shares with it is kept alive by the
// tickets. Platform-free.
#pragma once
#include <stdint.h>

#include <atomic>
#include <functional>
#include <memory>

namespace quavio {

namespace detail {
struct WorkerState;
}

// What a job holds of its kind: its generation and whether it still counts.
class WorkTicket {
public:
    uint32_t generation() const { return generation_; }
    bool Current() const;

private:
    friend class LatestWorker;
    WorkTicket(std::shared_ptr<detail::WorkerState> state, uint32_t generation)
        : state_(std::move(state)), generation_(generation) {}
    std::shared_ptr<detail::WorkerState> state_;
    uint32_t generation_;
};

class LatestWorker {
public:
    using Job = std::function<void(const WorkTicket&)>;
    // Runs a job on a thread of its own; false when no thread could start.
    using Launcher = std::function<bool(std::function<void()>)>;

    LatestWorker();
    ~LatestWorker();
    LatestWorker(const LatestWorker&) = delete;
    LatestWorker& operator=(const LatestWorker&) = delete;

    // A new generation for a request the caller runs itself.
    uint32_t Begin();
    // Supersedes the running request without starting another.
    void Supersede();
    bool IsCurrent(uint32_t generation) const;
    uint32_t Current() const;

    // Begin, then run the job on a thread of its own (never kept, never
    // stopped). Returns the new generation.
    uint32_t Start(Job job);

    // Jobs of this kind that have not yet returned.
    int Running() const;
    // Waits until no job of this kind runs, at most `ms` milliseconds; true
    // when none runs.
    bool WaitIdle(uint32_t ms) const;

    // Tests run jobs where they like (on the calling thread, or not at all).
    void SetLauncher(Launcher launcher) { launcher_ = std::move(launcher); }

private:
    std::shared_ptr<detail::WorkerState> state_;
    Launcher launcher_;
};

// Marks the running worker of this kind superseded; it is not stopped.
inline void KillThread(LatestWorker& kind) { kind.Supersede(); }

}  // namespace quavio
