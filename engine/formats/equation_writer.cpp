// SPDX-License-Identifier: MIT
/*
** equation_writer.cpp - the one writer of an equation from its terms, in
** the forms the library gives: the engine's answer ("2 H2 + O2 = 2 H2O"),
** the bare skeleton ("H2+O2=H2O") and mhchem's ("\ce{2 H2 + O2 -> 2 H2O}").
** kmole_write_equation, the completion and kmole_latex write through it; the
** answer of a balance itself has its own fast writer (result_text.cpp), and
** the tests hold the two to the same text.
*/
#include "formats.h"

bool append_equation(ResultText *out, const EquationTerm *terms, int count, EquationForm form) {
  const bool mhchem = form == EQUATION_MHCHEM;
  const bool bare = form == EQUATION_BARE;
  for (int side = KMOLE_SIDE_LEFT; side <= KMOLE_SIDE_RIGHT; ++side) {
    bool any = false;
    for (int t = 0; t < count; ++t) any = any || terms[t].side == side;
    if (!any) return false;
  }
  if (mhchem) result_append_text(out, "\\ce{");
  for (int side = KMOLE_SIDE_LEFT; side <= KMOLE_SIDE_RIGHT; ++side) {
    bool first = true;
    for (int t = 0; t < count; ++t) {
      const EquationTerm &term = terms[t];
      if (term.side != side) continue;
      if (first && side == KMOLE_SIDE_RIGHT) result_append_text(out, bare ? "=" : (mhchem ? " -> " : " = "));
      if (!first) result_append_text(out, bare ? "+" : " + ");
      if (!bare && term.coefficient != nullptr) {
        result_append_text(out, term.coefficient);
        result_append_text(out, " ");
      }
      if (mhchem) append_formula(out, term.formula, FORMULA_MHCHEM);
      else result_append_text(out, term.formula);
      first = false;
    }
  }
  if (mhchem) result_append_text(out, "}");
  return true;
}
