#include "program/core/play_request.h"

#include <gtest/gtest.h>

#include <chrono>
#include <condition_variable>
#include <future>
#include <mutex>
#include <thread>
#include <vector>

namespace quavio {
namespace {

TEST(PlayRequest, SongHashAndResolutionBySource) {
    struct Case { std::string source, hash; bool resolve; };
    const Case cases[] = {
        {"C:\\音乐\\a b.mp3", "", false},
        {"0123456789abcdef0123456789ABCDEF", "0123456789abcdef0123456789ABCDEF", true},
        {"HTTP://host/a.mp3", "", false},
        {"http://host/a.mp3", "", false},
        {"https://host/a.mp3", "", true},  // only http:// and drive paths are exempt
        {"", "", true},
        {"c:/a.mp3", "", true},
        {"ab", "ab", true},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(SongHashOfSource(c.source), c.hash) << c.source;
        EXPECT_EQ(SourceNeedsResolution(c.source), c.resolve) << c.source;
    }
}

// The window thread's side: delivered items, applied only while current.
struct Inbox {
    std::mutex m;
    std::condition_variable cv;
    std::vector<std::pair<uint32_t, PlayItem>> items;
    void Put(uint32_t g, PlayItem i) {
        std::lock_guard<std::mutex> l(m);
        items.emplace_back(g, std::move(i));
        cv.notify_all();
    }
    bool WaitFor(size_t n) {
        std::unique_lock<std::mutex> l(m);
        return cv.wait_for(l, std::chrono::seconds(10), [&] { return items.size() >= n; });
    }
};

TEST(PlayWorker, ResolvesOffTheCallerAndDeliversWithItsGeneration) {
    Inbox inbox;
    std::vector<std::string> asked;
    std::mutex am;
    PlayWorker w;
    auto resolve = [&](const std::string& h) { std::lock_guard<std::mutex> l(am); asked.push_back(h); return "http://r/" + h; };
    auto deliver = [&](uint32_t g, PlayItem i) { inbox.Put(g, std::move(i)); };
    uint32_t g = w.Request({"歌", "abc123", "lrc", "abc123"}, resolve, deliver);
    ASSERT_TRUE(inbox.WaitFor(1));
    EXPECT_EQ(inbox.items[0].first, g);
    EXPECT_TRUE(w.IsCurrent(g));
    EXPECT_EQ(inbox.items[0].second.source, "http://r/abc123");
    EXPECT_EQ(inbox.items[0].second.hash, "abc123");
    EXPECT_EQ(inbox.items[0].second.title, "歌");

    uint32_t g2 = w.Request({"t", "D:\\x.mp3", "", ""}, resolve, deliver);
    ASSERT_TRUE(inbox.WaitFor(2));
    EXPECT_EQ(inbox.items[1].second.source, "D:\\x.mp3");
    EXPECT_EQ(asked, std::vector<std::string>{"abc123"});  // a drive path is not resolved
    EXPECT_FALSE(w.IsCurrent(g));
    EXPECT_TRUE(w.IsCurrent(g2));
}

TEST(PlayWorker, TwoQuickRequestsDeliverOnlyTheSecond) {
    Inbox inbox;
    std::promise<void> release_first, first_resolved;
    std::shared_future<void> first_may_finish = release_first.get_future().share();
    PlayWorker w;
    auto resolve = [&](const std::string& h) {
        if (h == "first") {
            first_may_finish.wait();  // still resolving when superseded
            first_resolved.set_value();
        }
        return "http://r/" + h;
    };
    auto deliver = [&](uint32_t g, PlayItem i) { inbox.Put(g, std::move(i)); };
    w.Request({"1", "first", "", "first"}, resolve, deliver);
    uint32_t second = w.Request({"2", "second", "", "second"}, resolve, deliver);
    ASSERT_TRUE(inbox.WaitFor(1));
    release_first.set_value();
    first_resolved.get_future().wait();
    // Whatever reaches the window thread, only the current generation plays.
    std::lock_guard<std::mutex> l(inbox.m);
    std::vector<std::string> played;
    for (auto& [g, item] : inbox.items)
        if (w.IsCurrent(g)) played.push_back(item.title);
    EXPECT_EQ(played, std::vector<std::string>{"2"});
    EXPECT_EQ(inbox.items[0].first, second);
}

TEST(PlayWorker, ResultsSupersededAfterDeliveryAreNotCurrent) {
    // The window thread checks again: a cancel between delivery and apply wins.
    Inbox inbox;
    PlayWorker w;
    uint32_t g = w.Request({"t", "http://a", "", ""}, nullptr,
                           [&](uint32_t gen, PlayItem i) { inbox.Put(gen, std::move(i)); });
    ASSERT_TRUE(inbox.WaitFor(1));
    w.Cancel();
    EXPECT_FALSE(w.IsCurrent(g));
}

}  // namespace
}  // namespace quavio
