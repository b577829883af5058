// SPDX-License-Identifier: MIT
/*
** redox.h - the redox calls' own parts: element facts, the formula-only
** rules for oxidation states, the known groups of a formula. The exact arithmetic is
** in exact/. Callers outside use kmole.h.
*/
#ifndef KMOLE_REDOX_H
#define KMOLE_REDOX_H

#include "exact_matrix.h"
#include "kmole.h"

/* ---- element facts (element_facts.cpp) -------------------------------- */
struct ElementFacts {
  int electronegativity; /* Pauling, in hundredths; 0 when none is known */
  int group;             /* 1 to 18; 0 for the lanthanides and actinides */
  int highest;           /* the highest oxidation state it takes */
  int negative;          /* its most common negative state; 0 for none */
  bool nonmetal;         /* takes a negative state */
};
/* False for a symbol that is no element. */
bool element_facts(const char *symbol, ElementFacts *facts);

/* ---- a composition ------------------------------------------------------ */
struct Composition {
  int count;                                  /* elements */
  char symbols[KMOLE_MAX_ELEMENTS][KMOLE_SYMBOL_SIZE];
  Fraction atoms[KMOLE_MAX_ELEMENTS];         /* atoms of each in one unit */
  Fraction charge;
};

/* The formula-only rules over one composition: state[e] and rule[e]
   (KmoleStateRule) for each element. Known groups are not looked for. */
void apply_state_rules(const Composition *composition, Fraction *state, int *rule);

/* ---- known groups (groups.cpp) ------------------------------------------ */
constexpr int MAX_FOUND_GROUPS = 8;
struct FoundGroup {
  const char *text;  /* as in the table: "SO4" */
  int charge;
  Fraction count;    /* how many of it the formula holds */
};
/* The known groups that `text` (one substance as written, without blanks)
   shows: bracketed groups, a leading NH4, a trailing oxoanion, and the
   water of a hydrate. Returns how many were found, at most MAX_FOUND_GROUPS. */
int find_known_groups(const char *text, FoundGroup *found);
/* The composition of a group's text ("SO4": S 1, O 4) with its charge. */
void group_composition(const char *text, int charge, Composition *composition);

#endif
