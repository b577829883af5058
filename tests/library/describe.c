/* SPDX-License-Identifier: MIT */
/*
** describe.c - kmole_describe against kmole_balance_equation, as a C11 program
** that uses the installed libkmole: for every line of the files named and
** for COUNT generated lines, the record's status and result text are
** kmole_balance_equation's byte for byte, its message is the one the text shows,
** its substances put together by their sides and printed coefficients give
** the result text again, and every equation balanced with a multiplier
** conserves each element and the charge: coefficient times amount summed
** over each side is the same, and so the mass, where every substance has a
** molar mass. Also the element table of kmole_is_element and a table of
** molar masses worked out by hand from the atomic weights.
**
**   describe COUNT [FILE ...]
**
** Lines of the files that start with "#" are skipped. Prints one line of
** counts and ends with 0 when everything held, 1 otherwise (the first
** failures are named on standard error).
*/
#include <kmole.h>
#include <math.h>
#include <stddef.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>

#define MAX_LINE 1024 /* longer than any line the generator makes */
#define MAX_CORPUS 4096
#define FAILURES_SHOWN 10

static char corpus[MAX_CORPUS][MAX_LINE];
static int corpus_count;

static long failures;
static long checked, balanced, with_multiplier, extreme, messages, weighed;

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
  const char *text = kmole_message_text((KmoleMessage)id);
  const char *placeholder = strstr(text, "%c%c");
  if (id != KMOLE_MSG_ELEMENT_UNBALANCEABLE || placeholder == NULL) {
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

/* Both sides weigh the same: coefficient times molar mass summed over each
   side, within a relative 1e-9. Returns 0 when a substance has no molar
   mass (a symbol that is no element): then there is nothing to compare. */
static int mass_conserved(const KmoleReaction *r, int *equal) {
  double left = 0, right = 0, mass;
  int s;
  for (s = 0; s < r->substance_count; ++s) {
    const KmoleSubstance *substance = &r->substances[s];
    if (substance->side == KMOLE_SIDE_NONE) continue;
    if (kmole_molar_mass(r, s, &mass, NULL) != KMOLE_OK) return 0;
    if (substance->side == KMOLE_SIDE_LEFT) left += substance->coefficient * mass;
    else right += substance->coefficient * mass;
  }
  *equal = fabs(left - right) <= 1e-9 * fmax(fabs(left), fabs(right));
  return 1;
}

/* The public record's layout on this platform (x86-64 Linux, where the
   library is installed). A program compiled against one header and run with
   a library of another must find every field where it was: a change here is
   a decision, made with the version of kmole.h. */
_Static_assert(sizeof(KmoleSubstance) == 256, "KmoleSubstance changed its size");
_Static_assert(offsetof(KmoleSubstance, coefficient) == 72, "KmoleSubstance.coefficient moved");
_Static_assert(offsetof(KmoleSubstance, amount) == 96, "KmoleSubstance.amount moved");
_Static_assert(offsetof(KmoleReaction, size) == 0, "KmoleReaction.size moved");
_Static_assert(offsetof(KmoleReaction, status) == 8, "KmoleReaction.status moved");
_Static_assert(offsetof(KmoleReaction, result) == 16, "KmoleReaction.result moved");
_Static_assert(offsetof(KmoleReaction, substances) == 6600, "KmoleReaction.substances moved");
_Static_assert(offsetof(KmoleReaction, skipped) == 11720, "KmoleReaction.skipped moved");
_Static_assert(offsetof(KmoleReaction, sums) == 11736, "KmoleReaction.sums moved");
_Static_assert(offsetof(KmoleReaction, negative) == 12072, "KmoleReaction.negative moved");
_Static_assert(sizeof(KmoleReaction) == 12080, "KmoleReaction changed its size");

static KmoleReaction reaction;

/* The first substance with a negative count of atoms of an element, from
   the record's amounts: -1 when none has, or no amounts are set. */
static int first_negative(const KmoleReaction *r) {
  int s, e;
  if (!r->parsed) return -1;
  for (s = 0; s < r->substance_count; ++s)
    for (e = 0; e < r->element_count; ++e)
      if (r->substances[s].amount[e] < 0) return s;
  return -1;
}

static void check(const char *line) {
  char result[KMOLE_RESULT_SIZE], expected[KMOLE_RESULT_SIZE];
  int status = kmole_balance_equation(line, result, sizeof result);
  int described = kmole_describe(line, &reaction), e;
  static KmoleAnswer answer;
  char answered[KMOLE_RESULT_SIZE];
  ++checked;
  if (described != status || reaction.status != status) fail(line, "status");
  if (strcmp(reaction.result, result) != 0) fail(line, "result text");
  /* the answer alone says what the record says */
  answer.size = sizeof answer;
  if (kmole_answer(line, answered, sizeof answered, &answer) != status || answer.status != status ||
      strcmp(answered, result) != 0 || answer.message != reaction.message ||
      strcmp(answer.message_symbol, reaction.message_symbol) != 0 ||
      answer.scaling != reaction.scaling || answer.multiplier != reaction.multiplier ||
      answer.skipped != reaction.skipped || answer.first_skipped != reaction.first_skipped ||
      answer.negative != reaction.negative)
    fail(line, "kmole_answer against kmole_describe");
  if (reaction.negative != first_negative(&reaction)) fail(line, "the first negative count");
  if (status == KMOLE_MESSAGE) {
    ++messages;
    if (reaction.message < 0 || reaction.message >= KMOLE_MESSAGE_COUNT) {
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
  if (mass_conserved(&reaction, &e)) {
    ++weighed;
    if (!e) fail(line, "mass");
  }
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

/* Molar masses worked out by hand from the table of weights (H 1.008,
   C 12.011, N 14.007, O 15.999, P 30.974, S 32.06, K 39.098, Ca 40.078,
   Cr 51.996, Mn 54.938, Fe 55.845, Cu 63.546; Tc 97 and Pu 244, mass
   numbers), each the first substance of its equation. */
static void check_masses(void) {
  static const struct { const char *equation; int kind; double mass; } CASES[] = {
      {"H2O=H2+O2", KMOLE_MASS_STANDARD, 18.015},
      {"CO2=C+O2", KMOLE_MASS_STANDARD, 44.009},
      {"KMnO4=K2MnO4+MnO2+O2", KMOLE_MASS_STANDARD, 158.032},
      {"CuSO4*5H2O=CuSO4+H2O", KMOLE_MASS_STANDARD, 249.677},
      {"Ca3(PO4)2+SiO2+C=CaSiO3+P4+CO", KMOLE_MASS_STANDARD, 310.174},
      {"K4[Fe(CN)6]+KMnO4+H2SO4=KHSO4+Fe2(SO4)3+MnSO4+HNO3+CO2+H2O", KMOLE_MASS_STANDARD, 368.345},
      {"FeO1.5+HCl=FeCl3+H2O", KMOLE_MASS_STANDARD, 79.8435},
      /* two electrons more than the atoms: 215.985 + 2 * 0.000548579909 */
      {"Cr2O7{2-}+H{+}+e=Cr{3+}+H2O", KMOLE_MASS_STANDARD, 215.986097159818},
      /* one electron fewer: 1.008 - 0.000548579909 */
      {"H{+}+e=H2", KMOLE_MASS_STANDARD, 1.007451420091},
      {"e+Fe{3+}=Fe{2+}", KMOLE_MASS_STANDARD, KMOLE_ELECTRON_MASS},
      {"TcO4{-}+H{+}+e=TcO2+H2O", KMOLE_MASS_FROM_MASS_NUMBER, 160.996548579909},
      {"PuO2+HF=PuF4+H2O", KMOLE_MASS_FROM_MASS_NUMBER, 275.998},
      {"NaCL+AgNO3=AgCL+NaNO3", KMOLE_MASS_NONE, 0}, /* "L" is no element */
      {"H-2O+O2=H2O", KMOLE_MASS_NONE, 0},          /* no positive mass */
  };
  int kind = -1;
  static const struct { const char *symbol; double weight; int from_mass_number; } WEIGHTS[] = {
      {"H", 1.008, 0}, {"C", 12.011, 0}, {"Cl", 35.45, 0}, {"Fe", 55.845, 0}, {"U", 238.03, 0},
      {"Tc", 97, 1}, {"Rn", 222, 1}, {"Og", 294, 1}, {"L", 0, 0}, {"CL", 0, 0}, {"", 0, 0},
  };
  size_t i;
  double mass = -1;
  int from_mass_number = -1, standard = 0, known = 0;
  char symbol[3] = {0, 0, 0};
  for (i = 0; i < sizeof CASES / sizeof CASES[0]; ++i) {
    kmole_describe(CASES[i].equation, &reaction);
    int status = kmole_molar_mass(&reaction, 0, &mass, &kind);
    if (status != (CASES[i].kind == KMOLE_MASS_NONE ? KMOLE_NO_MASS : KMOLE_OK) ||
        kind != CASES[i].kind || fabs(mass - CASES[i].mass) > 1e-9 * CASES[i].mass) {
      fprintf(stderr, "molar mass %.12g\n", mass);
      fail(CASES[i].equation, "kmole_molar_mass");
    }
  }
  if (kmole_molar_mass(&reaction, reaction.substance_count, &mass, &kind) != KMOLE_MISUSE ||
      mass != 0 || kind != KMOLE_MASS_NONE || kmole_molar_mass(&reaction, -1, NULL, NULL) != KMOLE_MISUSE)
    fail("(out of range)", "kmole_molar_mass");
  for (i = 0; i < sizeof WEIGHTS / sizeof WEIGHTS[0]; ++i)
    if (kmole_atomic_weight(WEIGHTS[i].symbol, &from_mass_number) != WEIGHTS[i].weight ||
        from_mass_number != WEIGHTS[i].from_mass_number)
      fail(WEIGHTS[i].symbol, "kmole_atomic_weight");
  if (kmole_atomic_weight(NULL, NULL) != 0) fail("(null)", "kmole_atomic_weight");
  /* every element weighs something, and 84 have a standard atomic weight */
  for (symbol[0] = 'A'; symbol[0] <= 'Z'; ++symbol[0]) {
    for (i = 0; i <= 26; ++i) {
      symbol[1] = i == 26 ? '\0' : (char)('a' + i);
      if (kmole_atomic_weight(symbol, &from_mass_number) > 0) {
        ++known;
        standard += !from_mass_number;
      }
    }
  }
  if (known != 118 || standard != 84) fail("A..Zz", "not 118 weights, 84 of them standard");
}

/* Every call handed a null pointer, a record without its size, or an
   argument out of range says KMOLE_MISUSE (negated where it returns a
   length), and every status has a name. */
static void check_misuse(void) {
  static KmoleReaction r;
  static KmoleStates states;
  static KmoleElectrons electrons;
  static KmoleCompletion completion;
  static KmoleWork work;
  char text[64];
  int64_t coefficients[2] = {1, 1};
  static double check[KMOLE_MAX_ELEMENTS + 1][2];
  static KmoleAnswer answer;
  double mass;
  int s, bad = 0;
  r.size = sizeof r;
  answer.size = sizeof answer;
  states.size = sizeof states;
  electrons.size = sizeof electrons;
  completion.size = sizeof completion;
  work.size = sizeof work;
  kmole_describe("H2+Cl2=HCl", &r);
  kmole_complete("H2+Cl2=HCl", KMOLE_MEDIUM_ACID, &completion);
  {
    const int statuses[] = {
        kmole_balance_equation(NULL, text, sizeof text),
        kmole_balance_equation("H2+O2=H2O", NULL, 8),
        kmole_describe(NULL, &r),
        kmole_describe("H2+O2=H2O", NULL),
        kmole_molar_mass(NULL, 0, &mass, NULL),
        kmole_formula_mass(NULL, &mass, NULL),
        kmole_oxidation_states(NULL, &states),
        kmole_oxidation_states("H2O", NULL),
        kmole_electron_balance(NULL, &electrons),
        kmole_electron_balance(&r, NULL),
        kmole_complete(NULL, KMOLE_MEDIUM_ACID, &completion),
        kmole_complete("H2+O2=H2O", KMOLE_MEDIUM_ACID, NULL),
        kmole_complete("H2+O2=H2O", 3, &completion),
        kmole_describe_completion(NULL, &r),
        kmole_describe_completion(&completion, NULL),
        kmole_work(NULL, &work),
        kmole_work(&r, NULL),
        -kmole_write_equation(NULL, coefficients, text, sizeof text),
        -kmole_write_equation(&r, NULL, text, sizeof text),
        -kmole_write_equation(&r, coefficients, NULL, sizeof text),
        -kmole_latex(NULL, text, sizeof text),
        -kmole_latex(&r, NULL, sizeof text),
        kmole_check(NULL, coefficients, NULL),
        kmole_answer(NULL, text, sizeof text, &answer),
        kmole_answer("H2+O2=H2O", text, sizeof text, NULL),
        kmole_check(&r, NULL, check),
        -kmole_formula_text(NULL, text, sizeof text),
        -kmole_format_message(KMOLE_MESSAGE_COUNT, NULL, KMOLE_LANGUAGE_ENGLISH, text, sizeof text),
        -kmole_format_message(KMOLE_MSG_SYNTAX, NULL, 2, text, sizeof text),
    };
    for (s = 0; s < (int)(sizeof statuses / sizeof statuses[0]); ++s)
      if (statuses[s] != KMOLE_MISUSE) {
        fprintf(stderr, "call %d of the misuse table gave %d\n", s, statuses[s]);
        bad = 1;
      }
  }
  if (kmole_complete("H2+O2=H2O", 3, &completion) != KMOLE_MISUSE || completion.status != KMOLE_MISUSE)
    bad = 1; /* the status is also stored where there is room for it */
  /* a record whose size was never set: nothing is written into it */
  memset(&work, 0, sizeof work);
  work.status = 77;
  if (kmole_work(&r, &work) != KMOLE_MISUSE || work.status != 77) bad = 1;
  work.size = sizeof work;
  for (s = 0; s < KMOLE_STATUS_COUNT; ++s)
    if (strcmp(kmole_status_text(s), "unknown status") == 0 || kmole_status_text(s)[0] == '\0') bad = 1;
  if (strcmp(kmole_status_text(KMOLE_MISUSE), kmole_status_text(KMOLE_OK)) == 0 ||
      strcmp(kmole_status_text(-1), "unknown status") != 0 ||
      strcmp(kmole_status_text(KMOLE_STATUS_COUNT), "unknown status") != 0)
    bad = 1;
  if (bad) fail("(misuse)", "a call did not say misuse");
}

/* A program built against an older header hands the library shorter
   records: here the reaction record as it was before the sums of each side
   were added at its end. The library fills what that layout holds, writes
   nothing past it, and reads it back as such. */
/* A minus the engine reads as the sign of a count of atoms: the record
   and the answer name the first substance that has one. */
static void check_negative_counts(void) {
  static const struct {
    const char *line;
    int negative;
  } CASES[] = {
      {"H2+O2=H-2O", 2}, {"Cl-2+e=Cl{-}", 0}, {"H2+O2=H2O", -1}, {"C1e-2H4+O2=CO2+H2O", -1},
      {"Fe{3+}+e=Fe{2+}", -1}, {"H-2+O2=H2O+H-2O", 0},
  };
  static KmoleAnswer answer;
  char text[KMOLE_RESULT_SIZE];
  size_t i;
  for (i = 0; i < sizeof CASES / sizeof CASES[0]; ++i) {
    answer.size = sizeof answer;
    kmole_describe(CASES[i].line, &reaction);
    kmole_answer(CASES[i].line, text, sizeof text, &answer);
    if (reaction.negative != CASES[i].negative || answer.negative != CASES[i].negative)
      fail(CASES[i].line, "the first substance with a negative count of atoms");
  }
}

/* A table by message made of KMOLE_MESSAGE_MAP, as a program makes one:
   a row for every message, in the order of the ids, each with its texts. */
static void check_message_map(void) {
#define MESSAGE_NAME(name) #name,
  static const char *const names[] = {KMOLE_MESSAGE_MAP(MESSAGE_NAME)};
#undef MESSAGE_NAME
#define MESSAGE_ID(name) KMOLE_MSG_##name,
  static const KmoleMessage ids[] = {KMOLE_MESSAGE_MAP(MESSAGE_ID)};
#undef MESSAGE_ID
  size_t i, rows = sizeof names / sizeof names[0];
  if (rows != KMOLE_MESSAGE_COUNT) fail("KMOLE_MESSAGE_MAP", "not a row for every message");
  for (i = 0; i < rows; ++i) {
    if ((size_t)ids[i] != i || kmole_message_text(ids[i])[0] == '\0' ||
        kmole_message_english(ids[i])[0] == '\0')
      fail(names[i], "a row of KMOLE_MESSAGE_MAP out of the ids' order or without its texts");
  }
  if (strcmp(names[KMOLE_MSG_ELEMENT_UNBALANCEABLE], "ELEMENT_UNBALANCEABLE") != 0 ||
      strcmp(kmole_message_english(KMOLE_MSG_BAD_PLUS), "Wrong use of '+'") != 0)
    fail("KMOLE_MESSAGE_MAP", "a name or a text not the message's");
}

static void check_older_layout(void) {
  static unsigned char block[sizeof(KmoleReaction) + 64];
  const size_t older = offsetof(KmoleReaction, sums);
  KmoleReaction *r = (KmoleReaction *)(void *)block;
  static KmoleElectrons electrons;
  static KmoleWork work;
  static KmoleStates states;
  char latex[128];
  size_t i;
  int bad = 0;
  memset(block, 0xA5, sizeof block);
  r->size = older;
  if (kmole_describe("KMnO4+HCl=KCl+MnCl2+Cl2+H2O", r) != KMOLE_OK ||
      strcmp(r->result, "2 KMnO4 + 16 HCl = 2 KCl + 2 MnCl2 + 5 Cl2 + 8 H2O") != 0 ||
      r->size != older || r->substance_count != 6 || r->substances[5].coefficient != 8)
    bad = 1;
  for (i = older; i < sizeof block; ++i)
    if (block[i] != 0xA5) {
      fprintf(stderr, "byte %zu past the older record was written\n", i);
      bad = 1;
      break;
    }
  electrons.size = sizeof electrons;
  if (kmole_electron_balance(r, &electrons) != KMOLE_OK || electrons.row_count != 2 ||
      electrons.gained.numerator != 10 || electrons.lost.numerator != 10)
    bad = 1;
  work.size = sizeof work;
  if (kmole_work(r, &work) != KMOLE_OK || work.dimension != 1 || work.whole[1] != 16) bad = 1;
  if (kmole_latex(r, latex, sizeof latex) !=
          (int)strlen("\\ce{2 KMnO4 + 16 HCl -> 2 KCl + 2 MnCl2 + 5 Cl2 + 8 H2O}") ||
      strcmp(latex, "\\ce{2 KMnO4 + 16 HCl -> 2 KCl + 2 MnCl2 + 5 Cl2 + 8 H2O}") != 0)
    bad = 1;
  /* a states record that ends before its elements: the status and charge */
  memset(&states, 0xA5, sizeof states);
  states.size = offsetof(KmoleStates, elements);
  if (kmole_oxidation_states("SO4{2-}", &states) != KMOLE_OK || states.charge != -2 ||
      states.element_count != 2 || ((unsigned char *)&states)[offsetof(KmoleStates, elements)] != 0xA5)
    bad = 1;
  if (bad) fail("(older layout)", "a shorter record");
}

int main(int argc, char **argv) {
  char line[MAX_LINE];
  long count, i;
  int a;
  if (strcmp(kmole_version(), KMOLE_VERSION_STRING) != 0) {
    fprintf(stderr, "the library is %s, the header %s\n", kmole_version(), KMOLE_VERSION_STRING);
    return 1;
  }
  if (kmole_version_number() != KMOLE_VERSION_NUMBER ||
      KMOLE_VERSION_NUMBER != KMOLE_VERSION_MAJOR * 1000000 + KMOLE_VERSION_MINOR * 1000 +
                                  KMOLE_VERSION_PATCH) {
    fprintf(stderr, "the library's version number is %d, the header's %d\n",
            kmole_version_number(), KMOLE_VERSION_NUMBER);
    return 1;
  }
  if (argc < 2) {
    fprintf(stderr, "usage: describe COUNT [FILE ...]\n");
    return 2;
  }
  count = atol(argv[1]);
  reaction.size = sizeof reaction;
  check_symbols();
  check_masses();
  check_misuse();
  check_older_layout();
  check_message_map();
  check_negative_counts();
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
  printf("%ld lines: %ld balanced (%ld with a multiplier, %ld of them with extreme numbers, "
         "%ld weighed), %ld messages; %ld failures\n",
         checked, balanced, with_multiplier, extreme, weighed, messages, failures);
  return failures == 0 ? 0 : 1;
}
