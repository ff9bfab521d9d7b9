#include "common/latest_worker.h"

#include <gtest/gtest.h>

#include <chrono>
#include <condition_variable>
#include <mutex>
#include <thread>
#include <vector>

namespace quavio {
namespace {

// A gate a job waits at until the test opens it.
struct Gate {
    std::mutex m;
    std::condition_variable cv;
    bool open = false;
    void Open() {
        std::lock_guard<std::mutex> l(m);
        open = true;
        cv.notify_all();
    }
    void Wait() {
        std::unique_lock<std::mutex> l(m);
        cv.wait_for(l, std::chrono::seconds(10), [&] { return open; });
    }
};

TEST(LatestWorker, OnlyTheNewestRequestsResultCounts) {
    LatestWorker worker;
    Gate first_may_end;
    std::mutex m;
    std::vector<int> delivered;
    auto deliver = [&](const WorkTicket& t, int value) {
        std::lock_guard<std::mutex> l(m);
        if (t.Current()) delivered.push_back(value);
    };
    const uint32_t first = worker.Start([&](const WorkTicket& t) {
        first_may_end.Wait();
        deliver(t, 1);
    });
    const uint32_t second = worker.Start([&](const WorkTicket& t) { deliver(t, 2); });
    EXPECT_NE(first, second);
    EXPECT_FALSE(worker.IsCurrent(first));
    EXPECT_TRUE(worker.IsCurrent(second));
    EXPECT_EQ(worker.Running() >= 1, true);
    first_may_end.Open();
    ASSERT_TRUE(worker.WaitIdle(10000));
    EXPECT_EQ(delivered, std::vector<int>{2});

    // Superseding without a new request drops the running one's result too.
    Gate third_may_end;
    worker.Start([&](const WorkTicket& t) {
        third_may_end.Wait();
        deliver(t, 3);
    });
    KillThread(worker);
    third_may_end.Open();
    ASSERT_TRUE(worker.WaitIdle(10000));
    EXPECT_EQ(delivered, std::vector<int>{2});
}

TEST(LatestWorker, WaitIdleIsBounded) {
    LatestWorker worker;
    Gate may_end;
    worker.Start([&](const WorkTicket&) { may_end.Wait(); });
    auto start = std::chrono::steady_clock::now();
    EXPECT_FALSE(worker.WaitIdle(50));
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(5));
    EXPECT_EQ(worker.Running(), 1);
    may_end.Open();
    EXPECT_TRUE(worker.WaitIdle(10000));
    EXPECT_EQ(worker.Running(), 0);
    EXPECT_TRUE(worker.WaitIdle(0));
}

TEST(LatestWorker, AJobMayOutliveItsWorker) {
    Gate may_end;
    bool was_current = true;
    std::thread::id ran_on;
    std::thread job_thread;
    {
        LatestWorker worker;
        worker.SetLauncher([&](std::function<void()> fn) {
            job_thread = std::thread(std::move(fn));
            return true;
        });
        worker.Start([&](const WorkTicket& t) {
            may_end.Wait();
            was_current = t.Current();
            ran_on = std::this_thread::get_id();
        });
    }
    may_end.Open();
    job_thread.join();
    EXPECT_TRUE(was_current) << "nothing superseded it";
    EXPECT_NE(ran_on, std::this_thread::get_id());
}

TEST(LatestWorker, AJobThatCannotStartIsNotCountedAsRunning) {
    LatestWorker worker;
    bool ran = false;
    worker.SetLauncher([](std::function<void()>) { return false; });
    worker.Start([&](const WorkTicket&) { ran = true; });
    EXPECT_FALSE(ran);
    EXPECT_EQ(worker.Running(), 0);
    EXPECT_TRUE(worker.WaitIdle(0));
}

}  // namespace
}  // namespace quavio
