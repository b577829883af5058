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

/* ---- element facts (elements.cpp, beside their atomic weights) --------- */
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

/* The index of element `symbol` in `composition`, or -1. */
int composition_index(const Composition *composition, const char *symbol);

/* The formula-only rules over one composition: state[e] and rule[e]
   (KmoleStateRule) for each element. Known groups are not looked for.
   peroxo[e] is 0 but for the O of a peroxo compound (KMOLE_RULE_PEROXO):
   the O atoms bound in O-O pairs at -1, beside the rest at -2, so that
   state[e] is their average. */
void apply_state_rules(const Composition *composition, Fraction *state, int *rule,
                       Fraction *peroxo);

/* ---- a reading: each element's atoms at their states ------------------ */
struct Reading {
  Fraction state[KMOLE_MAX_ELEMENTS]; /* the average of the parts */
  int rule[KMOLE_MAX_ELEMENTS];
  int part_count[KMOLE_MAX_ELEMENTS];
  Fraction part_state[KMOLE_MAX_ELEMENTS][KMOLE_MAX_STATE_PARTS];
  Fraction part_atoms[KMOLE_MAX_ELEMENTS][KMOLE_MAX_STATE_PARTS];
  char part_group[KMOLE_MAX_ELEMENTS][KMOLE_MAX_STATE_PARTS][KMOLE_GROUP_SIZE];
};
/* Counts `atoms` of element e at `state` in `group` ("" for none) among
   its parts: atoms at one state in one group are one part. False when the
   element has KMOLE_MAX_STATE_PARTS parts already. */
bool add_part(Reading *reading, int e, Fraction state, Fraction atoms, const char *group);
/* `text` with its charge in the engine's notation: "NO3", -1 -> "NO3{-}". */
void group_name(const char *text, int charge, char *name);

/* ---- known structures (structures.cpp) -------------------------------- */
/* The reading of a formula whose composition is a known structure: a
   compound of the table (FeS2, Fe3O4, Pb3O4, CaOCl2, acetylides), or, with
   `spinels`, a spinel A B2 O4 of two metals (FeCr2O4: Fe +2, Cr +3). False
   when none fits; the elements of `reading` are those of `whole`. */
bool read_structure(const Composition *whole, bool spinels, Reading *reading);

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

/* ---- completion (completion.cpp) ---------------------------------------- */
/* kmole_complete over a reaction already described. With `order` (room for
   KMOLE_MAX_SUBSTANCES + 2), order[k] is the record's substance that the
   k-th written term is (completion->coefficients[k]): -1 for H2O or the ion
   added, -2 for a substance written on the other side from where it was
   typed. */
int complete_reaction(const KmoleReaction *described, int medium, KmoleCompletion *completion,
                      int *order);

/* ---- the calls of kmole.h, once interface.cpp has checked their arguments:
   every pointer is valid and every record is this library's whole record */
int oxidation_states(const char *formula, KmoleStates *states);               /* states.cpp */
int electron_balance(const KmoleReaction *reaction, KmoleElectrons *electrons); /* electrons.cpp */
int complete_equation(const char *equation, int medium, KmoleCompletion *completion);
int describe_completion(const KmoleCompletion *completion, KmoleReaction *reaction);

#endif
