// SPDX-License-Identifier: MIT
/*
** formats.h - the writers of a formula for the answers to paste: the
** engine's notation with its numbers as read, and mhchem's.
*/
#ifndef KMOLE_FORMATS_H
#define KMOLE_FORMATS_H

#include "stages.h"

enum FormulaStyle {
  FORMULA_PLAIN, /* the engine's notation, scientific amounts as the numbers they mean */
  FORMULA_MHCHEM /* and amounts with a point in braces, charges as superscripts */
};

/* Appends `formula` (one substance as written) to `out` in `style`. */
void append_formula(ResultText *out, const char *formula, FormulaStyle style);

#endif
