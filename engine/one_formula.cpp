// SPDX-License-Identifier: MIT
/*
** one_formula.cpp - one substance read on its own, as an equation holds it:
** the parse kmole_describe makes of it, for the calls that take a formula
** (its oxidation states, its molar mass), and kmole_formula_mass.
*/
#include <cstring>

#include "describe.h"

bool describe_formula(const char *formula, KmoleReaction *record) {
  if (formula == nullptr) return false;
  size_t length = std::strlen(formula);
  if (length == 0 || length >= KMOLE_SUBSTANCE_SIZE || std::strchr(formula, '=') != nullptr)
    return false;
  /* the parse of the engine itself, over the substance on both sides */
  char equation[2 * KMOLE_SUBSTANCE_SIZE + 2];
  std::memcpy(equation, formula, length);
  equation[length] = '=';
  std::memcpy(equation + length + 1, formula, length + 1);
  describe_equation(equation, record);
  return record->substance_count == 2 && record->typed_left == 1 && record->parsed &&
         record->skipped == 0 && record->element_count <= KMOLE_MAX_ELEMENTS &&
         record->message != KMOLE_MSG_TOO_MANY_ELEMENTS;
}

int formula_mass(const char *formula, double *grams_per_mole, int *kind) {
  *grams_per_mole = 0.0;
  *kind = KMOLE_MASS_NONE;
  KmoleReaction record;
  if (!describe_formula(formula, &record)) return KMOLE_NOT_FORMULA;
  return molar_mass(&record, 0, grams_per_mole, kind);
}
