// SPDX-License-Identifier: MIT
// Hostile batch files: binary content, no line ends, nothing but 0x1A or
// nothing but carriage returns, NULs, lines far longer than a piece. Each
// file goes through run_batch as the program runs it (header, open, loop)
// with its exact output written out here, and through the batch fuzz
// target, which compares both modes with its model of the reading rules.
// The gigabyte file is scripts/memory-check.sh's: it needs no test here.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <unistd.h>

#include "console.h"
#include "balance.h"
#include "kmole_version.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size);

namespace {

// A batch file with `content` in a fresh temporary directory.
class BatchFile {
 public:
  explicit BatchFile(const std::string &content) {
    const char *base = std::getenv("TMPDIR");
    path_ = std::string(base && *base ? base : "/tmp") + "/kmole_batch.XXXXXX";
    int fd = mkstemp(&path_[0]);
    if (fd < 0) throw std::runtime_error("mkstemp");
    if (write(fd, content.data(), content.size()) != (ssize_t)content.size())
      throw std::runtime_error("write");
    close(fd);
  }
  ~BatchFile() { std::remove(path_.c_str()); }
  const std::string &path() const { return path_; }

 private:
  std::string path_;
};

struct BatchRun {
  int exit_code;
  std::string out;
};

BatchRun run_file(const std::string &content, BatchMode mode) {
  LLVMFuzzerTestOneInput((const uint8_t *)content.data(), content.size());
  BatchFile file(content);
  char *text = nullptr;
  size_t length = 0;
  FILE *out = open_memstream(&text, &length);
  int exit_code = run_batch(file.path().c_str(), mode, out);
  std::fclose(out);
  BatchRun got{exit_code, std::string(text, length)};
  std::free(text);
  std::string header = KMOLE_PRODUCT "\nINPUT FILE:" + file.path() + "\n";
  EXPECT_EQ(got.out.compare(0, header.size(), header), 0) << "the header comes first";
  got.out.erase(0, header.size());
  return got;
}

std::string message(MessageId id) { return message_text(id); }

struct Case {
  std::string content;
  std::string numbered; // output after the header
  std::string brief;
  const char *why;
};

TEST(HostileBatch, Files) {
  const std::string water = "2 H2 + O2 = 2 H2O";
  const std::string long_line = "H2+O2=H2O" + std::string(300, 'H');
  const Case cases[] = {
      {"", "", "", "an empty file"},
      {"H2+O2=H2O", "1) " + water + "\n", water + "\n", "no line end at all"},
      {"\x1a", "", "", "only the end-of-file mark"},
      {std::string(1000, '\x1a'), "", "", "nothing but end-of-file marks"},
      {"\x1aH2+O2=H2O\n", "", "", "a mark at the start ends the file for good"},
      {"H2+O2=H2O\x1aH2+O2=H2O\n", "1) " + water + "\n2) " + water + "\n",
       water + "\n" + water + "\n", "a mark after text ends the piece only"},
      {"\r", "", "", "a lone carriage return is dropped"},
      {"\r\r\r", "1)  \n", "", "of two carriage returns the second is taken and cleaned"},
      {std::string(1000, '\r'),
       "1) " + std::string(254, ' ') + ": " + message(MSG_BAD_EQUALS) + "\n2) " +
           std::string(246, ' ') + ": " + message(MSG_BAD_EQUALS) + "\n",
       "", "500 taken carriage returns: two pieces of blanks, too long for comments"},
      {"H2+O2=H2O\r\n", "1) " + water + "\n", water + "\n", "CR LF reads as LF"},
      {"H2+O2=H2O\r\r\n", "1) " + water + "\n", water + "\n",
       "CR CR LF: the second CR is a blank the engine removes"},
      {std::string("H2+O2=H2O\0garbage\n", 18), "1) " + water + "\n", water + "\n",
       "a NUL cuts the line"},
      {std::string("\0\n", 2), "1) \n", "", "a line of a NUL alone is empty: a comment by length"},
      {long_line + "\n",
       "1) " + long_line.substr(0, 254) + ": " + message(MSG_SYNTAX) + "\n2) " + std::string(55, 'H') + " : " + message(MSG_BAD_EQUALS) + "\n",
       "", "a long line arrives in pieces of 254; the first holds a substance too long"},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.why);
    BatchRun numbered = run_file(c.content, BATCH_NUMBERED);
    EXPECT_EQ(numbered.exit_code, 0);
    EXPECT_EQ(numbered.out, c.numbered);
    BatchRun brief = run_file(c.content, BATCH_BRIEF);
    EXPECT_EQ(brief.exit_code, 0);
    EXPECT_EQ(brief.out, c.brief);
  }
}

// Pseudo-random bytes of every value, with and without line feeds: the
// output must match the model line by line whatever the bytes are.
TEST(HostileBatch, BinaryFiles) {
  for (uint32_t seed : {1u, 2u, 3u}) {
    SCOPED_TRACE("seed " + std::to_string(seed));
    std::string content;
    uint32_t state = seed;
    for (int i = 0; i < 65536; ++i) {
      state = state * 1664525u + 1013904223u; // the common 32-bit LCG
      content += (char)(state >> 24);
    }
    BatchRun numbered = run_file(content, BATCH_NUMBERED);
    EXPECT_EQ(numbered.exit_code, 0);
    EXPECT_FALSE(numbered.out.empty());
    run_file(content, BATCH_BRIEF);
  }
}

TEST(HostileBatch, FileThatCannotBeOpened) {
  char *text = nullptr;
  size_t length = 0;
  FILE *out = open_memstream(&text, &length);
  EXPECT_EQ(run_batch("", BATCH_NUMBERED, out), 1);
  std::fclose(out);
  EXPECT_EQ(std::string(text, length), KMOLE_PRODUCT "\nINPUT FILE:\nCannot open input file!");
  std::free(text);
}

} // namespace
