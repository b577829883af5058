// SPDX-License-Identifier: MIT
/*
** work.cpp - kmole_work: the algebraic method as a student writes it. A
** letter for each coefficient, one equation per element and one for the
** charge, each column signed by the side its substance was written on, so
** that a solution above 0 keeps every substance where it was typed. The
** equations are reduced exactly; one free letter gives the balance (the last
** letter fixed at 1, as the engine fixes it, and the least common
** denominator), two or more give the family's basis and its simplest member.
*/
#include <cstring>

#include "algebra.h"

namespace {

KmoleFraction to_public(Fraction f) {
  KmoleFraction out = {f.num, f.den};
  return out;
}

/* The integer vector of `value` (columns), times the least common multiple
   of its denominators and over the greatest common divisor; false on
   overflow. */
bool whole_vector(const Fraction *value, int columns, int64_t *out) {
  Fraction multiple = fraction_whole(1);
  for (int c = 0; c < columns; ++c) {
    if (!fraction_ok(value[c])) return false;
    int64_t g = gcd64(multiple.num, value[c].den);
    multiple = fraction_mul(multiple, fraction_whole(value[c].den / g));
    if (!fraction_ok(multiple)) return false;
  }
  int64_t common = 0;
  for (int c = 0; c < columns; ++c) {
    Fraction w = fraction_mul(value[c], multiple);
    if (!fraction_ok(w) || w.den != 1) return false;
    out[c] = w.num;
    common = gcd64(common, w.num);
  }
  if (common > 1)
    for (int c = 0; c < columns; ++c) out[c] /= common;
  return true;
}

bool fill(const KmoleReaction *r, KmoleWork *w) {
  const int n = r->substance_count;
  ExactMatrix m;
  m.columns = n;
  m.rows = 0;
  for (int e = 0; e <= r->element_count; ++e) {
    bool charge = e == r->element_count;
    if (charge && r->charged == 0) break;
    int row = m.rows++;
    if (!charge) std::memcpy(w->row_symbol[row], r->elements[e], KMOLE_SYMBOL_SIZE);
    for (int s = 0; s < n; ++s) {
      const KmoleSubstance &substance = r->substances[s];
      Fraction amount = charge ? fraction_whole(substance.charge)
                               : fraction_from_double(substance.amount[e]);
      if (!fraction_ok(amount)) return false;
      w->amount[row][s] = to_public(amount);
      m.entry[row][s] = s < r->typed_left ? amount : fraction_neg(amount);
    }
  }
  w->row_count = m.rows;

  int pivot_column[MAX_ROWS];
  int rank = reduce_rows(&m, pivot_column);
  if (rank < 0) return false;
  w->rank = rank;
  w->dimension = n - rank;

  if (w->dimension == 0) {
    for (int row = 0; row < w->row_count && w->forcing_row < 0; ++row) {
      int holders = 0;
      for (int s = 0; s < n; ++s)
        if (w->amount[row][s].numerator != 0) ++holders;
      if (holders == 1) w->forcing_row = row;
    }
    return true;
  }

  /* the free letters, and each pivot letter in terms of them */
  bool is_pivot[KMOLE_MAX_SUBSTANCES] = {};
  for (int i = 0; i < rank; ++i) is_pivot[pivot_column[i]] = true;
  int free_count = 0;
  int free_letters[KMOLE_MAX_SUBSTANCES];
  for (int s = 0; s < n; ++s)
    if (!is_pivot[s]) free_letters[free_count++] = s;

  Fraction basis[KMOLE_MAX_SUBSTANCES][KMOLE_MAX_SUBSTANCES];
  for (int f = 0; f < free_count; ++f) {
    for (int s = 0; s < n; ++s) basis[f][s] = fraction_whole(s == free_letters[f] ? 1 : 0);
    for (int i = 0; i < rank; ++i)
      basis[f][pivot_column[i]] = fraction_neg(m.entry[i][free_letters[f]]);
  }

  if (w->dimension == 1) {
    w->free_letter = free_letters[0];
    int fixed = n - 1;
    while (fixed >= 0 && fraction_is_zero(basis[0][fixed])) --fixed;
    w->fixed = fixed;
    Fraction multiple = fraction_whole(1);
    for (int s = 0; s < n; ++s) {
      w->in_free[s] = to_public(basis[0][s]);
      Fraction value = fraction_div(basis[0][s], basis[0][fixed]);
      if (!fraction_ok(value)) return false;
      w->value[s] = to_public(value);
      multiple = fraction_mul(multiple, fraction_whole(value.den / gcd64(multiple.num, value.den)));
      if (!fraction_ok(multiple)) return false;
    }
    w->multiplier = multiple.num;
    for (int s = 0; s < n; ++s) {
      Fraction whole = fraction_mul(fraction_make(w->value[s].numerator, w->value[s].denominator),
                                    multiple);
      if (!fraction_ok(whole) || whole.den != 1) return false;
      w->whole[s] = whole.num;
    }
    return true;
  }

  w->basis_count = free_count;
  for (int f = 0; f < free_count; ++f)
    if (!whole_vector(basis[f], n, w->basis[f])) return false;
  if (!find_elementary(basis, free_count, n, w)) return false;
  return find_simplest(r, &m, pivot_column, rank, free_letters, free_count, w);
}

/* An empty record: no rows, no letters, every fraction 0/1. */
void clear(KmoleWork *work) {
  std::memset(work, 0, sizeof *work);
  work->forcing_row = -1;
  work->fixed = -1;
  work->free_letter = -1;
  for (int s = 0; s < KMOLE_MAX_SUBSTANCES; ++s) {
    work->in_free[s].denominator = 1;
    work->value[s].denominator = 1;
    for (int row = 0; row < KMOLE_MAX_ROWS; ++row) work->amount[row][s].denominator = 1;
  }
}

}  // namespace

int algebraic_work(const KmoleReaction *reaction, KmoleWork *work) {
  clear(work);
  if (reaction->substance_count < 2 || !reaction->parsed ||
      reaction->message == KMOLE_MSG_TOO_MANY_ELEMENTS) {
    work->status = KMOLE_NOT_PARSED;
    return work->status;
  }
  work->substance_count = reaction->substance_count;
  work->typed_left = reaction->typed_left;
  if (!fill(reaction, work)) {
    clear(work);
    work->status = KMOLE_OVERFLOW;
    return work->status;
  }
  work->status = KMOLE_OK;
  return work->status;
}
