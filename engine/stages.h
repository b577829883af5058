// SPDX-License-Identifier: MIT
/*
** stages.h - the stages of one balance_equation call, for the engine's own
** files and its tests. Callers outside the engine use kmole.h alone.
*/
#ifndef KMOLE_STAGES_H
#define KMOLE_STAGES_H

#include <stdint.h>

#include <cmath>

#include "balance.h"
#include "kmole.h"

/* ---- limits ---------------------------------------------------------- */

constexpr int MAX_SUBSTANCES = 20;       /* columns of the composition matrix */
constexpr int MAX_ELEMENTS = 20;         /* element rows of the matrix */
constexpr int MAX_MULTIPLIER = 1000;     /* largest multiplier tried on the coefficients */
constexpr double BALANCE_TOLERANCE = 1e-7; /* the one absolute tolerance of the engine */

constexpr int MAX_SUBSTANCE_CHARS = 63;  /* one substance as written, without blanks */
constexpr int MAX_COMPACT_CHARS = 255;   /* the whole equation without its blanks */
constexpr int MATRIX_ROWS = MAX_ELEMENTS + 1; /* the element rows, then the charge row */
constexpr int ELEMENT_TABLE_SIZE = 2 * MAX_ELEMENTS + 1; /* two characters a symbol, a terminator */

/* "%.0f" of the largest finite double, 1.797...e308, has 309 digits. An
   infinite coefficient prints as "inf", which is shorter. */
constexpr int MAX_COEFFICIENT_CHARS = 309;

/* The limits kmole.h gives callers of kmole_describe are these. */
static_assert(KMOLE_MAX_SUBSTANCES == MAX_SUBSTANCES && KMOLE_MAX_ELEMENTS == MAX_ELEMENTS &&
                  KMOLE_SUBSTANCE_SIZE == MAX_SUBSTANCE_CHARS + 1,
              "kmole.h must give the engine's own limits");

/* Every equation a front end passes fits the compact text. */
static_assert(MAX_EQUATION_CHARS <= MAX_COMPACT_CHARS, "a front end's equation must fit");

/* The figure kmole.h gives callers, from the limits above: the substance
   texts take at most MAX_COMPACT_CHARS + 1 - N characters (the N - 1
   separators are dropped), and every substance brings at most a separator
   of 3 characters and a coefficient with its blank. */
static_assert(BALANCE_RESULT_SIZE ==
                  (size_t)(MAX_COMPACT_CHARS + 1) +
                      (size_t)MAX_SUBSTANCES * (3 + MAX_COEFFICIENT_CHARS + 1 - 1) + 1,
              "BALANCE_RESULT_SIZE must be the room of the longest result");

/* ---- records of the working storage ---------------------------------- */

struct Substance {
  char text[MAX_SUBSTANCE_CHARS + 1]; /* as written, without blanks */
  int32_t charge;                     /* elementary charges; -1 for the electron */
};

/* The bytes at the start of a substance's text that the split clears before
   it stores the text, so that a text shorter than this is copied into the
   result in one move of them all. */
constexpr int SUBSTANCE_HEAD = 16;

struct GroupMarker {
  char opening;             /* "[", "(", "*" or "{" */
  char closing;             /* "]", ")", carriage return or "}" */
  int32_t opening_position; /* index in the substance text; -1 while not met */
  int32_t closing_position; /* likewise; text length + 1 once "*" is met */
  double multiplier;        /* the number read after the mark; 1.0 when none */
};

struct ElementTable {
  char symbols[ELEMENT_TABLE_SIZE]; /* two characters a symbol, run together */
  int count;                        /* symbols stored, at most MAX_ELEMENTS */
};

struct CompositionMatrix {
  double entry[MATRIX_ROWS][MAX_SUBSTANCES]; /* [element or charge row][substance] */
};

enum SolveStatus {
  SOLVE_OK = 0,
  SOLVE_INCONSISTENT = 1,   /* no balance exists */
  SOLVE_UNDERDETERMINED = 2 /* infinitely many balances */
};

/* ---- ASCII character classes ------------------------------------------
   Our own tests, free of the locale: a byte from 0x80 up is never a letter,
   a digit or white space. */

constexpr bool is_upper_letter(char c) { return c >= 'A' && c <= 'Z'; }
constexpr bool is_lower_letter(char c) { return c >= 'a' && c <= 'z'; }
constexpr bool is_digit(char c) { return c >= '0' && c <= '9'; }
/* blank, tabulator, line feed, vertical tabulator, form feed, carriage return */
constexpr bool is_white_space(char c) { return c == ' ' || (c >= '\t' && c <= '\r'); }

/* ---- the result text --------------------------------------------------
   A bounded accumulator over the caller's buffer: it never writes past
   room - 1, keeps the text terminated, and remembers that something did not
   fit so that the caller can check once at the end. */

struct ResultText {
  char *text;
  size_t room;   /* bytes the caller gave, terminator included; at least 1 */
  size_t length; /* characters written so far */
  bool overflowed;
  size_t needed; /* characters result_append was given in all: the length the
                    text would have with room enough */
  char spare[1]; /* the room of a text only measured */
};

/* Starts `out` over `text` of `room` bytes; a null text or no room measures
   the text without writing it (overflowed, with `needed` its length). */

void result_start(ResultText *out, char *text, size_t room);
void result_append(ResultText *out, const char *chars, size_t count);
void result_append_text(ResultText *out, const char *text);

/* Makes the result text exactly the message `id`; for
   MSG_ELEMENT_UNBALANCEABLE the two characters of `symbol` replace "%c%c". */
void write_message(ResultText *out, MessageId id, const char *symbol);

/* ---- one formula (one_formula.cpp) -------------------------------------- */

/* Describes the one substance `formula` ("K2Cr2O7", "SO4{2-}") into *record
   as kmole_describe parses it, substance 0 being it. False when the text is
   not one substance the engine reads whole. */
bool describe_formula(const char *formula, KmoleReaction *record);

/* ---- the calls of kmole.h, once interface.cpp has checked their arguments:
   every pointer is valid and every record is this library's whole record */
int describe_equation(const char *equation, KmoleReaction *reaction);      /* balance.cpp */
int molar_mass(const KmoleReaction *reaction, int substance, double *grams_per_mole,
               int *kind);                                                  /* elements.cpp */
int formula_mass(const char *formula, double *grams_per_mole, int *kind);  /* one_formula.cpp */

/* ---- number readers (numbers.cpp) ------------------------------------- */

/* The amount reader: optional white space, an optional sign, decimal digits
   with at most one ".", and, only after a digit, an exponent "e"/"E" with an
   optional sign and at least one digit. Returns the value as a double,
   correctly rounded (infinite when too large, 0 when too small), or 0.0 when
   no digit stands there. */
double read_amount(const char *text);

/* read_amount without its shortcut for whole numbers of up to 15 digits:
   every number goes through the general reading of its span. For the tests
   that hold the shortcut against it; the engine itself does not call it. */
double read_amount_without_shortcut(const char *text);

/* The charge reader: optional white space, an optional sign, decimal digits.
   Returns the value held within the 32-bit range, or 0 when no digit. */
int32_t read_charge(const char *text);

/* Where the numbers the two readers above take end: the character after
   the last one read_amount (or read_charge) reads as part of a number that
   has at least one digit, or `text` itself when they find no digit there.
   amount_start gives the first character after the white space that both
   readers pass over before a number. */
const char *amount_start(const char *text);
const char *amount_end(const char *text);
const char *charge_end(const char *text);

/* Nearest whole number, a value halfway between two going away from zero.
   Defined here so that the stages that round have it inline. */
inline double round_half_away(double x) {
  double whole = std::trunc(x);
  double fraction = x - whole;
  if (std::fabs(fraction) < 0.5) return whole;
  return x < 0 ? whole - 1 : whole + 1;
}

/* True exactly when |x| > BALANCE_TOLERANCE; false for a NaN. */
inline bool exceeds_tolerance(double x) { return std::fabs(x) > BALANCE_TOLERANCE; }

/* Is a number written before a substance whose coefficient is c (c > 0)?
   Not when c lies within the tolerance of 1. */
inline bool coefficient_is_written(double c) { return exceeds_tolerance(c - 1); }

/* Writes the decimal digits of round_half_away(value), value >= 0, into
   `digits` (room for MAX_COEFFICIENT_CHARS + 1 bytes), terminated; an
   infinite value gives "inf". Returns the number of characters. */
int format_coefficient(double value, char *digits);

/* ---- formula parsing (formula.cpp) ------------------------------------ */

enum GroupKind { GROUP_SQUARE = 0, GROUP_ROUND = 1, GROUP_HYDRATE = 2, GROUP_CHARGE = 3,
                 GROUP_KINDS = 4 };

/* The marker table as every call starts it. */
extern const GroupMarker GROUP_MARKER_TEMPLATE[GROUP_KINDS];

struct ParseFailure {
  MessageId message;
  char symbol[2]; /* the element, for MSG_ELEMENT_UNBALANCEABLE */
};

/* [group-marks] True when `c` is one of the eight marks: the opening and closing
   characters of the groups, "[", "]", "(", ")", "*", carriage return, "{"
   and "}". */
constexpr bool is_mark(char c) {
  return c == '[' || c == ']' || c == '(' || c == ')' || c == '*' || c == '\r' || c == '{' ||
         c == '}';
}

/* Parses the `count` substances of `list` (2 to MAX_SUBSTANCES, each text
   non-empty and starting with a permitted character); marked[s] is false
   only when the text of substance s holds no mark (is_mark). Sets their
   charges, fills `elements` (which starts empty) and `matrix`, and returns
   true with *rows, the number of matrix rows that join the system. Returns
   false with *failure at the first failure. `matrix` need not be cleared:
   every entry read afterwards, in the rows of the elements found and the
   charge row and in the `count` columns, is set here. */
bool parse_substances(Substance *list, const bool *marked, int count, GroupMarker *markers,
                      ElementTable *elements, CompositionMatrix *matrix, int *rows,
                      ParseFailure *failure);

/* ---- the linear solver (solver.cpp) ----------------------------------- */

/* Solves rows 0..rows-1 of A[r][0]*x0 + ... + A[r][n-1]*x(n-1) + A[r][n] = 0
   by Gauss-Jordan elimination with partial pivoting, in place. On SOLVE_OK
   solution[0..n-1] holds the x; otherwise it is not to be used. */
SolveStatus solve_linear_system(CompositionMatrix *matrix, int n, int rows, double *solution);

/* The same elimination in its form for any number of unknowns, which
   solve_linear_system uses only from 9 unknowns up (it has one laid out
   for each number from 1 to 8). For the tests that hold those against it;
   the engine itself does not call it. */
SolveStatus solve_linear_system_any_size(CompositionMatrix *matrix, int n, int rows,
                                         double *solution);

/* ---- scaling and the result text (result_text.cpp) -------------------- */

/* Scales coefficients[0..count-1] (the last one already 1.0) by the smallest
   multiplier up to MAX_MULTIPLIER that makes all of them whole, leaving them
   as they are when none does, then turns all signs when the first is
   negative. Returns the multiplier, or 0 when none made them whole. */
int scale_coefficients(double *coefficients, int count);

/* Appends the balanced equation: positive coefficients left of " = ",
   negative ones right of it, zero ones nowhere. lengths[j] is the length of
   list[j].text, and the first SUBSTANCE_HEAD bytes of every text are set,
   as the split leaves them. */
void write_balanced_equation(ResultText *out, const double *coefficients, const Substance *list,
                             const int *lengths, int count);

/* ---- the reaction described (describe.cpp) ----------------------------
   What kmole_describe's record is filled with, stage by stage. */

/* The message that ended the call, with the element it names. */
void describe_message(KmoleReaction *described, MessageId id, const char *symbol);

/* The substances as split: their texts, in input order, and how many of
   them stood left of the "=". */
void describe_substances(KmoleReaction *described, const Substance *list, int count,
                         int left_count);

/* What the parse found: charges, element symbols and amounts, read from
   the matrix before the solver works on it. */
void describe_amounts(KmoleReaction *described, const Substance *list, int count,
                      const ElementTable *elements, const CompositionMatrix *matrix);
/* The check of the answer in the record: sums[row][side] over the
   substances as the record places them (zero unless status is KMOLE_OK). */
void describe_sums(KmoleReaction *described);

/* The coefficients as scale_coefficients left them and as the result text
   prints them, and the multiplier (0 when none was found). */
void describe_coefficients(KmoleReaction *described, const double *coefficients, int count,
                           int multiplier);

/* The bytes of `equation` that no rule of the split or the parse reads:
   their count and the offset of the first, in `described` (skipped.cpp). */
void describe_skipped(KmoleReaction *described, const char *equation);

#endif
