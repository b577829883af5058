// SPDX-License-Identifier: MIT
// Batch mode on real files: the header, the numbered and the brief output,
// and the reading rules (pieces of 254 characters, CR, 0x1A, NUL).
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include "e2e_support.h"
#include "kmole_version.h"

namespace {

using namespace std::string_literals;

// Runs the console program on files written to a temporary directory and compares its output, exit
// code and error stream with expected text. One table feeds two tests: the first checks the
// numbered (-p) and brief (-b) output of each row, the second repeats suitable rows with CR LF
// line ends. Expected text is kept in UTF-8 without the header, so a test puts HEADER in front and
// converts the whole with in_program_charset before comparing. The remaining tests cover high
// bytes, inputs that cannot be opened and the echo of the file name.
const std::string HEADER = KMOLE_PRODUCT "\nINPUT FILE:data.txt\n";

struct BatchCase {
  std::string file;      // the bytes of data.txt
  std::string numbered;  // output after the header, readable UTF-8
  std::string brief;
  // False for rows that hold a CR already: a further CR before LF would change what is read, as
  // only the first of two CRs is dropped.
  bool crlf_copy;        // the file holds LF line ends only and no CR
  const char *why;
};

// A line of `length` characters: `text`, then blanks.
std::string padded(const std::string &text, size_t length) {
  // The text must not be longer than `length`, because the unsigned difference would wrap to a
  // huge count. For "H2+O2=H2O" and 254 it adds 245 blanks.
  return text + std::string(length - text.size(), ' ');
}

// The nine substances of a long equation, each padded with 21 "#": bytes that
// the engine passes over and prints back. The input stays under 254
// characters; the balanced result is 301 bytes long.
const char *const LONG_SUBSTANCES[] = {"K4[Fe(CN)6]", "KMnO4", "H2SO4",   "KHSO4", "Fe2(SO4)3",
                                       "MnSO4",       "HNO3",  "CO2",     "H2O"};
// Matched to LONG_SUBSTANCES by index, each with the blank that separates it from its substance.
// Potassium shows the balance: 10 * 4 + 122 = 162.
const char *const LONG_COEFFICIENTS[] = {"10 ", "122 ", "299 ", "162 ", "5 ",
                                         "122 ", "60 ", "60 ", "188 "};

std::string long_equation() {
  std::string text;
  for (int i = 0; i < 9; i++) {
    // Three substances stand on the left, so the equals sign comes before index 3. The length is
    // 50 characters of formulas, 189 of "#" and 8 separators: 247, which fits one piece with its
    // line end.
    if (i > 0) text += i == 3 ? "=" : "+";
    text += std::string(LONG_SUBSTANCES[i]) + std::string(21, '#');
  }
  return text;
}

std::string long_result() {
  std::string text;
  for (int i = 0; i < 9; i++) {
    // The separators take three characters here, and the coefficients with their blanks add 31:
    // 239 + 24 + 31 = 294 bytes.
    if (i > 0) text += i == 3 ? " = " : " + ";
    text += std::string(LONG_COEFFICIENTS[i]) + LONG_SUBSTANCES[i] + std::string(21, '#');
  }
  return text;
}

// Both messages must be defined above batch_cases, which joins them into its rows while it is
// being initialised; objects in one file are initialised in order of definition.
const std::string SYNTAX = "Синтаксическая ошибка";
const std::string BAD_EQUALS = "Неверное использование '='";

// A blank before a colon or at the end of an echoed line is the blanked line end, so it is missing
// where a piece has none. Literals are split after \x1A when a hex digit follows, as in "\x1A"
// "Fe", because the escape would swallow that digit.
const BatchCase batch_cases[] = {
    {"; water\nH2+O2=H2O\nh2+O2=H2O\nab\n",
     "1) ; water \n2) 2 H2 + O2 = 2 H2O\n3) h2+O2=H2O : " + SYNTAX + "\n4) ab \n",
     "2 H2 + O2 = 2 H2O\n", true, "the four-line example"},
    {"", "", "", true, "an empty file: the header alone"},
    {"ab\nabc\n/H2+O2=H2O\n'x\n;x\n /H2+O2=H2O\n\nH=H",
     "1) ab \n2) abc : " + BAD_EQUALS + "\n3) /H2+O2=H2O \n4) 'x \n5) ;x \n6)  /H2+O2=H2O : " +
         SYNTAX + "\n7)  \n8) H=H\n",
     "H = H\n", true,
     "comments: 2 characters and a line end are one, 3 are not; /, ', ; first; a blank "
     "before / is no comment; an empty line; a last line of 3 without a line end; brief "
     "mode tests no comment at all"},
    {"H2+O2=H2O\nh2", "1) 2 H2 + O2 = 2 H2O\n2) h2\n", "2 H2 + O2 = 2 H2O\n", true,
     "a last line without a line end"},
    {"h2+O2=H2O", "1) h2+O2=H2O: " + SYNTAX + "\n", "", true,
     "without a line end no blank stands before the colon"},
    {"Fe+O2=Fe2O3+Cu\nCu+O2=CuO+C\n",
     "1) Fe+O2=Fe2O3+Cu : Элемент Cu не может быть уравнен\n"
     "2) Cu+O2=CuO+C : Элемент C  не может быть уравнен\n",
     "", true, "the engine's messages with an element symbol"},
    {"H2\t+O2=H2O\n;\tx\v\n", "1) 2 H2 + O2 = 2 H2O\n2) ; x  \n", "2 H2 + O2 = 2 H2O\n", true,
     "control characters become blanks"},
    {padded("H2+O2=H2O", 254) + padded("CH4+O2=CO2+H2O", 254) + padded("h2", 92) + "\n",
     "1) 2 H2 + O2 = 2 H2O\n2) CH4 + 2 O2 = CO2 + 2 H2O\n3) " + padded("h2", 93) + ": " +
         BAD_EQUALS + "\n",
     "2 H2 + O2 = 2 H2O\nCH4 + 2 O2 = CO2 + 2 H2O\n", true,
     "a 600-character line is read in pieces of 254, each numbered"},
    {padded("H2+O2=H2O", 254) + "\nFe{3+}+e=Fe\n",
     "1) 2 H2 + O2 = 2 H2O\n2)  \n3) Fe{3+} + 3 e = Fe\n",
     "2 H2 + O2 = 2 H2O\nFe{3+} + 3 e = Fe\n", true,
     "a line of exactly 254 characters leaves its line end for a piece of its own"},
    {"H2+O2=H2O\x1A" "Fe{3+}+e=Fe\n\x1AH2+O2=H2O\n",
     "1) 2 H2 + O2 = 2 H2O\n2) Fe{3+} + 3 e = Fe\n", "2 H2 + O2 = 2 H2O\nFe{3+} + 3 e = Fe\n",
     true, "0x1A ends a piece in a line and the file at the start of a read"},
    {"ab\x1A" "cd\n", "1) ab\n2) cd \n", "", true, "a piece cut by 0x1A has no line end"},
    {"\x1AH2+O2=H2O\n", "", "", true, "0x1A first in the file ends it at once"},
    {"H2+O2=H2O\n\x1A", "1) 2 H2 + O2 = 2 H2O\n", "2 H2 + O2 = 2 H2O\n", true,
     "0x1A as the last byte"},
    {"H2+O2\0=H2O\nab\0cdef=gh\nH2+O2=H2O\0\n"s,
     "1) H2+O2: " + BAD_EQUALS + "\n2) ab\n3) 2 H2 + O2 = 2 H2O\n", "2 H2 + O2 = 2 H2O\n", true,
     "a NUL cuts the line for the engine, the comment test and the echo"},
    {"ab\r\r\nH2+O2=\rH2O\r\n\r\n",
     "1) ab  : " + BAD_EQUALS + "\n2) 2 H2 + O2 = 2 H2O\n3)  \n", "2 H2 + O2 = 2 H2O\n", false,
     "a CR is dropped and the byte after it taken: of CR CR only the first goes"},
    {"ab\r\x1A" "cd\n", "1) ab cd : " + BAD_EQUALS + "\n", "", false,
     "the byte after a CR is taken as it is, even 0x1A"},
    {"H2+O2=H2O\r", "1) 2 H2 + O2 = 2 H2O\n", "2 H2 + O2 = 2 H2O\n", false,
     "a CR at the end of the file is dropped"},
    {long_equation() + "\nH2+O2=H2O\n", "1) " + long_result() + "\n2) 2 H2 + O2 = 2 H2O\n",
     long_result() + "\n2 H2 + O2 = 2 H2O\n", true,
     "a result longer than 256 bytes is printed whole, and the next line is undisturbed"},
};

TEST(Batch, NumberedAndBriefOutput) {
  for (const BatchCase &c : batch_cases) {
    SCOPED_TRACE(c.why);
    TempDirectory dir;
    dir.write("data.txt", c.file);
    Outcome numbered = run_program({"-pdata.txt"}, "", dir.path());
    EXPECT_EQ(numbered.out, in_program_charset(HEADER + c.numbered));
    // Lines that cannot be balanced do not count as failure: the exit code stays 0 and the
    // messages go to standard output.
    EXPECT_EQ(numbered.exit_code, 0);
    EXPECT_EQ(numbered.err, "");
    Outcome brief = run_program({"-bdata.txt"}, "", dir.path());
    EXPECT_EQ(brief.out, in_program_charset(HEADER + c.brief));
    EXPECT_EQ(brief.exit_code, 0);
    EXPECT_EQ(brief.err, "");
  }
}

// The same file with CR LF line ends gives the same bytes as with LF.
TEST(Batch, CrLfCopyGivesTheSameOutput) {
  for (const BatchCase &c : batch_cases) {
    if (!c.crlf_copy) continue;
    SCOPED_TRACE(c.why);
    std::string crlf;
    for (char ch : c.file) {
      // The CR goes in before the LF is copied, so "ab\n" becomes "ab\r\n"; NULs and 0x1A pass
      // through as they are.
      if (ch == '\n') crlf += '\r';
      crlf += ch;
    }
    TempDirectory dir;
    dir.write("data.txt", c.file);
    // The LF output is taken before data.txt is overwritten. The name has to stay the same, since
    // the header prints it.
    Outcome lf = run_program({"-pdata.txt"}, "", dir.path());
    dir.write("data.txt", crlf);
    EXPECT_EQ(run_program({"-pdata.txt"}, "", dir.path()).out, lf.out);
    EXPECT_EQ(run_program({"-bdata.txt"}, "", dir.path()).out,
              in_program_charset(HEADER + c.brief));
  }
}

// Guards the last table row: if the equation outgrew one piece or the result shrank to 256 bytes,
// that row would no longer test a long result.
TEST(Batch, LongResultIsLongerThan256Bytes) {
  EXPECT_LE(long_equation().size(), 254u);
  EXPECT_GT(long_result().size(), 256u);
}

// Bytes from 0x80 up in a line are echoed exactly as they stand.
TEST(Batch, HighBytesAreEchoedUnchanged) {
  TempDirectory dir;
  dir.write("data.txt", "; \x80\xA0\xFF\x7F\n");
  Outcome run = run_program({"-pdata.txt"}, "", dir.path());
  // The line is appended outside in_program_charset because its bytes must come back raw; only the
  // line end turns into a blank.
  EXPECT_EQ(run.out, in_program_charset(HEADER) + "1) ; \x80\xA0\xFF\x7F \n");
}

TEST(Batch, FileThatCannotBeOpened) {
  TempDirectory dir;
  for (const char *option : {"-p", "-b"}) {
    SCOPED_TRACE(option);
    Outcome run = run_program({std::string(option) + "missing.txt"}, "", dir.path());
    // The header is printed before the file is opened, and the message ends without a line feed.
    // It goes to standard output, so the error stream stays empty.
    EXPECT_EQ(run.out, KMOLE_PRODUCT "\nINPUT FILE:missing.txt\nCannot open input file!");
    EXPECT_EQ(run.exit_code, 1);
    EXPECT_EQ(run.err, "");
  }
}

// A directory is no batch file, although fopen opens one on Linux: it is
// refused like a file that cannot be opened, in both modes.
TEST(Batch, DirectoryCannotBeOpened) {
  TempDirectory dir;
  ASSERT_EQ(mkdir((dir.path() + "/data").c_str(), 0700), 0);
  // Needs the directory made just above, and gives it content, so a refusal cannot be put down to
  // an empty directory.
  dir.write("data/inner.txt", "H2+O2=H2O\n");
  // Covers the current directory, a plain name, a trailing slash and the root; "-B/" also shows
  // that the capital option letter is taken.
  for (const char *argument : {"-p.", "-bdata", "-pdata/", "-B/"}) {
    SCOPED_TRACE(argument);
    Outcome run = run_program({argument}, "", dir.path());
    // Skipping two characters drops the option and leaves the name as given: "-pdata/" must print
    // "data/", slash included.
    EXPECT_EQ(run.out, KMOLE_PRODUCT "\nINPUT FILE:" + std::string(argument + 2) +
                           "\nCannot open input file!");
    EXPECT_EQ(run.exit_code, 1);
    EXPECT_EQ(run.err, "");
  }
}

// A file that opens but cannot be read: tests/console/failure_test.cpp.

TEST(Batch, FileNameIsPrintedUnchanged) {
  TempDirectory dir;
  dir.write("my data.txt", "H2+O2=H2O\n");
  // The name with its blank is passed as one argument and must reach both the header and the
  // opening of the file whole.
  Outcome run = run_program({"-bmy data.txt"}, "", dir.path());
  EXPECT_EQ(run.out, KMOLE_PRODUCT "\nINPUT FILE:my data.txt\n2 H2 + O2 = 2 H2O\n");
}

}  // namespace
