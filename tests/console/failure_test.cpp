// SPDX-License-Identifier: MIT
// Output that cannot be written and input that cannot be read: the program
// says so in one line on standard error and ends with status 1 instead of
// reporting lost output as success. A closed pipe ends it by SIGPIPE, as it
// does every filter, unless SIGPIPE is ignored: then it is a failed write.
#include <gtest/gtest.h>

#include <signal.h>
#include <unistd.h>

#include "e2e_support.h"
#include "kmole_version.h"

namespace {

const char CANNOT_WRITE[] = "Cannot write output!\n";
const char CANNOT_READ_FILE[] = "Cannot read input file!\n";
const char CANNOT_READ_INPUT[] = "Cannot read input!\n";

// The arguments and standard input of each way the program writes: batch
// modes over a regular file (block reads) and over a pipe (byte reads, a
// flush per line), interactive mode, the help and the other messages, and a
// file that cannot be opened.
struct WriteCase {
  std::vector<std::string> arguments;  // "FILE" stands for the batch file's path
  std::string input;
  const char *why;
};

const WriteCase write_cases[] = {
    {{"-pFILE"}, "", "numbered batch mode"},
    {{"-bFILE"}, "", "brief batch mode"},
    {{"-p/dev/stdin"}, "H2+O2=H2O\nab\n", "numbered batch mode over a pipe"},
    {{"-b/dev/stdin"}, "H2+O2=H2O\n", "brief batch mode over a pipe"},
    {{}, "H2+O2=H2O\n\n", "interactive mode"},
    {{}, "", "interactive mode at the end of its input"},
    {{"-h"}, "", "the help"},
    {{"-x"}, "", "an unknown option"},
    {{"a", "b"}, "", "too many arguments"},
    {{"-pmissing.txt"}, "", "a file that cannot be opened"},
};

// Each case with the arguments as run: FILE made the batch file's path.
std::vector<std::string> arguments_for(const WriteCase &c, const std::string &file) {
  std::vector<std::string> arguments;
  for (std::string a : c.arguments) {
    if (a.size() > 2 && a.compare(2, std::string::npos, "FILE") == 0) a = a.substr(0, 2) + file;
    arguments.push_back(a);
  }
  return arguments;
}

TEST(Failure, FullDiskIsReportedInEveryMode) {
  if (access("/dev/full", W_OK) != 0) GTEST_SKIP() << "no /dev/full here";
  TempDirectory dir;
  std::string file = dir.write("data.txt", "; water\nH2+O2=H2O\nh2+O2=H2O\n");
  for (const WriteCase &c : write_cases) {
    SCOPED_TRACE(c.why);
    Redirect full{"", "/dev/full", false, false};
    Outcome run = run_redirected(arguments_for(c, file), full, c.input);
    EXPECT_EQ(run.err, CANNOT_WRITE);
    EXPECT_EQ(run.exit_code, 1);
  }
}

// With SIGPIPE at its default action the program ends by it, silently, as
// `kmolecon -pFILE | head -1` expects; with SIGPIPE ignored the write fails
// with EPIPE and the program reports it like a full disk.
TEST(Failure, ClosedPipe) {
  TempDirectory dir;
  std::string file = dir.write("data.txt", "H2+O2=H2O\n");
  for (const WriteCase &c : {write_cases[0], write_cases[4], write_cases[6]}) {
    SCOPED_TRACE(c.why);
    Outcome by_signal =
        run_redirected(arguments_for(c, file), Redirect{"", "", true, true}, c.input);
    EXPECT_EQ(by_signal.signal, SIGPIPE);
    EXPECT_EQ(by_signal.err, "");
    Outcome ignored =
        run_redirected(arguments_for(c, file), Redirect{"", "", true, false}, c.input);
    EXPECT_EQ(ignored.signal, 0);
    EXPECT_EQ(ignored.err, CANNOT_WRITE);
    EXPECT_EQ(ignored.exit_code, 1);
  }
}

// A batch file that opens but fails at its first read (the program's own
// memory from address 0, which is never mapped): the header stands, no line
// follows, and the failure is reported.
TEST(Failure, BatchFileReadErrorIsReported) {
  if (access("/proc/self/mem", R_OK) != 0) GTEST_SKIP() << "no /proc/self/mem here";
  for (const char *argument : {"-p/proc/self/mem", "-b/proc/self/mem"}) {
    SCOPED_TRACE(argument);
    Outcome run = run_program({argument}, "");
    EXPECT_EQ(run.out, KMOLE_PRODUCT "\nINPUT FILE:/proc/self/mem\n");
    EXPECT_EQ(run.err, CANNOT_READ_FILE);
    EXPECT_EQ(run.exit_code, 1);
  }
}

// Standard input that cannot be read in interactive mode (a directory):
// banner and prompt, then no answer to an equation that was not read.
TEST(Failure, InteractiveReadErrorIsReported) {
  TempDirectory dir;
  Outcome run = run_redirected({}, Redirect{dir.path(), "", false, false});
  EXPECT_EQ(run.out, in_program_charset(std::string(BANNER) + PROMPT));
  EXPECT_EQ(run.err, CANNOT_READ_INPUT);
  EXPECT_EQ(run.exit_code, 1);
}

}  // namespace
