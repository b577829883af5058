/*
** cleaning.cpp - the cleaning of a line before the engine sees it, and the
** comment test of numbered batch mode.
*/
#include <string.h>

#include "console.h"

size_t blank_control_characters(char *line, size_t length) {
  size_t i = 0;
  while (i < length) {
    /* most lines hold no control byte but their line feed */
    if (i + 8 <= length) {
      uint64_t word;
      memcpy(&word, line + i, 8);
      if (!word_has_control_byte(word)) {
        i += 8;
        continue;
      }
    }
    unsigned char c = (unsigned char)line[i];
    if (c == '\0') return i;
    if (c < 0x20) line[i] = ' ';
    ++i;
  }
  return length;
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
