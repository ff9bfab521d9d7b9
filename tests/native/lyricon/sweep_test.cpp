#include <gtest/gtest.h>

#include <map>

#include "modules/lyricon/core/sweep.h"

namespace quavio::lyricon {
namespace {

struct Shown {
    std::string text;
    int percent = -1;
    int count = 0;
};

// Records what the windows show and what the timers run at.
class FakeWindows : public SweepPort {
public:
    void ShowLine(int w, const std::string& text, int percent) override {
        shown[w].text = text;
        shown[w].percent = percent;
        ++shown[w].count;
    }
    void SetTimer(int t, int ms) override { timer[t] = ms; }
    int64_t NowMs() override { return now; }
    Shown shown[2];
    int64_t now = 0;
    int timer[2] = {0, 0};
};

LineTable Table(std::initializer_list<std::pair<int32_t, const char*>> rows) {
    LineTable t;
    for (auto& r : rows) t.push_back({r.first, r.second});
    return t;
}

// Runs timer w until it stops, up to a bound.
int RunUntilStopped(Sweep& s, FakeWindows& f, int w) {
    int ticks = 0;
    while (f.timer[w] > 0 && ticks < 1000) {
        s.Tick(w);
        ++ticks;
    }
    return ticks;
}

class SweepTest : public ::testing::Test {
protected:
    FakeWindows f;
    Sweep s{f};
};

TEST_F(SweepTest, ResyncBeforeTheFirstLine) {
    s.Load(Table({{3000, "one"}, {6000, "two"}, {9000, "three"}}));
    s.SetPosition(0, true);
    EXPECT_EQ(f.shown[0].text, "");
    EXPECT_EQ(f.shown[1].text, "one");
    EXPECT_EQ(f.timer[0], 0);
    s.SetPosition(2999, false);
    EXPECT_EQ(s.next_line(), 0);
    s.SetPosition(3000, false);
    EXPECT_EQ(s.next_line(), 1);
    EXPECT_EQ(f.timer[0], 19);  // 3 000 ms line: trunc(6.5 * 3)
}

TEST_F(SweepTest, LinesAlternateBetweenWindows) {
    s.Load(Table({{1000, "a"}, {5000, "b"}, {9000, "c"}}));
    s.SetPosition(0, true);
    s.SetPosition(1000, false);
    ASSERT_EQ(f.timer[0], 26);
    s.Tick(0);  // step 1 only picks the row
    EXPECT_EQ(f.shown[0].count, 1);
    s.Tick(0);
    EXPECT_EQ(f.shown[0].text, "a");
    EXPECT_EQ(f.shown[0].percent, 2);
    for (int i = 3; i < 50; ++i) s.Tick(0);
    int before = f.shown[0].count;
    s.Tick(0);  // step 50: the other window shows the next line, this one rests
    EXPECT_EQ(f.shown[0].count, before);
    EXPECT_EQ(f.shown[1].text, "b");
    EXPECT_EQ(f.shown[1].percent, 0);
    RunUntilStopped(s, f, 0);
    EXPECT_EQ(f.shown[0].percent, 100);
    EXPECT_EQ(s.step(0), 0);
    // The next line goes to the second timer and window.
    s.SetPosition(5000, false);
    EXPECT_EQ(f.timer[1], 26);
    EXPECT_EQ(f.timer[0], 0);
    s.Tick(1);
    s.Tick(1);
    EXPECT_EQ(f.shown[1].text, "b");
    EXPECT_EQ(f.shown[1].percent, 2);
}

TEST_F(SweepTest, ResyncIntoTheMiddle) {
    s.Load(Table({{0, "r0"}, {1000, "r1"}, {2000, "r2"}, {3000, "r3"}}));
    s.SetPosition(2500, true);
    // Row k = 2 starts at once on window 0, window 1 still shows it unswept.
    EXPECT_EQ(f.shown[0].text, "r1");
    EXPECT_EQ(f.shown[1].text, "r2");
    EXPECT_EQ(s.next_line(), 3);
    EXPECT_GT(f.timer[0], 0);
    for (int i = 0; i < 10; ++i) s.Tick(0);
    EXPECT_EQ(f.shown[0].text, "r2");
    EXPECT_EQ(f.shown[1].text, "r2");
    for (int i = 10; i < 50; ++i) s.Tick(0);
    EXPECT_EQ(f.shown[1].text, "r3");
}

TEST_F(SweepTest, SeekBackReturnsToRowZero) {
    LineTable t;
    for (int i = 0; i < 12; ++i) t.push_back({1000 + i * 1000, "l" + std::to_string(i)});
    s.Load(t);
    s.SetPosition(0, true);
    for (int i = 0; i < 12; ++i) s.SetPosition(1000 + i * 1000, false);
    EXPECT_EQ(s.next_line(), 12);
    s.SetPosition(500, true);
    EXPECT_EQ(s.next_line(), 0);
    EXPECT_EQ(f.shown[1].text, "l0");
    EXPECT_EQ(f.timer[0], 0);
    EXPECT_EQ(f.timer[1], 0);
}

TEST_F(SweepTest, OneLinePerCallAndTheLastLineAt20ms) {
    s.Load(Table({{0, "a"}, {100, "b"}, {200, "c"}}));
    s.SetPosition(0, true);
    EXPECT_EQ(s.next_line(), 1);
    s.SetPosition(10000, false);
    EXPECT_EQ(s.next_line(), 2);
    s.SetPosition(10000, false);
    EXPECT_EQ(s.next_line(), 3);
    EXPECT_EQ(s.interval(), 20);
    s.SetPosition(10000, false);
    EXPECT_EQ(s.next_line(), 3);
}

TEST_F(SweepTest, FileOrderAndEqualStarts) {
    s.Load(Table({{20000, "b"}, {10000, "a"}, {10000, "c"}}));
    s.SetPosition(20000, false);
    EXPECT_EQ(s.interval(), 32);  // next start lies before this one
    s.SetPosition(20000, false);
    EXPECT_EQ(s.interval(), 0);   // next line starts at the same time: not swept
}

TEST_F(SweepTest, PauseAndResumeKeepTheStep) {
    s.Load(Table({{0, "a"}, {4000, "b"}}));
    s.SetPosition(0, true);
    for (int i = 0; i < 40; ++i) s.Tick(0);
    s.Pause();
    EXPECT_EQ(f.timer[0], 0);
    EXPECT_EQ(s.step(0), 40);
    s.Resume();
    EXPECT_EQ(f.timer[0], 26);
    s.Tick(0);
    EXPECT_EQ(f.shown[0].percent, 41);
}

// Ticks of timer w every `every` ms of the fake clock until the clock
// reaches `until` or the timer stops; the highest percentage shown.
int TickEvery(Sweep& s, FakeWindows& f, int w, int every, int64_t until) {
    int highest = -1;
    while (f.timer[w] > 0 && f.now < until) {
        f.now += every;
        s.Tick(w);
        if (f.shown[w].percent > highest) highest = f.shown[w].percent;
    }
    return highest;
}

TEST_F(SweepTest, ShortLinesEndInTimeWhateverTheTimerFloor) {
    // A 600 ms line asks for 3 ms steps; the timer ticks every 10 or 16 ms.
    for (int every : {10, 16, 40}) {
        SCOPED_TRACE(every);
        f.now = 100000;
        s.Load(Table({{1000, "a"}, {1600, "b"}, {9000, "c"}}));
        s.SetPosition(0, true);
        s.SetPosition(1000, false);
        ASSERT_EQ(s.interval(), 3);
        int64_t start = f.now;
        EXPECT_EQ(TickEvery(s, f, 0, every, start + 600), 100);
        EXPECT_EQ(f.timer[0], 0);  // ended before the next line
        EXPECT_LE(f.now - start, 101 * 3 + every);  // 100 steps of 3 ms, then one tick
        EXPECT_EQ(f.shown[1].text, "b");  // shown on the way
    }
}

TEST_F(SweepTest, TheNextLineEndsASweepStillRunning) {
    s.Load(Table({{0, "a"}, {200, "b"}, {400, "c"}}));
    s.SetPosition(0, true);
    for (int i = 0; i < 10; ++i) s.Tick(0);  // a late timer: step 10 of 100
    s.SetPosition(200, false);
    EXPECT_EQ(f.timer[0], 0);
    EXPECT_EQ(f.shown[0].text, "a");
    EXPECT_EQ(f.shown[0].percent, 100);
    EXPECT_EQ(f.shown[1].text, "b");  // the starting line, before step 50 showed it
    EXPECT_GT(f.timer[1], 0);
    EXPECT_EQ(s.step(0), 0);
}

TEST_F(SweepTest, PausedTimeDoesNotCount) {
    s.Load(Table({{0, "a"}, {4000, "b"}}));
    s.SetPosition(0, true);
    TickEvery(s, f, 0, 26, 40 * 26);
    EXPECT_EQ(s.step(0), 40);
    s.Pause();
    f.now += 5000;
    s.Resume();
    f.now += 26;
    s.Tick(0);
    EXPECT_EQ(f.shown[0].percent, 41);
}

TEST_F(SweepTest, ResumeAfterTheEndSweepsTheLineAgain) {
    s.Load(Table({{0, "a"}, {4000, "b"}}));
    s.SetPosition(0, true);
    RunUntilStopped(s, f, 0);
    s.Resume();
    s.Tick(0);
    s.Tick(0);
    EXPECT_EQ(f.shown[0].text, "a");
    EXPECT_EQ(f.shown[0].percent, 2);
}

TEST_F(SweepTest, LoadStopsEverythingAndKeepsAlternation) {
    s.Load(Table({{0, "a"}, {4000, "b"}}));
    s.SetPosition(0, true);
    s.Tick(0);
    s.Load(Table({{0, "x"}, {4000, "y"}}));
    EXPECT_EQ(f.timer[0], 0);
    EXPECT_EQ(s.step(0), 0);
    EXPECT_EQ(s.next_line(), 0);
    s.SetPosition(0, false);  // F was 2: this line goes to the second timer
    EXPECT_EQ(f.timer[1], 26);
}

TEST_F(SweepTest, EmptyTableDoesNothing) {
    s.Load({});
    s.SetPosition(5000, true);
    s.SetPosition(6000, false);
    EXPECT_EQ(f.shown[0].count + f.shown[1].count, 0);
    s.Tick(0);
    s.Tick(1);
    s.Resume();
}

TEST_F(SweepTest, TimingShiftMovesEveryLine) {
    s.Load(Table({{300, "a"}, {4000, "b"}}));
    s.Shift(kTimingStepMs);
    EXPECT_EQ(s.StartOf(0), 800);
    EXPECT_EQ(s.StartOf(1), 4500);
    s.Shift(-2 * kTimingStepMs);
    EXPECT_EQ(s.StartOf(0), 0);
    EXPECT_EQ(s.StartOf(1), 3500);
    EXPECT_EQ(s.StartOf(-1), 0);
    EXPECT_EQ(s.TextOf(2), "");
}

TEST(Idle, Texts) {
    IdleDisplay d = IdleAfterLoad(2, "", "x");
    EXPECT_EQ(d.text[0], kProductName);
    EXPECT_EQ(d.text[1], kCreditLine);
    d = IdleAfterLoad(0, "提示", "");
    EXPECT_EQ(d.text[0], "提示");
    d = IdleAfterLoad(3, "提示", "first");
    EXPECT_EQ(d.text[1], std::string(kProductName) + " " + kCreditLine);
    d = IdleAfterLoad(3, "", "first");
    EXPECT_TRUE(d.keep[0]);
    EXPECT_EQ(d.text[1], "first");
    d = IdleAtStart("");
    EXPECT_EQ(d.text[0], kProductName);
    EXPECT_EQ(d.percent[1], 100);
    d = IdleAtStart("p");
    EXPECT_EQ(d.text[0], "p");
    EXPECT_EQ(d.percent[1], 0);
}

}  // namespace
}  // namespace quavio::lyricon
