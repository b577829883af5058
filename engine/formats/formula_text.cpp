// SPDX-License-Identifier: MIT
/*
** formula_text.cpp - one substance written again with its numbers as the
** engine reads them: an amount or a bracket's multiplier in scientific
** notation as the number it means ("C1e2H202" is C100H202), and for
** mhchem an amount with a point or an exponent in braces ("FeO_{1.5}",
** which mhchem would otherwise read as a hydrate's dot), the charge braces
** as a superscript and the electron as e^{-}. Everything else as typed.
*/
#include <cstdio>
#include <cstring>

#include "formats.h"

namespace {

bool is_letter(char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); }
bool is_digit_char(char c) { return c >= '0' && c <= '9'; }

/* The number `value` as digits: whole numbers in full, others as the
   shortest of 15 significant digits. False for one too large to write
   plainly (the span is then kept as typed). */
bool number_digits(double value, char *digits, size_t room) {
  if (!(value >= 0) || value >= 1e15) return false;
  int n = value == (double)(long long)value ? std::snprintf(digits, room, "%lld", (long long)value)
                                           : std::snprintf(digits, room, "%.15g", value);
  return n > 0 && (size_t)n < room && std::strchr(digits, 'e') == nullptr;
}

}  // namespace

void append_formula(ResultText *out, const char *formula, FormulaStyle style) {
  if (style == FORMULA_MHCHEM && std::strcmp(formula, "e") == 0) {
    result_append_text(out, "e^{-}");
    return;
  }
  const char *c = formula;
  while (*c != '\0') {
    char before = c == formula ? '\0' : c[-1];
    bool amount_place = is_letter(before) || before == ')' || before == ']' || before == '*';
    bool number = is_digit_char(*c) || (*c == '.' && is_digit_char(c[1]));
    if (amount_place && number) {
      const char *end = amount_end(c);
      if (end == c) end = c + 1;
      bool point = false, exponent = false;
      for (const char *p = c; p < end; ++p) {
        point = point || *p == '.';
        exponent = exponent || *p == 'e' || *p == 'E';
      }
      char digits[32];
      const char *shown = c;
      size_t shown_length = (size_t)(end - c);
      if (exponent && number_digits(read_amount(c), digits, sizeof digits)) {
        shown = digits;
        shown_length = std::strlen(digits);
      }
      bool braced = style == FORMULA_MHCHEM && before != '*' && (point || exponent);
      if (braced) result_append_text(out, "_{");
      result_append(out, shown, shown_length);
      if (braced) result_append_text(out, "}");
      c = end;
      continue;
    }
    if (*c == '{' && style == FORMULA_MHCHEM) result_append_text(out, "^");
    result_append(out, c, 1);
    ++c;
  }
}

int write_formula_text(const char *formula, char *text, size_t room) {
  if (text != nullptr && room > 0) text[0] = '\0';
  if (std::strlen(formula) >= KMOLE_SUBSTANCE_SIZE) return -KMOLE_MISUSE;
  char whole[KMOLE_FORMULA_TEXT_SIZE];
  ResultText out;
  result_start(&out, whole, sizeof whole);
  append_formula(&out, formula, FORMULA_PLAIN);
  if (out.overflowed) return -KMOLE_TOO_LONG; /* not reached: the room is the bound */
  if (text != nullptr && out.length < room) std::memcpy(text, whole, out.length + 1);
  return (int)out.length;
}
