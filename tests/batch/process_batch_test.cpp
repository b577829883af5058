// SPDX-License-Identifier: MIT
// The batch loop over streams handed to it, as the fuzzer and the benchmark
// drive it: output per piece, line numbers, a stream taken from where it
// stands, and how a run ends when a read or a write fails.
#include <gtest/gtest.h>

#include <errno.h>
#include <stdio.h>
#include <string.h>

#include <string>

#include "batch.h"

namespace {

// Runs process_batch on `input` and returns everything it wrote.
std::string batch(const std::string &input, BatchMode mode, long skip = 0) {
  FILE *in = tmpfile();
  FILE *out = tmpfile();
  EXPECT_TRUE(in != nullptr && out != nullptr);
  if (in == nullptr || out == nullptr) return "";
  fwrite(input.data(), 1, input.size(), in);
  fseek(in, skip, SEEK_SET);
  EXPECT_EQ(process_batch(in, out, mode), BATCH_WHOLE);
  std::string written((size_t)ftell(out), '\0');
  rewind(out);
  EXPECT_EQ(fread(&written[0], 1, written.size(), out), written.size());
  fclose(in);
  fclose(out);
  return written;
}

TEST(ProcessBatch, NumberedAndBrief) {
  std::string input = "; water\nH2+O2=H2O\nH2+O2\n";
  EXPECT_EQ(batch(input, BATCH_NUMBERED),
            "1) ; water \n2) 2 H2 + O2 = 2 H2O\n3) H2+O2 : Неверное использование '='\n");
  EXPECT_EQ(batch(input, BATCH_BRIEF), "2 H2 + O2 = 2 H2O\n");
}

TEST(ProcessBatch, ReadsFromWhereTheStreamStands) {
  EXPECT_EQ(batch("; skipped\nFe{3+}+e=Fe\n", BATCH_NUMBERED, 10), "1) Fe{3+} + 3 e = Fe\n");
}

TEST(ProcessBatch, EmptyInputWritesNothing) {
  EXPECT_EQ(batch("", BATCH_NUMBERED), "");
  EXPECT_EQ(batch("", BATCH_BRIEF), "");
}

// Line numbers run on over many blocks of input without a gap or a repeat,
// one per piece, long lines included.
TEST(ProcessBatch, NumbersEveryPieceInOrder) {
  const int lines = 100000;
  std::string input, expected;
  for (int i = 1; i <= lines; i++) {
    if (i % 1000 == 0) {
      input += std::string(300, ' ') + "\n";  // two pieces: 254, then 46 and the line end
      expected += std::to_string(i + i / 1000 - 1) + ") " + std::string(254, ' ') +
                  ": Неверное использование '='\n";
      expected += std::to_string(i + i / 1000) + ") " + std::string(47, ' ') +
                  ": Неверное использование '='\n";
    } else {
      input += "ab\n";
      expected += std::to_string(i + i / 1000) + ") ab \n";
    }
  }
  EXPECT_EQ(batch(input, BATCH_NUMBERED), expected);
}

#ifndef _WIN32
// Input that gives `bytes` and then a read error, and output that takes
// `room` bytes and then fails, as a full disk does.
struct FailingStreams {
  std::string bytes;
  size_t given;
  size_t room;
  std::string written;
};

ssize_t read_then_fail(void *cookie, char *buffer, size_t size) {
  FailingStreams *streams = static_cast<FailingStreams *>(cookie);
  size_t n = std::min(size, streams->bytes.size() - streams->given);
  if (n == 0) {
    errno = EIO;
    return -1;
  }
  memcpy(buffer, streams->bytes.data() + streams->given, n);
  streams->given += n;
  return (ssize_t)n;
}

ssize_t write_then_fail(void *cookie, const char *data, size_t size) {
  FailingStreams *streams = static_cast<FailingStreams *>(cookie);
  size_t n = std::min(size, streams->room - streams->written.size());
  streams->written.append(data, n);
  if (n < size) {
    errno = ENOSPC;
    return n > 0 ? (ssize_t)n : -1;
  }
  return (ssize_t)size;
}

// process_batch tells its caller how the run ended: a read error part-way
// keeps the answers to the pieces before it and discards the one it cut; a
// write that fails ends the run.
TEST(ProcessBatch, TellsHowTheRunEnded) {
  struct Row {
    std::string bytes;
    size_t room;
    BatchEnd end;
    std::string written;
    const char *why;
  } rows[] = {
      {"H2+O2=H2O\nab\nH2", 1000, BATCH_READ_FAILED, "1) 2 H2 + O2 = 2 H2O\n2) ab \n",
       "a read error after two lines"},
      {"H2+O2=H2O\nab\n", 10, BATCH_WRITE_FAILED, "1) 2 H2 + ", "a full disk"},
      {"H2+O2=H2O\n", 0, BATCH_WRITE_FAILED, "",
       "a full disk and a read error: the lost output counts"},
  };
  for (const Row &row : rows) {
    SCOPED_TRACE(row.why);
    FailingStreams streams{row.bytes, 0, row.room, ""};
    FILE *in = fopencookie(&streams, "rb", {read_then_fail, nullptr, nullptr, nullptr});
    FILE *out = fopencookie(&streams, "wb", {nullptr, write_then_fail, nullptr, nullptr});
    ASSERT_TRUE(in != nullptr && out != nullptr);
    EXPECT_EQ(process_batch(in, out, BATCH_NUMBERED), row.end);
    EXPECT_EQ(streams.written, row.written);
    fclose(in);
    fclose(out);
  }
}
#endif

}  // namespace

// The reports of every piece, in both modes, beside output that does not
// change: a comment whose text looks like a message, a Ctrl-Z that ends the
// input, a message naming its element.
namespace reports {

std::string told;

void note(const BatchPiece *piece, void *context) {
  *static_cast<int *>(context) += 1;
  told += std::to_string(piece->number) + ":" + std::to_string((int)piece->kind) + ":" +
          std::to_string(piece->message) + ":" + piece->symbol + " ";
}

// A caller's own text for each message: its id and element.
void own_text(const BatchPiece *piece, char *text, size_t room, void *) {
  snprintf(text, room, "message %d %s", piece->message, piece->symbol);
}

std::string run(const std::string &input, BatchMode mode, std::string *written,
                BatchMessageText message_text = nullptr) {
  FILE *in = tmpfile();
  FILE *out = tmpfile();
  EXPECT_TRUE(in != nullptr && out != nullptr);
  if (in == nullptr || out == nullptr) return "";
  fwrite(input.data(), 1, input.size(), in);
  rewind(in);
  told.clear();
  int calls = 0;
  EXPECT_EQ(process_batch_reporting(in, out, mode, note, message_text, &calls), BATCH_WHOLE);
  written->assign((size_t)ftell(out), '\0');
  rewind(out);
  EXPECT_EQ(fread(&(*written)[0], 1, written->size(), out), written->size());
  fclose(in);
  fclose(out);
  return told;
}

TEST(ProcessBatch, ReportsEveryPiece) {
  const std::string input =
      "H2+O2=H2O\n; note: Синтаксическая ошибка\nC+O2=CO2+N2\nH=\nCO=CO2\n\x1aH2+O2=H2O\n";
  for (BatchMode mode : {BATCH_NUMBERED, BATCH_BRIEF}) {
    SCOPED_TRACE(mode == BATCH_NUMBERED ? "numbered" : "brief");
    std::string written;
    std::string got = run(input, mode, &written);
    EXPECT_EQ(written, batch(input, mode));
    // "H=" (its line end a blank) is short enough for a comment in both modes
    EXPECT_EQ(got, "1:1:-1: 2:0:-1: 3:2:7:N 4:0:-1: 5:2:9: ");
  }
}

// A caller that writes the messages itself (the page in English) gets its
// text after ": " in each numbered message line, and every other byte as
// before; brief mode, which writes no message, is unchanged.
TEST(ProcessBatch, WritesTheCallersMessages) {
  const std::string input = "H2+O2=H2O\n; note\nC+O2=CO2+N2\nCO=CO2\n";
  std::string written;
  run(input, BATCH_NUMBERED, &written, own_text);
  EXPECT_EQ(written, "1) 2 H2 + O2 = 2 H2O\n2) ; note \n3) C+O2=CO2+N2 : message 7 N\n"
                     "4) CO=CO2 : message 9 \n");
  run(input, BATCH_BRIEF, &written, own_text);
  EXPECT_EQ(written, batch(input, BATCH_BRIEF));
}

} // namespace reports
