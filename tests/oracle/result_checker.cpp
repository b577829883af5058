// SPDX-License-Identifier: MIT
/*
** result_checker.cpp - a second, independent reading of the notation, used
** to predict the engine's answer and to check that a balanced equation
** conserves what it should. Written from the rules, not from the engine's
** sources: only solve_linear_system and the catalogue texts are shared.
*/
#include "result_checker.h"

#include <cmath>
#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <limits>

#include "stages.h"

/* ---- small helpers ---------------------------------------------------- */

static bool upper(char c) { return c >= 'A' && c <= 'Z'; }
static bool lower(char c) { return c >= 'a' && c <= 'z'; }
static bool digit(char c) { return c >= '0' && c <= '9'; }
static bool space(char c) { return c == ' ' || (c >= '\t' && c <= '\r'); }

static bool fail(char *why, size_t why_room, const char *format, ...) {
  va_list args;
  va_start(args, format);
  if (why_room > 0) std::vsnprintf(why, why_room, format, args);
  va_end(args);
  return false;
}

static double half_away(double x) {
  double whole = std::trunc(x);
  if (std::fabs(x - whole) < 0.5) return whole;
  return x < 0 ? whole - 1 : whole + 1;
}

static bool beyond_tolerance(double x) { return std::fabs(x) > 1e-7; }

/* ---- number readers --------------------------------------------------- */

/* White space, a sign, digits with at most one point, and an exponent only
   after a digit and only with a digit of its own. 0.0 when no digit. */
static double amount_at(const char *p) {
  while (space(*p)) ++p;
  const char *start = p;
  if (*p == '+' || *p == '-') ++p;
  int digits = 0;
  bool point = false;
  for (;; ++p) {
    if (digit(*p)) {
      ++digits;
    } else if (*p == '.' && !point) {
      point = true;
    } else {
      break;
    }
  }
  if (digits == 0) return 0.0;
  if (*p == 'e' || *p == 'E') {
    const char *q = p + 1;
    if (*q == '+' || *q == '-') ++q;
    if (digit(*q)) {
      while (digit(*q)) ++q;
      p = q;
    }
  }
  /* the span holds nothing strtod could read as hexadecimal, inf or nan */
  char span[80];
  size_t length = (size_t)(p - start);
  if (length >= sizeof span) length = sizeof span - 1; /* substances hold at most 63 */
  std::memcpy(span, start, length);
  span[length] = '\0';
  return std::strtod(span, nullptr);
}

static double factor_at(const char *p) {
  double value = amount_at(p);
  return value == 0.0 ? 1.0 : value;
}

static int32_t charge_at(const char *p) {
  while (space(*p)) ++p;
  bool negative = false;
  if (*p == '+' || *p == '-') negative = *p++ == '-';
  int64_t value = 0;
  for (; digit(*p); ++p) {
    value = value * 10 + (*p - '0');
    if (value > 2147483648LL) value = 2147483648LL;
  }
  if (negative) return (int32_t)-value; /* -2^31 at the most */
  return value > 2147483647LL ? std::numeric_limits<int32_t>::max() : (int32_t)value;
}

/* ---- one substance ---------------------------------------------------- */

enum Marks { SQUARE, ROUND, HYDRATE, BRACES, KINDS };
static const char OPENING[KINDS] = {'[', '(', '*', '{'};
static const char CLOSING[KINDS] = {']', ')', '\r', '}'};

struct Group {
  int opening, closing;
  double multiplier;
};

/* The parse of one substance: its failure, or its composition. The groups'
   multipliers carry over from substance to substance, as the rules allow
   (a group's multiplier is always read when its mark is met). */
static MessageId read_substance(const char *text, Group *groups, CheckedComposition *out,
                                bool *overflowed_symbols) {
  int length = (int)std::strlen(text);
  for (int k = 0; k < KINDS; ++k) groups[k].opening = groups[k].closing = -1;
  for (int j = 0; j <= length; ++j) {
    for (int k = 0; k < KINDS; ++k) {
      if (text[j] == OPENING[k]) {
        if (groups[k].opening != -1) return MSG_TOO_MANY_BRACKETS;
        groups[k].opening = j;
        if (k == HYDRATE) {
          groups[k].closing = length + 1;
          groups[k].multiplier = factor_at(text + j + 1);
        }
      }
      if (text[j] == CLOSING[k]) {
        if (groups[k].closing != -1) return MSG_TOO_MANY_BRACKETS;
        groups[k].closing = j;
        groups[k].multiplier = factor_at(text + j + 1);
      }
    }
  }
  for (int k = 0; k < KINDS; ++k) {
    if ((groups[k].opening == -1 && groups[k].closing != -1) || groups[k].opening > groups[k].closing)
      return MSG_BAD_BRACKETS;
  }
  out->count = 0;
  out->charge = 0;
  if (groups[BRACES].opening != -1) {
    int32_t charge = charge_at(text + groups[BRACES].opening + 1);
    char sign = text[groups[BRACES].closing - 1];
    if ((sign == '+' || sign == '-') && charge == 0) charge = 1;
    if (sign == '-')
      charge = charge == std::numeric_limits<int32_t>::min() ? std::numeric_limits<int32_t>::max()
                                                             : -charge;
    out->charge = charge;
  }
  if (text[0] == 'e') {
    out->charge = -1;
    return MESSAGE_COUNT;
  }
  for (int j = 0; j < length; ++j) {
    if (!upper(text[j])) continue;
    char second = lower(text[j + 1]) ? text[j + 1] : ' ';
    double amount = factor_at(text + j + (second == ' ' ? 1 : 2));
    for (int k = SQUARE; k <= HYDRATE; ++k)
      if (groups[k].opening < j && j < groups[k].closing) amount *= groups[k].multiplier;
    int i = 0;
    while (i < out->count && !(out->symbols[i][0] == text[j] && out->symbols[i][1] == second)) ++i;
    if (i == out->count) {
      if (i == CHECKER_MAX_SYMBOLS) {
        *overflowed_symbols = true;
        continue;
      }
      out->symbols[i][0] = text[j];
      out->symbols[i][1] = second;
      out->amounts[i] = 0.0;
      ++out->count;
    }
    out->amounts[i] += amount;
  }
  return MESSAGE_COUNT; /* no failure */
}

bool read_composition(const char *text, CheckedComposition *out) {
  Group groups[KINDS] = {{-1, -1, 1.0}, {-1, -1, 1.0}, {-1, -1, 1.0}, {-1, -1, 1.0}};
  bool overflowed = false;
  return read_substance(text, groups, out, &overflowed) == MESSAGE_COUNT && !overflowed;
}

/* ---- the whole equation ----------------------------------------------- */

/* What the rules make of one equation: a message, or the coefficients. */
struct Prediction {
  MessageId message; /* MESSAGE_COUNT when balanced */
  char symbol[2];    /* for MSG_ELEMENT_UNBALANCEABLE */
  int count;
  char texts[MAX_SUBSTANCES][MAX_SUBSTANCE_CHARS + 1];
  CheckedComposition parts[MAX_SUBSTANCES];
  double coefficients[MAX_SUBSTANCES]; /* scaled and oriented */
  bool whole;                          /* the multiplier search succeeded */
  int multiplier;
};

static void predict(const char *equation, Prediction *p) {
  p->message = MESSAGE_COUNT;
  p->symbol[0] = p->symbol[1] = ' ';
  /* blank removal */
  char compact[512];
  size_t length = 0;
  for (const char *c = equation; *c; ++c) {
    if (*c == ' ') continue;
    if (length == MAX_COMPACT_CHARS) {
      p->message = MSG_SYNTAX;
      return;
    }
    compact[length++] = *c;
  }
  compact[length] = '\0';
  /* splitting */
  int count = 0, equals = 0;
  bool inside = false, too_long[MAX_SUBSTANCES + 1] = {false};
  size_t start = 0;
  for (size_t i = 0;; ++i) {
    char c = compact[i];
    if (c == '{') inside = true;
    if (c == '}') inside = false;
    if (c == '\0' || c == '=' || (c == '+' && !inside)) {
      if (count < MAX_SUBSTANCES) {
        size_t n = i - start;
        if (n > (size_t)MAX_SUBSTANCE_CHARS) {
          too_long[count] = true;
          n = 0;
        }
        std::memcpy(p->texts[count], compact + start, n);
        p->texts[count][n] = '\0';
        if (too_long[count]) p->texts[count][0] = 'X'; /* not empty; refused below */
      }
      ++count;
      if (c == '=') ++equals;
      start = i + 1;
      if (c == '\0') break;
    }
  }
  p->count = count;
  if (inside) {
    p->message = MSG_SYNTAX;
    return;
  }
  if (count > MAX_SUBSTANCES) {
    p->message = MSG_TOO_MANY_SUBSTANCES;
    return;
  }
  if (equals != 1) {
    p->message = MSG_BAD_EQUALS;
    return;
  }
  for (int s = 0; s < count; ++s) {
    char first = p->texts[s][0];
    if (first == '\0') {
      p->message = MSG_BAD_PLUS;
      return;
    }
    bool permitted = upper(first) || first == 'e' || first == '(' || first == ')' ||
                     first == '[' || first == ']';
    if (!permitted || too_long[s]) {
      p->message = MSG_SYNTAX;
      return;
    }
  }
  /* parsing into the matrix */
  Group groups[KINDS] = {{-1, -1, 1.0}, {-1, -1, 1.0}, {-1, -1, 1.0}, {-1, -1, 1.0}};
  char table[64][2];
  int elements = 0;
  bool too_many = false;
  CompositionMatrix matrix;
  for (int r = 0; r < MATRIX_ROWS; ++r)
    for (int s = 0; s < MAX_SUBSTANCES; ++s) matrix.entry[r][s] = 0.0;
  for (int s = 0; s < count; ++s) {
    bool overflow = false; /* 63 characters hold at most 63 symbols */
    MessageId failure = read_substance(p->texts[s], groups, &p->parts[s], &overflow);
    if (failure != MESSAGE_COUNT) {
      p->message = failure;
      return;
    }
    /* symbols enter the table in the order of their first occurrence in the
       text, which is the order read_substance lists them in */
    for (int i = 0; i < p->parts[s].count; ++i) {
      int r = 0;
      while (r < elements && !(table[r][0] == p->parts[s].symbols[i][0] &&
                               table[r][1] == p->parts[s].symbols[i][1]))
        ++r;
      if (r == elements) {
        if (elements == MAX_ELEMENTS) {
          too_many = true;
          continue;
        }
        table[elements][0] = p->parts[s].symbols[i][0];
        table[elements][1] = p->parts[s].symbols[i][1];
        ++elements;
      }
      matrix.entry[r][s] = p->parts[s].amounts[i];
    }
  }
  if (too_many) {
    p->message = MSG_TOO_MANY_ELEMENTS;
    return;
  }
  for (int r = 0; r < elements; ++r) {
    int present = 0;
    for (int s = 0; s < count; ++s)
      if (matrix.entry[r][s] != 0.0) ++present;
    if (present < 2) {
      p->message = MSG_ELEMENT_UNBALANCEABLE;
      p->symbol[0] = table[r][0];
      p->symbol[1] = table[r][1];
      return;
    }
  }
  int charged = 0;
  for (int s = 0; s < count; ++s) {
    matrix.entry[elements][s] = (double)p->parts[s].charge;
    if (p->parts[s].charge != 0) ++charged;
  }
  if (charged == 1) {
    p->message = MSG_CHARGE_VIOLATED;
    return;
  }
  int rows = charged >= 2 ? elements + 1 : elements;
  /* the solver is the engine's own */
  SolveStatus solved = solve_linear_system(&matrix, count - 1, rows, p->coefficients);
  if (solved != SOLVE_OK) {
    p->message = solved == SOLVE_INCONSISTENT ? MSG_CANNOT_BALANCE : MSG_INFINITE_WAYS;
    return;
  }
  double *c = p->coefficients;
  c[count - 1] = 1.0;
  p->whole = false;
  p->multiplier = 1;
  for (int k = 1; k <= MAX_MULTIPLIER && !p->whole; ++k) {
    bool fits = true;
    for (int j = 0; j < count && fits; ++j) {
      double t = (double)k * c[j];
      if (beyond_tolerance(half_away(t) - t)) fits = false;
    }
    if (!fits) continue;
    for (int j = 0; j < count; ++j) c[j] = (double)k * c[j];
    p->whole = true;
    p->multiplier = k;
  }
  if (c[0] < 0)
    for (int j = 0; j < count; ++j) c[j] = c[j] * -1.0;
}

/* Appends to `text` (room `room`) the terms of one side; false when full. */
static bool append_side(char *text, size_t room, const Prediction *p, double sign) {
  bool first = true;
  for (int j = 0; j < p->count; ++j) {
    double c = p->coefficients[j] * sign;
    if (!(c > 0)) continue;
    size_t used = std::strlen(text);
    int n;
    if (beyond_tolerance(c - 1))
      n = std::snprintf(text + used, room - used, "%s%.0f %s", first ? "" : " + ", half_away(c),
                        p->texts[j]);
    else
      n = std::snprintf(text + used, room - used, "%s%s", first ? "" : " + ", p->texts[j]);
    if (n < 0 || (size_t)n >= room - used) return false;
    first = false;
  }
  return true;
}

/* ---- conservation ----------------------------------------------------- */

static unsigned long conservation_count = 0;

unsigned long conservation_checks_made() { return conservation_count; }

/* Amounts and charges beyond these, or printed coefficients beyond them,
   make the sums too coarse to judge: only answers inside are checked. */
static const double MODERATE_AMOUNT = 1e6;
static const double MODERATE_COEFFICIENT = 1e9;

/* One printed term, read back from the result text. */
struct Term {
  double coefficient;
  const char *text; /* into a copy of the result */
};

/* Splits a printed side ("a + 2 b") into terms; false when malformed. */
static bool read_side(char *side, Term *terms, int *count) {
  *count = 0;
  if (*side == '\0') return true;
  for (char *p = side;;) {
    char *end = std::strstr(p, " + ");
    if (end) *end = '\0';
    if (*count == MAX_SUBSTANCES) return false;
    Term *t = &terms[(*count)++];
    char *blank = std::strchr(p, ' ');
    t->coefficient = 1.0;
    t->text = p;
    if (blank) {
      *blank = '\0';
      if (std::strcmp(p, "inf") == 0) {
        t->coefficient = std::numeric_limits<double>::infinity();
      } else {
        if (!digit(*p) || (p[0] == '0' && p[1] != '\0')) return false;
        for (char *d = p; *d; ++d)
          if (!digit(*d)) return false;
        t->coefficient = std::strtod(p, nullptr);
      }
      t->text = blank + 1;
      if (std::strchr(t->text, ' ')) return false;
    }
    if (*t->text == '\0') return false;
    if (!end) return true;
    p = end + 3;
  }
}

/* Element and charge sums of the printed equation, within the error that
   the engine's absolute tolerance and the multiplier k allow. */
static bool check_conservation(const Prediction *p, const char *result, char *why,
                               size_t why_room) {
  /* a NaN passes the multiplier search and is left out like a zero, and an
     infinity prints as "inf": neither says anything about the sums */
  for (int s = 0; s < p->count; ++s)
    if (!std::isfinite(p->coefficients[s])) return true;
  for (int s = 0; s < p->count; ++s) {
    if (std::fabs((double)p->parts[s].charge) > MODERATE_AMOUNT) return true;
    for (int i = 0; i < p->parts[s].count; ++i) {
      double a = p->parts[s].amounts[i];
      if (!std::isfinite(a) || std::fabs(a) > MODERATE_AMOUNT) return true;
    }
  }
  char copy[BALANCE_RESULT_SIZE];
  std::snprintf(copy, sizeof copy, "%s", result);
  char *equals = std::strstr(copy, " = ");
  if (!equals) return fail(why, why_room, "no \" = \" in the balanced equation");
  *equals = '\0';
  Term left[MAX_SUBSTANCES], right[MAX_SUBSTANCES];
  int left_count, right_count;
  if (!read_side(copy, left, &left_count) || !read_side(equals + 3, right, &right_count))
    return fail(why, why_room, "malformed terms in the balanced equation");
  for (int i = 0; i < left_count; ++i)
    if (!(left[i].coefficient <= MODERATE_COEFFICIENT)) return true;
  for (int i = 0; i < right_count; ++i)
    if (!(right[i].coefficient <= MODERATE_COEFFICIENT)) return true;
  ++conservation_count;

  /* every symbol of the equation, and the charge as the symbol "{}" */
  char symbols[MAX_SUBSTANCES * CHECKER_MAX_SYMBOLS + 1][2];
  int symbol_count = 0;
  for (int s = 0; s < p->count; ++s)
    for (int i = 0; i < p->parts[s].count; ++i) {
      int r = 0;
      while (r < symbol_count && !(symbols[r][0] == p->parts[s].symbols[i][0] &&
                                   symbols[r][1] == p->parts[s].symbols[i][1]))
        ++r;
      if (r == symbol_count) {
        symbols[r][0] = p->parts[s].symbols[i][0];
        symbols[r][1] = p->parts[s].symbols[i][1];
        ++symbol_count;
      }
    }
  symbols[symbol_count][0] = '{';
  symbols[symbol_count][1] = '}';
  ++symbol_count;

  double k = p->multiplier;
  for (int r = 0; r < symbol_count; ++r) {
    bool charge = r == symbol_count - 1;
    /* the sum of |amount| over all substances, printed or left out */
    double all = 0.0;
    for (int s = 0; s < p->count; ++s) {
      if (charge) {
        all += std::fabs((double)p->parts[s].charge);
        continue;
      }
      for (int i = 0; i < p->parts[s].count; ++i)
        if (p->parts[s].symbols[i][0] == symbols[r][0] && p->parts[s].symbols[i][1] == symbols[r][1])
          all += std::fabs(p->parts[s].amounts[i]);
    }
    double difference = 0.0, size = 0.0;
    for (int side = 0; side < 2; ++side) {
      const Term *terms = side == 0 ? left : right;
      int n = side == 0 ? left_count : right_count;
      for (int t = 0; t < n; ++t) {
        CheckedComposition part;
        if (!read_composition(terms[t].text, &part))
          return fail(why, why_room, "printed substance \"%s\" breaks the bracket rules",
                      terms[t].text);
        double amount = 0.0;
        if (charge) {
          amount = part.charge;
        } else {
          for (int i = 0; i < part.count; ++i)
            if (part.symbols[i][0] == symbols[r][0] && part.symbols[i][1] == symbols[r][1])
              amount = part.amounts[i];
        }
        double weighted = terms[t].coefficient * amount;
        difference += side == 0 ? weighted : -weighted;
        size += std::fabs(weighted);
      }
    }
    /* Each printed coefficient lies within 1e-7 of k times the solver's
       value; the solver leaves a residual of at most 1e-7 per row in a
       surplus row and drops values below 1e-7; the rest is rounding. */
    double allowed = 2e-7 * (k + (k + 1) * all) + 1e-9 * size;
    if (!(std::fabs(difference) <= allowed))
      return fail(why, why_room, "%s %c%c: the sides differ by %.17g (allowed %.3g)",
                  charge ? "charge" : "element", charge ? ' ' : symbols[r][0],
                  charge ? ' ' : symbols[r][1], difference, allowed);
  }
  return true;
}

/* ---- the verdict ------------------------------------------------------ */

bool check_engine_result(const char *equation, int status, const char *result, char *why,
                         size_t why_room) {
  if (status != BALANCE_OK && status != BALANCE_MESSAGE)
    return fail(why, why_room, "status %d", status);
  static Prediction p; /* large; the fuzzers run one input at a time */
  predict(equation, &p);

  if (p.message != MESSAGE_COUNT) {
    char expected[160];
    const char *text = message_text(p.message);
    const char *placeholder = p.message == MSG_ELEMENT_UNBALANCEABLE ? std::strstr(text, "%c%c")
                                                                      : nullptr;
    if (placeholder)
      std::snprintf(expected, sizeof expected, "%.*s%c%c%s", (int)(placeholder - text), text,
                    p.symbol[0], p.symbol[1], placeholder + 4);
    else
      std::snprintf(expected, sizeof expected, "%s", text);
    if (status != BALANCE_MESSAGE || std::strcmp(result, expected) != 0)
      return fail(why, why_room, "expected message \"%s\", got status %d \"%.200s\"", expected,
                  status, result);
    return true;
  }

  static char expected[BALANCE_RESULT_SIZE + 64];
  expected[0] = '\0';
  bool fits = append_side(expected, sizeof expected, &p, 1.0);
  fits = fits && std::strlen(expected) + 3 < sizeof expected;
  if (fits) std::strcat(expected, " = ");
  fits = fits && append_side(expected, sizeof expected, &p, -1.0);
  if (!fits) return fail(why, why_room, "the expected result is longer than the bound");
  if (status != BALANCE_OK || std::strcmp(result, expected) != 0)
    return fail(why, why_room, "expected \"%.300s\", got status %d \"%.300s\"", expected, status,
                result);
  if (p.whole) return check_conservation(&p, result, why, why_room);
  return true;
}
