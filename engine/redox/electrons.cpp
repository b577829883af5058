// SPDX-License-Identifier: MIT
/*
** electrons.cpp - kmole_electron_balance: for every element of a balanced
** equation, the atoms at each state on each side (coefficient times atoms
** in the formula), and from them the electrons gained and lost as the
** electron-balance method of school chemistry writes them.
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
  bool holds[MAX_STATES][KMOLE_MAX_SUBSTANCES]; /* which substances hold them */
};

void add_atoms(SideStates *side, Fraction state, Fraction atoms, int substance) {
  int i = 0;
  while (i < side->count && !fraction_equal(side->state[i], state)) ++i;
  if (i == side->count) {
    if (side->count == MAX_STATES) return;
    side->state[i] = state;
    side->atoms[i] = fraction_whole(0);
    std::memset(side->holds[i], 0, sizeof side->holds[i]);
    ++side->count;
  }
  side->atoms[i] = fraction_add(side->atoms[i], atoms);
  side->holds[i][substance] = true;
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
             Fraction electrons, bool net, const bool *holders, int substances) {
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
  row->net = net ? 1 : 0;
  bool gains = fraction_sign(electrons) > 0;
  if (gains) tally->gained = fraction_add(tally->gained, electrons);
  else tally->lost = fraction_sub(tally->lost, electrons);
  for (int s = 0; s < substances; ++s) {
    if (!holders[s]) continue;
    if (gains) out->oxidant[s] = 1;
    else out->reductant[s] = 1;
  }
}

Fraction weighted(const SideStates *side, Fraction *atoms) {
  Fraction sum = fraction_whole(0);
  *atoms = fraction_whole(0);
  for (int i = 0; i < side->count; ++i) {
    sum = fraction_add(sum, fraction_mul(side->atoms[i], side->state[i]));
    *atoms = fraction_add(*atoms, side->atoms[i]);
  }
  return sum;
}

/* No rows, no substances named, every sum 0/1. */
void clear(KmoleElectrons *out) {
  std::memset(out, 0, sizeof *out);
  out->undecided_substance = -1;
  out->gained.denominator = out->lost.denominator = out->free_electrons.denominator = 1;
}

}  // namespace

int kmole_electron_balance(const KmoleReaction *reaction, KmoleElectrons *out) {
  if (out == nullptr) return KMOLE_ELECTRONS_NOT_BALANCED;
  clear(out);
  out->status = KMOLE_ELECTRONS_NOT_BALANCED;
  if (reaction == nullptr || reaction->status != KMOLE_OK ||
      reaction->scaling != KMOLE_SCALING_WHOLE)
    return out->status;
  const int n = reaction->substance_count;

  /* each substance's coefficient, signed by side; its states are read
     again for each element, so that one record of them is held at a time */
  KmoleStates states;
  Fraction coefficient[KMOLE_MAX_SUBSTANCES];
  Fraction free_electrons = fraction_whole(0);
  for (int s = 0; s < n; ++s) {
    const KmoleSubstance &substance = reaction->substances[s];
    coefficient[s] = fraction_whole(0);
    if (substance.side == KMOLE_SIDE_NONE) continue;
    if (!(substance.coefficient <= 9007199254740992.0)) return out->status;
    coefficient[s] = fraction_whole((int64_t)substance.coefficient);
    kmole_oxidation_states(substance.text, &states);
    if (states.status != KMOLE_STATES_OK) return out->status;
    if (std::strcmp(substance.text, "e") == 0) {
      Fraction signed_count = substance.side == KMOLE_SIDE_LEFT ? coefficient[s]
                                                                 : fraction_neg(coefficient[s]);
      free_electrons = fraction_add(free_electrons, signed_count);
    }
  }

  Tally tally = {out, fraction_whole(0), fraction_whole(0), false};
  for (int e = 0; e < reaction->element_count; ++e) {
    const char *symbol = reaction->elements[e];
    SideStates sides[2] = {};
    for (int s = 0; s < n; ++s) {
      const KmoleSubstance &substance = reaction->substances[s];
      if (substance.side == KMOLE_SIDE_NONE || substance.amount[e] == 0) continue;
      kmole_oxidation_states(substance.text, &states);
      for (int i = 0; i < states.element_count; ++i) {
        const KmoleElementState &row = states.elements[i];
        if (std::strcmp(row.symbol, symbol) != 0) continue;
        if (!row.decided) {
          clear(out); /* the rows and substances of elements before are dropped */
          out->status = KMOLE_ELECTRONS_UNDECIDED;
          std::memcpy(out->undecided_symbol, symbol, KMOLE_SYMBOL_SIZE);
          out->undecided_substance = s;
          return out->status;
        }
        SideStates *side = &sides[substance.side == KMOLE_SIDE_LEFT ? 0 : 1];
        if (row.mixed) {
          /* NH4NO3: N -3 and N +5 each count at their own state */
          for (int p = 0; p < row.part_count; ++p)
            add_atoms(side, from_public(row.parts[p].state),
                      fraction_mul(coefficient[s], from_public(row.parts[p].count)), s);
        } else {
          add_atoms(side, from_public(row.state),
                    fraction_mul(coefficient[s], from_public(row.count)), s);
        }
      }
    }
    SideStates &left = sides[0];
    SideStates &right = sides[1];
    if (left.count == 0 || right.count == 0) continue;
    if (left.count == 1) {
      for (int i = 0; i < right.count; ++i) {
        Fraction change = fraction_sub(left.state[0], right.state[i]);
        add_row(&tally, symbol, left.state[0], right.state[i], right.atoms[i],
                fraction_mul(right.atoms[i], change), false, left.holds[0], n);
      }
    } else if (right.count == 1) {
      for (int i = 0; i < left.count; ++i) {
        Fraction change = fraction_sub(left.state[i], right.state[0]);
        add_row(&tally, symbol, left.state[i], right.state[0], left.atoms[i],
                fraction_mul(left.atoms[i], change), false, left.holds[i], n);
      }
    } else {
      Fraction left_atoms, right_atoms;
      Fraction left_sum = weighted(&left, &left_atoms);
      Fraction right_sum = weighted(&right, &right_atoms);
      bool holders[KMOLE_MAX_SUBSTANCES] = {};
      for (int i = 0; i < left.count; ++i)
        for (int s = 0; s < n; ++s) holders[s] = holders[s] || left.holds[i][s];
      add_row(&tally, symbol, fraction_div(left_sum, left_atoms),
              fraction_div(right_sum, right_atoms), left_atoms,
              fraction_sub(left_sum, right_sum), true, holders, n);
    }
  }
  if (tally.overflow || !fraction_ok(tally.gained) || !fraction_ok(tally.lost) ||
      !fraction_ok(free_electrons)) {
    clear(out);
    out->status = KMOLE_ELECTRONS_NOT_BALANCED;
    return out->status;
  }
  out->gained = to_public(tally.gained);
  out->lost = to_public(tally.lost);
  out->free_electrons = to_public(free_electrons);
  out->balanced =
      fraction_equal(fraction_sub(tally.gained, tally.lost), free_electrons) ? 1 : 0;
  out->status = out->row_count > 0 ? KMOLE_ELECTRONS_OK : KMOLE_ELECTRONS_NO_CHANGE;
  return out->status;
}
