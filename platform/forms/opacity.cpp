#include "platform/forms/opacity.h"

namespace quavio::forms {

namespace {
int Clamp255(int v) { return v < 0 ? 0 : (v > 255 ? 255 : v); }
}  // namespace

int EffectiveOpacity(int alpha, int transparency) {
    return Clamp255(alpha) * Clamp255(transparency) / 255;
}

int FadeInStep(int alpha, int k) {
    return alpha + k >= 255 ? 255 : alpha + k;
}

int FadeOutStep(int alpha, int k) {
    return alpha - k <= 0 ? 0 : alpha - k;
}

}  // namespace quavio::forms
