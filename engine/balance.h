// SPDX-License-Identifier: MIT
/*
** balance.h - the engine's call and catalogue under the names the console,
** the window and the engine's own files use: balance_equation, message_text,
** MessageId and MSG_SYNTAX to MSG_INFINITE_WAYS, BALANCE_OK and the limits.
** They are the names of kmole.h without its prefix, which a library others
** link must carry; this header is not installed.
*/
#ifndef KMOLE_BALANCE_H
#define KMOLE_BALANCE_H

#include <stddef.h>

#include "kmole.h"

constexpr int MAX_EQUATION_CHARS = KMOLE_MAX_EQUATION_CHARS;
constexpr size_t BALANCE_RESULT_SIZE = KMOLE_RESULT_SIZE;

using BalanceStatus = KmoleStatus;
constexpr KmoleStatus BALANCE_OK = KMOLE_OK;
constexpr KmoleStatus BALANCE_MESSAGE = KMOLE_MESSAGE;
constexpr KmoleStatus BALANCE_NO_ROOM = KMOLE_NO_ROOM;

/* [message-catalogue] the ids of kmole.h, MSG_SYNTAX for KMOLE_MSG_SYNTAX
   and so on, one for each row of its map */
using MessageId = KmoleMessage;
#define MESSAGE_ID_NAME(name) constexpr MessageId MSG_##name = KMOLE_MSG_##name;
KMOLE_MESSAGE_MAP(MESSAGE_ID_NAME)
#undef MESSAGE_ID_NAME
constexpr MessageId MESSAGE_COUNT = KMOLE_MESSAGE_COUNT;

/* kmole_balance_equation, for the front ends and for it (balance.cpp), as the
   front ends have always called it: a null equation reads as the empty
   text, and a null result or no room is BALANCE_NO_ROOM. */
int balance_equation(const char *equation, char *result, size_t room);

/* The message that ended a balance_equation call: its MessageId (-1 when it
   balanced) and the element MSG_ELEMENT_UNBALANCEABLE names ("" otherwise). */
struct BalanceMessage {
  int id;
  char symbol[KMOLE_SYMBOL_SIZE];
  int multiplier; /* with a balance: the one that made the coefficients whole, 0 for none */
  int negative;   /* the first substance with a negative count of atoms, -1 for none */
};

/* balance_equation, noting in *message which message it answered with:
   for a caller that reports the message of each equation (the batch loop)
   without asking the engine a second time. */
int balance_equation_noting(const char *equation, char *result, size_t room,
                            BalanceMessage *message);

/* `record` with its size set, as every caller of kmole.h sets it before it
   hands the library a record to fill: kmole_describe(text, sized(&r)). */
template <class Record>
inline Record *sized(Record *record) {
  record->size = sizeof *record;
  return record;
}

/* kmole_message_text. */
inline const char *message_text(MessageId id) { return kmole_message_text(id); }

#endif
