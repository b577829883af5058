// SPDX-License-Identifier: MIT
/*
** batch.cpp - balancing every line of a file.
**
** Numbered mode answers every piece read with one line: "N) line" for a
** comment, "N) result" for a balanced equation, "N) line: message" for one
** that did not balance. Brief mode writes the balanced equations alone.
** The cleaned line keeps the blank that its line end became, so an echoed
** line ends with that blank.
**
** A regular file is read in whole blocks and its answers written in blocks
** too. Input that arrives while the program runs (a
** terminal, a pipe, a FIFO) is read line by line instead, and each answer is
** flushed before the next read, which may wait for the writer.
**
** A write that fails ends the run at once, and so does a read that fails;
** process_batch says which, and its caller turns that into what it reports
** (the console program: its exit code and one line on standard error).
*/
#include "batch.h"

#include <stdint.h>
#include <string.h>

#include "balance.h"
#include "cleaning.h"
#include "line_reader.h"

constexpr size_t NUMBER_CHARS = 20; /* the decimal digits of any uint64_t */

/* The longest output line: number, ") ", a piece, ": ", a result, line end. */
constexpr size_t OUTPUT_LINE_SIZE =
    NUMBER_CHARS + 2 + MAX_PIECE_CHARS + 2 + BALANCE_RESULT_SIZE + 1;

/* Output lines are collected here and written in one fwrite once fewer than
   OUTPUT_LINE_SIZE bytes are free, so that a line is not one library call;
   in byte mode every line is written and flushed at once. */
constexpr size_t OUTPUT_BLOCK_SIZE = 65536 + OUTPUT_LINE_SIZE;

/* The output block being filled. Its room is derived from the longest line
   that goes into it, so running out cannot happen, and every append checks
   its room all the same, only to keep a future mistake in those sizes from
   writing past the end. It differs from the engine's ResultText on purpose:
   that one writes into whatever room a caller gives, so running out is an
   answer the caller must get (BALANCE_NO_ROOM). */
struct OutputBlock {
  size_t length;
  char text[OUTPUT_BLOCK_SIZE];
};

static void append(OutputBlock *output, const char *text, size_t length) {
  size_t room = sizeof output->text - output->length;
  if (length > room) length = room;
  memcpy(output->text + output->length, text, length);
  output->length += length;
}

/* Appends `number` in decimal, without leading zeros or padding. */
static void append_number(OutputBlock *output, uint64_t number) {
  char digits[NUMBER_CHARS];
  size_t start = sizeof digits;
  do {
    digits[--start] = (char)('0' + number % 10);
    number /= 10;
  } while (number != 0);
  append(output, digits + start, sizeof digits - start);
}

/* Writes out what the block holds, when `at_once` or when the next line
   might not fit; `at_once` also flushes it out of the stream's buffer.
   Returns false when the write or the flush failed. */
static bool write_block(OutputBlock *output, FILE *out, bool at_once) {
  if (!at_once && sizeof output->text - output->length >= OUTPUT_LINE_SIZE) return true;
  size_t length = output->length;
  output->length = 0;
  if (fwrite(output->text, 1, length, out) != length) return false;
  return !at_once || fflush(out) == 0;
}

/* The buffers are static: a batch run is one per program, and the fuzzer
   calls process_batch one run after another. */
static LineReader reader;
static char result[BALANCE_RESULT_SIZE];
static OutputBlock output;
/* Piece `number`, of `kind`, as a caller is told of it; for a message, the
   one the engine noted as it answered (only a caller that takes reports or
   writes the messages itself asks it to). */
static BatchPiece piece_of(uint64_t number, BatchPieceKind kind, const BalanceMessage *noted) {
  BatchPiece piece;
  piece.number = number;
  piece.kind = kind;
  piece.message = -1;
  piece.symbol[0] = '\0';
  if (kind == BATCH_PIECE_MESSAGE) {
    piece.message = noted->id;
    memcpy(piece.symbol, noted->symbol, sizeof piece.symbol);
  }
  return piece;
}

static void tell(BatchReport report, void *context, uint64_t number, BatchPieceKind kind,
                 const BalanceMessage *noted) {
  BatchPiece piece = piece_of(number, kind, noted);
  report(&piece, context);
}

/* balance_equation, the message it answered with noted when reporting. */
static int balance_piece(const char *line, char *result, size_t room, BalanceMessage *noted,
                         bool reporting) {
  return reporting ? balance_equation_noting(line, result, room, noted)
                   : balance_equation(line, result, room);
}

BatchEnd process_batch(FILE *in, FILE *out, BatchMode mode) {
  return process_batch_reporting(in, out, mode, nullptr, nullptr, nullptr);
}

BatchEnd process_batch_reporting(FILE *in, FILE *out, BatchMode mode, BatchReport report,
                                 BatchMessageText message_text, void *context) {
  char line[LINE_BUFFER_SIZE];
  /* Counted wider than int, so that a file of billions of short lines
     cannot overflow it. */
  uint64_t number = 1;
  BalanceMessage noted = {-1, "", 0, -1};

  ReadMode read_mode = read_mode_for(in);
  bool at_once = read_mode == READ_BYTES;
  reader_open(&reader, in, read_mode);
  /* the header, before the first wait */
  if (at_once && fflush(out) != 0) return BATCH_WRITE_FAILED;
  output.length = 0;
  for (size_t taken; (taken = read_piece(&reader, line)) > 0;) {
    size_t line_length = clean_piece(&reader, line, taken);

    if (mode == BATCH_BRIEF) {
      /* balanced straight into the block, which has room for any result */
      char *answer = output.text + output.length;
      bool balanced = balance_piece(line, answer, sizeof output.text - output.length, &noted,
                                    report != nullptr) == BALANCE_OK;
      if (report != nullptr) {
        BatchPieceKind kind = balanced                ? BATCH_PIECE_BALANCED
                              : is_comment_line(line) ? BATCH_PIECE_COMMENT
                                                      : BATCH_PIECE_MESSAGE;
        tell(report, context, number, kind, &noted);
        number++;
      }
      if (balanced) {
        output.length += strlen(answer);
        append(&output, "\n", 1);
        if (!write_block(&output, out, at_once)) return BATCH_WRITE_FAILED;
      }
      continue;
    }

    append_number(&output, number);
    append(&output, ") ", 2);
    BatchPieceKind kind;
    if (is_comment_line(line)) {
      kind = BATCH_PIECE_COMMENT;
      append(&output, line, line_length);
    } else if (balance_piece(line, result, sizeof result, &noted,
                             report != nullptr || message_text != nullptr) == BALANCE_OK) {
      kind = BATCH_PIECE_BALANCED;
      append(&output, result, strlen(result));
    } else {
      kind = BATCH_PIECE_MESSAGE;
      append(&output, line, line_length);
      append(&output, ": ", 2);
      if (message_text != nullptr) {
        BatchPiece piece = piece_of(number, kind, &noted);
        message_text(&piece, result, sizeof result, context); /* over the engine's, or it stays */
        result[sizeof result - 1] = '\0';
      }
      append(&output, result, strlen(result));
    }
    append(&output, "\n", 1);
    if (report != nullptr) tell(report, context, number, kind, &noted);
    if (!write_block(&output, out, at_once)) return BATCH_WRITE_FAILED;
    number++;
  }
  if (!write_block(&output, out, true)) return BATCH_WRITE_FAILED;
  return reader_failed(&reader) ? BATCH_READ_FAILED : BATCH_WHOLE;
}
