#include "program/core/latest_worker.h"

#include <thread>

namespace quavio {

uint32_t LatestWorker::Start(Job job) {
    const uint32_t generation = ++*counter_;
    std::thread([ticket = WorkTicket(counter_, generation), job = std::move(job)] { job(ticket); })
        .detach();
    return generation;
}

}  // namespace quavio
