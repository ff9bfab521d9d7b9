// Background jobs of one kind where only the newest counts. Starting a job
// supersedes the one before; a superseded job is never stopped, it runs to its
// end and its result is dropped. Jobs never touch windows: they hand results
// to the window thread, which checks the generation again before applying.
#pragma once
#include <stdint.h>

#include <atomic>
#include <functional>
#include <memory>

namespace quavio {

class WorkTicket {
public:
    WorkTicket(std::shared_ptr<std::atomic<uint32_t>> counter, uint32_t generation)
        : counter_(std::move(counter)), generation_(generation) {}
    uint32_t generation() const { return generation_; }
    bool Current() const { return counter_->load() == generation_; }

private:
    std::shared_ptr<std::atomic<uint32_t>> counter_;
    uint32_t generation_;
};

class LatestWorker {
public:
    using Job = std::function<void(const WorkTicket&)>;

    LatestWorker() : counter_(std::make_shared<std::atomic<uint32_t>>(0)) {}

    // Supersedes the running job and runs `job` on a thread of its own (not
    // kept: the thread ends by itself). Returns the new generation.
    uint32_t Start(Job job);

    // Marks the running job superseded without starting another.
    void Supersede() { ++*counter_; }

    bool IsCurrent(uint32_t generation) const { return counter_->load() == generation; }

private:
    std::shared_ptr<std::atomic<uint32_t>> counter_;
};

}  // namespace quavio
