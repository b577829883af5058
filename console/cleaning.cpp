/*
** cleaning.cpp - the cleaning of a line before the engine sees it, and the
** comment test of numbered batch mode.
*/
#include "console.h"

size_t blank_control_characters(char *line) {
  size_t length = 0;
  for (; line[length] != '\0'; length++) {
    if ((unsigned char)line[length] < 0x20) line[length] = ' ';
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
