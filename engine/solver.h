// SPDX-License-Identifier: MIT
/*
** solver.h - the linear solver of the composition matrix (solver.cpp).
*/
#ifndef KMOLE_SOLVER_H
#define KMOLE_SOLVER_H

#include "storage.h"

enum SolveStatus {
  SOLVE_OK = 0,
  SOLVE_INCONSISTENT = 1,   /* no balance exists */
  SOLVE_UNDERDETERMINED = 2 /* infinitely many balances */
};

/* ---- the linear solver (solver.cpp) ----------------------------------- */

/* Solves rows 0..rows-1 of A[r][0]*x0 + ... + A[r][n-1]*x(n-1) + A[r][n] = 0
   by Gauss-Jordan elimination with partial pivoting, in place. On SOLVE_OK
   solution[0..n-1] holds the x; otherwise it is not to be used. */
SolveStatus solve_linear_system(CompositionMatrix *matrix, int n, int rows, double *solution);

/* The same elimination in its form for any number of unknowns, which
   solve_linear_system uses only from 9 unknowns up (it has one laid out
   for each number from 1 to 8). For the tests that hold those against it;
   the engine itself does not call it. */
SolveStatus solve_linear_system_any_size(CompositionMatrix *matrix, int n, int rows,
                                         double *solution);

#endif
