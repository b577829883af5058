// SPDX-License-Identifier: MIT
/*
** formats.h - the one writer of an equation and of a formula, in the forms
** the library writes them: the engine's answer, the bare skeleton, mhchem's.
*/
#ifndef KMOLE_FORMATS_H
#define KMOLE_FORMATS_H

#include "numbers.h"
#include "result_text.h"

enum FormulaStyle {
  FORMULA_PLAIN, /* the engine's notation, scientific amounts as the numbers they mean */
  FORMULA_MHCHEM /* and amounts with a point in braces, charges as superscripts */
};

/* Appends `formula` (one substance as written) to `out` in `style`. */
void append_formula(ResultText *out, const char *formula, FormulaStyle style);

/* One substance of an equation to write. */
struct EquationTerm {
  const char *formula;     /* as written */
  const char *coefficient; /* its digits, or nullptr where none is written (a 1) */
  int side;                /* KMOLE_SIDE_LEFT or KMOLE_SIDE_RIGHT; other terms are left out */
};

enum EquationForm {
  EQUATION_ANSWER, /* as the engine writes a balance: "2 H2 + O2 = 2 H2O" */
  EQUATION_BARE,   /* the substances alone: "H2+O2=H2O" */
  EQUATION_MHCHEM  /* for LaTeX's mhchem: "\ce{2 H2 + O2 -> 2 H2O}" */
};

/* Appends the equation of `terms` in `form`: each side's terms in the order
   given. False, with nothing further appended, when a side has none. */
bool append_equation(ResultText *out, const EquationTerm *terms, int count, EquationForm form);

/* kmole_latex (latex.cpp) and kmole_formula_text (formula_text.cpp), once
   interface.cpp has checked their arguments. */
int write_latex(const KmoleReaction *reaction, char *text, size_t room);
int write_formula_text(const char *formula, char *text, size_t room);

#endif
