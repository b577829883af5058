// SPDX-License-Identifier: MIT
// The cleaning of a line and the comment test of numbered batch mode.
#include <gtest/gtest.h>

#include <string>

#include "cleaning.h"

namespace {

using namespace std::string_literals;

// Two tables drive two tests. One hands a copy of each line to blank_control_characters and checks
// both the bytes it leaves behind and the length it returns; the other hands text that is already
// blanked to is_comment_line and checks the verdict. The rows share no state, and a failure is
// traced by the reason text of its row.
struct CleaningCase {
  std::string line;
  std::string cleaned;
  const char *why;
};

// A row with a NUL inside needs the s suffix, since a plain literal would end at that NUL.
const CleaningCase cleaning_cases[] = {
    {"", "", "empty"},
    {"H2+O2=H2O\n", "H2+O2=H2O ", "the line end becomes a trailing blank"},
    {"\t\v\f\r\x01\x1f", "      ", "every byte below 0x20"},
    {" !~\x7f", " !~\x7f", "0x20 and 0x7F stay"},
    {"\x80\xa0\xe0\xff", "\x80\xa0\xe0\xff", "code page 866 letters and every high byte stay"},
    {"ab\0\t\n"s, "ab\0\t\n"s, "nothing past the terminator is touched"},
    {"KMnO4+HCl=KCl\t+MnCl2\x01+Cl2+H2O\r\n", "KMnO4+HCl=KCl +MnCl2 +Cl2+H2O  ",
     "control bytes between and after runs of 8 ordinary ones"},
    {"\x80\xff\x7f !~ab\xa0\x9f\x81\xfe cd\x1f"s, "\x80\xff\x7f !~ab\xa0\x9f\x81\xfe cd "s,
     "high bytes in a run of 8 are not taken for control bytes"},
    {"H2+O2=H2O \0\x01\x02H2O\n"s, "H2+O2=H2O \0\x01\x02H2O\n"s,
     "a NUL after 8 ordinary bytes ends the cleaning"},
};

TEST(Cleaning, ControlCharactersBecomeBlanks) {
  for (const CleaningCase &c : cleaning_cases) {
    SCOPED_TRACE(c.why);
    std::string line = c.line;
    size_t length = blank_control_characters(&line[0], line.size());
    EXPECT_EQ(line, c.cleaned);
    // Going through c_str() cuts the expected text at its first NUL: for "ab\0\t\n" the buffer
    // keeps all 5 bytes, but the returned length must be 2.
    EXPECT_EQ(length, std::string(c.cleaned.c_str()).size());
  }
}

struct CommentCase {
  const char *line;  // already cleaned
  bool comment;
  const char *why;
};

// Fewer than 4 characters make a comment whatever they are; from 4 on, the first character
// decides.
const CommentCase comment_cases[] = {
    {"", true, "empty: a piece cut by 0x1A or NUL at once"},
    {" ", true, "an empty line with its line end"},
    {"ab ", true, "two characters and the line end: length 3"},
    {"abc", true, "a last line of three characters without a line end"},
    {"abc ", false, "three characters and the line end: length 4"},
    {"/H2+O2=H2O ", true, "a slash first"},
    {"'x=y ", true, "an apostrophe first"},
    {";water ", true, "a semicolon first"},
    {" /H2+O2=H2O ", false, "leading blanks are not skipped"},
    {"H2+O2=H2O ", false, "an equation"},
    {"#abc", false, "no other mark starts a comment"},
    {"\x80\x80\x80\x80", false, "high bytes count as characters"},
};

TEST(Cleaning, CommentLines) {
  for (const CommentCase &c : comment_cases) {
    SCOPED_TRACE(c.why);
    EXPECT_EQ(is_comment_line(c.line), c.comment);
  }
}

}  // namespace
