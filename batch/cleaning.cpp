// SPDX-License-Identifier: MIT
/*
** cleaning.cpp - the cleaning of a line before the engine sees it, and the
** comment test of numbered batch mode.
*/
#include "cleaning.h"

#include "ordinary_run.h"

size_t blank_control_characters(char *line, size_t length) {
  unsigned char *bytes = (unsigned char *)line;
  for (size_t i = 0;; ++i) {
    i += ordinary_run(bytes + i, length - i);
    if (i == length) return length;
    if (bytes[i] == '\0') return i;
    bytes[i] = ' ';
  }
}

bool is_comment_line(const char *line) {
  switch (line[0]) {
    case '/':
    case '\'':
    case ';':
      return true;
    default:
      break;
  }
  /* at most 3 bytes long; looks at no byte past the terminator */
  return line[0] == '\0' || line[1] == '\0' || line[2] == '\0' || line[3] == '\0';
}
