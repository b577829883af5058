// SPDX-License-Identifier: MIT
/*
** many_answers.h - how kmole_answer_many (kmole_web.cpp) lays out the
** answers it gives the npm package's balanceMany: one row of ManyFact
** int32 values for each line. The build reads the enum into kmole-facts.js
** (MANY_FACT), so that the package reads the rows by these names.
*/
#ifndef KMOLE_MANY_ANSWERS_H
#define KMOLE_MANY_ANSWERS_H

enum ManyFact {
  MANY_STATUS,        /* kmole_answer's status */
  MANY_MESSAGE,       /* KmoleAnswer's message */
  MANY_SCALING,       /* its scaling */
  MANY_MULTIPLIER,    /* its multiplier */
  MANY_SKIPPED,       /* its skipped */
  MANY_FIRST_SKIPPED, /* its first_skipped */
  MANY_NEGATIVE,      /* its negative */
  MANY_SYMBOL,        /* the message's element: its two bytes, the first in the low byte */
  MANY_RESULT_END,    /* where the result's terminator is, from the start of the results */
  MANY_FACTS          /* the values in a row */
};

#endif
