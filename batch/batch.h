// SPDX-License-Identifier: MIT
/*
** batch.h - the batch loop: every line of a stream balanced, one answer a
** line, for the console program's batch mode, the page's file runs, the
** fuzzer and the tests.
**
** The loop reads a stream opened in binary through the line reader
** (line_reader.h), cleans each piece (cleaning.h), hands it to the engine and
** writes the answers to another stream. It prints no text of its own: every
** word in its output is the engine's, so these sources hold ASCII literals
** only and are compiled once, whatever the code page of the engine they are
** linked with. The header a run starts with, the opening of a named file and
** the reports of a failure belong to the program that runs the loop.
*/
#ifndef KMOLE_BATCH_H
#define KMOLE_BATCH_H

#include <stdint.h>
#include <stdio.h>

#include "balance.h"

/* ---- limits ---------------------------------------------------------- */

/* Characters taken by one read: a piece, once cleaned, is what the engine is
   given, so it holds at most the longest equation a front end passes. */
constexpr int MAX_PIECE_CHARS = MAX_EQUATION_CHARS;
constexpr int LINE_BUFFER_SIZE = MAX_PIECE_CHARS + 1; /* a piece and its terminator */

/* The two kinds of output (kmolecon's option letters "p" and "b"). */
enum BatchMode {
  BATCH_NUMBERED, /* every piece answered and numbered */
  BATCH_BRIEF     /* balanced equations only */
};

/* How a run of process_batch ended. */
enum BatchEnd {
  BATCH_WHOLE,        /* the input read to its end and every answer written */
  BATCH_READ_FAILED,  /* a read of the input failed: the answers stop there */
  BATCH_WRITE_FAILED  /* a write or flush of `out` failed: the run stopped */
};

/*
** The read loop of batch mode: reads `in` piece by piece from where it
** stands to its end, and writes one output line per piece in numbered mode,
** one per balanced piece in brief mode. Output lines are collected in a
** block that goes out in one fwrite when the next line might not fit and
** at the end, and `out` is flushed before the return, so that its writes
** are known to have gone through. A regular file or a stream in memory is
** read in blocks; any other input (terminal, pipe, FIFO) byte by byte, with
** `out` flushed before the first read and after every output line, so that
** each answer is out before the program waits for the next line. The first
** failed write ends the run: nothing more could reach the reader. A failed
** read ends it too, after the answers to the pieces before it are written.
** Storage is fixed and static, whatever the size of the input, so one call
** must end before the next begins.
*/
BatchEnd process_batch(FILE *in, FILE *out, BatchMode mode);

/* ---- what the batch loop did with each piece ----------------------------
   For a caller that shows the answers in its own way (the page counts them
   and puts an English message in place of a Russian one): one report a
   piece, in the order read, each made before the output line of its piece
   is written out. */

enum BatchPieceKind {
  BATCH_PIECE_COMMENT,  /* a comment: echoed in numbered mode, left out in brief */
  BATCH_PIECE_BALANCED, /* the engine wrote a balanced equation */
  BATCH_PIECE_MESSAGE   /* the engine wrote a message (in brief mode, left out) */
};

struct BatchPiece {
  uint64_t number;                /* 1 for the first piece read, in both modes */
  BatchPieceKind kind;
  int message;                    /* the MessageId with BATCH_PIECE_MESSAGE; -1 otherwise */
  char symbol[KMOLE_SYMBOL_SIZE]; /* the element MSG_ELEMENT_UNBALANCEABLE names; "" otherwise */
};

typedef void (*BatchReport)(const BatchPiece *piece, void *context);

/* For a caller that shows the messages in a language of its own: writes the
   text that ends the numbered output line of message piece `piece` into
   `text` (`room` bytes, terminated), which holds the engine's message when
   it is called and keeps it when nothing is written. */
typedef void (*BatchMessageText)(const BatchPiece *piece, char *text, size_t room, void *context);

/* process_batch, calling `report` (when not null) with `context` for every
   piece. The output is byte for byte process_batch's, except that, when
   `message_text` is not null, each message of numbered mode is the text it
   leaves. In brief mode a piece that balances is reported balanced,
   whatever it looks like; one that does not is a comment when numbered mode
   would echo it as one, and a message otherwise. */
BatchEnd process_batch_reporting(FILE *in, FILE *out, BatchMode mode, BatchReport report,
                                 BatchMessageText message_text, void *context);

#endif
