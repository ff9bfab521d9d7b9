/*
 * Runs RunFade against a fake target that records alpha values and pauses, so no time passes. Step
 * k changes the alpha by k, the last step is clamped to 0 or 255, and the return value is the
 * number of steps.
 */
#include "program/core/fade.h"

#include <gtest/gtest.h>

#include <vector>

namespace quavio {
namespace {

// Records the alpha after every step and the pauses between steps.
struct Recorder : FadeTarget {
    int alpha;
    std::vector<int> steps;
    std::vector<int> pauses;
    explicit Recorder(int start) : alpha(start) {}
    int Alpha() override { return alpha; }
    // The value must be stored as well as recorded, because the fade reads Alpha() again before
    // its next step.
    void SetAlpha(int a) override { alpha = a; steps.push_back(a); }
    void Pause(int ms) override { pauses.push_back(ms); }
};

TEST(Fade, InFromZeroTakes23StepsAnd22Pauses) {
    Recorder r(0);
    EXPECT_EQ(RunFade(Fade::In, r), 23);
    std::vector<int> want;
    // The sums reach 22 * 23 / 2 = 253; adding 23 would pass 255, so the last step is clamped. No
    // pause follows it, hence 22 pauses.
    for (int k = 1, a = 0; k <= 22; ++k) want.push_back(a += k);  // 1, 3, 6, ... 253
    want.push_back(255);
    EXPECT_EQ(r.steps, want);
    EXPECT_EQ(r.steps[21], 253);
    EXPECT_EQ(r.pauses, std::vector<int>(22, 10));
}

TEST(Fade, CloseFadeOutFrom255EndsAtZeroWith8msPauses) {
    Recorder r(255);
    EXPECT_EQ(RunFade(Fade::OutClose, r), 23);
    ASSERT_EQ(r.steps.size(), 23u);
    // 255 - 231 = 24 after 21 steps, then 24 - 22 = 2, then clamped to 0.
    EXPECT_EQ(r.steps[20], 24);
    EXPECT_EQ(r.steps[21], 2);
    EXPECT_EQ(r.steps[22], 0);
    EXPECT_EQ(r.pauses, std::vector<int>(22, 8));
}

TEST(Fade, TrayFadeOutStopsAtOneOrBelow) {
    Recorder r(1);
    EXPECT_EQ(RunFade(Fade::OutTray, r), 0);
    EXPECT_EQ(r.alpha, 1);
    Recorder full(255);
    RunFade(Fade::OutTray, full);
    EXPECT_EQ(full.alpha, 0);
    EXPECT_EQ(full.pauses, std::vector<int>(22, 10));
}

TEST(Fade, StartsFromWhateverAlphaRemainsAndRereadsEachStep) {
    Recorder r(1);
    RunFade(Fade::In, r);
    EXPECT_EQ(r.steps.front(), 2);
    EXPECT_EQ(r.steps.back(), 255);
    Recorder done(255);
    EXPECT_EQ(RunFade(Fade::In, done), 0);
    EXPECT_TRUE(done.steps.empty());

    // Something else raising the alpha during a pause is seen by the next step.
    struct Jumpy : Recorder {
        using Recorder::Recorder;
        // The first step leaves 1 and the pause lifts it to 200, so the second step gives 200 + 2
        // = 202.
        void Pause(int ms) override { Recorder::Pause(ms); if (steps.size() == 1) alpha = 200; }
    } j(0);
    RunFade(Fade::In, j);
    EXPECT_EQ(j.steps[1], 202);
}

}  // namespace
}  // namespace quavio
