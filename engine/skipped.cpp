// SPDX-License-Identifier: MIT
/*
** skipped.cpp - the bytes of an equation that the engine passes over.
**
** The engine reads what it knows of a substance and steps over every other
** byte without a word: "H«2O" balances as H2O with a stray byte in its text,
** "Cr2O7{2–}" as a charge of +2, the dash never seen. A caller who rewrote
** what a person typed must know that before it shows a balance as the
** answer to what was typed. This pass walks the equation by the rules of the
** split and the parse and counts the bytes, blanks aside, that no rule reads:
**
** - "=" and "+" where they split the text, "+" inside braces only where the
**   charge reader takes it;
** - an upper-case letter, and the lower-case letter just after it, as an
**   element symbol; the number read after the symbol;
** - the marks "(", ")", "[", "]", "*", "{" and "}"; the number read after
**   ")", "]" and "*";
** - in charge braces, the sign and digits the charge reader takes after "{"
**   and the sign just before "}";
** - in the electron, a substance that begins with "e", the "e" and its marks
**   (which are checked); nothing else there changes anything.
**
** Everything else is passed over: a lower-case letter that follows no
** upper-case one, digits no reader takes ("(2H)", "{2+}3"), white space
** other than the blank, the carriage return, and every byte from 0x80 up.
** White space inside a number (the readers step over it) is counted as
** passed over as well: a caller gets a report that errs only towards
** caution.
*/
#include <climits>
#include <cstring>

#include "describe.h"
#include "formula.h"
#include "numbers.h"

/* A substance as the split stores it, with where each character stood in
   the equation. As long as the longest equation the engine splits. */
struct SubstanceBytes {
  char text[MAX_COMPACT_CHARS + 1];
  int offset[MAX_COMPACT_CHARS + 1];
  int length;
};

/* Marks as read the characters [from, to) of the substance. */
static void mark(bool *read, const char *text, const char *from, const char *to) {
  for (const char *p = from; p < to; ++p) read[p - text] = true;
}

/* Marks the number read_amount takes at text + at, white space before it
   left unmarked. */
static void mark_amount(bool *read, const char *text, int at) {
  const char *start = text + at;
  const char *end = amount_end(start);
  if (end != start) mark(read, text, amount_start(start), end);
}

/* Marks what the parse reads of one substance (its text terminated). */
static void mark_substance(const SubstanceBytes *s, bool *read) {
  const char *text = s->text;
  int n = s->length;
  if (text[0] == 'e') { /* the electron: one negative charge, whatever follows */
    read[0] = true;
    for (int j = 1; j < n; ++j)
      if (is_mark(text[j]) && text[j] != '\r') read[j] = true;
    return;
  }
  int first_open = -1;  /* the first "{": where the charge is read from */
  int first_close = -1; /* the first "}": the sign before it */
  for (int j = 0; j < n; ++j) {
    char c = text[j];
    if (is_upper_letter(c)) {
      read[j] = true;
      int after = j + 1;
      if (is_lower_letter(text[after])) read[after++] = true;
      mark_amount(read, text, after);
      continue;
    }
    if (!is_mark(c) || c == '\r') continue;
    read[j] = true;
    if (c == ')' || c == ']' || c == '*') mark_amount(read, text, j + 1);
    if (c == '{' && first_open < 0) first_open = j;
    if (c == '}' && first_close < 0) first_close = j;
  }
  if (first_open >= 0) {
    const char *start = text + first_open + 1;
    const char *end = charge_end(start);
    if (end != start) mark(read, text, amount_start(start), end);
  }
  if (first_close > 0 && (text[first_close - 1] == '+' || text[first_close - 1] == '-'))
    read[first_close - 1] = true;
}

/* Counts the bytes of substance `s` that are not read into *count and keeps
   the smallest offset of them in *first. */
static void count_in(const SubstanceBytes *s, int32_t *count, int32_t *first) {
  bool read[MAX_COMPACT_CHARS + 1];
  std::memset(read, 0, (size_t)s->length + 1); /* no place past it is looked at */
  mark_substance(s, read);
  for (int j = 0; j < s->length; ++j) {
    if (read[j]) continue;
    ++*count;
    if (*first < 0 || s->offset[j] < *first) *first = s->offset[j];
  }
}

void describe_skipped(KmoleReaction *described, const char *equation) {
  count_skipped(equation, &described->skipped, &described->first_skipped);
}

/* The length of the charge braces at `text` ("{"), when every byte of them
   is read: "{", the sign and digits the charge reader takes after it, the
   sign just before "}", and "}" ("{2-}", "{+3}", "{-}", "{}"); 0 for any
   other braces. */
static int read_charge_braces(const char *text) {
  int i = 1;
  if (text[i] == '+' || text[i] == '-') ++i;
  int digits = i;
  while (is_digit(text[i])) ++i;
  /* without digits the charge reader takes nothing, and only a sign just
     before "}" is read */
  if (i > digits && (text[i] == '+' || text[i] == '-')) ++i;
  return text[i] == '}' ? i + 1 : 0;
}

/* The kinds of byte the one walk below tells apart. */
enum PlainKind : unsigned char {
  PLAIN_OTHER,  /* any byte the walk leaves to the walk by substances */
  PLAIN_END,    /* the terminator */
  PLAIN_UPPER,  /* an upper-case letter */
  PLAIN_LOWER,  /* a lower-case letter */
  PLAIN_DIGIT,  /* a digit */
  PLAIN_OPEN,   /* "(" or "[", and the place after charge braces */
  PLAIN_CLOSE,  /* ")", "]" or "*": a number may follow */
  PLAIN_SPLIT,  /* "+" or "=", and the place where the text begins */
  PLAIN_BRACE   /* "{" */
};

struct PlainKinds {
  unsigned char of[256];
};

static constexpr PlainKinds plain_kinds() {
  PlainKinds k{};
  k.of[0] = PLAIN_END;
  for (int c = 'A'; c <= 'Z'; ++c) k.of[c] = PLAIN_UPPER;
  for (int c = 'a'; c <= 'z'; ++c) k.of[c] = PLAIN_LOWER;
  for (int c = '0'; c <= '9'; ++c) k.of[c] = PLAIN_DIGIT;
  for (const char *c = "(["; *c != '\0'; ++c) k.of[(unsigned char)*c] = PLAIN_OPEN;
  for (const char *c = ")]*"; *c != '\0'; ++c) k.of[(unsigned char)*c] = PLAIN_CLOSE;
  for (const char *c = "+="; *c != '\0'; ++c) k.of[(unsigned char)*c] = PLAIN_SPLIT;
  k.of[(unsigned char)'{'] = PLAIN_BRACE;
  return k;
}

static constexpr PlainKinds PLAIN_KINDS = plain_kinds();

/* For each kind of byte, the kinds of byte before it after which it is
   read: a lower-case letter only after an upper-case one, a digit only
   after a symbol, a digit, ")", "]" or "*"; the terminator and "{" are
   never taken in the stride (the walk stops there). */
static constexpr unsigned READ_AFTER[] = {
    0u,                                                                     /* other */
    0u,                                                                     /* end */
    ~0u,                                                                    /* upper */
    1u << PLAIN_UPPER,                                                      /* lower */
    1u << PLAIN_UPPER | 1u << PLAIN_LOWER | 1u << PLAIN_DIGIT | 1u << PLAIN_CLOSE, /* digit */
    ~0u,                                                                    /* open */
    ~0u,                                                                    /* close */
    ~0u,                                                                    /* split */
    0u};                                                                    /* brace */

/* The common text in one walk: element symbols (an upper-case letter, at
   most one lower-case letter after it), the digits of the numbers after a
   symbol, ")", "]" or "*", the marks "(", ")", "[", "]" and "*", one pair
   of charge braces in a substance (read_charge_braces), and "+" and "="
   between substances. Every byte of such a text is read, and the walk by
   substances would find none to count. True for such a text, and for one
   that has more characters than the split takes before any other byte
   (nothing of it is read, so nothing is counted); false sends the text to
   the walk by substances. */
static bool read_whole_plainly(const char *equation) {
  unsigned before = PLAIN_SPLIT; /* the kind of the byte before */
  bool braces = false;           /* whether this substance had its charge braces */
  for (int i = 0; i <= MAX_COMPACT_CHARS;) {
    unsigned kind = PLAIN_KINDS.of[(unsigned char)equation[i]];
    if (READ_AFTER[kind] >> before & 1u) {
      braces = braces && kind != PLAIN_SPLIT;
      before = kind;
      ++i;
      continue;
    }
    if (kind == PLAIN_END) return true;
    if (kind != PLAIN_BRACE || braces) return false;
    int length = read_charge_braces(equation + i);
    if (length == 0) return false;
    braces = true;
    before = PLAIN_OPEN; /* no letter or digit after "}" is read */
    i += length;
  }
  return true;
}

void count_skipped(const char *equation, int32_t *skipped, int32_t *first_skipped) {
  *skipped = 0;
  *first_skipped = -1;
  if (read_whole_plainly(equation)) return;
  count_skipped_by_substance(equation, skipped, first_skipped);
}

void count_skipped_by_substance(const char *equation, int32_t *skipped, int32_t *first_skipped) {
  *skipped = 0;
  *first_skipped = -1;
  /* A text of more characters than the split takes is refused before any
     of it is read; so is one too long for an offset to be told. */
  int compact = 0; /* characters other than blanks */
  size_t length = 0;
  for (const char *p = equation; *p != '\0'; ++p, ++length) {
    if (*p != ' ' && ++compact > MAX_COMPACT_CHARS) return;
    if (length >= (size_t)INT_MAX) return;
  }
  SubstanceBytes s;
  s.length = 0;
  bool braces = false;
  for (int i = 0;; ++i) {
    char c = equation[i];
    if (c == ' ') continue;
    bool ends = c == '\0' || c == '=' || (c == '+' && !braces);
    if (ends) {
      s.text[s.length] = '\0';
      count_in(&s, skipped, first_skipped);
      if (c == '\0') break;
      s.length = 0;
      continue;
    }
    if (c == '{') braces = true;
    if (c == '}') braces = false;
    s.text[s.length] = c;
    s.offset[s.length] = i;
    ++s.length;
  }
}
