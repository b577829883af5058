// SPDX-License-Identifier: MIT
/*
** latex.cpp - kmole_latex: a balanced equation for LaTeX's mhchem package,
** "\ce{2 MnO4^{-} + 16 H^{+} + 10 e^{-} -> 2 Mn^{2+} + 8 H2O}": the same
** coefficients and sides as the answer, the arrow "->", a charge written
** "{2+}" as "^{2+}" and the electron "e" as "e^{-}". Formulas are otherwise
** as typed: mhchem reads element counts, brackets and the hydrate mark "*"
** itself.
*/
#include <cstdio>
#include <cstring>

#include "kmole.h"

namespace {

struct Out {
  char *text;
  size_t room;
  size_t length;
  bool full;
};

void add(Out *out, const char *part, size_t size) {
  if (out->full || out->length + size >= out->room) {
    out->full = true;
    return;
  }
  std::memcpy(out->text + out->length, part, size);
  out->length += size;
  out->text[out->length] = '\0';
}

void add_text(Out *out, const char *part) { add(out, part, std::strlen(part)); }

/* One substance: "{" opens a charge, which mhchem writes as a superscript. */
void add_formula(Out *out, const char *formula) {
  if (std::strcmp(formula, "e") == 0) {
    add_text(out, "e^{-}");
    return;
  }
  for (const char *c = formula; *c != '\0'; ++c) {
    if (*c == '{') add_text(out, "^");
    add(out, c, 1);
  }
}

}  // namespace

int kmole_latex(const KmoleReaction *reaction, char *text, size_t room) {
  if (text == nullptr || room == 0) return -1;
  text[0] = '\0';
  if (reaction == nullptr || reaction->status != KMOLE_OK) return -1;
  Out out = {text, room, 0, false};
  add_text(&out, "\\ce{");
  for (int side = KMOLE_SIDE_LEFT; side <= KMOLE_SIDE_RIGHT; ++side) {
    bool first = true;
    for (int s = 0; s < reaction->substance_count; ++s) {
      const KmoleSubstance &substance = reaction->substances[s];
      if (substance.side != side) continue;
      add_text(&out, first ? (side == KMOLE_SIDE_RIGHT ? " -> " : "") : " + ");
      if (substance.coefficient_written) {
        char digits[400];
        std::snprintf(digits, sizeof digits, "%.0f ", substance.coefficient);
        add_text(&out, digits);
      }
      add_formula(&out, substance.text);
      first = false;
    }
  }
  add_text(&out, "}");
  if (out.full) {
    text[0] = '\0';
    return -1;
  }
  return (int)out.length;
}
