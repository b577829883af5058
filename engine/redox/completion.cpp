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

#include "redox.h"
#include "stages.h"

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
    if (!use[c] || value[c] == 0) continue;
    bool left = sp->side[c] == KMOLE_SIDE_LEFT;
    if ((value[c] > 0) != left)
      for (int k = 0; k < sp->count + 3; ++k) value[k] = -value[k];
    break;
  }
  return 1;
}

/* Every typed substance used stands on its typed side with a coefficient. */
bool sides_kept(const Species *sp, const bool *use, const int64_t *value) {
  for (int c = 0; c < sp->count; ++c) {
    if (!use[c]) continue;
    if (value[c] == 0) return false;
    if ((value[c] > 0) != (sp->side[c] == KMOLE_SIDE_LEFT)) return false;
  }
  return true;
}

/* The elements that pair a substance into its couple: all but H and O, or
   O where it has no other (H2O2 / O2), or H where it has only H. */
void key_elements(const Species *sp, int c, bool *key) {
  int hydrogen = -1, oxygen = -1;
  bool other = false;
  for (int e = 0; e < sp->elements; ++e) {
    key[e] = false;
    if (std::strcmp(sp->symbols[e], "H") == 0) hydrogen = e;
    else if (std::strcmp(sp->symbols[e], "O") == 0) oxygen = e;
    else if (!fraction_is_zero(sp->amount[e][c])) key[e] = other = true;
  }
  if (other) return;
  if (oxygen >= 0 && !fraction_is_zero(sp->amount[oxygen][c])) key[oxygen] = true;
  else if (hydrogen >= 0 && !fraction_is_zero(sp->amount[hydrogen][c])) key[hydrogen] = true;
}

/* The ion-electron method over the couples. Returns a KmoleCompletionStatus
   (KMOLE_COMPLETE_OK with value filled). */
int by_couples(const Species *sp, int64_t *value) {
  /* couples: substances joined when they share a key element */
  int couple[KMOLE_MAX_SUBSTANCES];
  bool key[KMOLE_MAX_SUBSTANCES][KMOLE_MAX_ELEMENTS + 2];
  for (int c = 0; c < sp->count; ++c) {
    couple[c] = c;
    key_elements(sp, c, key[c]);
  }
  for (bool changed = true; changed;) {
    changed = false;
    for (int a = 0; a < sp->count; ++a)
      for (int b = 0; b < sp->count; ++b)
        for (int e = 0; e < sp->elements; ++e)
          if (key[a][e] && key[b][e] && couple[a] != couple[b]) {
            int low = couple[a] < couple[b] ? couple[a] : couple[b];
            couple[a] = couple[b] = low;
            changed = true;
          }
  }
  int64_t halves_found[2][KMOLE_MAX_SUBSTANCES + 3];
  int halves = 0;
  for (int root = 0; root < sp->count; ++root) {
    bool use[KMOLE_MAX_SUBSTANCES + 3] = {};
    bool any = false;
    for (int c = 0; c < sp->count; ++c)
      if (couple[c] == root) use[c] = any = true;
    if (!any) continue;
    use[sp->count + WATER] = use[sp->count + ION] = use[sp->count + ELECTRON] = true;
    /* A couple paired by O or H alone (H2O2 / O2) balances that element
       among its own substances first, as the method does with the element
       that changes: the water and the ion come after. */
    Species half;
    half = *sp;
    for (int e = 0; e < sp->elements; ++e) {
      bool keyed = false;
      for (int c = 0; c < sp->count; ++c) keyed = keyed || (couple[c] == root && key[c][e]);
      bool light = std::strcmp(sp->symbols[e], "H") == 0 || std::strcmp(sp->symbols[e], "O") == 0;
      if (!keyed || !light) continue;
      int row = half.elements + 1 + half.extra++;
      for (int c = 0; c < sp->count + 3; ++c)
        half.amount[row][c] = c < sp->count ? sp->amount[e][c] : fraction_whole(0);
    }
    int64_t v[KMOLE_MAX_SUBSTANCES + 3];
    int dimension = solve(&half, use, v);
    if (dimension < 0) return KMOLE_COMPLETE_OVERFLOW;
    if (dimension == 0) return KMOLE_COMPLETE_CANNOT;
    /* a couple that is a reaction in itself carries no electrons; two or
       more independent ones cannot be weighed against each other */
    if (dimension > 1 || v[sp->count + ELECTRON] == 0) return KMOLE_COMPLETE_AMBIGUOUS;
    if (!sides_kept(sp, use, v)) return KMOLE_COMPLETE_CANNOT;
    if (halves == 2) return KMOLE_COMPLETE_AMBIGUOUS;
    std::memcpy(halves_found[halves++], v, sizeof v);
  }
  if (halves != 2) return KMOLE_COMPLETE_AMBIGUOUS;
  int64_t e0 = halves_found[0][sp->count + ELECTRON], e1 = halves_found[1][sp->count + ELECTRON];
  if ((e0 > 0) == (e1 > 0)) return KMOLE_COMPLETE_CANNOT; /* both gain, or both lose */
  int64_t g = gcd64(e0, e1);
  Fraction m0 = fraction_whole((e1 < 0 ? -e1 : e1) / g);
  Fraction m1 = fraction_whole((e0 < 0 ? -e0 : e0) / g);
  for (int c = 0; c < sp->count + 3; ++c) {
    Fraction sum = fraction_add(fraction_mul(m0, fraction_whole(halves_found[0][c])),
                                fraction_mul(m1, fraction_whole(halves_found[1][c])));
    if (!fraction_ok(sum)) return KMOLE_COMPLETE_OVERFLOW;
    value[c] = sum.num;
  }
  int64_t common = 0;
  for (int c = 0; c < sp->count + 3; ++c) common = gcd64(common, value[c]);
  if (common > 1)
    for (int c = 0; c < sp->count + 3; ++c) value[c] /= common;
  return KMOLE_COMPLETE_OK;
}

}  // namespace

int kmole_complete(const char *equation, int medium, KmoleCompletion *out) {
  if (out == nullptr) return KMOLE_COMPLETE_MESSAGE;
  std::memset(out, 0, sizeof *out);
  out->message = -1;
  if (equation == nullptr) {
    out->status = KMOLE_COMPLETE_MESSAGE;
    return out->status;
  }
  if (medium != KMOLE_MEDIUM_ACID && medium != KMOLE_MEDIUM_BASE) {
    out->status = KMOLE_COMPLETE_BAD_MEDIUM;
    return out->status;
  }
  KmoleReaction r;
  kmole_describe(equation, &r);
  if (r.substance_count == 0 || !r.parsed || r.skipped != 0 ||
      r.message == KMOLE_MSG_TOO_MANY_ELEMENTS) {
    out->status = KMOLE_COMPLETE_MESSAGE;
    out->message = r.skipped != 0 ? -1 : r.message;
    return out->status;
  }
  const bool acid = medium == KMOLE_MEDIUM_ACID;
  Species sp;
  std::memset(&sp, 0, sizeof sp);
  for (int e = 0; e < r.element_count; ++e) symbol_row(&sp, r.elements[e]);
  const int hydrogen = symbol_row(&sp, "H");
  const int oxygen = symbol_row(&sp, "O");
  for (int s = 0; s < r.substance_count; ++s) {
    if (composition_is(r, s, 2, 1, 0)) {
      out->water_typed = 1;
      continue;
    }
    if (acid ? composition_is(r, s, 1, 0, 1) : composition_is(r, s, 1, 1, -1)) {
      out->ion_typed = 1;
      continue;
    }
    int c = sp.count++;
    sp.typed[c] = s;
    sp.side[c] = s < r.typed_left ? KMOLE_SIDE_LEFT : KMOLE_SIDE_RIGHT;
  }
  const int columns = sp.count + 3;
  for (int row = 0; row < sp.elements + 1; ++row)
    for (int c = 0; c < columns; ++c) sp.amount[row][c] = fraction_whole(0);
  for (int c = 0; c < sp.count; ++c) {
    const KmoleSubstance &substance = r.substances[sp.typed[c]];
    for (int e = 0; e < r.element_count; ++e) {
      sp.amount[e][c] = fraction_from_double(substance.amount[e]);
      if (!fraction_ok(sp.amount[e][c])) {
        out->status = KMOLE_COMPLETE_OVERFLOW;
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
    out->status = KMOLE_COMPLETE_CANNOT;
    return out->status;
  }
  int64_t value[KMOLE_MAX_SUBSTANCES + 3];
  bool use[KMOLE_MAX_SUBSTANCES + 3] = {};
  for (int c = 0; c < sp.count + 2; ++c) use[c] = true;
  int dimension = solve(&sp, use, value);
  if (dimension < 0) {
    out->status = KMOLE_COMPLETE_OVERFLOW;
    return out->status;
  }
  if (dimension == 0 || (dimension == 1 && !sides_kept(&sp, use, value))) {
    out->status = KMOLE_COMPLETE_CANNOT;
    return out->status;
  }
  if (dimension > 1) {
    int status = by_couples(&sp, value);
    if (status != KMOLE_COMPLETE_OK) {
      out->status = status;
      return out->status;
    }
    out->by_couples = 1;
  }

  /* the completed equation: each side's typed substances, then the ion and
     the water where they stand */
  auto side_of = [](int64_t v) { return v > 0 ? KMOLE_SIDE_LEFT : (v < 0 ? KMOLE_SIDE_RIGHT : KMOLE_SIDE_NONE); };
  out->water_side = side_of(value[water]);
  out->ion_side = side_of(value[ion]);
  const char *ion_text = acid ? "H{+}" : "OH{-}";
  ResultText text_out, balanced_out;
  result_start(&text_out, out->text, sizeof out->text);
  result_start(&balanced_out, out->balanced, sizeof out->balanced);
  int written = 0;
  for (int side = KMOLE_SIDE_LEFT; side <= KMOLE_SIDE_RIGHT; ++side) {
    bool first = true;
    for (int c = 0; c < sp.count + 2; ++c) {
      if (side_of(value[c]) != side) continue;
      const char *text = c < sp.count ? r.substances[sp.typed[c]].text
                                      : (c == water ? "H2O" : ion_text);
      /* the ion before the water */
      if (c == water && side_of(value[ion]) == side) continue;
      for (int pass = 0; pass < (c == ion && side_of(value[water]) == side ? 2 : 1); ++pass) {
        int k = pass == 0 ? c : water;
        const char *name = pass == 0 ? text : "H2O";
        int64_t magnitude = value[k] < 0 ? -value[k] : value[k];
        result_append_text(&text_out, first ? (side == KMOLE_SIDE_RIGHT ? "=" : "") : "+");
        result_append_text(&text_out, name);
        result_append_text(&balanced_out, first ? (side == KMOLE_SIDE_RIGHT ? " = " : "") : " + ");
        if (magnitude != 1) {
          char digits[24];
          std::snprintf(digits, sizeof digits, "%lld ", (long long)magnitude);
          result_append_text(&balanced_out, digits);
        }
        result_append_text(&balanced_out, name);
        if (written < KMOLE_MAX_SUBSTANCES) out->coefficients[written] = magnitude;
        ++written;
        first = false;
      }
    }
  }
  if (written > KMOLE_MAX_SUBSTANCES || text_out.overflowed || balanced_out.overflowed) {
    std::memset(out->text, 0, sizeof out->text);
    std::memset(out->balanced, 0, sizeof out->balanced);
    std::memset(out->coefficients, 0, sizeof out->coefficients);
    out->status = KMOLE_COMPLETE_TOO_LONG;
    return out->status;
  }
  out->substance_count = written;
  bool nothing = value[water] == 0 && value[ion] == 0 && !out->water_typed && !out->ion_typed;
  out->status = nothing ? KMOLE_COMPLETE_NOTHING : KMOLE_COMPLETE_OK;
  return out->status;
}

int kmole_describe_completion(const KmoleCompletion *completion, KmoleReaction *reaction) {
  if (completion == nullptr || reaction == nullptr) return KMOLE_NO_ROOM;
  kmole_describe(completion->text, reaction);
  bool completed = completion->status == KMOLE_COMPLETE_OK || completion->status == KMOLE_COMPLETE_NOTHING;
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
  return reaction->status;
}
