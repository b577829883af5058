// SPDX-License-Identifier: MIT
// Interactive mode through a pipe: banner, prompt, one line, the answer,
// the exit prompt, and the read that waits for Enter.
#include <gtest/gtest.h>

#include <iconv.h>

#include <cstring>

#include "e2e_support.h"
#include "kmole_version.h"

namespace {

using namespace std::string_literals;

struct InteractiveCase {
  std::string input;   // everything fed to standard input
  const char *answer;  // the line after the two-blank indent
  bool balanced;       // true: the answer stands under "  Результат:"
  const char *why;
};

const std::string blanks_245(245, ' ');

const InteractiveCase interactive_cases[] = {
    {"H2+O2=H2O\n", "2 H2 + O2 = 2 H2O", true, "a plain equation"},
    {"H2+O2=H2O\r\n", "2 H2 + O2 = 2 H2O", true, "CR LF reads as LF"},
    {"H2+O2=H2O", "2 H2 + O2 = 2 H2O", true, "no line end before the end of input"},
    {"\n", "Неверное использование '='", false, "an empty line reaches the engine as a blank"},
    {"", "Неверное использование '='", false, "end of input before the line: an empty text"},
    {"\tH2+O2=H2O\n", "2 H2 + O2 = 2 H2O", true,
     "a leading tab becomes a blank (uncleaned it would be a syntax error)"},
    {"H2\t+\tO2=H2O\n", "2 H2 + O2 = 2 H2O", true, "tabs inside the line act as blanks"},
    {"H2+O2=H2O\x01\x1f\n", "2 H2 + O2 = 2 H2O", true, "other control characters too"},
    {"2H2+O2=2H2O\n", "Синтаксическая ошибка", false, "an engine message is no failure"},
    {"Fe{3+}+e=Fe\nH2+O2=H2O\n", "Fe{3+} + 3 e = Fe", true, "one equation per run"},
    {"H2+O2=H2O\0+Q=Q\n"s, "2 H2 + O2 = 2 H2O", true, "a NUL cuts the line"},
};

TEST(Interactive, OneEquationPerRun) {
  for (const InteractiveCase &c : interactive_cases) {
    SCOPED_TRACE(c.why);
    Outcome run = run_program({}, c.input);
    EXPECT_EQ(run.out, in_program_charset(interactive_output(c.answer, c.balanced)));
    EXPECT_EQ(run.exit_code, 0);
    EXPECT_EQ(run.err, "");
  }
}

TEST(Interactive, LongLineIsCutAfter254Characters) {
  // The 255th character onward would spoil the equation if it were read.
  std::string line = "H2+O2=H2O" + blanks_245 + "+Q";
  line += std::string(300 - line.size(), 'x');
  ASSERT_EQ(line.size(), 300u);
  Outcome run = run_program({}, line + "\n");
  EXPECT_EQ(run.out, in_program_charset(interactive_output("2 H2 + O2 = 2 H2O", true)));
}

// Every line of the box is 38 characters, one byte each in code page 866.
TEST(Interactive, BannerBoxIs38CharactersWide) {
  Outcome run = run_program({}, "\n");
  std::string cp866 = run.out;
  if (std::string(KMOLECON_CHARSET) != "CP866") {
    iconv_t cd = iconv_open("CP866", KMOLECON_CHARSET);
    ASSERT_NE(cd, (iconv_t)-1);
    std::string converted(run.out.size(), '\0');
    char *in = &run.out[0];
    size_t in_left = run.out.size();
    char *out = &converted[0];
    size_t out_left = converted.size();
    ASSERT_NE(iconv(cd, &in, &in_left, &out, &out_left), (size_t)-1);
    iconv_close(cd);
    converted.resize(converted.size() - out_left);
    cp866 = converted;
  }
  std::vector<std::string> lines;
  size_t start = 0;
  for (size_t end; (end = cp866.find('\n', start)) != std::string::npos; start = end + 1)
    lines.push_back(cp866.substr(start, end - start));
  ASSERT_GE(lines.size(), 12u);
  EXPECT_EQ(lines[0], "");
  EXPECT_EQ(lines[1], "");
  for (size_t i = 2; i < 12; i++) {
    SCOPED_TRACE(i + 1);
    EXPECT_EQ(lines[i].size(), 38u);
    EXPECT_EQ(lines[i].front(), '*');
    EXPECT_EQ(lines[i].back(), '*');
  }
  EXPECT_EQ(lines[2], std::string(38, '*'));
  // the product's name opens the box's first line of text
  EXPECT_EQ(lines[3].compare(0, 4 + std::strlen(KMOLE_PRODUCT), "*   " KMOLE_PRODUCT), 0) << lines[3];
  EXPECT_EQ(lines[11], std::string(38, '*'));
}

}  // namespace
