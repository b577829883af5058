// SPDX-License-Identifier: MIT
/*
** state_rules.cpp - the formula-only rules for oxidation states, over one
** composition, in the order textbooks teach them: an element alone, F,
** the metals of groups 1 and 2 and Al, H, O, the heavier halogens, and then
** the one element left takes the rest of the charge. Where two or more are
** left, the more electronegative takes its most common negative state.
** Two readings follow where the rules alone give a state no element
** takes: a peroxo compound (CrO5: Cr at its highest, +6, and of the O four
** bound in peroxide pairs at -1) and a trihalide (KI3: I3{-}, -1/3).
*/
#include <cstring>

#include "redox.h"

namespace {

bool is(const char *symbol, const char *name) { return std::strcmp(symbol, name) == 0; }

/* The lowest state an element takes: its negative state, or 0 for a metal
   (and for a noble gas). */
int lowest_state(const ElementFacts &facts) { return facts.negative; }

bool in_range(const ElementFacts &facts, Fraction state) {
  return !fraction_less(state, fraction_whole(lowest_state(facts))) &&
         !fraction_less(fraction_whole(facts.highest), state);
}

}  // namespace

void apply_state_rules(const Composition *c, Fraction *state, int *rule, Fraction *peroxo) {
  const int n = c->count;
  ElementFacts facts[KMOLE_MAX_ELEMENTS] = {};
  bool fixed[KMOLE_MAX_ELEMENTS] = {};
  bool known = true;
  for (int e = 0; e < n; ++e) {
    state[e] = fraction_whole(0);
    peroxo[e] = fraction_whole(0);
    rule[e] = KMOLE_RULE_UNDECIDED_SUM;
    if (!element_facts(c->symbols[e], &facts[e])) {
      rule[e] = KMOLE_RULE_UNDECIDED_ELEMENT;
      known = false;
    }
    if (!fraction_ok(c->atoms[e]) || fraction_sign(c->atoms[e]) <= 0) known = false;
  }
  if (!known || n == 0) return;

  auto fix = [&](int e, int value, int how) {
    state[e] = fraction_whole(value);
    rule[e] = how;
    fixed[e] = true;
  };
  /* the rest of the charge over the atoms of element e, once every other
     element is fixed */
  auto rest_of = [&](int e) {
    Fraction sum = c->charge;
    for (int o = 0; o < n; ++o)
      if (o != e) sum = fraction_sub(sum, fraction_mul(c->atoms[o], state[o]));
    return fraction_div(sum, c->atoms[e]);
  };
  auto take_rest = [&](int e, int how) {
    Fraction value = rest_of(e);
    fixed[e] = true;
    state[e] = fraction_ok(value) ? value : fraction_whole(0);
    if (!fraction_ok(value)) {
      rule[e] = KMOLE_RULE_UNDECIDED_SUM;
    } else if (!in_range(facts[e], value)) {
      rule[e] = KMOLE_RULE_UNDECIDED_RANGE;
    } else if (how == KMOLE_RULE_PEROXIDE && fraction_equal(value, fraction_whole(-2))) {
      rule[e] = KMOLE_RULE_OXYGEN; /* O left alone and at -2 after all: H2O, Fe2O3 */
    } else {
      rule[e] = how;
    }
  };

  if (n == 1) {
    take_rest(0, KMOLE_RULE_ELEMENT);
    return;
  }

  const int fluorine = composition_index(c, "F");
  const int oxygen = composition_index(c, "O");
  const int hydrogen = composition_index(c, "H");

  /* Element e took a rest above its highest state beside O at -2: read
     it at its highest and the O as y oxide atoms (-2) and x peroxide atoms
     (-1) in whole O-O pairs, x + y = n, -x - 2y = what the O must carry.
     False, with nothing changed, where no such split exists. */
  auto peroxo_split = [&](int e) {
    if (oxygen < 0 || fluorine >= 0 || rule[oxygen] != KMOLE_RULE_OXYGEN) return false;
    Fraction highest = fraction_whole(facts[e].highest);
    if (!fraction_less(highest, state[e])) return false;
    Fraction carried = c->charge; /* what the O atoms carry together */
    for (int o = 0; o < n; ++o)
      if (o != oxygen) carried = fraction_sub(carried, fraction_mul(c->atoms[o], o == e ? highest : state[o]));
    Fraction atoms = c->atoms[oxygen];
    Fraction bound = fraction_add(fraction_add(atoms, atoms), carried);  /* x = 2n + carried */
    Fraction oxide = fraction_sub(atoms, bound);                         /* y = n - x */
    Fraction pairs = fraction_div(bound, fraction_whole(2));
    if (!fraction_ok(bound) || !fraction_ok(oxide) || !fraction_ok(pairs) || pairs.den != 1 ||
        fraction_sign(bound) <= 0 || fraction_sign(oxide) < 0)
      return false;
    state[e] = highest;
    rule[e] = KMOLE_RULE_PEROXO;
    state[oxygen] = fraction_div(carried, atoms);
    rule[oxygen] = KMOLE_RULE_PEROXO;
    peroxo[oxygen] = bound;
    return true;
  };

  if (fluorine >= 0) fix(fluorine, -1, KMOLE_RULE_FLUORINE);
  for (int e = 0; e < n; ++e) {
    if (fixed[e]) continue;
    if (facts[e].group == 1 && e != hydrogen) fix(e, 1, KMOLE_RULE_METAL);
    else if (facts[e].group == 2) fix(e, 2, KMOLE_RULE_METAL);
    else if (is(c->symbols[e], "Al")) fix(e, 3, KMOLE_RULE_METAL);
  }
  if (hydrogen >= 0) {
    /* H is -1 only beside metals and boron: NaH, CaH2, LiAlH4, NaBH4. With
       P and Si the school convention holds: PH3 P -3, SiH4 Si -4. */
    bool hydride = true;
    for (int e = 0; e < n; ++e) {
      if (e == hydrogen) continue;
      bool metal = !facts[e].nonmetal && facts[e].group != 18;
      if (!metal && !is(c->symbols[e], "B")) hydride = false;
    }
    if (hydride) fix(hydrogen, -1, KMOLE_RULE_HYDRIDE);
    else fix(hydrogen, 1, KMOLE_RULE_HYDROGEN);
  }
  int unfixed = 0;
  for (int e = 0; e < n; ++e)
    if (!fixed[e]) ++unfixed;
  if (oxygen >= 0 && fluorine < 0 && unfixed > 1) fix(oxygen, -2, KMOLE_RULE_OXYGEN);

  /* Cl, Br and I are -1 unless bound to O or to a lighter halogen */
  const char *halogens[] = {"Cl", "Br", "I"};
  for (int h = 0; h < 3; ++h) {
    int e = composition_index(c, halogens[h]);
    if (e < 0 || fixed[e]) continue;
    bool lighter = fluorine >= 0;
    for (int l = 0; l < h; ++l)
      if (composition_index(c, halogens[l]) >= 0) lighter = true;
    if (oxygen < 0 && !lighter) fix(e, -1, KMOLE_RULE_HALOGEN);
  }

  for (;;) {
    int left[KMOLE_MAX_ELEMENTS];
    int count = 0;
    for (int e = 0; e < n; ++e)
      if (!fixed[e]) left[count++] = e;
    if (count == 0) break;
    if (count == 1) {
      int e = left[0];
      take_rest(e, e == oxygen ? KMOLE_RULE_PEROXIDE : KMOLE_RULE_REST);
      if (rule[e] == KMOLE_RULE_UNDECIDED_RANGE) peroxo_split(e);
      return;
    }
    int most = left[0];
    for (int i = 1; i < count; ++i)
      if (facts[left[i]].electronegativity > facts[most].electronegativity) most = left[i];
    if (facts[most].negative == 0) {
      for (int i = 0; i < count; ++i) rule[left[i]] = KMOLE_RULE_UNDECIDED_SHARED;
      return;
    }
    fix(most, facts[most].negative, KMOLE_RULE_NEGATIVE);
  }

  /* every element fixed by a rule: they must add up to the charge, or O was
     not -2 (a peroxide beside metals that fix themselves: Na2O2, BaO2) */
  Fraction sum = fraction_whole(0);
  for (int e = 0; e < n; ++e) sum = fraction_add(sum, fraction_mul(c->atoms[e], state[e]));
  if (fraction_equal(sum, c->charge)) return;
  if (oxygen >= 0 && rule[oxygen] == KMOLE_RULE_OXYGEN) {
    take_rest(oxygen, KMOLE_RULE_PEROXIDE);
    if (rule[oxygen] == KMOLE_RULE_PEROXIDE) return;
  }
  /* a trihalide beside the metals: KI3, CsBr3, where I3{-} carries -1 */
  for (int h = 0; h < 3; ++h) {
    int e = composition_index(c, halogens[h]);
    if (e < 0 || rule[e] != KMOLE_RULE_HALOGEN) continue;
    Fraction value = rest_of(e);
    if (fraction_ok(value) && fraction_equal(value, fraction_make(-1, 3))) {
      state[e] = value;
      rule[e] = KMOLE_RULE_STRUCTURE;
      return;
    }
  }
  for (int e = 0; e < n; ++e) {
    rule[e] = KMOLE_RULE_UNDECIDED_SUM;
    state[e] = fraction_whole(0);
  }
}
