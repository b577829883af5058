// SPDX-License-Identifier: MIT
/*
** result_text.h - the bounded result text, the scaling of the coefficients and
** the balanced equation written into it (result_text.cpp).
*/
#ifndef KMOLE_RESULT_TEXT_H
#define KMOLE_RESULT_TEXT_H

#include <stddef.h>

#include "storage.h"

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

#endif
