// SPDX-License-Identifier: MIT
/*
** simplest.cpp - one balance of a family with every substance on the side
** where it was written: the one the half-reactions give, where the
** substances pair into couples as kmole_complete pairs them (MnO4{-} + H2O2
** + H{+} gives 2, 5, 6 -> 2, 5, 8), otherwise the one with the least sum of
** coefficients (NO2 + O3 gives 2, 1 -> 1, 1), found by trying the free
** letters from 1 up.
*/
#include <cstring>

#include "../redox/redox.h"
#include "algebra.h"

namespace {

/* The completion's answer, when it keeps exactly the typed substances on
   their sides and the couples chose it: read from the completion of the
   record itself, each written term mapped to its substance. */
bool by_couples(const KmoleReaction *r, KmoleWork *w) {
  KmoleCompletion c;
  int order[KMOLE_MAX_SUBSTANCES + 2];
  for (int medium = KMOLE_MEDIUM_ACID; medium <= KMOLE_MEDIUM_BASE; ++medium) {
    if (complete_reaction(r, medium, &c, order) != KMOLE_OK || !c.by_couples) continue;
    if (c.substance_count != r->substance_count) continue;
    bool used[KMOLE_MAX_SUBSTANCES] = {};
    bool all = true;
    int64_t simplest[KMOLE_MAX_SUBSTANCES];
    for (int k = 0; k < c.substance_count && all; ++k) {
      int s = order[k];
      /* an added H2O or ion, a substance moved, or a second typed water */
      if (s < 0 || s >= r->substance_count || used[s]) all = false;
      else {
        used[s] = true;
        simplest[s] = c.coefficients[k];
      }
    }
    if (!all) continue;
    std::memcpy(w->simplest, simplest, sizeof(int64_t) * (size_t)r->substance_count);
    w->simplest_kind = KMOLE_SIMPLEST_BY_COUPLES;
    return true;
  }
  return false;
}

}  // namespace

bool find_simplest(const KmoleReaction *r, const ExactMatrix *m, const int *pivot_column, int rank,
                   const int *free_letters, int free_count, KmoleWork *w) {
  if (by_couples(r, w)) return true;

  /* every tuple of free letters from 1 to `bound`, about 200000 in all */
  int bound = 2;
  for (int b = 2; b <= 1000; ++b) {
    double tuples = 1;
    for (int f = 0; f < free_count; ++f) tuples *= b;
    if (tuples > 200000) break;
    bound = b;
  }
  w->simplest_bound = bound;
  const int n = r->substance_count;
  int64_t tuple[KMOLE_MAX_SUBSTANCES];
  for (int f = 0; f < free_count; ++f) tuple[f] = 1;
  int64_t best_sum = -1;
  int64_t candidate[KMOLE_MAX_SUBSTANCES];
  for (;;) {
    /* the pivot letters from the free ones: whole and above 0? */
    bool fits = true;
    int64_t sum = 0;
    for (int f = 0; f < free_count; ++f) {
      candidate[free_letters[f]] = tuple[f];
      sum += tuple[f];
    }
    for (int i = 0; i < rank && fits; ++i) {
      Fraction x = fraction_whole(0);
      for (int f = 0; f < free_count; ++f)
        x = fraction_sub(x, fraction_mul(m->entry[i][free_letters[f]], fraction_whole(tuple[f])));
      if (!fraction_ok(x)) return false;
      if (x.den != 1 || x.num <= 0 || __builtin_add_overflow(sum, x.num, &sum)) fits = false;
      else candidate[pivot_column[i]] = x.num;
    }
    if (fits && (best_sum < 0 || sum < best_sum)) {
      best_sum = sum;
      std::memcpy(w->simplest, candidate, sizeof(int64_t) * (size_t)n);
    }
    int f = 0;
    while (f < free_count && tuple[f] == bound) tuple[f++] = 1;
    if (f == free_count) break;
    ++tuple[f];
  }
  w->simplest_kind = best_sum > 0 ? KMOLE_SIMPLEST_LEAST_SUM : KMOLE_SIMPLEST_NOT_FOUND;
  if (best_sum <= 0) std::memset(w->simplest, 0, sizeof w->simplest);
  return true;
}
