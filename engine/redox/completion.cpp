// SPDX-License-Identifier: MIT
/*
** completion.cpp - kmole_complete: a skeleton completed in acidic or basic
** solution. H2O and the medium's ion (H{+} or OH{-}) join the typed
** substances with a coefficient of either sign or none; where the balance
** of atoms and charge is then unique, it is the answer. Where it is not
** (MnO4{-} + H2O2 has a family), the ion-electron method decides: the
** substances pair into couples by the element whose state changes, each
** couple is balanced with H2O, the ion and electrons, and the two halves
** are added in the ratio that cancels the electrons.
*/
#include <cstdio>
#include <cstring>

#include "../formats/formats.h"
#include "redox.h"
#include "describe.h"

namespace {

/* The columns of a system: the typed substances, then H2O, the medium's
   ion and the electron. */
struct Species {
  int count;                      /* typed substances kept (medium species aside) */
  int typed[KMOLE_MAX_SUBSTANCES];/* their index in the record */
  int elements;                   /* rows before the charge row */
  int extra;                      /* rows after it: a key element over the typed columns */
  char symbols[KMOLE_MAX_ELEMENTS + 2][KMOLE_SYMBOL_SIZE];
  /* amount[row][column] over count + 3 columns */
  Fraction amount[MAX_ROWS][KMOLE_MAX_SUBSTANCES + 3];
  int side[KMOLE_MAX_SUBSTANCES]; /* typed side of each kept substance */
  bool electron[KMOLE_MAX_SUBSTANCES]; /* a typed "e": it may stand on either side */
};

enum { WATER = 0, ION = 1, ELECTRON = 2 }; /* after the typed columns */

bool composition_is(const KmoleReaction &r, int s, int hydrogen, int oxygen, int charge) {
  const KmoleSubstance &substance = r.substances[s];
  if (substance.charge != charge || std::strcmp(substance.text, "e") == 0) return false;
  int found = 0; /* atoms of H and O met, which must be all that are wanted */
  for (int e = 0; e < r.element_count; ++e) {
    double want = 0;
    if (std::strcmp(r.elements[e], "H") == 0) want = hydrogen;
    if (std::strcmp(r.elements[e], "O") == 0) want = oxygen;
    if (substance.amount[e] != want) return false;
    found += (int)want;
  }
  return found == hydrogen + oxygen && found > 0;
}

int symbol_row(Species *sp, const char *symbol) {
  for (int e = 0; e < sp->elements; ++e)
    if (std::strcmp(sp->symbols[e], symbol) == 0) return e;
  char *row = sp->symbols[sp->elements];
  row[0] = symbol[0];
  row[1] = symbol[0] != '\0' ? symbol[1] : '\0';
  row[2] = '\0';
  for (int c = 0; c < KMOLE_MAX_SUBSTANCES + 3; ++c)
    sp->amount[sp->elements][c] = fraction_whole(0);
  return sp->elements++;
}

/* The system over the chosen columns (`use`, of count + 3) into m. */
void build_matrix(const Species *sp, const bool *use, ExactMatrix *m, int *column_of) {
  m->rows = sp->elements + 1 + sp->extra;
  m->columns = 0;
  for (int c = 0; c < sp->count + 3; ++c) {
    if (!use[c]) continue;
    column_of[m->columns] = c;
    for (int r = 0; r < m->rows; ++r) m->entry[r][m->columns] = sp->amount[r][c];
    ++m->columns;
  }
}

/* Solves over the chosen columns; on a one-dimensional null space, fills
   value[c] for every column (0 where not used) oriented so that the first
   typed substance used stands on its side. Returns the dimension, -1 on
   overflow. */
int solve(const Species *sp, const bool *use, int64_t *value) {
  ExactMatrix m;
  int column_of[MAX_COLUMNS];
  build_matrix(sp, use, &m, column_of);
  int64_t vector[MAX_COLUMNS];
  int dimension = null_space(&m, vector);
  if (dimension != 1) return dimension;
  for (int c = 0; c < sp->count + 3; ++c) value[c] = 0;
  for (int j = 0; j < m.columns; ++j) value[column_of[j]] = vector[j];
  for (int c = 0; c < sp->count; ++c) {
    if (!use[c] || value[c] == 0 || sp->electron[c]) continue;
    bool left = sp->side[c] == KMOLE_SIDE_LEFT;
    if ((value[c] > 0) != left)
      for (int k = 0; k < sp->count + 3; ++k) value[k] = -value[k];
    break;
  }
  return 1;
}

/* Every typed substance used stands on its typed side with a coefficient;
   a typed electron may stand on either side, as the engine moves it. */
bool sides_kept(const Species *sp, const bool *use, const int64_t *value) {
  for (int c = 0; c < sp->count; ++c) {
    if (!use[c]) continue;
    if (value[c] == 0) return false;
    if (sp->electron[c]) continue;
    if ((value[c] > 0) != (sp->side[c] == KMOLE_SIDE_LEFT)) return false;
  }
  return true;
}

/* What pairs the substances into couples. key[c][row] marks the elements
   by which substance c joins its couple; spectator[row] the elements that
   keep one state in every substance (K, Na, the S of sulfate), which a half
   gives off or takes as ions at that state. */
struct Keys {
  bool key[KMOLE_MAX_SUBSTANCES][MAX_ROWS];
  bool spectator[MAX_ROWS];
  Fraction spectator_state[MAX_ROWS];
};

bool is_symbol(const Species *sp, int row, const char *symbol) {
  return std::strcmp(sp->symbols[row], symbol) == 0;
}

/* The keys by the elements alone: all but H and O, or O where a substance
   has no other (H2O2 / O2), or H where it has only H. No spectators. */
void keys_by_elements(const Species *sp, Keys *keys) {
  std::memset(keys, 0, sizeof *keys);
  for (int c = 0; c < sp->count; ++c) {
    bool *key = keys->key[c];
    int hydrogen = -1, oxygen = -1;
    bool other = false;
    for (int e = 0; e < sp->elements; ++e) {
      if (is_symbol(sp, e, "H")) hydrogen = e;
      else if (is_symbol(sp, e, "O")) oxygen = e;
      else if (!fraction_is_zero(sp->amount[e][c])) key[e] = other = true;
    }
    if (other) continue;
    if (oxygen >= 0 && !fraction_is_zero(sp->amount[oxygen][c])) key[oxygen] = true;
    else if (hydrogen >= 0 && !fraction_is_zero(sp->amount[hydrogen][c])) key[hydrogen] = true;
  }
}

/* The keys by the oxidation states of the typed substances (`texts`):
   an element other than H and O is a key where its atoms stand at more
   than one state among them (Mn in KMnO4 and MnSO4), O where a substance
   holds it at a state other than -2 (the peroxide of Na2O2, O2), H where
   at one other than +1 (H2, a hydride); the elements of one state
   throughout are spectators. False where a state is not decided. */
bool keys_by_states(const Species *sp, const char *const *texts, Keys *keys) {
  std::memset(keys, 0, sizeof *keys);
  bool seen[MAX_ROWS] = {};
  bool changes[MAX_ROWS] = {};
  for (int c = 0; c < sp->count; ++c) {
    if (sp->electron[c]) continue;
    KmoleStates states;
    if (oxidation_states(texts[c], &states) != KMOLE_OK) return false;
    for (int i = 0; i < states.element_count; ++i) {
      const KmoleElementState &row = states.elements[i];
      if (!row.decided || row.part_count == 0) return false;
      int e = 0;
      while (e < sp->elements && !is_symbol(sp, e, row.symbol)) ++e;
      if (e == sp->elements) return false;
      for (int p = 0; p < row.part_count; ++p) {
        Fraction state = fraction_make(row.parts[p].state.numerator, row.parts[p].state.denominator);
        bool light = is_symbol(sp, e, "H") || is_symbol(sp, e, "O");
        if (light) {
          Fraction usual = fraction_whole(is_symbol(sp, e, "O") ? -2 : 1);
          if (!fraction_equal(state, usual)) keys->key[c][e] = true;
          continue;
        }
        if (seen[e] && !fraction_equal(state, keys->spectator_state[e])) changes[e] = true;
        if (!seen[e]) keys->spectator_state[e] = state;
        seen[e] = true;
      }
    }
  }
  for (int e = 0; e < sp->elements; ++e) {
    keys->spectator[e] = seen[e] && !changes[e];
    for (int c = 0; c < sp->count; ++c)
      if (changes[e] && !fraction_is_zero(sp->amount[e][c])) keys->key[c][e] = true;
  }
  return true;
}

/* One half: the substances of couple `root` with H2O, the ion and the
   electron, and an ion of each spectator element at its state, balanced
   over every element and the charge; a couple paired by O or H alone
   (H2O2 / O2) balances that element among its own substances first, as
   the method does with the element that changes. Fills half[] over the
   typed columns, then water, ion and electron. Returns a
   KmoleStatus. */
int solve_half(const Species *sp, const Keys *keys, const int *couple, int root, int64_t *half) {
  ExactMatrix m;
  int column_of[MAX_COLUMNS]; /* a typed column or count + WATER/ION/ELECTRON; -1 for a spectator ion */
  m.columns = 0;
  for (int c = 0; c < sp->count + 3; ++c) {
    if (c < sp->count && couple[c] != root) continue;
    column_of[m.columns++] = c;
  }
  int spectator_row[MAX_COLUMNS];
  for (int e = 0; e < sp->elements; ++e) {
    if (!keys->spectator[e]) continue;
    bool held = false;
    for (int c = 0; c < sp->count; ++c) held = held || (couple[c] == root && !fraction_is_zero(sp->amount[e][c]));
    if (!held) continue;
    if (m.columns == MAX_COLUMNS) return KMOLE_AMBIGUOUS;
    spectator_row[m.columns] = e;
    column_of[m.columns++] = -1;
  }
  m.rows = sp->elements + 1;
  for (int r = 0; r < m.rows; ++r) {
    for (int j = 0; j < m.columns; ++j) {
      int c = column_of[j];
      if (c >= 0) {
        m.entry[r][j] = sp->amount[r][c];
      } else {
        int e = spectator_row[j];
        /* one atom of e as an ion at its state: the charge row holds it */
        m.entry[r][j] = r == e ? fraction_whole(1)
                        : (r == sp->elements ? keys->spectator_state[e] : fraction_whole(0));
      }
    }
  }
  for (int e = 0; e < sp->elements; ++e) {
    bool keyed = false;
    for (int c = 0; c < sp->count; ++c) keyed = keyed || (couple[c] == root && keys->key[c][e]);
    if (!keyed || !(is_symbol(sp, e, "H") || is_symbol(sp, e, "O"))) continue;
    if (m.rows == MAX_ROWS) return KMOLE_AMBIGUOUS;
    for (int j = 0; j < m.columns; ++j) {
      int c = column_of[j];
      m.entry[m.rows][j] = c >= 0 && c < sp->count ? sp->amount[e][c] : fraction_whole(0);
    }
    ++m.rows;
  }
  int64_t vector[MAX_COLUMNS];
  int dimension = null_space(&m, vector);
  if (dimension < 0) return KMOLE_OVERFLOW;
  if (dimension == 0) return KMOLE_CANNOT;
  if (dimension > 1) return KMOLE_AMBIGUOUS;
  for (int c = 0; c < sp->count + 3; ++c) half[c] = 0;
  for (int j = 0; j < m.columns; ++j)
    if (column_of[j] >= 0) half[column_of[j]] = vector[j];
  /* oriented so that its first substance stands on its typed side */
  for (int c = 0; c < sp->count; ++c) {
    if (couple[c] != root || half[c] == 0 || sp->electron[c]) continue;
    if ((half[c] > 0) != (sp->side[c] == KMOLE_SIDE_LEFT))
      for (int k = 0; k < sp->count + 3; ++k) half[k] = -half[k];
    break;
  }
  return KMOLE_OK;
}

/* The ion-electron method over the couples of `texts` (the typed
   substances): each couple's half, the halves added in the ratio that
   cancels their electrons (or one half where an electron is typed), and
   then the substances in no couple (the spectators: H2SO4, K2SO4 beside
   KMnO4 and Na2O2), water and the ion balanced around that fixed ratio.
   Returns a KmoleStatus (KMOLE_OK with value filled). */
int by_couples(const Species *sp, const char *const *texts, int64_t *value) {
  static_assert(MAX_ROWS >= KMOLE_MAX_ELEMENTS + 5, "the rows of a half");
  Keys keys;
  if (!keys_by_states(sp, texts, &keys)) keys_by_elements(sp, &keys);
  /* couples: substances joined when they share a key element */
  int couple[KMOLE_MAX_SUBSTANCES];
  bool keyed[KMOLE_MAX_SUBSTANCES];
  for (int c = 0; c < sp->count; ++c) {
    couple[c] = c;
    keyed[c] = false;
    for (int e = 0; e < sp->elements; ++e) keyed[c] = keyed[c] || keys.key[c][e];
    if (!keyed[c]) couple[c] = -1; /* a spectator, or a typed electron */
  }
  for (bool changed = true; changed;) {
    changed = false;
    for (int a = 0; a < sp->count; ++a)
      for (int b = 0; b < sp->count; ++b)
        for (int e = 0; e < sp->elements; ++e)
          if (keyed[a] && keyed[b] && keys.key[a][e] && keys.key[b][e] && couple[a] != couple[b]) {
            int low = couple[a] < couple[b] ? couple[a] : couple[b];
            couple[a] = couple[b] = low;
            changed = true;
          }
  }
  int64_t halves_found[2][KMOLE_MAX_SUBSTANCES + 3];
  int halves = 0;
  bool electron_typed = false;
  for (int c = 0; c < sp->count; ++c) electron_typed = electron_typed || sp->electron[c];
  for (int root = 0; root < sp->count; ++root) {
    bool any = false;
    for (int c = 0; c < sp->count; ++c) any = any || couple[c] == root;
    if (!any) continue;
    int64_t v[KMOLE_MAX_SUBSTANCES + 3];
    int status = solve_half(sp, &keys, couple, root, v);
    if (status != KMOLE_OK) return status;
    /* a couple that is a reaction in itself carries no electrons; two or
       more independent ones cannot be weighed against each other */
    if (v[sp->count + ELECTRON] == 0) return KMOLE_AMBIGUOUS;
    bool use[KMOLE_MAX_SUBSTANCES + 3] = {};
    for (int c = 0; c < sp->count; ++c) use[c] = couple[c] == root;
    if (!sides_kept(sp, use, v)) return KMOLE_CANNOT;
    if (halves == 2) return KMOLE_AMBIGUOUS;
    std::memcpy(halves_found[halves++], v, sizeof v);
  }
  /* the couples' substances in their fixed ratio */
  Fraction unit[KMOLE_MAX_SUBSTANCES];
  if (halves == 2) {
    int64_t e0 = halves_found[0][sp->count + ELECTRON], e1 = halves_found[1][sp->count + ELECTRON];
    if ((e0 > 0) == (e1 > 0)) return KMOLE_CANNOT; /* both gain, or both lose */
    int64_t g = gcd64(e0, e1);
    Fraction m0 = fraction_whole((e1 < 0 ? -e1 : e1) / g);
    Fraction m1 = fraction_whole((e0 < 0 ? -e0 : e0) / g);
    for (int c = 0; c < sp->count; ++c)
      unit[c] = fraction_add(fraction_mul(m0, fraction_whole(halves_found[0][c])),
                             fraction_mul(m1, fraction_whole(halves_found[1][c])));
  } else if (halves == 1 && electron_typed) {
    for (int c = 0; c < sp->count; ++c) unit[c] = fraction_whole(halves_found[0][c]);
  } else {
    return KMOLE_AMBIGUOUS;
  }
  /* the whole: that ratio as one column, each spectator, water and the ion */
  ExactMatrix m;
  int column_of[MAX_COLUMNS]; /* -1 for the couples' column */
  m.rows = sp->elements + 1;
  m.columns = 0;
  column_of[m.columns++] = -1;
  for (int c = 0; c < sp->count; ++c)
    if (couple[c] < 0) column_of[m.columns++] = c;
  column_of[m.columns++] = sp->count + WATER;
  column_of[m.columns++] = sp->count + ION;
  for (int r = 0; r < m.rows; ++r) {
    for (int j = 0; j < m.columns; ++j) {
      int c = column_of[j];
      if (c >= 0) {
        m.entry[r][j] = sp->amount[r][c];
        continue;
      }
      Fraction sum = fraction_whole(0);
      for (int k = 0; k < sp->count; ++k)
        if (couple[k] >= 0) sum = fraction_add(sum, fraction_mul(unit[k], sp->amount[r][k]));
      if (!fraction_ok(sum)) return KMOLE_OVERFLOW;
      m.entry[r][j] = sum;
    }
  }
  int64_t vector[MAX_COLUMNS];
  int dimension = null_space(&m, vector);
  if (dimension < 0) return KMOLE_OVERFLOW;
  if (dimension == 0 || vector[0] == 0) return KMOLE_CANNOT;
  if (dimension > 1) return KMOLE_AMBIGUOUS;
  for (int c = 0; c < sp->count + 3; ++c) value[c] = 0;
  for (int j = 1; j < m.columns; ++j) value[column_of[j]] = vector[j];
  for (int c = 0; c < sp->count; ++c) {
    if (couple[c] < 0) continue;
    Fraction scaled = fraction_mul(unit[c], fraction_whole(vector[0]));
    if (!fraction_ok(scaled) || scaled.den != 1) return KMOLE_OVERFLOW;
    value[c] = scaled.num;
  }
  int64_t common = 0;
  for (int c = 0; c < sp->count + 3; ++c) common = gcd64(common, value[c]);
  if (common > 1)
    for (int c = 0; c < sp->count + 3; ++c) value[c] /= common;
  /* oriented so that the first typed substance stands on its side */
  for (int c = 0; c < sp->count; ++c) {
    if (value[c] == 0 || sp->electron[c]) continue;
    if ((value[c] > 0) != (sp->side[c] == KMOLE_SIDE_LEFT))
      for (int k = 0; k < sp->count + 3; ++k) value[k] = -value[k];
    break;
  }
  bool use[KMOLE_MAX_SUBSTANCES + 3] = {};
  for (int c = 0; c < sp->count; ++c) use[c] = true;
  if (!sides_kept(sp, use, value)) return KMOLE_CANNOT;
  return KMOLE_OK;
}

}  // namespace

int complete_equation(const char *equation, int medium, KmoleCompletion *out) {
  KmoleReaction r;
  describe_equation(equation, &r);
  return complete_reaction(&r, medium, out, nullptr);
}

int complete_reaction(const KmoleReaction *described, int medium, KmoleCompletion *out,
                      int *order) {
  const KmoleReaction &r = *described;
  std::memset(out, 0, sizeof *out);
  out->message = -1;
  if (medium != KMOLE_MEDIUM_ACID && medium != KMOLE_MEDIUM_BASE) {
    out->status = KMOLE_MISUSE;
    return out->status;
  }
  if (r.skipped != 0) {
    out->status = KMOLE_NOT_READ;
    return out->status;
  }
  if (r.substance_count == 0 || !r.parsed || r.message == KMOLE_MSG_TOO_MANY_ELEMENTS) {
    out->status = KMOLE_MESSAGE;
    out->message = r.message;
    return out->status;
  }
  const bool acid = medium == KMOLE_MEDIUM_ACID;
  int water_typed_at = -1, ion_typed_at = -1; /* the first typed H2O and ion, in the record */
  Species sp;
  std::memset(&sp, 0, sizeof sp);
  for (int e = 0; e < r.element_count; ++e) symbol_row(&sp, r.elements[e]);
  const int hydrogen = symbol_row(&sp, "H");
  const int oxygen = symbol_row(&sp, "O");
  for (int s = 0; s < r.substance_count; ++s) {
    if (composition_is(r, s, 2, 1, 0)) {
      out->water_typed = 1;
      if (water_typed_at < 0) water_typed_at = s;
      continue;
    }
    if (acid ? composition_is(r, s, 1, 0, 1) : composition_is(r, s, 1, 1, -1)) {
      out->ion_typed = 1;
      if (ion_typed_at < 0) ion_typed_at = s;
      continue;
    }
    int c = sp.count++;
    sp.typed[c] = s;
    sp.side[c] = s < r.typed_left ? KMOLE_SIDE_LEFT : KMOLE_SIDE_RIGHT;
    sp.electron[c] = std::strcmp(r.substances[s].text, "e") == 0;
  }
  const int columns = sp.count + 3;
  for (int row = 0; row < sp.elements + 1; ++row)
    for (int c = 0; c < columns; ++c) sp.amount[row][c] = fraction_whole(0);
  for (int c = 0; c < sp.count; ++c) {
    const KmoleSubstance &substance = r.substances[sp.typed[c]];
    for (int e = 0; e < r.element_count; ++e) {
      sp.amount[e][c] = fraction_from_double(substance.amount[e]);
      if (!fraction_ok(sp.amount[e][c])) {
        out->status = KMOLE_OVERFLOW;
        return out->status;
      }
    }
    sp.amount[sp.elements][c] = fraction_whole(substance.charge);
  }
  const int water = sp.count + WATER, ion = sp.count + ION, electron = sp.count + ELECTRON;
  sp.amount[hydrogen][water] = fraction_whole(2);
  sp.amount[oxygen][water] = fraction_whole(1);
  sp.amount[hydrogen][ion] = fraction_whole(1);
  if (!acid) sp.amount[oxygen][ion] = fraction_whole(1);
  sp.amount[sp.elements][ion] = fraction_whole(acid ? 1 : -1);
  sp.amount[sp.elements][electron] = fraction_whole(-1);

  if (sp.count < 2) {
    out->status = KMOLE_CANNOT;
    return out->status;
  }
  int64_t value[KMOLE_MAX_SUBSTANCES + 3];
  bool use[KMOLE_MAX_SUBSTANCES + 3] = {};
  for (int c = 0; c < sp.count + 2; ++c) use[c] = true;
  int dimension = solve(&sp, use, value);
  if (dimension < 0) {
    out->status = KMOLE_OVERFLOW;
    return out->status;
  }
  if (dimension == 0 || (dimension == 1 && !sides_kept(&sp, use, value))) {
    out->status = KMOLE_CANNOT;
    return out->status;
  }
  if (dimension > 1) {
    const char *texts[KMOLE_MAX_SUBSTANCES];
    for (int c = 0; c < sp.count; ++c) texts[c] = r.substances[sp.typed[c]].text;
    int status = by_couples(&sp, texts, value);
    if (status != KMOLE_OK) {
      out->status = status;
      return out->status;
    }
    /* the couples chose it where the species it keeps still allow more
       than one balance (H2O2 = O2 + 2 e + 2 H{+} leaves out the water and
       is then the only one) */
    bool kept[KMOLE_MAX_SUBSTANCES + 3] = {};
    for (int c = 0; c < sp.count + 2; ++c) kept[c] = value[c] != 0;
    int64_t check[KMOLE_MAX_SUBSTANCES + 3];
    out->by_couples = solve(&sp, kept, check) == 1 ? 0 : 1;
  }

  /* the completed equation: each side's typed substances, then the ion and
     the water where they stand */
  auto side_of = [](int64_t v) { return v > 0 ? KMOLE_SIDE_LEFT : (v < 0 ? KMOLE_SIDE_RIGHT : KMOLE_SIDE_NONE); };
  out->water_side = side_of(value[water]);
  out->ion_side = side_of(value[ion]);
  const char *ion_text = acid ? "H{+}" : "OH{-}";
  EquationTerm terms[KMOLE_MAX_SUBSTANCES + 2];
  char digits[KMOLE_MAX_SUBSTANCES + 2][24];
  int written = 0;
  for (int side = KMOLE_SIDE_LEFT; side <= KMOLE_SIDE_RIGHT; ++side) {
    /* the typed substances of the side, then the ion, then the water */
    for (int k = 0; k < sp.count + 2; ++k) {
      int c = k < sp.count ? k : (k == sp.count ? ion : water);
      if (side_of(value[c]) != side) continue;
      int64_t magnitude = value[c] < 0 ? -value[c] : value[c];
      if (written < KMOLE_MAX_SUBSTANCES) out->coefficients[written] = magnitude;
      if (order != nullptr && written < KMOLE_MAX_SUBSTANCES + 2) {
        /* the record's substance written here: -1 for one added, -2 for one
           that stands on the other side from where it was typed */
        int at = c < sp.count ? sp.typed[c] : (c == water ? water_typed_at : ion_typed_at);
        bool moved = at >= 0 && (at < r.typed_left) != (side == KMOLE_SIDE_LEFT);
        order[written] = moved ? -2 : at;
      }
      if (written < KMOLE_MAX_SUBSTANCES + 2) {
        EquationTerm &term = terms[written];
        term.formula = c < sp.count ? r.substances[sp.typed[c]].text : (c == water ? "H2O" : ion_text);
        term.side = side;
        std::snprintf(digits[written], sizeof digits[written], "%lld", (long long)magnitude);
        term.coefficient = magnitude != 1 ? digits[written] : nullptr;
      }
      ++written;
    }
  }
  ResultText text_out, balanced_out;
  result_start(&text_out, out->text, sizeof out->text);
  result_start(&balanced_out, out->balanced, sizeof out->balanced);
  bool sides = written <= KMOLE_MAX_SUBSTANCES &&
               append_equation(&text_out, terms, written, EQUATION_BARE) &&
               append_equation(&balanced_out, terms, written, EQUATION_ANSWER);
  if (!sides || text_out.overflowed || balanced_out.overflowed) {
    std::memset(out->text, 0, sizeof out->text);
    std::memset(out->balanced, 0, sizeof out->balanced);
    std::memset(out->coefficients, 0, sizeof out->coefficients);
    out->status = KMOLE_TOO_LONG;
    return out->status;
  }
  out->substance_count = written;
  bool nothing = value[water] == 0 && value[ion] == 0 && !out->water_typed && !out->ion_typed;
  out->status = nothing ? KMOLE_NOTHING_ADDED : KMOLE_OK;
  return out->status;
}

int describe_completion(const KmoleCompletion *completion, KmoleReaction *reaction) {
  describe_equation(completion->text, reaction);
  bool completed = completion->status == KMOLE_OK || completion->status == KMOLE_NOTHING_ADDED;
  if (!completed || !completion->by_couples || !reaction->parsed ||
      reaction->substance_count != completion->substance_count)
    return reaction->status;
  /* the couples' answer in place of the engine's family message */
  reaction->status = KMOLE_OK;
  reaction->message = -1;
  std::memset(reaction->message_symbol, 0, sizeof reaction->message_symbol);
  std::memcpy(reaction->result, completion->balanced, sizeof completion->balanced);
  reaction->scaling = KMOLE_SCALING_WHOLE;
  reaction->multiplier = 1;
  for (int s = 0; s < reaction->substance_count; ++s) {
    KmoleSubstance *substance = &reaction->substances[s];
    double coefficient = (double)completion->coefficients[s];
    bool left = s < reaction->typed_left;
    substance->side = left ? KMOLE_SIDE_LEFT : KMOLE_SIDE_RIGHT;
    substance->coefficient = coefficient;
    substance->coefficient_written = completion->coefficients[s] != 1 ? 1 : 0;
    substance->value = left ? coefficient : -coefficient;
  }
  describe_sums(reaction);
  return reaction->status;
}
