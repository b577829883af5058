// SPDX-License-Identifier: MIT
/*
** interactive.cpp - one equation typed at the prompt.
**
** Output that cannot be written ends the run before the next wait, since
** nobody could see the prompt; input that cannot be read ends it too, with
** no answer to an equation that was not read.
*/
#include "cleaning.h"
#include "console.h"
#include "balance.h"
#include "line_reader.h"
#include "report.h"
#include "texts.h"

/* Large records live here rather than on the stack of a small function. */
static LineReader reader;
static char result[BALANCE_RESULT_SIZE];

int run_interactive(FILE *in, FILE *out) {
  char line[LINE_BUFFER_SIZE];

  /* Byte by byte: a block read would wait for a whole block at a terminal. */
  reader_open(&reader, in, READ_BYTES);

  fputs(TEXT_BANNER, out);
  fputs(TEXT_PROMPT_EQUATION, out);
  if (!output_written(out)) return report_failure(TEXT_CANNOT_WRITE);
  /* Input that ends before a line was read counts as an empty line, so the
     engine never gets undefined text. */
  size_t length = read_piece(&reader, line);
  if (reader_failed(&reader)) return report_failure(TEXT_CANNOT_READ_INPUT);
  if (length == 0) line[0] = '\0';
  blank_control_characters(line, length);

  if (balance_equation(line, result, sizeof result) == BALANCE_OK) {
    fputs(TEXT_RESULT_HEADING, out);
  }
  /* The balanced equation and a message alike stand under a two-blank
     indent. BALANCE_NO_ROOM cannot come with BALANCE_RESULT_SIZE bytes. */
  fputs("  ", out);
  fputs(result, out);
  fputc('\n', out);

  fputs(TEXT_PROMPT_EXIT, out);
  if (!output_written(out)) return report_failure(TEXT_CANNOT_WRITE);
  read_piece(&reader, line); /* the wait for Enter; end of input ends it too */
  if (reader_failed(&reader)) return report_failure(TEXT_CANNOT_READ_INPUT);
  return 0;
}
