// SPDX-License-Identifier: MIT
/*
** exact_matrix.h - a small matrix of exact fractions: its reduced row
** echelon form and its null space, for the redox calls and the algebraic
** method shown step by step.
*/
#ifndef KMOLE_EXACT_MATRIX_H
#define KMOLE_EXACT_MATRIX_H

#include "fraction.h"
#include "kmole.h"

/* the elements of a reaction, H and O where the medium brings them, the
   charge, and the rows a couple adds for its own key element */
constexpr int MAX_ROWS = KMOLE_MAX_ELEMENTS + 5;
constexpr int MAX_COLUMNS = KMOLE_MAX_SUBSTANCES + 3;
struct ExactMatrix {
  int rows;
  int columns;
  Fraction entry[MAX_ROWS][MAX_COLUMNS];
};
/* The null space of `matrix` (which is reduced in place): its dimension,
   and when it is 1 the one vector of it in *vector as whole numbers with
   no common factor, the first non-zero one above 0. Returns -1 when the
   arithmetic overflowed. */
int null_space(ExactMatrix *matrix, int64_t *vector);


/* Reduces `matrix` in place to its reduced row echelon form by
   Gauss-Jordan elimination, the columns taken in order. Returns the rank
   with pivot_column[0..rank-1], or -1 when the arithmetic overflowed. */
int reduce_rows(ExactMatrix *matrix, int *pivot_column);

#endif
