// SPDX-License-Identifier: MIT
/*
** batch_file.cpp - batch mode on a named file: the header, the opening of the
** file, the batch loop over it, and the exit code with its report.
*/
#include <sys/stat.h>

#include "console.h"
#include "report.h"
#include "texts.h"

/* True when the opened `in` is a directory, which some systems let fopen
   open although it holds no lines to read. */
static bool is_directory(FILE *in) {
  struct stat status;
  return fstat(fileno(in), &status) == 0 && S_ISDIR(status.st_mode);
}

int run_batch(const char *file_name, BatchMode mode, FILE *out) {
  fputs(TEXT_BATCH_HEADER, out);
  fputs(file_name, out);
  fputc('\n', out);

  FILE *in = fopen(file_name, "rb");
  if (in != NULL && is_directory(in)) {
    fclose(in);
    in = NULL;
  }
  if (in == NULL) {
    fputs(TEXT_CANNOT_OPEN, out);
    if (!output_written(out)) report_failure(TEXT_CANNOT_WRITE);
    return 1;
  }
  BatchEnd end = process_batch(in, out, mode);
  fclose(in);
  if (end == BATCH_WHOLE) return 0;
  return report_failure(end == BATCH_READ_FAILED ? TEXT_CANNOT_READ_FILE : TEXT_CANNOT_WRITE);
}
