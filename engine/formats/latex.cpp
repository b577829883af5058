// SPDX-License-Identifier: MIT
/*
** latex.cpp - kmole_latex: a balanced equation for LaTeX's mhchem package,
** "\ce{2 MnO4^{-} + 16 H^{+} + 10 e^{-} -> 2 Mn^{2+} + 8 H2O}": the same
** coefficients and sides as the answer, the arrow "->", a charge written
** "{2+}" as "^{2+}" and the electron "e" as "e^{-}". Formulas are otherwise
** as typed: mhchem reads element counts, brackets and the hydrate mark "*"
** itself.
*/
#include <cstring>

#include "stages.h"

namespace {

/* One substance: "{" opens a charge, which mhchem writes as a superscript. */
void add_formula(ResultText *out, const char *formula) {
  if (std::strcmp(formula, "e") == 0) {
    result_append_text(out, "e^{-}");
    return;
  }
  for (const char *c = formula; *c != '\0'; ++c) {
    if (*c == '{') result_append_text(out, "^");
    result_append(out, c, 1);
  }
}

}  // namespace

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
      if (substance.coefficient_written) {
        char digits[MAX_COEFFICIENT_CHARS + 2];
        int length = format_coefficient(substance.coefficient, digits);
        digits[length] = ' ';
        result_append(&out, digits, (size_t)length + 1);
      }
      add_formula(&out, substance.text);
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
