// SPDX-License-Identifier: MIT
/*
** numbers.cpp - reading numbers out of formula texts, and the two numeric
** helpers of the coefficient stage.
*/
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <limits>

#include "numbers.h"

/* Under Emscripten the amounts are read by the fast_float library when the
   build finds its header (Debian's libfast-float-dev): it rounds correctly
   as from_chars does, and reads a span in place far faster than musl's
   strtod reads a copy of it. Without the header, the strtod reader below. */
#if defined(__EMSCRIPTEN__) && !defined(KMOLE_AMOUNTS_WITH_STRTOD) && \
    defined(__has_include)
#if __has_include(<fast_float/fast_float.h>)
#include <fast_float/fast_float.h>
#define KMOLE_AMOUNTS_WITH_FAST_FLOAT
#endif
#endif

#if defined(KMOLE_AMOUNTS_WITH_FAST_FLOAT)
/* fast_float reads exactly the span [first, last) in the C notation. Out of
   range it gives infinity or zero itself, the values from_chars's
   out-of-range reading gives below. */
static double read_span(const char *first, const char *last) {
  double value = 0.0;
  fast_float::from_chars(first, last, value, fast_float::chars_format::general);
  return value;
}
#elif defined(__EMSCRIPTEN__) || defined(KMOLE_AMOUNTS_WITH_STRTOD)
/* Emscripten's C++ library has no floating-point from_chars. Its strtod
   (musl's) rounds correctly as well, and the programs never leave the "C"
   locale, so it reads the same notation. It is given a terminated copy of
   the exact span, so that nothing after the span (an "x" after a "0" would
   make a hexadecimal number of it) is read. A span is part of one
   substance, far shorter than the copy. A longer one is read by strtod in
   place, which stops where the span ends: the only notation strtod reads
   further is a hexadecimal "0x", and a span that starts so is the single
   digit "0", read as a whole number before this point. Out of range strtod
   gives infinity or zero, the values from_chars's out-of-range reading
   gives below. */
static const size_t SPAN_COPY_SIZE = 128; /* a whole substance text fits */

static double read_span(const char *first, const char *last) {
  size_t length = (size_t)(last - first);
  if (length >= SPAN_COPY_SIZE) return std::strtod(first, nullptr);
  char copy[SPAN_COPY_SIZE];
  std::memcpy(copy, first, length);
  copy[length] = '\0';
  return std::strtod(copy, nullptr);
}
#else
/* Exponents are held within this bound while they are read: any value past
   it is far beyond the range of a double either way. */
static const long EXPONENT_CLAMP = 100000;

/* The value of the number in [first, last), sign already taken off, when
   std::from_chars finds it out of range: infinite when it is at least 1, zero
   when it lies below the smallest double. */
[[gnu::always_inline]] static inline double out_of_range_value(const char *first,
                                                                const char *last) {
  long integer_digits = 0; /* digits before the point */
  long leading_zeros = 0;  /* digits before the first non-zero one */
  bool in_fraction = false;
  bool found = false;
  const char *p = first;
  for (; p < last && *p != 'e' && *p != 'E'; ++p) {
    if (*p == '.') {
      in_fraction = true;
      continue;
    }
    if (!in_fraction) ++integer_digits;
    if (*p != '0') found = true;
    if (!found) ++leading_zeros;
  }
  if (!found) return 0.0;
  long exponent = 0;
  if (p < last) {
    ++p;
    bool negative = false;
    if (*p == '+' || *p == '-') negative = *p++ == '-';
    for (; p < last; ++p)
      if (exponent < EXPONENT_CLAMP) exponent = exponent * 10 + (*p - '0');
    if (negative) exponent = -exponent;
  }
  /* the number is at least 10^(integer_digits - 1 - leading_zeros + exponent) */
  return integer_digits - 1 - leading_zeros + exponent >= 0
             ? std::numeric_limits<double>::infinity()
             : 0.0;
}

/* from_chars reads exactly the span [first, last), in the C notation
   whatever the locale, and rounds correctly on every platform. This and
   out_of_range_value are always inline, as the compiler made them while
   read_amount was their only caller: read_amount_without_shortcut, the
   second, changes nothing in the code of the first. */
[[gnu::always_inline]] static inline double read_span(const char *first, const char *last) {
  double value = 0.0;
  std::from_chars_result read = std::from_chars(first, last, value, std::chars_format::general);
  if (read.ec == std::errc::result_out_of_range) value = out_of_range_value(first, last);
  return value;
}
#endif

/* Where the number of the amount reader lies in a text: [first, last) with
   the sign already taken off, `p` where its digits and point end (an
   exponent, when there is one, runs from there to `last`), and how many
   digits it has (0 when no number stands there). Always inline: the reader
   and amount_end share these rules, and the reader pays nothing for them. */
struct AmountSpan {
  const char *first;
  const char *p;
  const char *last;
  int digits;
  bool point;
  bool negative;
};

[[gnu::always_inline]] static inline AmountSpan scan_amount(const char *text) {
  AmountSpan span;
  const char *p = text;
  while (is_white_space(*p)) ++p;
  span.negative = false;
  if (*p == '+' || *p == '-') span.negative = *p++ == '-';
  span.first = p;
  span.digits = 0;
  span.point = false;
  for (;; ++p) {
    if (is_digit(*p))
      ++span.digits;
    else if (*p == '.' && !span.point)
      span.point = true;
    else
      break;
  }
  span.p = p;
  span.last = p;
  if (span.digits == 0) return span;
  if (*p == 'e' || *p == 'E') {
    const char *q = p + 1;
    if (*q == '+' || *q == '-') ++q;
    if (is_digit(*q)) {
      while (is_digit(*q)) ++q;
      span.last = q;
    }
  }
  return span;
}

/* The amount reader, with the shortcut for short whole numbers or without
   it. Always inline: each caller gets the one way it asks for, and
   read_amount pays nothing for the other. */
template <bool WHOLE_SHORTCUT>
[[gnu::always_inline]] static inline double read_amount_as(const char *text) {
  AmountSpan span = scan_amount(text);
  if (span.digits == 0) return 0.0;
  const char *first = span.first;
  const char *last = span.last;
  bool negative = span.negative;
  /* Up to 15 digits without point or exponent: a whole number below 2^53,
     exact in a double, so the value from_chars would give. Most amounts are
     such numbers. */
  if (WHOLE_SHORTCUT && !span.point && last == span.p && span.digits <= 15) {
    uint64_t whole = 0;
    for (const char *q = first; q < last; ++q) whole = whole * 10 + (uint64_t)(*q - '0');
    double value = (double)whole;
    return negative ? -value : value;
  }
  double value = read_span(first, last);
  return negative ? -value : value;
}

double read_amount(const char *text) { return read_amount_as<true>(text); }

double read_amount_without_shortcut(const char *text) { return read_amount_as<false>(text); }

const char *amount_start(const char *text) {
  const char *p = text;
  while (is_white_space(*p)) ++p;
  return p;
}

const char *amount_end(const char *text) {
  AmountSpan span = scan_amount(text);
  return span.digits == 0 ? text : span.last;
}

const char *charge_end(const char *text) {
  const char *p = text;
  while (is_white_space(*p)) ++p;
  if (*p == '+' || *p == '-') ++p;
  const char *digits = p;
  while (is_digit(*p)) ++p;
  return p == digits ? text : p;
}

int32_t read_charge(const char *text) {
  const int64_t LIMIT = (int64_t)std::numeric_limits<int32_t>::max() + 1;
  const char *p = text;
  while (is_white_space(*p)) ++p;
  bool negative = false;
  if (*p == '+' || *p == '-') negative = *p++ == '-';
  int64_t value = 0;
  for (; is_digit(*p); ++p) {
    value = value * 10 + (*p - '0');
    if (value > LIMIT) value = LIMIT; /* held: nothing past it can come back */
  }
  if (negative) return (int32_t)(-value);
  return value >= LIMIT ? std::numeric_limits<int32_t>::max() : (int32_t)value;
}

/* Decimal digits of a whole double of 2^64 and more: the 53-bit mantissa is
   doubled limb by limb in base 10^9 as often as the exponent says. Kept
   out of line: its registers and limbs would otherwise be set up on every
   call of format_coefficient, which hardly ever needs it. */
[[gnu::noinline]] static int format_large_whole(double value, char *digits) {
  const uint32_t BASE = 1000000000u;
  enum { LIMBS = MAX_COEFFICIENT_CHARS / 9 + 2 };
  uint32_t limb[LIMBS] = {0}; /* least significant first */
  int used = 0;
  int exponent = 0;
  double fraction = std::frexp(value, &exponent);        /* value = fraction * 2^exponent */
  uint64_t mantissa = (uint64_t)std::ldexp(fraction, 53); /* exact: 53 significant bits */
  int shift = exponent - 53;                               /* at least 11 here */
  while (mantissa > 0) {
    limb[used++] = (uint32_t)(mantissa % BASE);
    mantissa /= BASE;
  }
  for (int s = 0; s < shift; ++s) {
    uint32_t carry = 0;
    for (int i = 0; i < used; ++i) {
      uint64_t twice = (uint64_t)limb[i] * 2 + carry;
      limb[i] = (uint32_t)(twice % BASE);
      carry = (uint32_t)(twice / BASE);
    }
    if (carry && used < LIMBS) limb[used++] = carry;
  }
  int length = 0;
  char group[16];
  for (int i = used - 1; i >= 0; --i) {
    int n = 0;
    uint32_t v = limb[i];
    for (int d = 0; d < 9; ++d) {
      group[n++] = (char)('0' + v % 10);
      v /= 10;
    }
    if (i == used - 1)
      while (n > 1 && group[n - 1] == '0') --n; /* no leading zeros */
    while (n > 0 && length < MAX_COEFFICIENT_CHARS) digits[length++] = group[--n];
  }
  digits[length] = '\0';
  return length;
}

int format_coefficient(double value, char *digits) {
  /* Most coefficients have one or two digits. Below 99.5, round_half_away
     is the whole part, exact as an int, and one more for a fraction of 0.5
     or more: the same operations without the general rounding. */
  if (value >= 0 && value < 99.5) {
    int v = (int)value;
    if (value - (double)v >= 0.5) ++v;
    if (v < 10) {
      digits[0] = (char)('0' + v);
      digits[1] = '\0';
      return 1;
    }
    digits[0] = (char)('0' + v / 10);
    digits[1] = (char)('0' + v % 10);
    digits[2] = '\0';
    return 2;
  }
  if (std::isinf(value)) {
    std::memcpy(digits, "inf", 4);
    return 3;
  }
  double whole = round_half_away(value);
  if (!(whole >= 0)) whole = 0; /* only non-negative values are printed */
  if (whole >= 18446744073709551616.0) return format_large_whole(whole, digits);
  uint64_t v = (uint64_t)whole;
  char reversed[24];
  int n = 0;
  do {
    reversed[n++] = (char)('0' + v % 10);
    v /= 10;
  } while (v > 0);
  for (int i = 0; i < n; ++i) digits[i] = reversed[n - 1 - i];
  digits[n] = '\0';
  return n;
}
