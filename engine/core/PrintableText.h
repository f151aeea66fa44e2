#pragma once
#include <string>
#include <string_view>

namespace Engine {

// Text from outside (a server's answer, a file), fit to go into a log line: valid UTF-8 is kept,
// while bytes that are not UTF-8 and control characters (C0, DEL and C1) become \xNN, so nothing a
// terminal would act on or garble reaches it. A backslash is kept as it is. Past `maxLength`
// bytes of output the rest is left out, marked by " [N bytes more]", so a line stays a line.
std::string PrintableText(std::string_view text, size_t maxLength = 400);

} // namespace Engine
