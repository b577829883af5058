// SPDX-License-Identifier: MIT
/*
** structures.cpp - the compounds whose states no formula-only rule gets
** right, read by what is known of their structure: atoms bound to each
** other (pyrite FeS2 = Fe{2+} S2{2-}, the acetylides), mixed valence
** (Fe3O4 = FeO*Fe2O3, Pb3O4 = 2PbO*PbO2), bleaching powder CaOCl2 =
** Ca(OCl)Cl, the school convention for chalcopyrite CuFeS2, and the
** spinels A B2 O4 of two metals, A +2 and B +3 (FeCr2O4, NiFe2O4), and
** the hexacyanoferrates of iron and the other metals the rules leave open
** (Prussian blue, Turnbull's blue, Cu2[Fe(CN)6]).
*/
#include <cstring>

#include "redox.h"

namespace {

struct Part {
  const char *symbol;
  int state;
  int atoms;
  const char *group; /* "" outside any group */
};

constexpr int MAX_PARTS = 5; /* parts of the largest entry below, CaOCl2's four */

struct Structure {
  const char *formula; /* its composition, as group_composition reads it */
  Part parts[MAX_PARTS];
};

/* Each row's parts add up to the formula's composition and to charge 0. */
const Structure KNOWN[] = {
    /* disulfides of the pyrite family: M{2+} S2{2-} */
    {"FeS2", {{"Fe", 2, 1, ""}, {"S", -1, 2, "S2{2-}"}}},
    {"CoS2", {{"Co", 2, 1, ""}, {"S", -1, 2, "S2{2-}"}}},
    {"NiS2", {{"Ni", 2, 1, ""}, {"S", -1, 2, "S2{2-}"}}},
    {"MnS2", {{"Mn", 2, 1, ""}, {"S", -1, 2, "S2{2-}"}}},
    /* acetylides of the metals the rules leave to share: M{+} C2{2-} */
    {"Cu2C2", {{"Cu", 1, 2, ""}, {"C", -1, 2, "C2{2-}"}}},
    {"Ag2C2", {{"Ag", 1, 2, ""}, {"C", -1, 2, "C2{2-}"}}},
    /* mixed valence: M(+2) M2(+3) O4, and lead's and antimony's +2/+4, +3/+5 */
    {"Fe3O4", {{"Fe", 2, 1, ""}, {"Fe", 3, 2, ""}, {"O", -2, 4, ""}}},
    {"Mn3O4", {{"Mn", 2, 1, ""}, {"Mn", 3, 2, ""}, {"O", -2, 4, ""}}},
    {"Co3O4", {{"Co", 2, 1, ""}, {"Co", 3, 2, ""}, {"O", -2, 4, ""}}},
    {"Pb3O4", {{"Pb", 2, 2, ""}, {"Pb", 4, 1, ""}, {"O", -2, 4, ""}}},
    {"Pb2O3", {{"Pb", 2, 1, ""}, {"Pb", 4, 1, ""}, {"O", -2, 3, ""}}},
    {"Sb2O4", {{"Sb", 3, 1, ""}, {"Sb", 5, 1, ""}, {"O", -2, 4, ""}}},
    /* bleaching powder: a hypochlorite and a chloride of one calcium */
    {"CaOCl2", {{"Ca", 2, 1, ""}, {"O", -2, 1, "OCl{-}"}, {"Cl", 1, 1, "OCl{-}"},
                {"Cl", -1, 1, "Cl{-}"}}},
    /* chalcopyrite as school books count it: Cu +2, Fe +2, S -2 */
    {"CuFeS2", {{"Cu", 2, 1, ""}, {"Fe", 2, 1, ""}, {"S", -2, 2, ""}}},
};

/* True when `a` and `b` hold the same elements in the same amounts and
   the same charge, in any order. */
bool same_composition(const Composition *a, const Composition *b) {
  if (a->count != b->count || !fraction_equal(a->charge, b->charge)) return false;
  for (int e = 0; e < a->count; ++e) {
    int o = composition_index(b, a->symbols[e]);
    if (o < 0 || !fraction_equal(a->atoms[e], b->atoms[o])) return false;
  }
  return true;
}

/* The rule an element of a structure is shown with: a metal of groups 1
   and 2 and oxide O keep their own rules, the rest the structure's. */
int rule_of(const Composition *whole, const Reading *reading, int e) {
  ElementFacts facts;
  bool known = element_facts(whole->symbols[e], &facts);
  if (known && std::strcmp(whole->symbols[e], "H") != 0 && (facts.group == 1 || facts.group == 2))
    return KMOLE_RULE_METAL;
  if (std::strcmp(whole->symbols[e], "O") == 0 && reading->part_count[e] == 1 &&
      fraction_equal(reading->part_state[e][0], fraction_whole(-2)))
    return KMOLE_RULE_OXYGEN;
  return KMOLE_RULE_STRUCTURE;
}

/* Fills `reading` from `parts` (ending at a null symbol or MAX_PARTS) over
   the elements of `whole`. */
bool fill(const Composition *whole, const Part *parts, int count, Reading *reading) {
  std::memset(reading, 0, sizeof *reading);
  Fraction sum[KMOLE_MAX_ELEMENTS];
  for (int e = 0; e < whole->count; ++e) sum[e] = fraction_whole(0);
  for (int i = 0; i < count && parts[i].symbol != nullptr; ++i) {
    int e = composition_index(whole, parts[i].symbol);
    if (e < 0) return false;
    Fraction state = fraction_whole(parts[i].state), atoms = fraction_whole(parts[i].atoms);
    if (!add_part(reading, e, state, atoms, parts[i].group)) return false;
    sum[e] = fraction_add(sum[e], fraction_mul(state, atoms));
  }
  for (int e = 0; e < whole->count; ++e) {
    if (reading->part_count[e] == 0) return false;
    reading->state[e] = fraction_div(sum[e], whole->atoms[e]);
    reading->rule[e] = rule_of(whole, reading, e);
  }
  return true;
}

/* A metal: an element that takes no negative state and is no noble gas. */
bool metal(const char *symbol, int at_least) {
  ElementFacts facts;
  return element_facts(symbol, &facts) && !facts.nonmetal && facts.group != 18 &&
         facts.highest >= at_least;
}

/* `atoms` as a whole number from 1 to 1000, or 0. */
int whole_atoms(Fraction atoms) {
  return fraction_ok(atoms) && atoms.den == 1 && atoms.num >= 1 && atoms.num <= 1000 ? (int)atoms.num
                                                                                    : 0;
}

/* A hexacyanoferrate M_a[Fe(CN)6]_k of a metal whose state no rule fixes,
   or of iron itself, the complex iron(II) (charge 4-) or iron(III) (3-):
   the one of the two for which the outer metal takes a whole state it
   has. So Prussian blue Fe4[Fe(CN)6]3 is iron(III) outside and iron(II)
   inside, and Turnbull's blue Fe3[Fe(CN)6]2 iron(II) outside and iron(III)
   inside, as school books write the reactions that make them, in which no
   electron moves; Cu2[Fe(CN)6] is copper +2. Where both or neither do
   (Fe[Fe(CN)6]), the rules decide. The metals of groups 1 and 2 and Al
   the rules fix themselves (K4[Fe(CN)6]). */
bool read_hexacyanoferrate(const Composition *whole, Reading *reading) {
  if (!fraction_is_zero(whole->charge) || whole->count < 3 || whole->count > 4) return false;
  int c = composition_index(whole, "C"), n = composition_index(whole, "N");
  int fe = composition_index(whole, "Fe");
  if (c < 0 || n < 0 || fe < 0) return false;
  int carbon = whole_atoms(whole->atoms[c]), iron = whole_atoms(whole->atoms[fe]);
  if (carbon == 0 || iron == 0 || carbon != whole_atoms(whole->atoms[n]) || carbon % 6 != 0)
    return false;
  int complexes = carbon / 6;
  const char *outer = "Fe";
  int outer_atoms = iron - complexes;
  if (whole->count == 4) {
    int m = 0;
    while (m == c || m == n || m == fe) ++m;
    outer = whole->symbols[m];
    outer_atoms = iron == complexes ? whole_atoms(whole->atoms[m]) : 0;
  }
  ElementFacts facts;
  if (outer_atoms < 1 || !element_facts(outer, &facts) || facts.nonmetal || facts.group == 18 ||
      facts.group == 1 || facts.group == 2 || std::strcmp(outer, "Al") == 0)
    return false;
  int found = 0, inner = 0, outside = 0;
  for (int state = 2; state <= 3; ++state) {
    int total = complexes * (6 - state); /* the charge the outer atoms make up */
    if (total % outer_atoms != 0 || total / outer_atoms > facts.highest) continue;
    ++found;
    inner = state;
    outside = total / outer_atoms;
  }
  if (found != 1) return false;
  char complex[KMOLE_GROUP_SIZE];
  group_name("[Fe(CN)6]", inner - 6, complex);
  const Part parts[] = {{outer, outside, outer_atoms, ""},
                        {"Fe", inner, complexes, complex},
                        {"C", 2, carbon, "CN{-}"},
                        {"N", -3, carbon, "CN{-}"}};
  return fill(whole, parts, 4, reading);
}

}  // namespace

bool read_structure(const Composition *whole, bool spinels, Reading *reading) {
  for (const Structure &known : KNOWN) {
    Composition c;
    group_composition(known.formula, 0, &c);
    if (same_composition(whole, &c)) return fill(whole, known.parts, MAX_PARTS, reading);
  }
  if (read_hexacyanoferrate(whole, reading)) return true;
  if (!spinels || whole->count != 3 || !fraction_is_zero(whole->charge)) return false;
  int oxygen = composition_index(whole, "O");
  if (oxygen < 0 || !fraction_equal(whole->atoms[oxygen], fraction_whole(4))) return false;
  int a = -1, b = -1;
  for (int e = 0; e < 3; ++e) {
    if (e == oxygen) continue;
    if (fraction_equal(whole->atoms[e], fraction_whole(1))) a = e;
    else if (fraction_equal(whole->atoms[e], fraction_whole(2))) b = e;
  }
  if (a < 0 || b < 0 || !metal(whole->symbols[a], 2) || !metal(whole->symbols[b], 3))
    return false;
  const Part parts[] = {{whole->symbols[a], 2, 1, ""}, {whole->symbols[b], 3, 2, ""},
                        {"O", -2, 4, ""}};
  return fill(whole, parts, 3, reading);
}
