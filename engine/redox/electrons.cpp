// SPDX-License-Identifier: MIT
/*
** electrons.cpp - the electron balance (kmole_electron_balance): for every
** element of a balanced equation, the atoms at each state on each side
** (coefficient times atoms in the formula), and from them the electrons gained and lost as the
** electron-balance method of school chemistry writes them. Atoms keep
** their state where they can: the atoms at one state on both sides are
** cancelled first (the sulfate S of H2SO4 and MnSO4, the oxide O beside
** a peroxide's), and only what remains changes, one row for each pair of
** states. Each substance's atoms are counted at their own states, never
** at an average across substances.
*/
#include <cstring>

#include "redox.h"

namespace {

constexpr int MAX_STATES = KMOLE_MAX_SUBSTANCES;

/* The atoms of one element at each of its states on one side. */
struct SideStates {
  int count;
  Fraction state[MAX_STATES];
  Fraction atoms[MAX_STATES];
  Fraction held[MAX_STATES][KMOLE_MAX_SUBSTANCES]; /* how many of them each substance holds */
  Fraction kept[MAX_STATES]; /* of them, the atoms found at the same state on the other side */
};

void add_atoms(SideStates *side, Fraction state, Fraction atoms, int substance) {
  int i = 0;
  while (i < side->count && !fraction_equal(side->state[i], state)) ++i;
  if (i == side->count) {
    if (side->count == MAX_STATES) return;
    side->state[i] = state;
    side->atoms[i] = fraction_whole(0);
    side->kept[i] = fraction_whole(0);
    for (int s = 0; s < KMOLE_MAX_SUBSTANCES; ++s) side->held[i][s] = fraction_whole(0);
    ++side->count;
  }
  side->atoms[i] = fraction_add(side->atoms[i], atoms);
  side->held[i][substance] = fraction_add(side->held[i][substance], atoms);
}

/* Atoms at one state on both sides keep it: they leave both sides'
   counts, and `kept` remembers them. */
void cancel_kept(SideStates *left, SideStates *right) {
  for (int i = 0; i < left->count; ++i) {
    for (int j = 0; j < right->count; ++j) {
      if (!fraction_equal(left->state[i], right->state[j])) continue;
      Fraction keep = fraction_less(left->atoms[i], right->atoms[j]) ? left->atoms[i] : right->atoms[j];
      left->atoms[i] = fraction_sub(left->atoms[i], keep);
      right->atoms[j] = fraction_sub(right->atoms[j], keep);
      left->kept[i] = fraction_add(left->kept[i], keep);
      right->kept[j] = fraction_add(right->kept[j], keep);
    }
  }
}

/* The substances whose atoms at left state i are the ones that change.
   All that hold the state where none of it is kept; otherwise as few as
   hold the changing atoms, the largest holders first (CaOCl2 + 2 HCl: the
   one Cl -1 that goes to Cl2 is counted to HCl, and CaOCl2's chloride
   stays in CaCl2). */
void changing_holders(const SideStates *left, int i, int substances, bool *holders) {
  for (int s = 0; s < substances; ++s) holders[s] = false;
  if (fraction_is_zero(left->kept[i])) {
    for (int s = 0; s < substances; ++s) holders[s] = fraction_sign(left->held[i][s]) > 0;
    return;
  }
  Fraction covered = fraction_whole(0);
  while (fraction_less(covered, left->atoms[i])) {
    int largest = -1;
    for (int s = 0; s < substances; ++s) {
      if (holders[s] || fraction_sign(left->held[i][s]) <= 0) continue;
      if (largest < 0 || fraction_less(left->held[i][largest], left->held[i][s])) largest = s;
    }
    if (largest < 0) return;
    holders[largest] = true;
    covered = fraction_add(covered, left->held[i][largest]);
    if (!fraction_ok(covered)) return;
  }
}

KmoleFraction to_public(Fraction f) {
  KmoleFraction out = {f.num, f.den};
  return out;
}

Fraction from_public(KmoleFraction f) { return fraction_make(f.numerator, f.denominator); }

struct Tally {
  KmoleElectrons *out;
  Fraction gained;
  Fraction lost;
  bool overflow;
};

void add_row(Tally *tally, const char *symbol, Fraction from, Fraction to, Fraction atoms,
             Fraction electrons, const bool *holders, int substances) {
  KmoleElectrons *out = tally->out;
  if (!fraction_ok(electrons) || !fraction_ok(atoms) || !fraction_ok(from) || !fraction_ok(to)) {
    tally->overflow = true;
    return;
  }
  if (fraction_is_zero(electrons) || out->row_count == KMOLE_MAX_ELECTRON_ROWS) return;
  KmoleElectronRow *row = &out->rows[out->row_count++];
  std::memcpy(row->symbol, symbol, KMOLE_SYMBOL_SIZE);
  row->from = to_public(from);
  row->to = to_public(to);
  row->atoms = to_public(atoms);
  row->electrons = to_public(electrons);
  row->net = 0;
  bool gains = fraction_sign(electrons) > 0;
  if (gains) tally->gained = fraction_add(tally->gained, electrons);
  else tally->lost = fraction_sub(tally->lost, electrons);
  for (int s = 0; s < substances; ++s) {
    if (!holders[s]) continue;
    if (gains) out->oxidant[s] = 1;
    else out->reductant[s] = 1;
  }
}

/* One element's atoms in one formula unit at one state. */
struct StatePart {
  int element; /* its index in the reaction's elements */
  bool decided;
  Fraction state;
  Fraction atoms;
};

/* A substance's states, each element at each of its states. */
struct SubstanceStates {
  int count;
  StatePart parts[KMOLE_MAX_ELEMENTS * KMOLE_MAX_STATE_PARTS];
  /* its carbon is two or more atoms at one state the rest of the charge
     gave: an average over a molecule's carbon atoms, which may differ
     (CH3COOH: 0, where one atom is -3 and the other +3) */
  bool carbon_averaged;
};

/* True when every one of the `carbon` atoms of `formula` stands in an
   oxalate C2O4, whose two carbon atoms are alike (CaC2O4: both +3). */
bool all_in_oxalate(const char *formula, KmoleFraction carbon) {
  FoundGroup found[MAX_FOUND_GROUPS];
  int count = find_known_groups(formula, found);
  for (int g = 0; g < count; ++g) {
    if (std::strcmp(found[g].text, "C2O4") != 0) continue;
    Fraction atoms = fraction_mul(found[g].count, fraction_whole(2));
    if (fraction_equal(atoms, fraction_make(carbon.numerator, carbon.denominator))) return true;
  }
  return false;
}

/* Reads the states of `formula`, a substance of `reaction`, into *read.
   False when it is not one formula. */
bool read_states(const char *formula, const KmoleReaction *reaction, SubstanceStates *read) {
  KmoleStates states;
  oxidation_states(formula, &states);
  read->count = 0;
  read->carbon_averaged = false;
  if (states.status != KMOLE_OK) return false;
  for (int i = 0; i < states.element_count; ++i) {
    const KmoleElementState &row = states.elements[i];
    if (std::strcmp(row.symbol, "C") == 0 && row.rule == KMOLE_RULE_REST && row.part_count <= 1 &&
        (row.part_count == 0 || row.parts[0].group[0] == '\0') &&
        row.count.numerator >= 2 * row.count.denominator)
      read->carbon_averaged = !all_in_oxalate(formula, row.count);
    int element = 0;
    while (element < reaction->element_count && std::strcmp(reaction->elements[element], row.symbol) != 0)
      ++element;
    if (element == reaction->element_count) continue; /* not an element of the record */
    int parts = row.decided && row.part_count > 0 ? row.part_count : 1;
    for (int p = 0; p < parts && read->count < KMOLE_MAX_ELEMENTS * KMOLE_MAX_STATE_PARTS; ++p) {
      StatePart &part = read->parts[read->count++];
      part.element = element;
      part.decided = row.decided != 0;
      part.state = from_public(row.part_count > 0 ? row.parts[p].state : row.state);
      part.atoms = from_public(row.part_count > 0 ? row.parts[p].count : row.count);
    }
  }
  return true;
}

/* No rows, no substances named, every sum 0/1. */
void clear(KmoleElectrons *out) {
  std::memset(out, 0, sizeof *out);
  out->undecided_substance = -1;
  out->gained.denominator = out->lost.denominator = out->free_electrons.denominator = 1;
}

}  // namespace

int electron_balance(const KmoleReaction *reaction, KmoleElectrons *out) {
  clear(out);
  out->status = KMOLE_NOT_BALANCED;
  if (reaction->status != KMOLE_OK ||
      reaction->scaling != KMOLE_SCALING_WHOLE)
    return out->status;
  const int n = reaction->substance_count;

  /* each substance's coefficient, and its states read once: each element's
     atoms at their states, by the element's index in the record */
  static_assert(sizeof(SubstanceStates) * KMOLE_MAX_SUBSTANCES < 128 * 1024, "room on the stack");
  SubstanceStates read[KMOLE_MAX_SUBSTANCES];
  Fraction coefficient[KMOLE_MAX_SUBSTANCES];
  Fraction free_electrons = fraction_whole(0);
  for (int s = 0; s < n; ++s) {
    const KmoleSubstance &substance = reaction->substances[s];
    coefficient[s] = fraction_whole(0);
    read[s].count = 0;
    read[s].carbon_averaged = false;
    if (substance.side == KMOLE_SIDE_NONE) continue;
    if (!(substance.coefficient <= 9007199254740992.0)) return out->status;
    coefficient[s] = fraction_whole((int64_t)substance.coefficient);
    if (!read_states(substance.text, reaction, &read[s])) return out->status;
    if (std::strcmp(substance.text, "e") == 0) {
      Fraction signed_count = substance.side == KMOLE_SIDE_LEFT ? coefficient[s]
                                                                 : fraction_neg(coefficient[s]);
      free_electrons = fraction_add(free_electrons, signed_count);
    }
  }

  Tally tally = {out, fraction_whole(0), fraction_whole(0), false};
  int averaged = -1; /* a substance with changing carbon at an average, or -1 */
  for (int e = 0; e < reaction->element_count; ++e) {
    const char *symbol = reaction->elements[e];
    SideStates sides[2] = {};
    for (int s = 0; s < n; ++s) {
      const KmoleSubstance &substance = reaction->substances[s];
      if (substance.side == KMOLE_SIDE_NONE || substance.amount[e] == 0) continue;
      SideStates *side = &sides[substance.side == KMOLE_SIDE_LEFT ? 0 : 1];
      for (int p = 0; p < read[s].count; ++p) {
        const StatePart &part = read[s].parts[p];
        if (part.element != e) continue;
        if (!part.decided) {
          clear(out); /* the rows and substances of elements before are dropped */
          out->status = KMOLE_UNDECIDED;
          std::memcpy(out->undecided_symbol, symbol, KMOLE_SYMBOL_SIZE);
          out->undecided_substance = s;
          return out->status;
        }
        /* NH4NO3: N -3 and N +5 each count at their own state */
        add_atoms(side, part.state, fraction_mul(coefficient[s], part.atoms), s);
      }
    }
    SideStates &left = sides[0];
    SideStates &right = sides[1];
    cancel_kept(&left, &right);
    for (int i = 0; i < left.count; ++i)
      if (!fraction_ok(left.atoms[i])) tally.overflow = true;
    for (int j = 0; j < right.count; ++j)
      if (!fraction_ok(right.atoms[j])) tally.overflow = true;
    if (tally.overflow) break;
    int changing_left = 0, changing_right = 0, from = -1, to = -1;
    for (int i = 0; i < left.count; ++i)
      if (fraction_sign(left.atoms[i]) > 0) ++changing_left, from = i;
    for (int j = 0; j < right.count; ++j)
      if (fraction_sign(right.atoms[j]) > 0) ++changing_right, to = j;
    if (changing_left == 0 || changing_right == 0) continue;
    if (std::strcmp(symbol, "C") == 0) {
      for (int s = 0; s < n && averaged < 0; ++s) {
        if (!read[s].carbon_averaged) continue;
        for (int i = 0; i < left.count; ++i)
          if (fraction_sign(left.atoms[i]) > 0 && fraction_sign(left.held[i][s]) > 0) averaged = s;
        for (int j = 0; j < right.count; ++j)
          if (fraction_sign(right.atoms[j]) > 0 && fraction_sign(right.held[j][s]) > 0) averaged = s;
      }
    }
    if (changing_left > 1 && changing_right > 1) {
      /* Fe at +2 and +3 going to two other states: the counts alone do
         not say which atoms go where */
      clear(out);
      out->status = KMOLE_AMBIGUOUS;
      std::memcpy(out->undecided_symbol, symbol, KMOLE_SYMBOL_SIZE);
      return out->status;
    }
    bool holders[KMOLE_MAX_SUBSTANCES];
    if (changing_left == 1) {
      changing_holders(&left, from, n, holders);
      for (int j = 0; j < right.count; ++j) {
        if (fraction_sign(right.atoms[j]) <= 0) continue;
        Fraction change = fraction_sub(left.state[from], right.state[j]);
        add_row(&tally, symbol, left.state[from], right.state[j], right.atoms[j],
                fraction_mul(right.atoms[j], change), holders, n);
      }
    } else {
      for (int i = 0; i < left.count; ++i) {
        if (fraction_sign(left.atoms[i]) <= 0) continue;
        changing_holders(&left, i, n, holders);
        Fraction change = fraction_sub(left.state[i], right.state[to]);
        add_row(&tally, symbol, left.state[i], right.state[to], left.atoms[i],
                fraction_mul(left.atoms[i], change), holders, n);
      }
    }
  }
  if (tally.overflow || !fraction_ok(tally.gained) || !fraction_ok(tally.lost) ||
      !fraction_ok(free_electrons)) {
    clear(out);
    out->status = KMOLE_NOT_BALANCED;
    return out->status;
  }
  /* Carbon alone changing, at averages over a molecule's carbon atoms:
     C2H5OH + CH3COOH = CH3COOC2H5 + H2O would read as -2 and 0 going to
     -1, where no atom changes its state. Without another element that
     changes, the formulas do not decide whether any carbon atom does. */
  bool carbon_alone = out->row_count > 0;
  for (int r = 0; r < out->row_count; ++r)
    carbon_alone = carbon_alone && std::strcmp(out->rows[r].symbol, "C") == 0;
  if (carbon_alone && averaged >= 0) {
    clear(out);
    out->status = KMOLE_AMBIGUOUS;
    std::memcpy(out->undecided_symbol, "C", 2);
    out->undecided_substance = averaged;
    return out->status;
  }
  out->gained = to_public(tally.gained);
  out->lost = to_public(tally.lost);
  out->free_electrons = to_public(free_electrons);
  out->balanced =
      fraction_equal(fraction_sub(tally.gained, tally.lost), free_electrons) ? 1 : 0;
  out->status = out->row_count > 0 ? KMOLE_OK : KMOLE_NO_CHANGE;
  return out->status;
}
