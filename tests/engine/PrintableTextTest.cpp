/*
 * Checks that valid UTF-8 passes unchanged while control characters and malformed bytes become
 * \xNN escapes, and that long text is cut with a note of what is left.
 */
#include "engine/core/PrintableText.h"

#include <gtest/gtest.h>

#include <string>

namespace {

TEST(PrintableText, KeepsValidTextAndEscapesWhatATerminalWouldActOnOrGarble) {
    // A backslash is not escaped itself, so the result cannot be turned back for certain. The
    // string with a NUL states its length, as a plain literal would end there.
    const std::pair<std::string, std::string> cases[] = {
        {"plain \\ text", "plain \\ text"},
        {"caf\xc3\xa9 \xe2\x82\xac \xf0\x9f\x8e\xa8", "caf\xc3\xa9 \xe2\x82\xac \xf0\x9f\x8e\xa8"}, // 2, 3 and 4 bytes
        {"\x1b[2J\a\t\n\x7f", "\\x1b[2J\\x07\\x09\\x0a\\x7f"},
        {"\xc2\x9b[31m", "\\xc2\\x9b[31m"}, // C1 control: CSI
        {std::string("a\0b", 3), "a\\x00b"},
        {"\xff\xfe", "\\xff\\xfe"},
        {"\x80 stray", "\\x80 stray"},
        {"\xc0\xaf overlong", "\\xc0\\xaf overlong"},
        {"\xed\xa0\x80 surrogate", "\\xed\\xa0\\x80 surrogate"},
        {"\xf4\x90\x80\x80 past U+10FFFF", "\\xf4\\x90\\x80\\x80 past U+10FFFF"},
        {"cut \xe2\x82", "cut \\xe2\\x82"},
    };
    for (const auto& [text, printable] : cases) EXPECT_EQ(Engine::PrintableText(text), printable) << printable;
    // 1 << 20 is 1048576 bytes; less the 400 kept, 1048176 remain.
    EXPECT_EQ(Engine::PrintableText(std::string(1 << 20, 'x')), std::string(400, 'x') + " [1048176 bytes more]") << "a line stays a line";
    // One escape takes 4 characters, under the bound of 5, so a second is added whole.
    EXPECT_EQ(Engine::PrintableText("\xff\xff\xff\xff", 5), "\\xff\\xff [2 bytes more]") << "an escape is not cut in two";
}

} // namespace
