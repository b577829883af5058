// SPDX-License-Identifier: MIT
/*
** fraction.cpp - exact fractions: the arithmetic is done in 128 bits and
** the reduced result checked against the 64-bit range.
*/
#include "fraction.h"

#include <cmath>

namespace {

__int128 gcd128(__int128 a, __int128 b) {
  if (a < 0) a = -a;
  if (b < 0) b = -b;
  while (b != 0) {
    __int128 t = a % b;
    a = b;
    b = t;
  }
  return a;
}

constexpr __int128 INT64_TOP = (__int128)INT64_MAX;

}  // namespace

int64_t gcd64(int64_t a, int64_t b) { return (int64_t)gcd128(a, b); }

Fraction fraction_whole(int64_t n) { return Fraction{n, 1}; }

Fraction fraction_make(__int128 num, __int128 den) {
  if (den == 0) return FRACTION_OVERFLOW;
  if (den < 0) {
    num = -num;
    den = -den;
  }
  __int128 g = gcd128(num, den);
  if (g > 1) {
    num /= g;
    den /= g;
  }
  if (num > INT64_TOP || num < -INT64_TOP || den > INT64_TOP) return FRACTION_OVERFLOW;
  return Fraction{(int64_t)num, (int64_t)den};
}

/* Products of two 64-bit numbers fit 128 bits; a sum of two such products
   may not, so sums are formed only from terms below 2^126. */
static bool small_enough(__int128 x) {
  const __int128 limit = (__int128)1 << 125;
  return x < limit && x > -limit;
}

Fraction fraction_add(Fraction a, Fraction b) {
  if (!fraction_ok(a) || !fraction_ok(b)) return FRACTION_OVERFLOW;
  __int128 left = (__int128)a.num * b.den;
  __int128 right = (__int128)b.num * a.den;
  if (!small_enough(left) || !small_enough(right)) return FRACTION_OVERFLOW;
  return fraction_make(left + right, (__int128)a.den * b.den);
}

Fraction fraction_neg(Fraction a) {
  if (!fraction_ok(a)) return FRACTION_OVERFLOW;
  return Fraction{-a.num, a.den};
}

Fraction fraction_sub(Fraction a, Fraction b) { return fraction_add(a, fraction_neg(b)); }

Fraction fraction_mul(Fraction a, Fraction b) {
  if (!fraction_ok(a) || !fraction_ok(b)) return FRACTION_OVERFLOW;
  return fraction_make((__int128)a.num * b.num, (__int128)a.den * b.den);
}

Fraction fraction_div(Fraction a, Fraction b) {
  if (!fraction_ok(a) || !fraction_ok(b) || b.num == 0) return FRACTION_OVERFLOW;
  return fraction_make((__int128)a.num * b.den, (__int128)a.den * b.num);
}

bool fraction_equal(Fraction a, Fraction b) {
  return fraction_ok(a) && fraction_ok(b) && a.num == b.num && a.den == b.den;
}

bool fraction_less(Fraction a, Fraction b) {
  return (__int128)a.num * b.den < (__int128)b.num * a.den;
}

Fraction fraction_from_double(double value) {
  if (!std::isfinite(value) || std::fabs(value) > 1e15) return FRACTION_OVERFLOW;
  /* relative to the value, below 1 as above it: 1e-9 of 1 would take
     0.001698903244 for 13/7652, a different amount */
  const double tolerance = 1e-9 * std::fabs(value);
  /* continued fraction convergents h/k until one is close enough */
  double x = value;
  __int128 h_prev = 1, h = (__int128)std::floor(x);
  __int128 k_prev = 0, k = 1;
  double rest = x - std::floor(x);
  /* an amount that is there never becomes none: a convergent of 0 would
     leave an element of 1e-9 out of every sum */
  for (int step = 0; step < 40; ++step) {
    if ((h != 0 || value == 0) && std::fabs((double)h / (double)k - value) <= tolerance)
      return fraction_make(h, k);
    if (rest < 1e-15) break;
    x = 1.0 / rest;
    double whole = std::floor(x);
    rest = x - whole;
    __int128 a = (__int128)whole;
    __int128 h_next = a * h + h_prev;
    __int128 k_next = a * k + k_prev;
    if (k_next > 10000) break;
    h_prev = h;
    h = h_next;
    k_prev = k;
    k = k_next;
  }
  if ((h != 0 || value == 0) && std::fabs((double)h / (double)k - value) <= tolerance)
    return fraction_make(h, k);
  return FRACTION_OVERFLOW;
}
