// SPDX-License-Identifier: MIT
/*
** states.cpp - the oxidation states of one formula (kmole_oxidation_states):
** the formula as the engine parses it; a known structure first
** (structures.cpp: FeS2, Fe3O4); then the rules over the whole of it, and,
** where the rules alone leave two or more
** elements to share the rest or give a state an element does not take, the
** reading of its known groups first (CuSO4: SO4 2- makes Cu +2, where the
** rules alone would give Cu +10); last the spinels. Each element's atoms
** are kept at their own states, in their groups (NH4NO3: N -3 in NH4{+},
** +5 in NO3{-}), with the average beside them.
*/
#include <cstdio>
#include <cstring>

#include "redox.h"
#include "describe.h"

namespace {

/* The composition of one substance, as the engine parses it. */
bool parse_formula(const char *formula, Composition *c, char *text) {
  KmoleReaction reaction;
  if (!describe_formula(formula, &reaction)) return false;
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

/* The group that O atoms the rules read alone at `state` stand in: the
   peroxide, superoxide and ozonide ions; "" for any other state. */
const char *oxygen_group(Fraction state) {
  if (fraction_equal(state, fraction_whole(-1))) return "O2{2-}";
  if (fraction_equal(state, fraction_make(-1, 2))) return "O2{-}";
  if (fraction_equal(state, fraction_make(-1, 3))) return "O3{-}";
  return "";
}

/* Adds `atoms` of element e of `reading`, read by the rules over some
   composition at `state` with `rule`; `peroxo` of them are peroxide O at
   -1 beside oxide O at -2 (KMOLE_RULE_PEROXO), and `in_group` names the
   known group they were read in ("" for none). False when the parts do
   not fit the record. */
bool add_rule_atoms(Reading *reading, int e, const char *symbol, Fraction atoms, Fraction state,
                    int rule, Fraction peroxo, const char *in_group) {
  if (rule == KMOLE_RULE_PEROXO && std::strcmp(symbol, "O") == 0) {
    Fraction oxide = fraction_sub(atoms, peroxo);
    return (fraction_is_zero(oxide) || add_part(reading, e, fraction_whole(-2), oxide, in_group)) &&
           add_part(reading, e, fraction_whole(-1), peroxo, "O2{2-}");
  }
  char trihalide[KMOLE_GROUP_SIZE];
  const char *group = in_group;
  if (group[0] == '\0' && std::strcmp(symbol, "O") == 0 && rule == KMOLE_RULE_PEROXIDE)
    group = oxygen_group(state);
  if (group[0] == '\0' && rule == KMOLE_RULE_STRUCTURE) {
    /* a trihalide: the halogen's three atoms are the group */
    std::snprintf(trihalide, sizeof trihalide, "%s3{-}", symbol);
    group = trihalide;
  }
  return add_part(reading, e, state, atoms, group);
}

/* The reading of the rules over the whole formula. */
bool read_by_rules(const Composition *whole, const Fraction *state, const int *rule,
                   const Fraction *peroxo, Reading *out) {
  std::memset(out, 0, sizeof *out);
  bool fits = true;
  for (int e = 0; e < whole->count; ++e) {
    out->state[e] = state[e];
    out->rule[e] = rule[e];
    if (rule[e] > 0)
      fits = fits && add_rule_atoms(out, e, whole->symbols[e], whole->atoms[e], state[e], rule[e],
                                    peroxo[e], "");
  }
  return fits;
}

/* The states with the known groups read first: each group's elements by
   the rules over the group alone, the rest of the formula by the rules
   with what the groups leave of the charge. False when the groups do not
   fit the formula or leave something undecided. */
bool read_with_groups(const Composition *whole, const FoundGroup *found, int found_count,
                      Reading *out) {
  std::memset(out, 0, sizeof *out);
  Composition rest = *whole;
  Fraction sum[KMOLE_MAX_ELEMENTS];
  bool seen[KMOLE_MAX_ELEMENTS] = {};
  for (int e = 0; e < whole->count; ++e) {
    sum[e] = fraction_whole(0);
    out->rule[e] = KMOLE_RULE_ION;
  }
  for (int g = 0; g < found_count; ++g) {
    Composition group;
    group_composition(found[g].text, found[g].charge, &group);
    Fraction state[KMOLE_MAX_ELEMENTS], peroxo[KMOLE_MAX_ELEMENTS];
    int rule[KMOLE_MAX_ELEMENTS];
    apply_state_rules(&group, state, rule, peroxo);
    char name[KMOLE_GROUP_SIZE];
    group_name(found[g].text, found[g].charge, name);
    rest.charge = fraction_sub(rest.charge, fraction_mul(found[g].count,
                                                         fraction_whole(found[g].charge)));
    for (int i = 0; i < group.count; ++i) {
      if (rule[i] < 0) return false;
      int e = composition_index(whole, group.symbols[i]);
      if (e < 0) return false;
      Fraction atoms = fraction_mul(found[g].count, group.atoms[i]);
      rest.atoms[e] = fraction_sub(rest.atoms[e], atoms);
      if (fraction_sign(rest.atoms[e]) < 0) return false;
      sum[e] = fraction_add(sum[e], fraction_mul(atoms, state[i]));
      if (!add_rule_atoms(out, e, group.symbols[i], atoms, state[i], rule[i],
                          fraction_mul(found[g].count, peroxo[i]), name))
        return false;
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
  Fraction left_state[KMOLE_MAX_ELEMENTS], left_peroxo[KMOLE_MAX_ELEMENTS];
  int left_rule[KMOLE_MAX_ELEMENTS];
  if (left.count == 0) {
    if (!fraction_is_zero(left.charge)) return false;
  } else {
    apply_state_rules(&left, left_state, left_rule, left_peroxo);
  }
  for (int e = 0; e < whole->count; ++e) {
    if (place[e] >= 0) {
      int i = place[e];
      if (left_rule[i] < 0) return false;
      int rule = left_rule[i] == KMOLE_RULE_ELEMENT ? KMOLE_RULE_REST : left_rule[i];
      if (!seen[e]) out->rule[e] = rule; /* what the groups leave */
      sum[e] = fraction_add(sum[e], fraction_mul(left.atoms[i], left_state[i]));
      if (!add_rule_atoms(out, e, left.symbols[i], left.atoms[i], left_state[i], rule,
                          left_peroxo[i], ""))
        return false;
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

bool reading_decided(const Reading &reading, int n) {
  for (int e = 0; e < n; ++e)
    if (reading.rule[e] < 0) return false;
  return true;
}

bool reading_mixed(const Reading &reading, int e) {
  for (int i = 1; i < reading.part_count[e]; ++i)
    if (!fraction_equal(reading.part_state[e][i], reading.part_state[e][0])) return true;
  return false;
}

/* `group` without its charge, bounded by KMOLE_ION_SIZE: "SO4{2-}" -> "SO4". */
void bare_group(const char *group, char *ion) {
  size_t i = 0;
  while (group[i] != '\0' && group[i] != '{' && i + 1 < KMOLE_ION_SIZE) {
    ion[i] = group[i];
    ++i;
  }
  ion[i] = '\0';
}

/* Row e of the public record from the reading. */
void store(KmoleElementState *row, const Reading &reading, int e) {
  int rule = reading.rule[e];
  Fraction state = reading.state[e];
  row->rule = rule;
  row->decided = rule > 0 ? 1 : 0;
  bool shown = rule > 0 || rule == KMOLE_RULE_UNDECIDED_RANGE;
  row->state.numerator = shown && fraction_ok(state) ? state.num : 0;
  row->state.denominator = shown && fraction_ok(state) ? state.den : 1;
  if (!row->decided) return;
  bool exact = true;
  for (int i = 0; i < reading.part_count[e]; ++i)
    exact = exact && fraction_ok(reading.part_state[e][i]) && fraction_ok(reading.part_atoms[e][i]);
  if (!exact) return;
  row->part_count = reading.part_count[e];
  for (int i = 0; i < reading.part_count[e]; ++i) {
    Fraction part = reading.part_state[e][i], atoms = reading.part_atoms[e][i];
    row->parts[i].state = {part.num, part.den};
    row->parts[i].count = {atoms.num, atoms.den};
    std::memcpy(row->parts[i].group, reading.part_group[e][i], KMOLE_GROUP_SIZE);
    if (row->ion[0] == '\0' && reading.part_group[e][i][0] != '\0' &&
        (rule == KMOLE_RULE_ION || rule == KMOLE_RULE_STRUCTURE || rule == KMOLE_RULE_PEROXO ||
         rule == KMOLE_RULE_PEROXIDE))
      bare_group(reading.part_group[e][i], row->ion);
  }
  row->mixed = reading_mixed(reading, e) ? 1 : 0;
}

}  // namespace

bool add_part(Reading *reading, int e, Fraction state, Fraction atoms, const char *group) {
  int count = reading->part_count[e];
  for (int i = 0; i < count; ++i) {
    if (fraction_equal(reading->part_state[e][i], state) &&
        std::strcmp(reading->part_group[e][i], group) == 0) {
      reading->part_atoms[e][i] = fraction_add(reading->part_atoms[e][i], atoms);
      return true;
    }
  }
  if (count == KMOLE_MAX_STATE_PARTS) {
    /* no room for another group: the atoms join a part at their state,
       which then names no group */
    for (int i = 0; i < count; ++i) {
      if (!fraction_equal(reading->part_state[e][i], state)) continue;
      reading->part_atoms[e][i] = fraction_add(reading->part_atoms[e][i], atoms);
      reading->part_group[e][i][0] = '\0';
      return true;
    }
    return false;
  }
  reading->part_state[e][count] = state;
  reading->part_atoms[e][count] = atoms;
  std::snprintf(reading->part_group[e][count], KMOLE_GROUP_SIZE, "%s", group);
  reading->part_count[e] = count + 1;
  return true;
}

void group_name(const char *text, int charge, char *name) {
  int size = charge < 0 ? -charge : charge;
  const char *sign = charge < 0 ? "-" : "+";
  if (charge == 0) std::snprintf(name, KMOLE_GROUP_SIZE, "%s", text);
  else if (size == 1) std::snprintf(name, KMOLE_GROUP_SIZE, "%s{%s}", text, sign);
  else std::snprintf(name, KMOLE_GROUP_SIZE, "%s{%d%s}", text, size, sign);
}

int oxidation_states(const char *formula, KmoleStates *states) {
  std::memset(states, 0, sizeof *states);
  Composition whole;
  char text[KMOLE_SUBSTANCE_SIZE];
  bool counts_exact = true;
  if (formula == nullptr || !parse_formula(formula, &whole, text)) {
    states->status = KMOLE_NOT_FORMULA;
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

  /* a known structure decides before the rules: FeS2 is Fe +2 with S2{2-}
     whatever electronegativity would say */
  Reading reading;
  bool read = counts_exact && read_structure(&whole, false, &reading);
  if (!read) {
    Fraction state[KMOLE_MAX_ELEMENTS], peroxo[KMOLE_MAX_ELEMENTS];
    int rule[KMOLE_MAX_ELEMENTS];
    apply_state_rules(&whole, state, rule, peroxo);
    bool negative_used = false;
    bool decided = all_decided(rule, whole.count, &negative_used);
    read_by_rules(&whole, state, rule, peroxo, &reading);

    /* the groups' reading where the rules alone could not decide, had to
       guess by electronegativity, or hide that an element's atoms differ */
    FoundGroup found[MAX_FOUND_GROUPS];
    int found_count = counts_exact ? find_known_groups(text, found) : 0;
    Reading groups;
    if (found_count > 0 && read_with_groups(&whole, found, found_count, &groups)) {
      bool mixed = false;
      for (int e = 0; e < whole.count; ++e) mixed = mixed || reading_mixed(groups, e);
      if (!decided || negative_used || mixed) reading = groups;
    }
    /* a spinel of two metals, which neither the rules nor groups decide */
    Reading spinel;
    if (!reading_decided(reading, whole.count) && counts_exact &&
        read_structure(&whole, true, &spinel))
      reading = spinel;
  }
  for (int e = 0; e < whole.count; ++e) store(&states->elements[e], reading, e);
  states->status = KMOLE_OK;
  return states->status;
}
