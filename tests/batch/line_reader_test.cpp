// SPDX-License-Identifier: MIT
// The one line reader: pieces of at most 254 characters, the line end kept,
// CR dropped, 0x1A as the end-of-file mark, NUL taken like any byte, and a
// read error as the end of input, told apart from its end. Block reads and
// byte reads must agree.
#include <gtest/gtest.h>

#include <errno.h>
#include <stdio.h>
#include <string.h>
#ifndef _WIN32
#include <unistd.h>
#endif

#include <algorithm>
#include <string>
#include <vector>

#include "line_reader.h"

namespace {

using namespace std::string_literals;
using Pieces = std::vector<std::string>;

// Every piece that `reader` yields from `in`, NULs included; `failed` tells
// whether the input is to end with a read error.
Pieces read_all(FILE *in, ReadMode mode, bool failed = false) {
  static LineReader reader;
  reader_open(&reader, in, mode);
  Pieces pieces;
  char line[LINE_BUFFER_SIZE];
  memset(line, '?', sizeof line);
  for (size_t taken; (taken = read_piece(&reader, line)) > 0;) {
    EXPECT_LE(taken, (size_t)MAX_PIECE_CHARS);
    EXPECT_EQ(line[taken], '\0');
    pieces.emplace_back(line, taken);
    // plain: no byte below 0x20 in the piece but a line feed that ends it
    std::string body = pieces.back();
    if (body.back() == '\n') body.pop_back();
    bool plain =
        std::none_of(body.begin(), body.end(), [](char c) { return (unsigned char)c < 0x20; });
    EXPECT_EQ(reader.plain, plain) << "piece " << pieces.size();
    // clean_piece gives what the full cleaning gives, plain or not
    std::string cleaned = pieces.back();
    cleaned.resize(blank_control_characters(&cleaned[0], cleaned.size()));
    size_t length = clean_piece(&reader, line, taken);
    EXPECT_EQ(std::string(line, length), cleaned) << "piece " << pieces.size();
    if (pieces.size() > 100000) break;  // a reader that never ends
  }
  char after[LINE_BUFFER_SIZE] = "untouched";
  EXPECT_EQ(read_piece(&reader, after), 0u) << "a read after the end yields something";
  EXPECT_STREQ(after, "untouched");
  EXPECT_EQ(reader_failed(&reader), failed);
  return pieces;
}

Pieces read_bytes(const std::string &bytes, ReadMode mode) {
  FILE *in = tmpfile();
  EXPECT_NE(in, nullptr);
  if (in == nullptr) return {};
  fwrite(bytes.data(), 1, bytes.size(), in);
  rewind(in);
  Pieces pieces = read_all(in, mode);
  fclose(in);
  return pieces;
}

const std::string a254(254, 'a');

struct ReaderCase {
  std::string bytes;
  Pieces pieces;
  const char *why;
};

const ReaderCase reader_cases[] = {
    {"", {}, "an empty input yields nothing"},
    {"ab\ncd\n", {"ab\n", "cd\n"}, "the line end stays"},
    {"ab\ncd", {"ab\n", "cd"}, "a last line without a line end"},
    {"\n\n", {"\n", "\n"}, "empty lines"},
    {a254 + "\n", {a254, "\n"}, "254 characters fill a piece; the line end comes alone"},
    {std::string(253, 'a') + "\n", {std::string(253, 'a') + "\n"}, "253 and the line end fit"},
    {a254 + a254 + "bc\n", {a254, a254, "bc\n"}, "a long line in pieces"},
    {"ab\r\ncd\r\n", {"ab\n", "cd\n"}, "CR LF reads as LF"},
    {"ab\r\r\n", {"ab\r\n"}, "of CR CR only the first goes"},
    {"a\rbc\n", {"abc\n"}, "a CR inside a line is dropped"},
    {"ab\r", {"ab"}, "a CR before the end of input"},
    {"\r", {}, "a lone CR yields nothing"},
    {"\r\n", {"\n"}, "an empty CR LF line"},
    {std::string(253, 'a') + "\r\n", {std::string(253, 'a') + "\n"}, "a CR takes no room"},
    {"ab\r\x1A" "c\n", {"ab\x1A" "c\n"}, "the byte after a CR is taken as it is"},
    {"a\tb\n" + std::string(253, 'a') + "\r\t\n", {"a\tb\n", std::string(253, 'a') + "\t", "\n"},
     "a control byte in a line, and one after a CR that fills a piece"},
    {"\x1A" "ab\n", {}, "0x1A first ends the input, whatever follows"},
    {"ab\x1A" "cd\n", {"ab", "cd\n"}, "0x1A later ends the piece; reading goes on"},
    {"ab\n\x1A" "cd\n", {"ab\n"}, "0x1A first in a later read"},
    {"ab\x1A\x1A" "cd\n", {"ab"}, "0x1A right after the mark that cut a piece"},
    {"ab\0cd\n"s, {"ab\0cd\n"s}, "a NUL is taken like any byte"},
    {"\0\n"s, {"\0\n"s}, "a NUL first"},
    {std::string(253, 'a') + "\0b\n"s, {std::string(253, 'a') + "\0"s, "b\n"},
     "a NUL counts towards the 254"},
};

TEST(LineReader, ReadingRules) {
  for (const ReaderCase &c : reader_cases) {
    SCOPED_TRACE(c.why);
    EXPECT_EQ(read_bytes(c.bytes, READ_BLOCKS), c.pieces);
    EXPECT_EQ(read_bytes(c.bytes, READ_BYTES), c.pieces);
  }
}

// A CR at the end of one block and its LF at the start of the next, and
// pieces split across blocks: lines of every length from 1 to 7 put each
// byte of a line on the block boundary at some point.
TEST(LineReader, BlockBoundaries) {
  for (size_t length = 1; length <= 7; length++) {
    SCOPED_TRACE(length);
    std::string line = std::string(length, 'x') + "\r\n";
    std::string bytes;
    size_t count = READ_BLOCK_SIZE / line.size() * 2 + 3;
    for (size_t i = 0; i < count; i++) bytes += line;
    Pieces pieces = read_bytes(bytes, READ_BLOCKS);
    ASSERT_EQ(pieces.size(), count);
    for (const std::string &piece : pieces) ASSERT_EQ(piece, std::string(length, 'x') + "\n");
  }
}

#ifdef __GLIBC__
// A stream that gives `bytes` and then fails.
struct FailingSource {
  std::string bytes;
  size_t given;
};

ssize_t failing_read(void *cookie, char *buffer, size_t size) {
  FailingSource *source = static_cast<FailingSource *>(cookie);
  if (source->given == source->bytes.size()) {
    errno = EIO;
    return -1;
  }
  size_t n = std::min(size, source->bytes.size() - source->given);
  memcpy(buffer, source->bytes.data() + source->given, n);
  source->given += n;
  return (ssize_t)n;
}

TEST(LineReader, ReadErrorEndsTheInputAndDiscardsItsPiece) {
  struct Row {
    std::string bytes;
    Pieces pieces;
    const char *why;
  } rows[] = {
      {"", {}, "an error at once"},
      {"ab\ncd\n", {"ab\n", "cd\n"}, "an error between pieces"},
      {"ab\ncd", {"ab\n"}, "the interrupted piece is discarded"},
  };
  for (const Row &row : rows) {
    for (ReadMode mode : {READ_BLOCKS, READ_BYTES}) {
      SCOPED_TRACE(std::string(row.why) + (mode == READ_BLOCKS ? ", blocks" : ", bytes"));
      FailingSource source{row.bytes, 0};
      cookie_io_functions_t functions = {failing_read, nullptr, nullptr, nullptr};
      FILE *in = fopencookie(&source, "rb", functions);
      ASSERT_NE(in, nullptr);
      EXPECT_EQ(read_all(in, mode, true), row.pieces);
      fclose(in);
    }
  }
}
#endif

// Block reads for input that holds all its bytes already, byte reads for
// input whose lines may arrive one by one.
TEST(LineReader, ModeFollowsTheKindOfInput) {
  FILE *file = tmpfile();
  ASSERT_NE(file, nullptr);
  EXPECT_EQ(read_mode_for(file), READ_BLOCKS) << "a regular file";
  fclose(file);
#ifndef _WIN32
  char bytes[] = "H2+O2=H2O\n";
  FILE *memory = fmemopen(bytes, sizeof bytes - 1, "rb");
  ASSERT_NE(memory, nullptr);
  EXPECT_EQ(read_mode_for(memory), READ_BLOCKS) << "a stream in memory";
  fclose(memory);
  int ends[2];
  ASSERT_EQ(pipe(ends), 0);
  FILE *piped = fdopen(ends[0], "rb");
  ASSERT_NE(piped, nullptr);
  EXPECT_EQ(read_mode_for(piped), READ_BYTES) << "a pipe";
  fclose(piped);
  close(ends[1]);
#endif
}

}  // namespace
