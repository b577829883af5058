// SPDX-License-Identifier: MIT
/*
** describe.h - kmole_describe's record, filled stage by stage (describe.cpp,
** skipped.cpp), one formula read on its own (one_formula.cpp), and the
** calls of kmole.h that work on the record.
*/
#ifndef KMOLE_DESCRIBE_H
#define KMOLE_DESCRIBE_H

#include "storage.h"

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

/* kmole_check, once interface.cpp has checked its arguments. */
int check_coefficients(const KmoleReaction *reaction, const int64_t *coefficients,
                       double (*sums)[2]);

/* The coefficients as scale_coefficients left them and as the result text
   prints them, and the multiplier (0 when none was found). */
void describe_coefficients(KmoleReaction *described, const double *coefficients, int count,
                           int multiplier);

/* The bytes of `equation` that no rule of the split or the parse reads:
   their count and the offset of the first, in `described` (skipped.cpp). */
void describe_skipped(KmoleReaction *described, const char *equation);

/* The same count and offset alone, for kmole_answer (skipped.cpp). */
void count_skipped(const char *equation, int32_t *skipped, int32_t *first_skipped);

/* The same, every text walked substance by substance, without the one walk
   count_skipped takes first over the common text (skipped.cpp; the engine's
   tests hold the two to the same counts). */
void count_skipped_by_substance(const char *equation, int32_t *skipped, int32_t *first_skipped);

/* kmole_answer, once interface.cpp has checked its arguments (balance.cpp). */
int answer_equation(const char *equation, char *result, size_t room, KmoleAnswer *answer);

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

#endif
