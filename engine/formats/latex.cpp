// SPDX-License-Identifier: MIT
/*
** latex.cpp - kmole_latex's text: a balanced equation for LaTeX's mhchem
** package, "\ce{2 MnO4^{-} + 16 H^{+} + 10 e^{-} -> 2 Mn^{2+} + 8 H2O}": the
** same coefficients and sides as the answer, the arrow "->", a charge written
** "{2+}" as "^{2+}", the electron "e" as "e^{-}", an amount with a point
** or an exponent in braces ("FeO_{1.5}", "C_{100}H202"), and no coefficient
** 1 (a rounded answer may print one). Formulas are otherwise as typed:
** mhchem reads element counts, brackets and the hydrate mark "*" itself.
** What a text the engine read whole holds is letters, digits, brackets, the
** hydrate mark and the charge braces alone, none of them special to TeX
** inside \ce{}; a text with a byte it passed over gets no LaTeX at all.
*/
#include "formats.h"

int write_latex(const KmoleReaction *reaction, char *text, size_t room) {
  ResultText out;
  result_start(&out, text, room);
  /* only a text the engine read whole: a byte it passed over (a "%", "$",
     "\\" or "^" typed into a formula) would reach TeX as it stands */
  if (reaction->skipped != 0) return -KMOLE_NOT_READ;
  if (reaction->status != KMOLE_OK || reaction->substance_count > KMOLE_MAX_SUBSTANCES)
    return -KMOLE_NOT_BALANCED;
  EquationTerm terms[KMOLE_MAX_SUBSTANCES];
  char digits[KMOLE_MAX_SUBSTANCES][MAX_COEFFICIENT_CHARS + 1];
  for (int s = 0; s < reaction->substance_count; ++s) {
    const KmoleSubstance &substance = reaction->substances[s];
    terms[s].formula = substance.text;
    terms[s].side = substance.side;
    terms[s].coefficient = nullptr;
    if (substance.coefficient_written && substance.coefficient != 1) {
      format_coefficient(substance.coefficient, digits[s]);
      terms[s].coefficient = digits[s];
    }
  }
  if (!append_equation(&out, terms, reaction->substance_count, EQUATION_MHCHEM)) {
    out.text[0] = '\0';
    return -KMOLE_NOT_BALANCED;
  }
  if (out.overflowed) out.text[0] = '\0';
  return (int)out.needed;
}
