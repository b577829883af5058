// SPDX-License-Identifier: MIT
/*
** equation_text.cpp - kmole_write_equation: a reaction's substances with
** given coefficients, written as the engine writes a balance: each side in
** input order, a coefficient of 1 not written, " + " and " = " between,
** through the engine's own bounded result text.
*/
#include <cstdio>

#include "stages.h"

int kmole_write_equation(const KmoleReaction *r, const int64_t *coefficients, char *text,
                         size_t room) {
  if (text == nullptr || room == 0) return -1;
  ResultText out;
  result_start(&out, text, room);
  if (r == nullptr || coefficients == nullptr || r->substance_count < 2) return -1;
  bool sides_written = true;
  for (int side = 0; side < 2; ++side) {
    bool first = true;
    for (int s = 0; s < r->substance_count; ++s) {
      int64_t c = coefficients[s];
      if (c == 0) continue;
      bool typed_left = s < r->typed_left;
      bool left = typed_left == (c > 0);
      if (left != (side == 0)) continue;
      result_append_text(&out, first ? (side == 1 ? " = " : "") : " + ");
      uint64_t magnitude = c < 0 ? (uint64_t)0 - (uint64_t)c : (uint64_t)c;
      if (magnitude != 1) {
        char digits[24];
        std::snprintf(digits, sizeof digits, "%llu ", (unsigned long long)magnitude);
        result_append_text(&out, digits);
      }
      result_append_text(&out, r->substances[s].text);
      first = false;
    }
    if (first) sides_written = false; /* an empty side */
  }
  if (out.overflowed || !sides_written) {
    text[0] = '\0';
    return -1;
  }
  return (int)out.length;
}
