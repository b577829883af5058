// SPDX-License-Identifier: MIT
// The command line of the console program: which argument does what, with
// the whole standard output and the exit code of every row.
#include <gtest/gtest.h>

#include "e2e_support.h"
#include "kmole_version.h"

namespace {

struct DispatchCase {
  std::vector<std::string> arguments;
  const char *expected;  // readable UTF-8
  int exit_code;
  const char *why;
};

const DispatchCase dispatch_cases[] = {
    {{"/?"}, HELP, 0, "the first byte is never looked at"},
    {{"-?"}, HELP, 0, "the usual spelling"},
    {{"-h"}, HELP, 0, "lower-case h"},
    {{"-H"}, HELP, 0, "upper-case H"},
    {{"xh"}, HELP, 0, "any first byte"},
    {{"-help"}, HELP, 0, "only the second byte decides"},
    {{"??"}, HELP, 0, "two question marks"},
    {{"--help"}, HELP, 0, "the exact long option"},
    {{"--HELP"}, "Неизвестный ключ --HELP\n", 0, "the long option is case sensitive"},
    {{"--helpme"}, "Неизвестный ключ --helpme\n", 0, "the long option must match whole"},
    {{"--"}, "Неизвестный ключ --\n", 0, "a second hyphen alone"},
    {{"-"}, "Неизвестный ключ -\n", 0, "a lone hyphen: its second byte is the terminator"},
    {{"h"}, "Неизвестный ключ h\n", 0, "a one-byte argument is never help"},
    {{""}, "Неизвестный ключ \n", 0, "an empty argument has no second byte"},
    {{"-x"}, "Неизвестный ключ -x\n", 0, "an unknown letter"},
    {{"-a"}, "Неизвестный ключ -a\n", 0, "no option a"},
    {{"-pdata.txt", "x"}, "Слишком много параметров\n", 0, "two arguments"},
    {{"-p", "data.txt"}, "Слишком много параметров\n", 0, "the file name must be glued on"},
    {{"-h", "-h", "-h"}, "Слишком много параметров\n", 0, "three arguments, no help"},
    {{"-p"}, KMOLE_PRODUCT "\nINPUT FILE:\nCannot open input file!", 1, "an empty file name"},
    {{"-b"}, KMOLE_PRODUCT "\nINPUT FILE:\nCannot open input file!", 1, "brief, empty name"},
    {{"-pmissing.txt"}, KMOLE_PRODUCT "\nINPUT FILE:missing.txt\nCannot open input file!", 1,
     "a file that does not exist"},
    {{"-P"}, KMOLE_PRODUCT "\nINPUT FILE:\nCannot open input file!", 1, "upper-case P"},
    {{"/B"}, KMOLE_PRODUCT "\nINPUT FILE:\nCannot open input file!", 1, "upper-case B"},
};

TEST(Dispatch, EachArgumentGivesItsOutputAndExitCode) {
  for (const DispatchCase &c : dispatch_cases) {
    std::string shown = c.arguments.empty() ? "" : c.arguments[0];
    SCOPED_TRACE("argument \"" + shown + "\": " + c.why);
    Outcome run = run_program(c.arguments);
    EXPECT_EQ(run.out, in_program_charset(c.expected));
    EXPECT_EQ(run.exit_code, c.exit_code);
    EXPECT_EQ(run.err, "");
  }
}

TEST(Dispatch, NoArgumentStartsInteractiveMode) {
  Outcome run = run_program({}, "H2+O2=H2O\n");
  EXPECT_EQ(run.out, in_program_charset(interactive_output("2 H2 + O2 = 2 H2O", true)));
  EXPECT_EQ(run.exit_code, 0);
  EXPECT_EQ(run.err, "");
}

TEST(Dispatch, FileNameFollowsTheOptionLetter) {
  TempDirectory dir;
  dir.write("data.txt", "H2+O2=H2O\n");
  struct Row {
    const char *argument;
    const char *expected;
  } rows[] = {
      {"-pdata.txt", KMOLE_PRODUCT "\nINPUT FILE:data.txt\n1) 2 H2 + O2 = 2 H2O\n"},
      {"/pdata.txt", KMOLE_PRODUCT "\nINPUT FILE:data.txt\n1) 2 H2 + O2 = 2 H2O\n"},
      {"xPdata.txt", KMOLE_PRODUCT "\nINPUT FILE:data.txt\n1) 2 H2 + O2 = 2 H2O\n"},
      {"-bdata.txt", KMOLE_PRODUCT "\nINPUT FILE:data.txt\n2 H2 + O2 = 2 H2O\n"},
      {"-Bdata.txt", KMOLE_PRODUCT "\nINPUT FILE:data.txt\n2 H2 + O2 = 2 H2O\n"},
  };
  for (const Row &row : rows) {
    SCOPED_TRACE(row.argument);
    Outcome run = run_program({row.argument}, "", dir.path());
    EXPECT_EQ(run.out, in_program_charset(row.expected));
    EXPECT_EQ(run.exit_code, 0);
  }
}

// Bytes from 0x80 up are compared as unsigned and never taken for letters;
// an unknown option is echoed as the bytes it is.
TEST(Dispatch, HighBytesAreComparedUnsigned) {
  Outcome unknown = run_program({"-\xE9"});
  EXPECT_EQ(unknown.out, in_program_charset("Неизвестный ключ ") + "-\xE9\n");
  Outcome help_after_high_byte = run_program({"\xFFh"});
  EXPECT_EQ(help_after_high_byte.out, in_program_charset(HELP));
  Outcome sign_extended_h = run_program({"-\xE8"});  // 0xE8 = 'h' + 0x80
  EXPECT_EQ(sign_extended_h.out, in_program_charset("Неизвестный ключ ") + "-\xE8\n");
}

// Counted in what the program prints, not in the expected text above.
TEST(Dispatch, HelpHasTwentyTwoLinesAndNoBanner) {
  Outcome help = run_program({"-h"});
  size_t lines = 0;
  for (char ch : help.out) lines += ch == '\n';
  EXPECT_EQ(lines, 22u);
  ASSERT_FALSE(help.out.empty());
  EXPECT_EQ(help.out.back(), '\n');
  EXPECT_EQ(help.out.find("*****"), std::string::npos);
}

}  // namespace
