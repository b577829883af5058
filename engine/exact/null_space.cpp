// SPDX-License-Identifier: MIT
/*
** null_space.cpp - the reduced row echelon form of a small matrix of exact
** fractions, by Gauss-Jordan elimination, and its null space.
*/
#include "exact_matrix.h"

int reduce_rows(ExactMatrix *m, int *pivot_column) {
  int rank = 0;
  for (int column = 0; column < m->columns && rank < m->rows; ++column) {
    int pivot = -1;
    for (int r = rank; r < m->rows; ++r)
      if (!fraction_is_zero(m->entry[r][column])) {
        pivot = r;
        break;
      }
    if (pivot < 0) continue;
    for (int c = 0; c < m->columns; ++c) {
      Fraction t = m->entry[pivot][c];
      m->entry[pivot][c] = m->entry[rank][c];
      m->entry[rank][c] = t;
    }
    Fraction lead = m->entry[rank][column];
    for (int c = 0; c < m->columns; ++c)
      m->entry[rank][c] = fraction_div(m->entry[rank][c], lead);
    for (int r = 0; r < m->rows; ++r) {
      if (r == rank || fraction_is_zero(m->entry[r][column])) continue;
      Fraction factor = m->entry[r][column];
      for (int c = 0; c < m->columns; ++c)
        m->entry[r][c] = fraction_sub(m->entry[r][c], fraction_mul(factor, m->entry[rank][c]));
    }
    for (int r = 0; r < m->rows; ++r)
      for (int c = 0; c < m->columns; ++c)
        if (!fraction_ok(m->entry[r][c])) return -1;
    pivot_column[rank++] = column;
  }
  return rank;
}

int null_space(ExactMatrix *m, int64_t *vector) {
  int pivot_column[MAX_ROWS];
  int rank = reduce_rows(m, pivot_column);
  if (rank < 0) return -1;
  int dimension = m->columns - rank;
  if (dimension != 1 || vector == nullptr) return dimension;

  /* the one free column: its unknown is 1, each pivot's is minus its entry */
  int free_column = 0;
  for (int c = 0, r = 0; c < m->columns; ++c) {
    if (r < rank && pivot_column[r] == c) {
      ++r;
    } else {
      free_column = c;
      break;
    }
  }
  Fraction value[MAX_COLUMNS];
  for (int c = 0; c < m->columns; ++c) value[c] = fraction_whole(c == free_column ? 1 : 0);
  for (int r = 0; r < rank; ++r) value[pivot_column[r]] = fraction_neg(m->entry[r][free_column]);
  /* whole numbers: times the least common multiple of the denominators */
  int64_t multiple = 1;
  for (int c = 0; c < m->columns; ++c) {
    if (!fraction_ok(value[c])) return -1;
    Fraction l = fraction_div(fraction_mul(fraction_whole(multiple), fraction_whole(value[c].den)),
                              fraction_whole(gcd64(multiple, value[c].den)));
    if (!fraction_ok(l) || l.den != 1) return -1;
    multiple = l.num;
  }
  int64_t common = 0;
  int first_sign = 0;
  for (int c = 0; c < m->columns; ++c) {
    Fraction whole = fraction_mul(value[c], fraction_whole(multiple));
    if (!fraction_ok(whole) || whole.den != 1) return -1;
    vector[c] = whole.num;
    common = gcd64(common, whole.num);
    if (first_sign == 0 && whole.num != 0) first_sign = whole.num > 0 ? 1 : -1;
  }
  for (int c = 0; c < m->columns; ++c) vector[c] = vector[c] / common * first_sign;
  return 1;
}
