// SPDX-License-Identifier: MIT
/*
** elementary.cpp - the elementary reactions of a family of balances: the
** edges of the cone of balances whose coefficients are all 0 or above on
** the side written. An edge of a family of dimension d is zero in at least
** d - 1 substances chosen so that one balance is left, so each choice of
** d - 1 substances is tried: where the balances that leave them out are one
** line and its coefficients keep one sign, it is an edge. Every balance
** with all its substances on their sides is a mix of the edges.
*/
#include <cstring>

#include "algebra.h"

namespace {

/* Choices of d - 1 substances of n tried at most: C(20, 4) and a little */
constexpr long MAX_CHOICES = 6000;

long choices(int n, int k) {
  long c = 1;
  for (int i = 0; i < k; ++i) {
    c = c * (n - i) / (i + 1);
    if (c > MAX_CHOICES) return MAX_CHOICES + 1;
  }
  return c;
}

/* x as whole numbers with no common factor, each 0 or above; false when x
   has both signs, is zero, or leaves 64 bits. */
bool one_sign(const Fraction *x, int n, int64_t *out, bool *ok) {
  int sign = 0;
  for (int s = 0; s < n; ++s) {
    if (!fraction_ok(x[s])) {
      *ok = false;
      return false;
    }
    int here = fraction_sign(x[s]);
    if (here != 0 && sign != 0 && here != sign) return false;
    if (here != 0) sign = here;
  }
  if (sign == 0) return false;
  Fraction multiple = fraction_whole(1);
  for (int s = 0; s < n; ++s)
    multiple = fraction_mul(multiple, fraction_whole(x[s].den / gcd64(multiple.num, x[s].den)));
  int64_t common = 0;
  for (int s = 0; s < n; ++s) {
    Fraction whole = fraction_mul(fraction_mul(x[s], multiple), fraction_whole(sign));
    if (!fraction_ok(whole) || whole.den != 1) {
      *ok = false;
      return false;
    }
    out[s] = whole.num;
    common = gcd64(common, whole.num);
  }
  for (int s = 0; s < n; ++s) out[s] /= common;
  return true;
}

}  // namespace

bool find_elementary(const Fraction (*basis)[KMOLE_MAX_SUBSTANCES], int dimension, int n,
                     KmoleWork *w) {
  w->elementary_count = 0;
  w->elementary_complete = 0;
  const int zeros = dimension - 1;
  if (dimension < 2 || zeros > MAX_ROWS || choices(n, zeros) > MAX_CHOICES) return true;
  int chosen[KMOLE_MAX_SUBSTANCES];
  for (int i = 0; i < zeros; ++i) chosen[i] = i;
  bool complete = true;
  for (;;) {
    /* the mixes t of the basis that are zero in every chosen substance */
    ExactMatrix m;
    m.rows = zeros;
    m.columns = dimension;
    for (int i = 0; i < zeros; ++i)
      for (int j = 0; j < dimension; ++j) m.entry[i][j] = basis[j][chosen[i]];
    int64_t t[MAX_COLUMNS];
    int line = null_space(&m, t);
    if (line < 0) return false;
    if (line == 1) {
      Fraction x[KMOLE_MAX_SUBSTANCES];
      for (int s = 0; s < n; ++s) {
        x[s] = fraction_whole(0);
        for (int j = 0; j < dimension; ++j)
          x[s] = fraction_add(x[s], fraction_mul(basis[j][s], fraction_whole(t[j])));
      }
      int64_t edge[KMOLE_MAX_SUBSTANCES];
      bool ok = true;
      if (one_sign(x, n, edge, &ok)) {
        bool known = false;
        for (int k = 0; k < w->elementary_count && !known; ++k)
          known = std::memcmp(w->elementary[k], edge, sizeof(int64_t) * (size_t)n) == 0;
        if (!known && w->elementary_count == KMOLE_MAX_ELEMENTARY) complete = false;
        else if (!known) std::memcpy(w->elementary[w->elementary_count++], edge, sizeof(int64_t) * (size_t)n);
      }
      if (!ok) return false;
    }
    /* the next choice, in order */
    int i = zeros - 1;
    while (i >= 0 && chosen[i] == n - zeros + i) --i;
    if (i < 0) break;
    ++chosen[i];
    for (int k = i + 1; k < zeros; ++k) chosen[k] = chosen[k - 1] + 1;
  }
  w->elementary_complete = complete ? 1 : 0;
  return true;
}
