// SPDX-License-Identifier: MIT
/*
** messages_english.cpp - the message catalogue in English, for callers that
** show the engine's messages to readers of English (the Python and npm
** packages). ASCII only, so compiled once for every code page. The engine's
** own answers stay in Russian.
*/
#include "balance.h"

/* [message-catalogue] order kept in step with enum KmoleMessage in kmole.h */
static const char *const ENGLISH_TEXTS[MESSAGE_COUNT] = {
    "Syntax error",
    "Too many substances",
    "Wrong use of '='",
    "Wrong use of '+'",
    "Too many brackets",
    "Wrong use of brackets",
    "Too many elements",
    "Element %c%c cannot be balanced",
    "The conservation of charge is violated",
    "This reaction cannot be balanced",
    "This reaction can be balanced in infinitely many ways",
};

const char *kmole_message_english(KmoleMessage id) {
  if (id < 0 || id >= MESSAGE_COUNT) return "";
  return ENGLISH_TEXTS[id];
}
