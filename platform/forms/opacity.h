// Fade and transparency arithmetic of the skin host, kept free of windows.h
// so it is tested natively.
#pragma once

namespace quavio::forms {

// A window's opacity is its fade alpha scaled by its transparency, both
// 0..255 (values outside are clamped): alpha * transparency / 255, truncated.
int EffectiveOpacity(int alpha, int transparency);

// One step of a fade-in: step k (1, 2, 3, ...) raises the alpha by k; a step
// that would reach 255 or more gives 255. Returns the new alpha.
int FadeInStep(int alpha, int k);

// One step of a fade-out: lowers the alpha by k; a step that would reach 0
// or less gives 0.
int FadeOutStep(int alpha, int k);

}  // namespace quavio::forms
