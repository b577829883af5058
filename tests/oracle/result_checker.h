// SPDX-License-Identifier: MIT
/*
** result_checker.h - an independent judge of balance_equation's results, for
** the fuzzers and the hostile-input tests.
**
** check_engine_result takes an equation, the status and the result text the
** engine gave for it, and says whether the rules allow that answer:
**
**   - the status is BALANCE_OK or BALANCE_MESSAGE;
**   - a message is exactly one text of the catalogue (the element message
**     with a symbol of an uppercase letter and a lowercase letter or blank),
**     and it is the message that the first failing check calls for;
**   - a balanced equation is exactly the text that the scaling and writing
**     rules make of the solver's coefficients (same terms, sides, order,
**     coefficients, separators);
**   - when the multiplier search succeeded and the amounts are moderate, the
**     printed equation, parsed again by this file's own formula reader,
**     conserves every element and the charge within the error the engine's
**     absolute tolerance allows.
**
** What the checker takes from the engine is the linear solver
** (solve_linear_system), the catalogue's texts (message_text), and from
** stages.h and kmole.h the limits (MAX_SUBSTANCES, MAX_ELEMENTS,
** MAX_MULTIPLIER, MAX_SUBSTANCE_CHARS, MAX_COMPACT_CHARS, MATRIX_ROWS), the
** CompositionMatrix record the solver works on, and the enumerations of
** messages, solver outcomes and statuses. Everything else is this file's
** own: the splitting and the substance checks, the formula reader with its
** number readers (amounts through strtod), the filling of the matrix with
** its presence and charge checks, the multiplier search, the orientation
** and the writing of the result. So the verdict on which coefficients are
** expected rests on the engine's solver alone, while the parse that feeds
** it and everything printed are checked independently.
*/
#ifndef KMOLE_RESULT_CHECKER_H
#define KMOLE_RESULT_CHECKER_H

#include <stddef.h>
#include <stdint.h>

constexpr int CHECKER_MAX_SYMBOLS = 64; /* distinct symbols one substance may hold */

/* The composition of one substance as this file reads it. */
struct CheckedComposition {
  char symbols[CHECKER_MAX_SYMBOLS][2];
  double amounts[CHECKER_MAX_SYMBOLS];
  int count;
  int32_t charge;
};

/* Reads one substance text (no blanks) into *out. Returns false when its
   marks break the bracket rules, which no printed substance may do. */
bool read_composition(const char *text, CheckedComposition *out);

/* Judges one answer of the engine. Returns true when the rules allow it;
   otherwise false with a short English reason in `why` (room `why_room`). */
bool check_engine_result(const char *equation, int status, const char *result, char *why,
                         size_t why_room);

/* The number of answers whose conservation was checked (the others were
   messages, failed multiplier searches or extreme amounts); for reports. */
unsigned long conservation_checks_made();

#endif
