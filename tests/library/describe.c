/* SPDX-License-Identifier: MIT */
/*
** describe.c - kmole_describe against balance_equation, as a C11 program
** that uses the installed libkmole: for every line of the files named and
** for COUNT generated lines, the record's status and result text are
** balance_equation's byte for byte, its message is the one the text shows,
** its substances put together by their sides and printed coefficients give
** the result text again, and every equation balanced with a multiplier
** conserves each element and the charge: coefficient times amount summed
** over each side is the same. Also the element table of kmole_is_element.
**
**   describe COUNT [FILE ...]
**
** Lines of the files that start with "#" are skipped. Prints one line of
** counts and ends with 0 when everything held, 1 otherwise (the first
** failures are named on standard error).
*/
#include <kmole.h>
#include <math.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>

#define MAX_LINE 1024 /* longer than any line the generator makes */
#define MAX_CORPUS 4096
#define FAILURES_SHOWN 10

static char corpus[MAX_CORPUS][MAX_LINE];
static int corpus_count;

static long failures;
static long checked, balanced, with_multiplier, extreme, messages;

static void fail(const char *line, const char *what) {
  if (++failures <= FAILURES_SHOWN) fprintf(stderr, "FAIL: %s: \"%s\"\n", what, line);
}

/* ---- generated lines ----------------------------------------------------- */

static unsigned long long state = 0x9e3779b97f4a7c15ULL;

static unsigned below(unsigned n) { /* xorshift64*, uniform enough for a test */
  state ^= state >> 12;
  state ^= state << 25;
  state ^= state >> 27;
  return (unsigned)((state * 2685821657736338717ULL) >> 33) % n;
}

static const char *const ELEMENTS[] = {"H",  "O",  "C",  "N",  "Fe", "Cu", "S",  "Cl", "Na",
                                       "K",  "Mn", "Cr", "Ca", "P",  "Al", "Zn", "Ag", "Sn",
                                       "Pb", "Mg", "B",  "Si", "Ba", "Hg", "U",  "L",  "Xy"};
static const char *const NUMBERS[] = {"", "", "", "2", "3", "4", "5", "6", "10", "0.5", "1.5",
                                      "2.002", "1e2", "0", "0.1", "1.001", "12"};
static const char *const TOKENS[] = {"+", "=", "(", ")", "[", "]", "*", "{", "}", ".", "-", "e",
                                     "{+}", "{2-}", "{3+}", "H2O", " ", "\t", "2", "1e400", "\x80"};

#define PICK(list) (list[below(sizeof list / sizeof list[0])])

static void append(char *line, const char *piece) {
  size_t used = strlen(line), more = strlen(piece);
  if (used + more < MAX_LINE) memcpy(line + used, piece, more + 1);
}

static void formula(char *line) {
  char text[MAX_LINE] = "";
  int parts = 1 + (int)below(4), i;
  for (i = 0; i < parts; ++i) {
    append(text, PICK(ELEMENTS));
    append(text, PICK(NUMBERS));
  }
  switch (below(8)) {
    case 0: append(line, "("); append(line, text); append(line, ")"); append(line, PICK(NUMBERS)); return;
    case 1: append(line, "["); append(line, text); append(line, "]"); append(line, PICK(NUMBERS)); return;
    case 2: append(line, text); append(line, "*"); append(line, PICK(NUMBERS)); append(line, "H2O"); return;
    case 3: append(line, text); append(line, below(2) ? "{+}" : "{2-}"); return;
    default: append(line, text); return;
  }
}

/* One line: a corpus line as it is or with a few pieces changed, an equation
   of random formulas (up to 21 substances), or pieces of the notation in any
   order. */
static void generated(char *line) {
  unsigned family = below(10), i, n;
  line[0] = '\0';
  if (family < 2 && corpus_count > 0) {
    strcpy(line, corpus[below((unsigned)corpus_count)]);
  } else if (family < 4 && corpus_count > 0) {
    strcpy(line, corpus[below((unsigned)corpus_count)]);
    for (n = 1 + below(3); n > 0; --n) {
      size_t length = strlen(line), at = below((unsigned)length + 1);
      const char *token = PICK(TOKENS);
      char rest[MAX_LINE];
      strcpy(rest, line + at + (below(2) && at < length ? 1 : 0)); /* replace or insert */
      line[at] = '\0';
      append(line, token);
      append(line, rest);
    }
  } else if (family < 9) {
    unsigned count = 2 + below(family == 8 ? 20 : 6), left = 1 + below(count - 1);
    for (i = 0; i < count; ++i) {
      if (i > 0) append(line, i == left ? "=" : "+");
      if (below(25) == 0) append(line, "e");
      else formula(line);
    }
  } else {
    for (n = 1 + below(12); n > 0; --n) append(line, PICK(TOKENS));
  }
}

/* ---- the checks ---------------------------------------------------------- */

/* The message text of `id` as a result shows it: "%c%c" replaced by the
   symbol, a one-letter symbol followed by a blank. */
static void message_as_shown(int id, const char *symbol, char *out, size_t room) {
  const char *text = message_text((MessageId)id);
  const char *placeholder = strstr(text, "%c%c");
  if (id != MSG_ELEMENT_UNBALANCEABLE || placeholder == NULL) {
    snprintf(out, room, "%s", text);
    return;
  }
  snprintf(out, room, "%.*s%c%c%s", (int)(placeholder - text), text, symbol[0],
           symbol[1] ? symbol[1] : ' ', placeholder + 4);
}

/* The result text put together again from the record's substances. */
static void rebuilt(const KmoleReaction *r, char *out, size_t room) {
  int side, s;
  out[0] = '\0';
  for (side = KMOLE_SIDE_LEFT; side <= KMOLE_SIDE_RIGHT; ++side) {
    int first = 1;
    if (side == KMOLE_SIDE_RIGHT) strncat(out, " = ", room - strlen(out) - 1);
    for (s = 0; s < r->substance_count; ++s) {
      const KmoleSubstance *substance = &r->substances[s];
      char number[400];
      if (substance->side != side) continue;
      if (!first) strncat(out, " + ", room - strlen(out) - 1);
      first = 0;
      if (substance->coefficient_written) {
        snprintf(number, sizeof number, "%.0f ", substance->coefficient);
        strncat(out, number, room - strlen(out) - 1);
      }
      strncat(out, substance->text, room - strlen(out) - 1);
    }
  }
}

/* Both sides of one row (an element, or the charge for e < 0) agree: the
   sums of coefficient times amount, within a relative 1e-9. */
static int conserved(const KmoleReaction *r, int e) {
  double left = 0, right = 0, scale;
  int s;
  for (s = 0; s < r->substance_count; ++s) {
    const KmoleSubstance *substance = &r->substances[s];
    double amount = e < 0 ? (double)substance->charge : substance->amount[e];
    if (substance->side == KMOLE_SIDE_LEFT) left += substance->coefficient * amount;
    if (substance->side == KMOLE_SIDE_RIGHT) right += substance->coefficient * amount;
  }
  scale = fabs(left) > fabs(right) ? fabs(left) : fabs(right);
  return fabs(left - right) <= 1e-9 * (scale > 1 ? scale : 1);
}

/* True when every amount is a number as people write them, at most a
   million with at most three decimals (1.5, 0.125, 2.002), and every charge
   within a million. Beyond that the engine's absolute tolerance of 1e-7 no
   longer decides what is whole as the numbers do (an amount of 1e-9 counts
   as nothing, one of 2e7 or 1e40 or a charge held at 2^31 - 1 swamps it),
   and an equation can come out balanced that does not conserve its atoms:
   that is what the page's check then shows. */
static int ordinary(const KmoleReaction *r) {
  int s, e;
  for (s = 0; s < r->substance_count; ++s) {
    const KmoleSubstance *substance = &r->substances[s];
    if (substance->charge > 1000000 || substance->charge < -1000000) return 0;
    for (e = 0; e < r->element_count; ++e) {
      double thousandths = fabs(substance->amount[e]) * 1000;
      if (!(thousandths <= 1e9 && fabs(thousandths - floor(thousandths + 0.5)) < 1e-6)) return 0;
    }
  }
  return 1;
}

static KmoleReaction reaction;

static void check(const char *line) {
  char result[BALANCE_RESULT_SIZE], expected[BALANCE_RESULT_SIZE];
  int status = balance_equation(line, result, sizeof result);
  int described = kmole_describe(line, &reaction), e;
  ++checked;
  if (described != status || reaction.status != status) fail(line, "status");
  if (strcmp(reaction.result, result) != 0) fail(line, "result text");
  if (status == BALANCE_MESSAGE) {
    ++messages;
    if (reaction.message < 0 || reaction.message >= MESSAGE_COUNT) {
      fail(line, "message id");
      return;
    }
    message_as_shown(reaction.message, reaction.message_symbol, expected, sizeof expected);
    if (strcmp(expected, result) != 0) fail(line, "message id against the text");
    return;
  }
  ++balanced;
  if (reaction.message != -1 || reaction.substance_count < 2 || !reaction.parsed)
    fail(line, "record of a balanced equation");
  rebuilt(&reaction, expected, sizeof expected);
  if (strcmp(expected, result) != 0) fail(line, "sides and coefficients against the text");
  if (reaction.scaling == KMOLE_SCALING_ROUNDED) return;
  ++with_multiplier;
  if (!ordinary(&reaction)) {
    ++extreme;
    return;
  }
  if (reaction.scaling != KMOLE_SCALING_WHOLE || reaction.multiplier < 1 ||
      reaction.multiplier > 1000)
    fail(line, "multiplier");
  for (e = 0; e < reaction.element_count; ++e)
    if (!conserved(&reaction, e)) fail(line, reaction.elements[e]);
  if (!conserved(&reaction, -1)) fail(line, "charge");
}

static void check_symbols(void) {
  static const struct { const char *symbol; int element; } CASES[] = {
      {"H", 1}, {"Cl", 1}, {"Og", 1}, {"U", 1}, {"Fe", 1},
      {"L", 0},  /* no element "L": the "L" of "NaCL" */
      {"CL", 0}, {"cl", 0}, {"Xy", 0}, {"J", 0}, {"", 0}, {"Fe2", 0}, {"Hee", 0},
  };
  size_t i;
  int known = 0;
  char symbol[3] = {0, 0, 0};
  for (i = 0; i < sizeof CASES / sizeof CASES[0]; ++i)
    if (kmole_is_element(CASES[i].symbol) != CASES[i].element) fail(CASES[i].symbol, "kmole_is_element");
  if (kmole_is_element(NULL) != 0) fail("(null)", "kmole_is_element");
  for (symbol[0] = 'A'; symbol[0] <= 'Z'; ++symbol[0]) {
    symbol[1] = '\0';
    known += kmole_is_element(symbol);
    for (symbol[1] = 'a'; symbol[1] <= 'z'; ++symbol[1]) known += kmole_is_element(symbol);
  }
  if (known != 118) fail("A..Zz", "not 118 elements");
}

int main(int argc, char **argv) {
  char line[MAX_LINE];
  long count, i;
  int a;
  if (argc < 2) {
    fprintf(stderr, "usage: describe COUNT [FILE ...]\n");
    return 2;
  }
  count = atol(argv[1]);
  check_symbols();
  if (kmole_describe("H2+O2=H2O", NULL) != BALANCE_NO_ROOM) fail("H2+O2=H2O", "null record");
  for (a = 2; a < argc; ++a) {
    FILE *file = fopen(argv[a], "r");
    if (file == NULL) {
      fprintf(stderr, "cannot open %s\n", argv[a]);
      return 2;
    }
    while (fgets(line, sizeof line, file) != NULL) {
      line[strcspn(line, "\r\n")] = '\0';
      if (line[0] == '#' || line[0] == '\0') continue;
      check(line);
      if (corpus_count < MAX_CORPUS) strcpy(corpus[corpus_count++], line);
    }
    fclose(file);
  }
  for (i = 0; i < count; ++i) {
    generated(line);
    check(line);
  }
  printf("%ld lines: %ld balanced (%ld with a multiplier, %ld of them with extreme numbers), "
         "%ld messages; %ld failures\n",
         checked, balanced, with_multiplier, extreme, messages, failures);
  return failures == 0 ? 0 : 1;
}
