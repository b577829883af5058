// SPDX-License-Identifier: MIT
/*
** cleaning.h - the cleaning of a line before the engine sees it, and the
** comment test of numbered batch mode. Interactive mode and batch mode both
** clean every line this way.
*/
#ifndef KMOLE_CLEANING_H
#define KMOLE_CLEANING_H

#include <stddef.h>

/*
** Turns every byte below 0x20 of `line` into a blank, in place, up to its
** first NUL; bytes from 0x20 up (0x7F and 0x80..0xFF among them) stay.
** `length` is the number of bytes read into the line, NULs included, and
** line[length] its terminator: nothing past it is read. Returns the length
** of the line up to its first NUL.
*/
size_t blank_control_characters(char *line, size_t length);

/*
** True when the cleaned `line` is a comment of numbered mode: its first byte
** is "/", "'" or ";", or it is at most 3 bytes long. Leading blanks are not
** skipped.
*/
bool is_comment_line(const char *line);

#endif
