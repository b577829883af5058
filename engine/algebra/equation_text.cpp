// SPDX-License-Identifier: MIT
/*
** equation_text.cpp - kmole_write_equation's text: a reaction's substances
** with given coefficients, written as the engine writes a balance: each side in
** input order, a coefficient of 1 not written, " + " and " = " between,
** through the library's one equation writer.
*/
#include <cstdio>

#include "../formats/formats.h"
#include "algebra.h"

int write_equation(const KmoleReaction *r, const int64_t *coefficients, char *text,
                   size_t room) {
  ResultText out;
  result_start(&out, text, room);
  if (r->substance_count < 2 || r->substance_count > KMOLE_MAX_SUBSTANCES)
    return -KMOLE_NOT_BALANCED;
  EquationTerm terms[KMOLE_MAX_SUBSTANCES];
  char digits[KMOLE_MAX_SUBSTANCES][24];
  for (int s = 0; s < r->substance_count; ++s) {
    int64_t c = coefficients[s];
    uint64_t magnitude = c < 0 ? (uint64_t)0 - (uint64_t)c : (uint64_t)c;
    bool typed_left = s < r->typed_left;
    terms[s].formula = r->substances[s].text;
    terms[s].side = c == 0 ? KMOLE_SIDE_NONE
                           : (typed_left == (c > 0) ? KMOLE_SIDE_LEFT : KMOLE_SIDE_RIGHT);
    std::snprintf(digits[s], sizeof digits[s], "%llu", (unsigned long long)magnitude);
    terms[s].coefficient = magnitude != 1 ? digits[s] : nullptr;
  }
  if (!append_equation(&out, terms, r->substance_count, EQUATION_ANSWER)) {
    out.text[0] = '\0';
    return -KMOLE_NOT_BALANCED;
  }
  if (out.overflowed) out.text[0] = '\0';
  return (int)out.needed;
}
