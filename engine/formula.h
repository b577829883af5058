// SPDX-License-Identifier: MIT
/*
** formula.h - the parse of the substances into the composition matrix
** (formula.cpp).
*/
#ifndef KMOLE_FORMULA_H
#define KMOLE_FORMULA_H

#include "storage.h"

/* ---- formula parsing (formula.cpp) ------------------------------------ */

enum GroupKind { GROUP_SQUARE = 0, GROUP_ROUND = 1, GROUP_HYDRATE = 2, GROUP_CHARGE = 3,
                 GROUP_KINDS = 4 };

/* The marker table as every call starts it. */
extern const GroupMarker GROUP_MARKER_TEMPLATE[GROUP_KINDS];

struct ParseFailure {
  MessageId message;
  char symbol[2]; /* the element, for MSG_ELEMENT_UNBALANCEABLE */
};

/* [group-marks] True when `c` is one of the eight marks: the opening and closing
   characters of the groups, "[", "]", "(", ")", "*", carriage return, "{"
   and "}". */
constexpr bool is_mark(char c) {
  return c == '[' || c == ']' || c == '(' || c == ')' || c == '*' || c == '\r' || c == '{' ||
         c == '}';
}

/* Parses the `count` substances of `list` (2 to MAX_SUBSTANCES, each text
   non-empty and starting with a permitted character); marked[s] is false
   only when the text of substance s holds no mark (is_mark). Sets their
   charges, fills `elements` (which starts empty) and `matrix`, and returns
   true with *rows, the number of matrix rows that join the system. Returns
   false with *failure at the first failure. `matrix` need not be cleared:
   every entry read afterwards, in the rows of the elements found and the
   charge row and in the `count` columns, is set here. */
bool parse_substances(Substance *list, const bool *marked, int count, GroupMarker *markers,
                      ElementTable *elements, CompositionMatrix *matrix, int *rows,
                      ParseFailure *failure);

#endif
