#pragma once

#include <string>
#include <vector>

namespace artcheck {

// Problems that would make a sprite render wrongly or not at all in nanosvg:
// a missing viewBox or size on the root, and features it does not support.
std::vector<std::string> LintSvg(const std::string& text);

} // namespace artcheck
