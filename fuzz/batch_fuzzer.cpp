// SPDX-License-Identifier: MIT
/*
** batch_fuzzer.cpp - libFuzzer target for batch processing.
**
** The input is the content of a batch file. It is handed, as an in-memory
** stream, to process_batch (the reading loop kmolecon runs after printing its
** header) in numbered mode and in brief mode, and each output is compared
** byte for byte with what this file predicts from its own model of the
** reading rules:
**   - a read takes bytes up to and including a line feed, up to 254 bytes, or
**     up to the end of the input; a carriage return is dropped and the byte
**     after it taken as it is; 0x1A ends the input at the start of a read and
**     ends the piece after other bytes; a NUL cuts the line for what follows;
**   - the cleaned piece (control bytes made blanks) is a comment of numbered
**     mode when it starts with "/", "'" or ";" or is at most 3 bytes long;
**   - numbered lines are "N) comment", "N) result" or "N) line: message",
**     numbered from 1; brief lines are the balanced results alone.
** A third run, numbered, has the caller write each message in English (as
** the page's module does): its lines are the numbered ones with the
** library's English text of each message in place of the engine's.
** The engine answers are taken from balance_equation itself; the engine
** fuzzer judges those. Any difference prints both texts and aborts; so does
** a run that does not end whole, which a stream in memory never gives.
*/
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "batch.h"
#include "balance.h"

static const size_t PIECE_LIMIT = MAX_PIECE_CHARS; /* bytes one read takes at most */

static const uint8_t *current_input;
static size_t current_size;

[[noreturn]] static void breach(const char *mode, const std::string &expected,
                                const std::string &got) {
  std::fprintf(stderr, "batch_fuzzer: %s output differs\nexpected (%zu bytes):\n%s\ngot (%zu bytes):\n%s\n",
               mode, expected.size(), expected.c_str(), got.size(), got.c_str());
  std::fprintf(stderr, "input (%zu bytes):", current_size);
  for (size_t i = 0; i < current_size; ++i) std::fprintf(stderr, " %02x", current_input[i]);
  std::fprintf(stderr, "\n");
  std::abort();
}

/* The library's English text of message `id` naming `symbol`. */
static std::string english(int id, const char *symbol) {
  char text[BALANCE_RESULT_SIZE];
  int length = kmole_format_message((KmoleMessage)id, symbol, KMOLE_LANGUAGE_ENGLISH, text, sizeof text);
  if (length < 0 || (size_t)length >= sizeof text) {
    std::fprintf(stderr, "batch_fuzzer: no English text for message %d\n", id);
    std::abort();
  }
  return std::string(text, (size_t)length);
}

/* What the three runs print for `data`, from this file's model of the rules. */
static void predict(const uint8_t *data, size_t size, std::string *numbered, std::string *brief,
                    std::string *in_english) {
  static char result[BALANCE_RESULT_SIZE];
  size_t position = 0;
  unsigned long number = 1;
  for (;;) {
    std::string piece;
    bool after_carriage_return = false;
    while (position < size) {
      uint8_t c = data[position++];
      if (after_carriage_return) {
        after_carriage_return = false;
      } else if (c == 0x0D) {
        after_carriage_return = true;
        continue;
      } else if (c == 0x1A) {
        break; /* at the start of a read it ends the input: see below */
      }
      piece += (char)c;
      if (c == 0x0A || piece.size() == PIECE_LIMIT) break;
    }
    if (piece.empty()) return; /* end of input, or 0x1A at the start of a read */

    std::string line = piece.substr(0, piece.find('\0'));
    for (char &c : line)
      if ((unsigned char)c < 0x20) c = ' ';
    bool comment = line.size() <= 3 || line[0] == '/' || line[0] == '\'' || line[0] == ';';
    BalanceMessage noted;
    int status = balance_equation_noting(line.c_str(), result, sizeof result, &noted);
    if (status == BALANCE_OK) *brief += std::string(result) + "\n";

    std::string head = std::to_string(number++) + ") ";
    if (comment) {
      *numbered += head + line + "\n";
      *in_english += head + line + "\n";
    } else if (status == BALANCE_OK) {
      *numbered += head + result + "\n";
      *in_english += head + result + "\n";
    } else {
      *numbered += head + line + ": " + result + "\n";
      *in_english += head + line + ": " + english(noted.id, noted.symbol) + "\n";
    }
  }
}

/* A caller's writer of messages: the library's English text. */
static void write_english(const BatchPiece *piece, char *text, size_t room, void *) {
  std::string shown = english(piece->message, piece->symbol);
  if (shown.size() >= room) std::abort();
  std::memcpy(text, shown.c_str(), shown.size() + 1);
}

/* Runs process_batch over `data` in `mode` (numbered with English messages
   when `in_english`); returns everything it wrote. */
static std::string run(const uint8_t *data, size_t size, BatchMode mode, bool in_english = false) {
  static const uint8_t nothing[1] = {0};
  /* an empty stream: a one-byte buffer read from its end */
  FILE *in = size > 0 ? fmemopen((void *)data, size, "rb") : fmemopen((void *)nothing, 1, "rb");
  if (!in) std::abort();
  if (size == 0) std::fgetc(in);
  char *text = nullptr;
  size_t length = 0;
  FILE *out = open_memstream(&text, &length);
  if (!out) std::abort();
  BatchEnd end = in_english ? process_batch_reporting(in, out, mode, nullptr, write_english, nullptr)
                            : process_batch(in, out, mode);
  if (end != BATCH_WHOLE) {
    std::fprintf(stderr, "batch_fuzzer: a run over memory did not end whole\n");
    std::abort();
  }
  std::fclose(in);
  std::fclose(out);
  std::string got(text, length);
  std::free(text);
  return got;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
  current_input = data;
  current_size = size;
  std::string numbered, brief, in_english;
  predict(data, size, &numbered, &brief, &in_english);
  std::string got = run(data, size, BATCH_NUMBERED);
  if (got != numbered) breach("numbered", numbered, got);
  got = run(data, size, BATCH_BRIEF);
  if (got != brief) breach("brief", brief, got);
  got = run(data, size, BATCH_NUMBERED, true);
  if (got != in_english) breach("numbered in English", in_english, got);
  return 0;
}
