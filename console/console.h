// SPDX-License-Identifier: MIT
/*
** console.h - the console program kmolecon.
**
** The program looks at its command line once and carries out one action:
** with no argument it balances one equation typed at a prompt, with one
** argument it prints its help, balances every line of a file, or names the
** argument it does not know; with more arguments it refuses to run. Every
** operation here takes its streams from the caller, so that tests and the
** fuzzer can drive it with files of their own. Only the one-line reports of
** a failed read or write go to standard error.
**
** Only texts.cpp holds non-ASCII texts; it is compiled once per code page
** (CP866 for kmolecon, UTF-8 for kmolecon-utf8). The other console sources
** hold ASCII literals only and are compiled once for both programs.
*/
#ifndef KMOLE_CONSOLE_H
#define KMOLE_CONSOLE_H

#include <stdint.h>
#include <stdio.h>

#include "balance.h"

/* ---- limits ---------------------------------------------------------- */

/* Characters taken by one read: a piece, once cleaned, is what the engine is
   given, so it holds at most the longest equation a front end passes. */
constexpr int MAX_PIECE_CHARS = MAX_EQUATION_CHARS;
constexpr int LINE_BUFFER_SIZE = MAX_PIECE_CHARS + 1; /* a piece and its terminator */

/* ---- the command line ------------------------------------------------ */

enum BatchMode {
  BATCH_NUMBERED, /* option letters "p" and "P": every piece answered and numbered */
  BATCH_BRIEF     /* option letters "b" and "B": balanced equations only */
};

/*
** Carries out the action chosen by the command line (argc and argv as main
** gets them), reading from `in` in interactive mode and writing everything
** to `out`. Returns the exit code: 0 when the action was carried out and
** its output written whole; 1 when a batch file cannot be opened or read,
** when standard input cannot be read in interactive mode, or when `out`
** cannot be written (a full disk, a closed pipe where SIGPIPE does not end
** the program). A failure of reading or writing is told in one line on
** standard error; "Cannot open input file!" goes to `out` as it always has.
*/
int run_kmolecon(int argc, char **argv, FILE *in, FILE *out);

/*
** Interactive mode: banner, prompt, one line from `in`, the engine's answer,
** the exit prompt and one more read. `out` is flushed before each read, so
** that everything printed so far is on the screen while the program waits.
** Returns 0, or 1 after saying on standard error that `out` could not be
** written (the program then stops before it would wait for input) or that
** `in` could not be read (no answer follows an equation that was not read).
*/
int run_interactive(FILE *in, FILE *out);

/*
** Batch mode on the file named `file_name` (possibly empty): prints the
** header, opens the file in binary and hands it to process_batch. Returns 1
** (after "Cannot open input file!", with no line end) when the file cannot
** be opened, or when the name is that of a directory; 1 after a line on
** standard error when process_batch did not end whole; 0 otherwise.
*/
int run_batch(const char *file_name, BatchMode mode, FILE *out);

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

/* process_batch, calling `report` (when not null) with `context` for every
   piece. The output is byte for byte process_batch's. In brief mode a piece
   that balances is reported balanced, whatever it looks like; one that does
   not is a comment when numbered mode would echo it as one, and a message
   otherwise. */
BatchEnd process_batch_reporting(FILE *in, FILE *out, BatchMode mode, BatchReport report,
                                 void *context);

#endif
