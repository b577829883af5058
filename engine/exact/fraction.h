// SPDX-License-Identifier: MIT
/*
** fraction.h - exact fractions over 64-bit integers for the redox calls.
**
** A Fraction is kept reduced with a positive denominator. An operation whose
** exact result does not fit 64 bits gives the overflowed fraction (a zero
** denominator), and every operation on an overflowed fraction gives it
** again, so that a caller checks once at the end instead of after each step:
** nothing ever wraps around.
*/
#ifndef KMOLE_REDOX_FRACTION_H
#define KMOLE_REDOX_FRACTION_H

#include <stdint.h>

struct Fraction {
  int64_t num;
  int64_t den; /* above 0; 0 marks an overflowed result */
};

constexpr Fraction FRACTION_OVERFLOW = {0, 0};

inline bool fraction_ok(Fraction a) { return a.den > 0; }
inline bool fraction_is_zero(Fraction a) { return a.den > 0 && a.num == 0; }
inline int fraction_sign(Fraction a) { return a.num > 0 ? 1 : (a.num < 0 ? -1 : 0); }

Fraction fraction_whole(int64_t n);
/* num/den reduced; the overflowed fraction when den is 0 or the reduced
   form does not fit. */
Fraction fraction_make(__int128 num, __int128 den);
Fraction fraction_add(Fraction a, Fraction b);
Fraction fraction_sub(Fraction a, Fraction b);
Fraction fraction_mul(Fraction a, Fraction b);
Fraction fraction_div(Fraction a, Fraction b); /* overflowed when b is 0 */
Fraction fraction_neg(Fraction a);
bool fraction_equal(Fraction a, Fraction b);
bool fraction_less(Fraction a, Fraction b);

/* The fraction a parsed amount stands for: the nearest fraction with a
   denominator up to 10000 that lies within 1e-9 of it (relative to its
   size), as "1.5" is 3/2 and "0.333333333333" is 1/3; the overflowed
   fraction for a value that none matches, an infinite one or a NaN. */
Fraction fraction_from_double(double value);

/* Greatest common divisor of |a| and |b| (0 when both are 0). */
int64_t gcd64(int64_t a, int64_t b);

#endif
