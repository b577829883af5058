// SPDX-License-Identifier: MIT
/*
** matrix_dump.cpp - prints the composition matrix the engine builds for each
** equation of standard input, one line each, for checks in exact arithmetic
** (tools/exact_class.py).
**
**   matrix_dump < EQUATIONS
**
** An output line is "n m" followed by the m rows of columns 0..n, each entry
** a C99 hexadecimal float (exact): n + 1 substances, the m rows the solver
** is given (one per element, and the charge row when two or more substances
** are charged). An equation that does not reach the solver (blank lines,
** split or parse failures) gives "-".
**
** The substances are the engine's own split: kmole_describe splits the
** line and checks the split exactly as balance_equation does, and the
** texts it reports are parsed again here with parse_substances, which
** gives the matrix before the solver works on it.
*/
#include <cstdio>
#include <cstring>

#include "stages.h"

/* The matrix of `equation` into *matrix, with the number of substances and
   of rows; false when the equation does not reach the solver. */
static bool composition(const char *equation, CompositionMatrix *matrix, int *count, int *rows) {
  static KmoleReaction reaction;
  kmole_describe(equation, sized(&reaction));
  *count = reaction.substance_count;
  if (*count < 2) return false; /* the split or its checks refused the text */

  Substance list[MAX_SUBSTANCES];
  bool marked[MAX_SUBSTANCES];
  for (int s = 0; s < *count; ++s) {
    const char *text = reaction.substances[s].text;
    std::memset(&list[s], 0, sizeof list[s]);
    std::memcpy(list[s].text, text, std::strlen(text) + 1);
    /* the split marks a substance in whose text a mark stands */
    marked[s] = false;
    for (const char *c = text; *c != '\0'; ++c) marked[s] = marked[s] || is_mark(*c);
  }
  GroupMarker markers[GROUP_KINDS];
  std::memcpy(markers, GROUP_MARKER_TEMPLATE, sizeof markers);
  ElementTable elements = {{'\0'}, 0};
  ParseFailure failure = {MSG_SYNTAX, {' ', ' '}};
  return parse_substances(list, marked, *count, markers, &elements, matrix, rows, &failure);
}

int main() {
  static char line[4096];
  while (std::fgets(line, sizeof line, stdin) != nullptr) {
    line[std::strcspn(line, "\n")] = '\0';
    CompositionMatrix matrix = {};
    int count = 0, rows = 0;
    if (!composition(line, &matrix, &count, &rows)) {
      std::puts("-");
      continue;
    }
    std::printf("%d %d", count - 1, rows);
    for (int r = 0; r < rows; ++r)
      for (int c = 0; c < count; ++c) std::printf(" %a", matrix.entry[r][c]);
    std::putchar('\n');
  }
  return std::fflush(stdout) == 0 ? 0 : 1;
}
