// Small text and geometry tests used by several windows. Platform-free.
#pragma once
#include <string>
#include <string_view>

namespace quavio {

// The text after the last occurrence of the separator, "" when it does not
// occur. Only matches that start on a character boundary count, so the trail
// byte 0x5C of a GBK character is not a backslash.
std::string TextAfterLast(std::string_view text, std::string_view separator);

// True when the point lies outside the rectangle; a point on the right or
// bottom edge is inside.
bool PointOutsideRect(double x, double y, double left, double top, double width, double height);

}  // namespace quavio
