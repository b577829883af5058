// SPDX-License-Identifier: MIT
/*
** latex.cpp - kmole_latex: a balanced equation for LaTeX's mhchem package,
** "\ce{2 MnO4^{-} + 16 H^{+} + 10 e^{-} -> 2 Mn^{2+} + 8 H2O}": the same
** coefficients and sides as the answer, the arrow "->", a charge written
** "{2+}" as "^{2+}", the electron "e" as "e^{-}", an amount with a point
** or an exponent in braces ("FeO_{1.5}", "C_{100}H202"), and no coefficient
** 1 (a rounded answer may print one). Formulas are otherwise as typed:
** mhchem reads element counts, brackets and the hydrate mark "*" itself.
*/
#include "formats.h"

int kmole_latex(const KmoleReaction *reaction, char *text, size_t room) {
  if (text == nullptr || room == 0) return -1;
  ResultText out;
  result_start(&out, text, room);
  if (reaction == nullptr || reaction->status != KMOLE_OK) return -1;
  result_append_text(&out, "\\ce{");
  for (int side = KMOLE_SIDE_LEFT; side <= KMOLE_SIDE_RIGHT; ++side) {
    bool first = true;
    for (int s = 0; s < reaction->substance_count; ++s) {
      const KmoleSubstance &substance = reaction->substances[s];
      if (substance.side != side) continue;
      result_append_text(&out, first ? (side == KMOLE_SIDE_RIGHT ? " -> " : "") : " + ");
      if (substance.coefficient_written && substance.coefficient != 1) {
        char digits[MAX_COEFFICIENT_CHARS + 2];
        int length = format_coefficient(substance.coefficient, digits);
        digits[length] = ' ';
        result_append(&out, digits, (size_t)length + 1);
      }
      append_formula(&out, substance.text, FORMULA_MHCHEM);
      first = false;
    }
  }
  result_append_text(&out, "}");
  if (out.overflowed) {
    text[0] = '\0';
    return -1;
  }
  return (int)out.length;
}
