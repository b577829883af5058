// SPDX-License-Identifier: MIT
/*
** numbers.h - the number readers of the parse and the rounding of the
** coefficients (numbers.cpp).
*/
#ifndef KMOLE_NUMBERS_H
#define KMOLE_NUMBERS_H

#include <stdint.h>

#include <cmath>

#include "storage.h"

/* ---- number readers (numbers.cpp) ------------------------------------- */

/* The amount reader: optional white space, an optional sign, decimal digits
   with at most one ".", and, only after a digit, an exponent "e"/"E" with an
   optional sign and at least one digit. Returns the value as a double,
   correctly rounded (infinite when too large, 0 when too small), or 0.0 when
   no digit stands there. */
double read_amount(const char *text);

/* read_amount without its shortcut for whole numbers of up to 15 digits:
   every number goes through the general reading of its span. For the tests
   that hold the shortcut against it; the engine itself does not call it. */
double read_amount_without_shortcut(const char *text);

/* The charge reader: optional white space, an optional sign, decimal digits.
   Returns the value held within the 32-bit range, or 0 when no digit. */
int32_t read_charge(const char *text);

/* Where the numbers the two readers above take end: the character after
   the last one read_amount (or read_charge) reads as part of a number that
   has at least one digit, or `text` itself when they find no digit there.
   amount_start gives the first character after the white space that both
   readers pass over before a number. */
const char *amount_start(const char *text);
const char *amount_end(const char *text);
const char *charge_end(const char *text);

/* Nearest whole number, a value halfway between two going away from zero.
   Defined here so that the stages that round have it inline. */
inline double round_half_away(double x) {
  double whole = std::trunc(x);
  double fraction = x - whole;
  if (std::fabs(fraction) < 0.5) return whole;
  return x < 0 ? whole - 1 : whole + 1;
}

/* True exactly when |x| > BALANCE_TOLERANCE; false for a NaN. */
inline bool exceeds_tolerance(double x) { return std::fabs(x) > BALANCE_TOLERANCE; }

/* Is a number written before a substance whose coefficient is c (c > 0)?
   Not when c lies within the tolerance of 1. */
inline bool coefficient_is_written(double c) { return exceeds_tolerance(c - 1); }

/* Writes the decimal digits of round_half_away(value), value >= 0, into
   `digits` (room for MAX_COEFFICIENT_CHARS + 1 bytes), terminated; an
   infinite value gives "inf". Returns the number of characters. */
int format_coefficient(double value, char *digits);

#endif
