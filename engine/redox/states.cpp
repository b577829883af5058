// SPDX-License-Identifier: MIT
/*
** states.cpp - kmole_oxidation_states: the formula as the engine parses it,
** the rules over the whole of it, and, where the rules alone leave two or
** more elements to share the rest or give a state an element does not
** take, the reading of its known groups first (CuSO4: SO4 2- makes Cu +2,
** where the rules alone would give Cu +10).
*/
#include <cstring>

#include "redox.h"

namespace {

/* The composition of one substance, as kmole_describe parses it: the text
   is split as the left and right side of an equation of itself. */
bool parse_formula(const char *formula, Composition *c, char *text) {
  size_t length = std::strlen(formula);
  if (length == 0 || length >= KMOLE_SUBSTANCE_SIZE) return false;
  char equation[2 * KMOLE_SUBSTANCE_SIZE + 2];
  std::memcpy(equation, formula, length);
  equation[length] = '=';
  std::memcpy(equation + length + 1, formula, length + 1);
  KmoleReaction reaction;
  kmole_describe(equation, &reaction);
  if (reaction.substance_count != 2 || reaction.typed_left != 1 || !reaction.parsed ||
      reaction.skipped != 0 || reaction.element_count > KMOLE_MAX_ELEMENTS)
    return false;
  std::memset(c, 0, sizeof *c);
  const KmoleSubstance &substance = reaction.substances[0];
  c->charge = fraction_whole(substance.charge);
  for (int e = 0; e < reaction.element_count; ++e) {
    std::memcpy(c->symbols[e], reaction.elements[e], KMOLE_SYMBOL_SIZE);
    c->atoms[e] = fraction_from_double(substance.amount[e]);
  }
  c->count = reaction.element_count;
  std::memcpy(text, substance.text, KMOLE_SUBSTANCE_SIZE);
  return true;
}

bool all_decided(const int *rule, int n, bool *negative_used) {
  bool decided = true;
  for (int e = 0; e < n; ++e) {
    if (rule[e] < 0) decided = false;
    if (rule[e] == KMOLE_RULE_NEGATIVE) *negative_used = true;
  }
  return decided;
}

struct GroupReading {
  Fraction state[KMOLE_MAX_ELEMENTS];
  int rule[KMOLE_MAX_ELEMENTS];
  const char *ion[KMOLE_MAX_ELEMENTS];
  bool mixed[KMOLE_MAX_ELEMENTS];
  int part_count[KMOLE_MAX_ELEMENTS];
  Fraction part_state[KMOLE_MAX_ELEMENTS][KMOLE_MAX_STATE_PARTS];
  Fraction part_atoms[KMOLE_MAX_ELEMENTS][KMOLE_MAX_STATE_PARTS];
};

/* Counts `atoms` of element e at `state` among its parts. */
void add_part(GroupReading *out, int e, Fraction state, Fraction atoms) {
  int i = 0;
  while (i < out->part_count[e] && !fraction_equal(out->part_state[e][i], state)) ++i;
  if (i == KMOLE_MAX_STATE_PARTS) return;
  if (i == out->part_count[e]) {
    out->part_state[e][i] = state;
    out->part_atoms[e][i] = fraction_whole(0);
    ++out->part_count[e];
  }
  out->part_atoms[e][i] = fraction_add(out->part_atoms[e][i], atoms);
}

int index_of(const Composition *c, const char *symbol) {
  for (int e = 0; e < c->count; ++e)
    if (std::strcmp(c->symbols[e], symbol) == 0) return e;
  return -1;
}

/* The states with the known groups read first: each group's elements by
   the rules over the group alone, the rest of the formula by the rules
   with what the groups leave of the charge. False when the groups do not
   fit the formula or leave something undecided. */
bool read_with_groups(const Composition *whole, const FoundGroup *found, int found_count,
                      GroupReading *out) {
  Composition rest = *whole;
  Fraction sum[KMOLE_MAX_ELEMENTS];
  Fraction first_state[KMOLE_MAX_ELEMENTS];
  bool seen[KMOLE_MAX_ELEMENTS] = {};
  for (int e = 0; e < whole->count; ++e) {
    sum[e] = fraction_whole(0);
    out->rule[e] = KMOLE_RULE_ION;
    out->ion[e] = nullptr;
    out->mixed[e] = false;
    out->part_count[e] = 0;
  }
  for (int g = 0; g < found_count; ++g) {
    Composition group;
    group_composition(found[g].text, found[g].charge, &group);
    Fraction state[KMOLE_MAX_ELEMENTS];
    int rule[KMOLE_MAX_ELEMENTS];
    apply_state_rules(&group, state, rule);
    rest.charge = fraction_sub(rest.charge, fraction_mul(found[g].count,
                                                         fraction_whole(found[g].charge)));
    for (int i = 0; i < group.count; ++i) {
      if (rule[i] < 0) return false;
      int e = index_of(whole, group.symbols[i]);
      if (e < 0) return false;
      Fraction atoms = fraction_mul(found[g].count, group.atoms[i]);
      rest.atoms[e] = fraction_sub(rest.atoms[e], atoms);
      if (fraction_sign(rest.atoms[e]) < 0) return false;
      sum[e] = fraction_add(sum[e], fraction_mul(atoms, state[i]));
      add_part(out, e, state[i], atoms);
      if (seen[e] && !fraction_equal(first_state[e], state[i])) out->mixed[e] = true;
      if (!seen[e]) {
        first_state[e] = state[i];
        out->ion[e] = found[g].text;
      }
      seen[e] = true;
    }
  }
  /* what the groups leave: the elements with atoms left, and its charge */
  Composition left = {};
  left.charge = rest.charge;
  int place[KMOLE_MAX_ELEMENTS];
  for (int e = 0; e < whole->count; ++e) {
    place[e] = -1;
    if (fraction_is_zero(rest.atoms[e])) continue;
    place[e] = left.count;
    std::memcpy(left.symbols[left.count], rest.symbols[e], KMOLE_SYMBOL_SIZE);
    left.atoms[left.count] = rest.atoms[e];
    ++left.count;
  }
  Fraction left_state[KMOLE_MAX_ELEMENTS];
  int left_rule[KMOLE_MAX_ELEMENTS];
  if (left.count == 0) {
    if (!fraction_is_zero(left.charge)) return false;
  } else {
    apply_state_rules(&left, left_state, left_rule);
  }
  for (int e = 0; e < whole->count; ++e) {
    if (place[e] >= 0) {
      int i = place[e];
      if (left_rule[i] < 0) return false;
      if (seen[e] && !fraction_equal(first_state[e], left_state[i])) out->mixed[e] = true;
      if (!seen[e]) out->rule[e] = left_rule[i];
      sum[e] = fraction_add(sum[e], fraction_mul(left.atoms[i], left_state[i]));
      add_part(out, e, left_state[i], left.atoms[i]);
    }
    out->state[e] = fraction_div(sum[e], whole->atoms[e]);
    if (!fraction_ok(out->state[e])) return false;
    ElementFacts facts;
    if (!element_facts(whole->symbols[e], &facts) ||
        fraction_less(fraction_whole(facts.highest), out->state[e]))
      return false;
  }
  return true;
}

void store(KmoleElementState *row, Fraction state, int rule) {
  row->rule = rule;
  row->decided = rule > 0 ? 1 : 0;
  bool shown = rule > 0 || rule == KMOLE_RULE_UNDECIDED_RANGE;
  row->state.numerator = shown && fraction_ok(state) ? state.num : 0;
  row->state.denominator = shown && fraction_ok(state) ? state.den : 1;
}

}  // namespace

int kmole_oxidation_states(const char *formula, KmoleStates *states) {
  if (states == nullptr) return KMOLE_STATES_NOT_FORMULA;
  std::memset(states, 0, sizeof *states);
  Composition whole;
  char text[KMOLE_SUBSTANCE_SIZE];
  bool counts_exact = true;
  if (formula == nullptr || !parse_formula(formula, &whole, text)) {
    states->status = KMOLE_STATES_NOT_FORMULA;
    return states->status;
  }
  states->charge = (int32_t)whole.charge.num;
  states->element_count = whole.count;
  for (int e = 0; e < whole.count; ++e) {
    KmoleElementState *row = &states->elements[e];
    std::memcpy(row->symbol, whole.symbols[e], KMOLE_SYMBOL_SIZE);
    if (!fraction_ok(whole.atoms[e])) counts_exact = false;
    row->count.numerator = fraction_ok(whole.atoms[e]) ? whole.atoms[e].num : 0;
    row->count.denominator = fraction_ok(whole.atoms[e]) ? whole.atoms[e].den : 1;
  }
  Fraction state[KMOLE_MAX_ELEMENTS];
  int rule[KMOLE_MAX_ELEMENTS];
  apply_state_rules(&whole, state, rule);
  bool negative_used = false;
  bool decided = all_decided(rule, whole.count, &negative_used);

  FoundGroup found[MAX_FOUND_GROUPS];
  int found_count = counts_exact ? find_known_groups(text, found) : 0;
  GroupReading groups;
  bool by_groups = found_count > 0 && read_with_groups(&whole, found, found_count, &groups);
  bool mixed = false;
  if (by_groups)
    for (int e = 0; e < whole.count; ++e) mixed = mixed || groups.mixed[e];
  /* the groups' reading where the rules alone could not decide, had to
     guess by electronegativity, or hide that an element's atoms differ */
  if (by_groups && (!decided || negative_used || mixed)) {
    for (int e = 0; e < whole.count; ++e) {
      KmoleElementState *row = &states->elements[e];
      store(row, groups.state[e], groups.rule[e]);
      row->mixed = groups.mixed[e] ? 1 : 0;
      if (row->mixed) {
        row->part_count = groups.part_count[e];
        for (int i = 0; i < groups.part_count[e]; ++i) {
          Fraction state = groups.part_state[e][i], atoms = groups.part_atoms[e][i];
          if (!fraction_ok(state) || !fraction_ok(atoms)) {
            row->mixed = 0;
            row->part_count = 0;
            break;
          }
          row->parts[i].state = {state.num, state.den};
          row->parts[i].count = {atoms.num, atoms.den};
        }
      }
      if (groups.rule[e] == KMOLE_RULE_ION && groups.ion[e] != nullptr)
        std::strncpy(row->ion, groups.ion[e], KMOLE_ION_SIZE - 1);
      if (row->rule == KMOLE_RULE_ELEMENT) row->rule = KMOLE_RULE_REST; /* what the groups leave */
    }
  } else {
    for (int e = 0; e < whole.count; ++e) store(&states->elements[e], state[e], rule[e]);
  }
  states->status = KMOLE_STATES_OK;
  return states->status;
}
