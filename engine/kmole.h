/*
** kmole.h - the balancing engine of K_MOLE 2.0.
**
** One call, balance_equation, turns one equation text without coefficients
** ("FeO1.5+HCl=FeCl3+H2O") into the same equation with whole-number
** coefficients ("2 FeO1.5 + 6 HCl = 2 FeCl3 + 3 H2O"), or into one message of
** the catalogue below. The engine keeps no state between calls and allocates
** nothing: every call sets up its fixed-size working storage afresh.
**
** The texts of the catalogue are single-byte strings in the code page the
** engine library was built for (866 for the console, 1251 for the window,
** UTF-8 for Linux terminals).
*/
#ifndef KMOLE_H
#define KMOLE_H

#include <stddef.h>
#include <stdint.h>

/* ---- limits ---------------------------------------------------------- */

constexpr int MAX_SUBSTANCES = 20;       /* columns of the composition matrix */
constexpr int MAX_ELEMENTS = 20;         /* element rows of the matrix */
constexpr int MAX_MULTIPLIER = 1000;     /* largest multiplier tried on the coefficients */
constexpr double BALANCE_TOLERANCE = 1e-7; /* the one absolute tolerance of the engine */

constexpr int MAX_SUBSTANCE_CHARS = 63;  /* one substance as written, without blanks */
constexpr int MAX_COMPACT_CHARS = 255;   /* the whole equation without its blanks */
constexpr int MATRIX_ROWS = MAX_ELEMENTS + 1; /* the element rows, then the charge row */
constexpr int ELEMENT_TABLE_SIZE = 60;   /* 20 two-character symbols and a terminator fit */

/* "%.0f" of the largest finite double, 1.797...e308, has 309 digits. An
   infinite coefficient prints as "inf", which is shorter. */
constexpr int MAX_COEFFICIENT_CHARS = 309;

/*
** The longest result text any input can produce, terminator included.
**
** A result holds at most N <= MAX_SUBSTANCES substances. Their texts come
** from the compact text (at most MAX_COMPACT_CHARS characters) less the N - 1
** separators that split it, so together they take at most
** MAX_COMPACT_CHARS + 1 - N characters. Every written substance brings at
** most one separator of 3 characters (" + " before it, or the " = " that is
** written once) and at most one coefficient of MAX_COEFFICIENT_CHARS digits
** with its blank. That is at most
**   MAX_COMPACT_CHARS + 1 - N + N * (3 + MAX_COEFFICIENT_CHARS + 1)
** = 256 + 312 * N characters, largest at N = 20: 6496, plus the terminator.
** Every message is far shorter. A caller that passes this room never sees
** BALANCE_NO_ROOM.
*/
constexpr size_t BALANCE_RESULT_SIZE =
    (MAX_COMPACT_CHARS + 1) +
    (size_t)MAX_SUBSTANCES * (3 + MAX_COEFFICIENT_CHARS + 1 - 1) + 1;

/* ---- the call -------------------------------------------------------- */

enum BalanceStatus {
  BALANCE_OK = 0,      /* the result text is a balanced equation */
  BALANCE_MESSAGE = 1, /* the result text is one message of the catalogue */
  BALANCE_NO_ROOM = 2  /* the result did not fit the room: the result text is
                          empty (when room > 0); nothing was cut */
};

/*
** Balances `equation`, a terminated text of single-byte characters that is
** only read (a null pointer reads as the empty text). Writes the balanced
** equation or one message into `result`, which has `room` bytes, and returns
** the status saying which. Nothing is ever written past result[room - 1]; the
** result is always terminated when room > 0, and room == 0 writes nothing and
** returns BALANCE_NO_ROOM.
*/
int balance_equation(const char *equation, char *result, size_t room);

/* ---- the message catalogue ------------------------------------------- */

/* [message-catalogue] order kept in step with the texts in messages.cpp */
enum MessageId {
  MSG_SYNTAX,
  MSG_TOO_MANY_SUBSTANCES,
  MSG_BAD_EQUALS,
  MSG_BAD_PLUS,
  MSG_TOO_MANY_BRACKETS,
  MSG_BAD_BRACKETS,
  MSG_TOO_MANY_ELEMENTS,
  MSG_ELEMENT_UNBALANCEABLE, /* its text holds "%c%c" for the element symbol */
  MSG_CHARGE_VIOLATED,
  MSG_CANNOT_BALANCE,
  MSG_INFINITE_WAYS,
  MESSAGE_COUNT
};

/* The catalogue text of `id` in this library's code page, as stored. */
const char *message_text(MessageId id);

/* ---- records of the working storage ---------------------------------- */

struct Substance {
  char text[MAX_SUBSTANCE_CHARS + 1]; /* as written, without blanks */
  int32_t charge;                     /* elementary charges; -1 for the electron */
};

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

#endif
