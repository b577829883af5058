// SPDX-License-Identifier: MIT
/*
** algebra.h - the parts of kmole_work: the search for the simplest member
** of a family of balances. Callers outside use kmole.h.
*/
#ifndef KMOLE_ALGEBRA_H
#define KMOLE_ALGEBRA_H

#include "exact_matrix.h"
#include "kmole.h"

/* Fills work's simplest balance of a family from the reduced equations `m`
   (rank rows, pivot_column of each) and its free letters: by the couples
   where kmole_complete pairs them, otherwise by the least sum. False on
   overflow. */
bool find_simplest(const KmoleReaction *reaction, const ExactMatrix *m, const int *pivot_column,
                   int rank, const int *free_letters, int free_count, KmoleWork *work);

/* Fills work's elementary reactions of the family whose basis is
   basis[0..dimension-1] over n substances, oriented as the equations (above
   0 on the side written). False on overflow. */
bool find_elementary(const Fraction (*basis)[KMOLE_MAX_SUBSTANCES], int dimension, int n,
                     KmoleWork *work);

/* kmole_work (work.cpp) and kmole_write_equation (equation_text.cpp), once
   interface.cpp has checked their arguments. */
int algebraic_work(const KmoleReaction *reaction, KmoleWork *work);
int write_equation(const KmoleReaction *reaction, const int64_t *coefficients, char *text,
                   size_t room);

#endif
