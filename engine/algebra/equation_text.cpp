// SPDX-License-Identifier: MIT
/*
** equation_text.cpp - kmole_write_equation: a reaction's substances with
** given coefficients, written as the engine writes a balance: each side in
** input order, a coefficient of 1 not written, " + " and " = " between.
*/
#include <cstdio>
#include <cstring>

#include "kmole.h"

namespace {

bool append(char *text, size_t room, size_t *length, const char *part) {
  size_t size = std::strlen(part);
  if (*length + size >= room) return false;
  std::memcpy(text + *length, part, size + 1);
  *length += size;
  return true;
}

}  // namespace

int kmole_write_equation(const KmoleReaction *r, const int64_t *coefficients, char *text,
                         size_t room) {
  if (text == nullptr || room == 0) return -1;
  text[0] = '\0';
  if (r == nullptr || coefficients == nullptr || r->substance_count < 2) return -1;
  size_t length = 0;
  bool fits = true;
  for (int side = 0; side < 2; ++side) {
    bool first = true;
    for (int s = 0; s < r->substance_count; ++s) {
      int64_t c = coefficients[s];
      if (c == 0) continue;
      bool typed_left = s < r->typed_left;
      bool left = typed_left == (c > 0);
      if (left != (side == 0)) continue;
      fits = fits && append(text, room, &length, first ? (side == 1 ? " = " : "") : " + ");
      uint64_t magnitude = c < 0 ? (uint64_t)0 - (uint64_t)c : (uint64_t)c;
      if (magnitude != 1) {
        char digits[24];
        std::snprintf(digits, sizeof digits, "%llu ", (unsigned long long)magnitude);
        fits = fits && append(text, room, &length, digits);
      }
      fits = fits && append(text, room, &length, r->substances[s].text);
      first = false;
    }
    if (first) fits = false; /* an empty side */
    if (side == 0 && !fits) break;
  }
  if (!fits) {
    text[0] = '\0';
    return -1;
  }
  return (int)length;
}
