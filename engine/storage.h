// SPDX-License-Identifier: MIT
/*
** storage.h - the engine's limits, the records of its working storage and
** its character classes, which every stage of a balance shares.
*/
#ifndef KMOLE_STORAGE_H
#define KMOLE_STORAGE_H

#include <stddef.h>
#include <stdint.h>

#include "balance.h"
#include "kmole.h"

/* ---- limits ---------------------------------------------------------- */

constexpr int MAX_SUBSTANCES = 20;       /* columns of the composition matrix */
constexpr int MAX_ELEMENTS = 20;         /* element rows of the matrix */
constexpr int MAX_MULTIPLIER = 1000;     /* largest multiplier tried on the coefficients */
constexpr double BALANCE_TOLERANCE = 1e-7; /* the one absolute tolerance of the engine */

constexpr int MAX_SUBSTANCE_CHARS = 63;  /* one substance as written, without blanks */
constexpr int MAX_COMPACT_CHARS = 255;   /* the whole equation without its blanks */
constexpr int MATRIX_ROWS = MAX_ELEMENTS + 1; /* the element rows, then the charge row */
constexpr int ELEMENT_TABLE_SIZE = 2 * MAX_ELEMENTS + 1; /* two characters a symbol, a terminator */

/* "%.0f" of the largest finite double, 1.797...e308, has 309 digits. An
   infinite coefficient prints as "inf", which is shorter. */
constexpr int MAX_COEFFICIENT_CHARS = 309;

/* The limits kmole.h gives callers of kmole_describe are these. */
static_assert(KMOLE_MAX_SUBSTANCES == MAX_SUBSTANCES && KMOLE_MAX_ELEMENTS == MAX_ELEMENTS &&
                  KMOLE_SUBSTANCE_SIZE == MAX_SUBSTANCE_CHARS + 1,
              "kmole.h must give the engine's own limits");

/* Every equation a front end passes fits the compact text. */
static_assert(MAX_EQUATION_CHARS <= MAX_COMPACT_CHARS, "a front end's equation must fit");

/* The figure kmole.h gives callers, from the limits above: the substance
   texts take at most MAX_COMPACT_CHARS + 1 - N characters (the N - 1
   separators are dropped), and every substance brings at most a separator
   of 3 characters and a coefficient with its blank. */
static_assert(BALANCE_RESULT_SIZE ==
                  (size_t)(MAX_COMPACT_CHARS + 1) +
                      (size_t)MAX_SUBSTANCES * (3 + MAX_COEFFICIENT_CHARS + 1 - 1) + 1,
              "BALANCE_RESULT_SIZE must be the room of the longest result");

/* ---- records of the working storage ---------------------------------- */

struct Substance {
  char text[MAX_SUBSTANCE_CHARS + 1]; /* as written, without blanks */
  int32_t charge;                     /* elementary charges; -1 for the electron */
};

/* The bytes at the start of a substance's text that the split clears before
   it stores the text, so that a text shorter than this is copied into the
   result in one move of them all. */
constexpr int SUBSTANCE_HEAD = 16;

struct GroupMarker {
  char opening;             /* "[", "(", "*" or "{" */
  char closing;             /* "]", ")", carriage return or "}" */
  int32_t opening_position; /* index in the substance text; -1 while not met */
  int32_t closing_position; /* likewise; text length + 1 once "*" is met */
  double multiplier;        /* the number read after the mark; 1.0 when none */
};

struct ElementTable {
  char symbols[ELEMENT_TABLE_SIZE]; /* two characters a symbol, run together */
  int count;                        /* symbols stored, at most MAX_ELEMENTS */
};

struct CompositionMatrix {
  double entry[MATRIX_ROWS][MAX_SUBSTANCES]; /* [element or charge row][substance] */
};

/* ---- ASCII character classes ------------------------------------------
   Our own tests, free of the locale: a byte from 0x80 up is never a letter,
   a digit or white space. */

constexpr bool is_upper_letter(char c) { return c >= 'A' && c <= 'Z'; }
constexpr bool is_lower_letter(char c) { return c >= 'a' && c <= 'z'; }
constexpr bool is_digit(char c) { return c >= '0' && c <= '9'; }
/* blank, tabulator, line feed, vertical tabulator, form feed, carriage return */
constexpr bool is_white_space(char c) { return c == ' ' || (c >= '\t' && c <= '\r'); }

#endif
