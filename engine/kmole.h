/*
** kmole.h - the balancing engine of K_MOLE 2.0, for C and C++ callers.
**
** One call, balance_equation, turns one equation text without coefficients
** ("FeO1.5+HCl=FeCl3+H2O") into the same equation with whole-number
** coefficients ("2 FeO1.5 + 6 HCl = 2 FeCl3 + 3 H2O"), or into one message of
** the catalogue below. The engine keeps no state between calls and allocates
** nothing: every call sets up its fixed-size working storage afresh, so calls
** on different threads do not disturb each other.
**
** The texts of the catalogue are single-byte strings in the code page the
** engine library was built for (866 for the console, 1251 for the window,
** UTF-8 for Linux terminals and for the installed library libkmole).
**
** This header is C11 and C++17 alike: no C++-only construct, and the
** functions have C linkage in both languages.
*/
#ifndef KMOLE_H
#define KMOLE_H

#include <stddef.h>

#ifdef __cplusplus
extern "C" {
#endif

/* ---- limits ---------------------------------------------------------- */

/* The longest equation text a front end passes, terminator not counted: a
   line of the console program and the window's equation field hold at most
   this many characters. Longer texts are accepted up to 255 characters
   other than blanks and answered with the syntax message beyond. */
#define MAX_EQUATION_CHARS 254

/*
** The longest result text any input can produce, terminator included.
**
** A result holds at most 20 substances, whose texts together take at most
** 256 - N characters of the 255 that an equation may hold without its
** blanks (its N - 1 separators are not written back). Every written
** substance brings at most a separator of 3 characters and a coefficient of
** at most 309 digits ("%.0f" of the largest finite double) with its blank:
** 256 + 312 * 20 = 6496 characters, and the terminator. Every message is far
** shorter. A caller that passes this room never sees BALANCE_NO_ROOM; one
** that passes less learns from BALANCE_NO_ROOM that its room was short.
*/
#define BALANCE_RESULT_SIZE ((size_t)6497)

/* ---- the call -------------------------------------------------------- */

typedef enum BalanceStatus {
  BALANCE_OK = 0,      /* the result text is a balanced equation */
  BALANCE_MESSAGE = 1, /* the result text is one message of the catalogue */
  BALANCE_NO_ROOM = 2  /* the result did not fit the room: the result text is
                          empty (when room > 0); nothing was cut */
} BalanceStatus;

/*
** Balances `equation`, a terminated text of single-byte characters that is
** only read (a null pointer reads as the empty text). Writes the balanced
** equation or one message into `result`, which has `room` bytes, and returns
** the status saying which. Nothing is ever written past result[room - 1]; the
** result is always terminated when room > 0, and room == 0 or a null
** `result` writes nothing and returns BALANCE_NO_ROOM.
*/
int balance_equation(const char *equation, char *result, size_t room);

/* ---- the message catalogue ------------------------------------------- */

/* [message-catalogue] order kept in step with the texts in messages.cpp */
typedef enum MessageId {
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
} MessageId;

/* The catalogue text of `id` in this library's code page, as stored (with
   "%c%c" where MSG_ELEMENT_UNBALANCEABLE names its element); "" for an id
   outside the catalogue. */
const char *message_text(MessageId id);

#ifdef __cplusplus
}
#endif

#endif
