// SPDX-License-Identifier: MIT
/*
** result_text.cpp - the bounded result text, the multiplier search that
** makes the coefficients whole, and the writing of the balanced equation.
*/
#include <cmath>
#include <cstring>

#include "result_text.h"
#include "numbers.h"

void result_start(ResultText *out, char *text, size_t room) {
  if (text == nullptr || room == 0) {
    text = out->spare;
    room = sizeof out->spare;
  }
  out->text = text;
  out->room = room;
  out->length = 0;
  out->overflowed = false;
  out->needed = 0;
  text[0] = '\0';
}

void result_append(ResultText *out, const char *chars, size_t count) {
  out->needed += count;
  size_t free_chars = out->room - 1 - out->length;
  if (count > free_chars) {
    count = free_chars;
    out->overflowed = true;
  }
  std::memcpy(out->text + out->length, chars, count);
  out->length += count;
  out->text[out->length] = '\0';
}

void result_append_text(ResultText *out, const char *text) {
  result_append(out, text, std::strlen(text));
}

void write_message(ResultText *out, MessageId id, const char *symbol) {
  out->length = 0;
  out->text[0] = '\0';
  const char *text = message_text(id);
  const char *placeholder = id == MSG_ELEMENT_UNBALANCEABLE ? std::strstr(text, "%c%c") : nullptr;
  if (placeholder == nullptr) {
    result_append_text(out, text);
    return;
  }
  result_append(out, text, (size_t)(placeholder - text));
  result_append(out, symbol, 2);
  result_append_text(out, placeholder + 4);
}

/* True when t = k times `coefficient` lies within the tolerance of a whole
   number: |round_half_away(t) - t| does not exceed it. The distance is
   taken from |t| rounded by adding and taking away 2^52, which below 2^52
   gives the nearest whole number, a half going to the even one; that
   differs from round_half_away only at a distance of exactly 0.5, far
   beyond the tolerance either way, and both distances are exact
   differences. From 2^52 up every double is whole, and an infinite or NaN
   t gives a NaN distance, which does not exceed the tolerance. */
static bool whole_after(double k, double coefficient) {
  const double TWO_TO_THE_52 = 4503599627370496.0;
  double magnitude = std::fabs(k * coefficient);
  if (!(magnitude < TWO_TO_THE_52)) return true;
  double nearest = (magnitude + TWO_TO_THE_52) - TWO_TO_THE_52;
  return !exceeds_tolerance(nearest - magnitude);
}

int scale_coefficients(double *coefficients, int count) {
  /* Whether k fits does not depend on the order in which the coefficients
     are tried, only the work does: the one that failed for the last k is
     tried first. A coefficient that needs a large multiplier then fails at
     the first test for every k below it, not after all those before it. */
  int hard = 0;
  int multiplier = 0;
  for (int k = 1; k <= MAX_MULTIPLIER; ++k) {
    if (!whole_after((double)k, coefficients[hard])) continue;
    int j = 0;
    while (j < count && (j == hard || whole_after((double)k, coefficients[j]))) ++j;
    if (j < count) {
      hard = j;
      continue;
    }
    for (j = 0; j < count; ++j) coefficients[j] = (double)k * coefficients[j];
    multiplier = k;
    break;
  }
  if (coefficients[0] < 0)
    for (int j = 0; j < count; ++j) coefficients[j] = coefficients[j] * -1.0;
  return multiplier;
}

/* Copies `count` bytes from `from` to `to`, spans that do not overlap, in
   moves of 16, 8, 4 or single bytes, the last move of a span ending at its
   end even when it overlaps the one before. Reads and writes nothing outside
   the two spans; the pieces of a result are short, so this beats a library
   call for each. */
static inline void copy_bytes(char *to, const char *from, size_t count) {
  if (count >= 16) {
    for (size_t i = 0; i + 16 < count; i += 16) std::memcpy(to + i, from + i, 16);
    std::memcpy(to + count - 16, from + count - 16, 16);
  } else if (count >= 8) {
    std::memcpy(to, from, 8);
    std::memcpy(to + count - 8, from + count - 8, 8);
  } else if (count >= 4) {
    std::memcpy(to, from, 4);
    std::memcpy(to + count - 4, from + count - 4, 4);
  } else if (count > 0) {
    to[0] = from[0];
    to[count / 2] = from[count / 2];
    to[count - 1] = from[count - 1];
  }
}

/* Appends `count` characters as far as the room goes, without terminating
   the text: the balanced equation is terminated once at the end. */
static void append_piece(ResultText *out, const char *chars, size_t count) {
  size_t free_chars = out->room - 1 - out->length;
  if (count > free_chars) {
    count = free_chars;
    out->overflowed = true;
  }
  copy_bytes(out->text + out->length, chars, count);
  out->length += count;
}

/* The most one substance adds to a side: " + ", a coefficient and its
   blank, and the substance. */
constexpr size_t MAX_SIDE_PIECE = 3 + MAX_COEFFICIENT_CHARS + 1 + MAX_SUBSTANCE_CHARS;

/* Writes what goes before a substance at `to`: " + " when it is not the
   first of its side, and its coefficient c with a blank unless c is 1.
   Returns the number of characters; `to` has room for 3 +
   MAX_COEFFICIENT_CHARS + 2. */
static size_t write_lead(char *to, bool separator, double c) {
  size_t length = 0;
  if (separator) {
    std::memcpy(to, " + ", 3);
    length = 3;
  }
  if (coefficient_is_written(c)) {
    /* its terminator goes where the blank goes */
    length += (size_t)format_coefficient(c, to + length);
    to[length++] = ' ';
  }
  return length;
}

/* Appends the substances of one side: those whose coefficient times `sign`
   is positive, joined by " + ", each after its coefficient unless that is 1.
   While the room left holds the longest piece, a piece is written straight
   into the text; near the end of the room it is put together first and
   appended as far as it fits. */
static void write_side(ResultText *out, const double *coefficients, const Substance *list,
                       const int *lengths, int count, double sign) {
  bool first = true;
  for (int j = 0; j < count; ++j) {
    double c = coefficients[j] * sign;
    if (!(c > 0)) continue;
    bool separator = !first;
    first = false;
    if (out->room - 1 - out->length >= MAX_SIDE_PIECE) {
      char *to = out->text + out->length;
      to += write_lead(to, separator, c);
      /* a short text with its whole head: what follows it is written over
         later or left past the end */
      if (lengths[j] < SUBSTANCE_HEAD)
        std::memcpy(to, list[j].text, SUBSTANCE_HEAD);
      else
        copy_bytes(to, list[j].text, (size_t)lengths[j]);
      out->length = (size_t)(to - out->text) + (size_t)lengths[j];
      continue;
    }
    char lead[3 + MAX_COEFFICIENT_CHARS + 2];
    append_piece(out, lead, write_lead(lead, separator, c));
    append_piece(out, list[j].text, (size_t)lengths[j]);
  }
}

void write_balanced_equation(ResultText *out, const double *coefficients, const Substance *list,
                             const int *lengths, int count) {
  write_side(out, coefficients, list, lengths, count, 1.0);
  append_piece(out, " = ", 3);
  write_side(out, coefficients, list, lengths, count, -1.0);
  out->text[out->length] = '\0';
}
