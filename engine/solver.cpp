// SPDX-License-Identifier: MIT
/*
** solver.cpp - Gauss-Jordan elimination with partial pivoting over the
** composition matrix. Every operation is one IEEE double operation in the
** order written here; the results depend on that order.
*/
#include <cmath>

#include "numbers.h"
#include "solver.h"

/* A pivot this many times smaller than the largest magnitude its column
   held before the elimination is what rounding leaves of a column that
   depends on the others: a true zero plus a few ulps of noise. Dividing by
   it would turn that noise into coefficients that conserve nothing, so it
   counts as zero. Real amounts span far fewer orders of magnitude within
   one column than twelve. */
constexpr double PIVOT_NOISE_RATIO = 1e-12;

/* The elimination for N unknowns, N fixed when it is above 0 and taken
   from `unknowns` otherwise. The same operations in the same order either
   way; a fixed N lets the compiler lay out the loops over a row without the
   tests for their length. */
template <int N>
static SolveStatus eliminate(CompositionMatrix *matrix, int unknowns, int rows, double *solution) {
  const int n = N > 0 ? N : unknowns;
  double(*a)[MAX_SUBSTANCES] = matrix->entry;
  if (n > rows) return SOLVE_UNDERDETERMINED; /* fewer equations than unknowns */

  /* The size below which a pivot of each column is noise. A column holding
     an infinity or a NaN keeps the plain test for zero: its scale means
     nothing. The matrix is read row by row, without a branch: the largest
     magnitude of a column is the same in any order, and m - m is 0 for a
     finite m but NaN for an infinity or a NaN, so a column's sum of them
     is 0 exactly when all its entries are finite. */
  double largest[MAX_SUBSTANCES];
  double infinite[MAX_SUBSTANCES];
  for (int i = 0; i < n; ++i) largest[i] = infinite[i] = 0.0;
  for (int r = 0; r < rows; ++r) {
    for (int i = 0; i < n; ++i) {
      double magnitude = std::fabs(a[r][i]);
      largest[i] = magnitude > largest[i] ? magnitude : largest[i];
      infinite[i] += magnitude - magnitude;
    }
  }
  double noise_bound[MAX_SUBSTANCES];
  for (int i = 0; i < n; ++i)
    noise_bound[i] = infinite[i] == 0.0 ? PIVOT_NOISE_RATIO * largest[i] : 0.0;

  for (int i = 0; i < n; ++i) {
    /* the largest magnitude at or below row i; the topmost among equals */
    int pivot_row = i;
    double best = std::fabs(a[i][i]);
    for (int j = i + 1; j < rows; ++j) {
      double magnitude = std::fabs(a[j][i]);
      bool larger = magnitude > best; /* chosen without a jump */
      best = larger ? magnitude : best;
      pivot_row = larger ? j : pivot_row;
    }
    if (pivot_row != i) {
      for (int k = 0; k <= n; ++k) {
        double kept = a[i][k];
        a[i][k] = a[pivot_row][k];
        a[pivot_row][k] = kept;
      }
    }
    double pivot = a[i][i];
    /* 0 when every entry of the pivot row is finite, as above */
    double infinite_row = 0.0;
    if (std::fabs(pivot) > noise_bound[i] || std::isnan(pivot)) {
      for (int k = 0; k <= n; ++k) {
        double q = a[i][k] / pivot;
        a[i][k] = q;
        infinite_row += q - q;
      }
    } else {
      /* no equation pins this unknown: the row is dropped, not kept for later */
      for (int k = 0; k <= n; ++k) a[i][k] = 0.0;
    }
    /* Adding zero times a pivot row of finite entries changes no entry but
       the sign of a zero, and no sign of a zero reaches the result: the
       tests here look at magnitudes or compare with 0.0 or 1.0, a pivot
       that divides is never zero, and a solution of magnitude below the
       tolerance is set to +0.0. So such a row is passed over. Zero times an
       infinity or a NaN is NaN: a pivot row holding one is always added. */
    bool finite_pivot_row = infinite_row == 0.0;
    for (int j = 0; j < rows; ++j) {
      if (j == i) continue;
      double f = -a[j][i];
      if (N == 0 && f == 0.0 && finite_pivot_row) continue;
      for (int k = 0; k <= n; ++k) a[j][k] = a[i][k] * f + a[j][k];
    }
  }

  /* rows beyond the unknowns: zero on the left but not on the right contradicts */
  for (int j = n; j < rows; ++j) {
    bool left_zero = true;
    for (int k = 0; k < n; ++k)
      if (exceeds_tolerance(a[j][k])) left_zero = false;
    if (left_zero && exceeds_tolerance(a[j][n])) return SOLVE_INCONSISTENT;
  }

  for (int i = 0; i < n; ++i) {
    solution[i] = -a[i][n];
    if (a[i][i] != 1.0) return solution[i] != 0.0 ? SOLVE_INCONSISTENT : SOLVE_UNDERDETERMINED;
    if (std::fabs(solution[i]) < BALANCE_TOLERANCE) solution[i] = 0.0;
  }
  return SOLVE_OK;
}

SolveStatus solve_linear_system(CompositionMatrix *matrix, int n, int rows, double *solution) {
  /* the sizes of most real equations: 2 to 9 substances */
  switch (n) {
    case 1: return eliminate<1>(matrix, n, rows, solution);
    case 2: return eliminate<2>(matrix, n, rows, solution);
    case 3: return eliminate<3>(matrix, n, rows, solution);
    case 4: return eliminate<4>(matrix, n, rows, solution);
    case 5: return eliminate<5>(matrix, n, rows, solution);
    case 6: return eliminate<6>(matrix, n, rows, solution);
    case 7: return eliminate<7>(matrix, n, rows, solution);
    case 8: return eliminate<8>(matrix, n, rows, solution);
    default: return eliminate<0>(matrix, n, rows, solution);
  }
}

SolveStatus solve_linear_system_any_size(CompositionMatrix *matrix, int n, int rows,
                                         double *solution) {
  return eliminate<0>(matrix, n, rows, solution);
}
