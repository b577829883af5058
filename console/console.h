// SPDX-License-Identifier: MIT
/*
** console.h - the console program kmolecon.
**
** The program looks at its command line once and carries out one action:
** with no argument it balances one equation typed at a prompt, with one
** argument it prints its help, balances every line of a file (through the
** batch loop of batch/batch.h), or names the argument it does not know; with
** more arguments it refuses to run. Every operation here takes its streams
** from the caller, so that tests and the fuzzer can drive it with files of
** their own. Only the one-line reports of a failed read or write go to
** standard error.
**
** Only texts.cpp holds non-ASCII texts; it is compiled once per code page
** (CP866 for kmolecon, UTF-8 for kmolecon-utf8). The other console sources
** hold ASCII literals only and are compiled once for both programs.
*/
#ifndef KMOLE_CONSOLE_H
#define KMOLE_CONSOLE_H

#include <stdio.h>

#include "batch.h"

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

#endif
