// SPDX-License-Identifier: MIT
/*
** formula.cpp - parsing every substance into element amounts and a charge,
** and filling the composition matrix.
*/
#include <cstring>
#include <limits>

#include "formula.h"
#include "numbers.h"

/* [group-marks] the same pairs as opening_kind and closing_kind below */
const GroupMarker GROUP_MARKER_TEMPLATE[GROUP_KINDS] = {
    {'[', ']', -1, -1, 1.0},  /* square brackets: number after "]" */
    {'(', ')', -1, -1, 1.0},  /* parentheses: number after ")" */
    {'*', '\r', -1, -1, 1.0}, /* hydrate: number after "*", group to the end */
    {'{', '}', -1, -1, 1.0},  /* charge braces: give the charge, multiply nothing */
};

/* The characters read_amount may find a number from: white space, a sign,
   a point and the digits. */
struct CharacterSet {
  bool of[256]; /* by the character's code, 0 to 255 */
};

static constexpr CharacterSet make_number_start() {
  CharacterSet set = {};
  for (int c = 0; c < 256; ++c)
    set.of[c] = is_white_space((char)c) || is_digit((char)c) || c == '+' || c == '-' || c == '.';
  return set;
}

static constexpr CharacterSet NUMBER_START = make_number_start();

/* The characters that carry a number on after a digit: digits, a point and
   an exponent's "e" or "E". */
static constexpr CharacterSet make_number_goes_on() {
  CharacterSet set = {};
  for (int c = 0; c < 256; ++c) set.of[c] = is_digit((char)c) || c == '.' || c == 'e' || c == 'E';
  return set;
}

static constexpr CharacterSet NUMBER_GOES_ON = make_number_goes_on();

/* A multiplier or amount as read; a reading of zero (no number) counts once.
   Most amounts are absent or a few digits standing alone; those are read
   here, and everything else by read_amount. */
static double read_factor(const char *text) {
  char c = *text;
  if (!is_digit(c)) {
    /* no white space, sign, digit or point: read_amount finds no number */
    if (!NUMBER_START.of[(unsigned char)c]) return 1.0;
  } else {
    /* Up to 15 digits with no point or exponent after them are a whole
       number below 2^53, exact in a double, as read_amount reads it. */
    uint64_t whole = 0;
    const char *p = text;
    while (is_digit(*p) && p - text < 16) whole = whole * 10 + (uint64_t)(*p++ - '0');
    char next = *p;
    if (p - text <= 15 && !is_digit(next) && next != '.' && next != 'e' && next != 'E')
      return whole == 0 ? 1.0 : (double)whole;
  }
  double value = read_amount(text);
  return value == 0.0 ? 1.0 : value;
}

/* [group-marks] The group kind a character opens, or -1. */
static int opening_kind(char c) {
  switch (c) {
    case '[': return GROUP_SQUARE;
    case '(': return GROUP_ROUND;
    case '*': return GROUP_HYDRATE;
    case '{': return GROUP_CHARGE;
    default: return -1;
  }
}

/* [group-marks] The group kind a character closes, or -1. */
static int closing_kind(char c) {
  switch (c) {
    case ']': return GROUP_SQUARE;
    case ')': return GROUP_ROUND;
    case '\r': return GROUP_HYDRATE;
    case '}': return GROUP_CHARGE;
    default: return -1;
  }
}

/* A place beyond every character of a substance: the hydrate group's
   closing position until the length of the text is known. */
constexpr int32_t UNTIL_THE_END = MAX_SUBSTANCE_CHARS + 2;

/* One element symbol as met in a substance, with the amount after it. */
struct ElementOccurrence {
  char symbol[2]; /* the second character a blank for a one-letter symbol */
  int32_t position;
  double amount;  /* before the multipliers of the groups around it */
};

/* The elements and marks of one substance, found in one pass over its text. */
struct SubstanceScan {
  ElementOccurrence elements[MAX_SUBSTANCE_CHARS]; /* at most one a character */
  int element_count;
  bool marked; /* some mark stands in the text */
};

/* Reads one substance: its element symbols with their amounts, and its
   marks into `markers`. Returns false with *failure on a second opening or
   closing mark of one kind, or on marks out of order. The eight marks are
   eight different characters, so a character is at most one mark. */
static bool scan_substance(const char *text, GroupMarker *markers, SubstanceScan *scan,
                           ParseFailure *failure) {
  for (int k = 0; k < GROUP_KINDS; ++k) markers[k].opening_position = markers[k].closing_position = -1;
  scan->element_count = 0;
  scan->marked = false;
  int j = 0;
  for (;; ++j) {
    char c = text[j];
    if (is_upper_letter(c)) {
      ElementOccurrence *e = &scan->elements[scan->element_count++];
      e->symbol[0] = c;
      e->symbol[1] = is_lower_letter(text[j + 1]) ? text[j + 1] : ' ';
      e->position = j;
      e->amount = read_factor(text + j + (e->symbol[1] == ' ' ? 1 : 2));
      continue;
    }
    /* no mark is a letter or a digit, and most characters of a formula are */
    if (is_lower_letter(c) || is_digit(c)) continue;
    if (c == '\0') break;
    int k = opening_kind(c);
    if (k >= 0) {
      GroupMarker *m = &markers[k];
      if (m->opening_position != -1) {
        failure->message = MSG_TOO_MANY_BRACKETS;
        return false;
      }
      m->opening_position = j;
      if (k == GROUP_HYDRATE) {
        m->closing_position = UNTIL_THE_END;
        m->multiplier = read_factor(text + j + 1);
      }
      scan->marked = true;
      continue;
    }
    k = closing_kind(c);
    if (k >= 0) {
      GroupMarker *m = &markers[k];
      if (m->closing_position != -1) {
        failure->message = MSG_TOO_MANY_BRACKETS;
        return false;
      }
      m->closing_position = j;
      m->multiplier = read_factor(text + j + 1);
      scan->marked = true;
    }
  }
  if (!scan->marked) return true; /* every position is -1 */
  /* the hydrate group runs to the end of the text */
  if (markers[GROUP_HYDRATE].opening_position != -1) markers[GROUP_HYDRATE].closing_position = j + 1;
  for (int k = 0; k < GROUP_KINDS; ++k) {
    const GroupMarker *m = &markers[k];
    if ((m->opening_position == -1 && m->closing_position != -1) ||
        m->opening_position > m->closing_position) {
      failure->message = MSG_BAD_BRACKETS;
      return false;
    }
  }
  return true;
}

/* The charge given by the braces of a substance whose marks are found. */
static int32_t substance_charge(const char *text, const GroupMarker *braces) {
  if (braces->opening_position == -1) return 0;
  int32_t charge = read_charge(text + braces->opening_position + 1);
  char sign = text[braces->closing_position - 1];
  if ((sign == '+' || sign == '-') && charge == 0) charge = 1;
  if (sign == '-') {
    /* the one value without a negative counterpart is held at the largest */
    charge = charge == std::numeric_limits<int32_t>::min() ? std::numeric_limits<int32_t>::max()
                                                           : -charge;
  }
  return charge;
}

/* Index of the two-character `symbol` in the table, or -1. */
static int find_element(const ElementTable *elements, const char *symbol) {
  /* the two characters compared as one 16-bit value */
  uint16_t wanted;
  std::memcpy(&wanted, symbol, 2);
  const char *entry = elements->symbols;
  for (int i = 0; i < elements->count; ++i, entry += 2) {
    uint16_t held;
    std::memcpy(&held, entry, 2);
    if (held == wanted) return i;
  }
  return -1;
}

/* The row of `symbol`, a new one cleared over at least the `count` columns
   in use when the symbol is met for the first time; -1, with *too_many set,
   for a new symbol past MAX_ELEMENTS. Always inline: it is the heart of the
   formula pass, and the compiler would otherwise keep it apart. */
[[gnu::always_inline]] static inline int element_row(const char *symbol, int count,
                                                     ElementTable *elements,
                                                     CompositionMatrix *matrix, bool *too_many) {
  int row = find_element(elements, symbol);
  if (row >= 0) return row;
  if (elements->count >= MAX_ELEMENTS) {
    *too_many = true;
    return -1;
  }
  row = elements->count++;
  elements->symbols[2 * row] = symbol[0];
  elements->symbols[2 * row + 1] = symbol[1];
  elements->symbols[2 * row + 2] = '\0';
  /* 8 columns at a time, up to the 20 of a row: a clear of this size is
     written out in place, where a larger one would be a string instruction
     that takes long to start */
  double *entries = matrix->entry[row];
  std::memset(entries, 0, 8 * sizeof(double));
  if (count > 8) std::memset(entries + 8, 0, 8 * sizeof(double));
  if (count > 16) std::memset(entries + 16, 0, (MAX_SUBSTANCES - 16) * sizeof(double));
  return row;
}

/* Adds the element occurrences of substance `column` to the matrix, each
   amount times the multipliers of the groups around it in the order square
   brackets, parentheses, hydrate (element_row gives the rows). Symbols past
   MAX_ELEMENTS are only noted in *too_many. */
static void add_elements(const SubstanceScan *scan, const GroupMarker *markers, int column,
                         int count, ElementTable *elements, CompositionMatrix *matrix,
                         bool *too_many) {
  /* After scan_substance a group is either absent, both positions -1, or
     has its opening before its closing. */
  const GroupMarker *groups[GROUP_HYDRATE + 1];
  int group_count = 0;
  if (scan->marked)
    for (int k = GROUP_SQUARE; k <= GROUP_HYDRATE; ++k)
      if (markers[k].opening_position != -1) groups[group_count++] = &markers[k];
  for (int o = 0; o < scan->element_count; ++o) {
    const ElementOccurrence *e = &scan->elements[o];
    double amount = e->amount;
    for (int g = 0; g < group_count; ++g)
      if (groups[g]->opening_position < e->position && e->position < groups[g]->closing_position)
        amount *= groups[g]->multiplier;
    int row = element_row(e->symbol, count, elements, matrix, too_many);
    if (row < 0) continue;
    matrix->entry[row][column] += amount;
  }
}

/* The amount a single digit standing alone gives: its value, or 1 for a
   zero, which counts once as no number does. */
static const double DIGIT_AMOUNT[10] = {1, 1, 2, 3, 4, 5, 6, 7, 8, 9};

/* Adds the elements of a substance without marks to column `column`: each
   amount as read, in the order met, as add_elements adds those of a
   substance with marks, in one pass and with no group around any. The pass
   steps over the lower-case letter of a symbol and over an amount of one
   digit, neither of which begins an element; any longer number it walks
   through character by character, as a "E" in it begins an element too.
   The common cases are chosen without jumps, which the processor could
   hardly foresee in a formula. */
static void add_unmarked_substance(const char *text, int column, int count,
                                   ElementTable *elements, CompositionMatrix *matrix,
                                   bool *too_many) {
  const char *p = text;
  for (;;) {
    char c = *p;
    if (!is_upper_letter(c)) {
      if (c == '\0') break;
      ++p;
      continue;
    }
    bool two_letters = is_lower_letter(p[1]);
    char symbol[2] = {c, two_letters ? p[1] : ' '};
    const char *after = p + 1 + (two_letters ? 1 : 0);
    unsigned digit = (unsigned)(unsigned char)after[0] - '0';
    bool single_digit = digit < 10 && !NUMBER_GOES_ON.of[(unsigned char)after[1]];
    double amount;
    if (!single_digit && NUMBER_START.of[(unsigned char)after[0]]) {
      amount = read_factor(after);
      p = after;
    } else {
      amount = single_digit ? DIGIT_AMOUNT[digit] : 1.0;
      p = after + (single_digit ? 1 : 0);
    }
    int row = element_row(symbol, count, elements, matrix, too_many);
    if (row >= 0) matrix->entry[row][column] += amount;
  }
}

bool parse_substances(Substance *list, const bool *marked, int count, GroupMarker *markers,
                      ElementTable *elements, CompositionMatrix *matrix, int *rows,
                      ParseFailure *failure) {
  bool too_many = false;
  SubstanceScan scan;
  for (int s = 0; s < count; ++s) {
    const char *text = list[s].text;
    if (!marked[s]) {
      /* no braces, so no charge */
      list[s].charge = text[0] == 'e' ? -1 : 0; /* the electron: no element, one negative charge */
      if (text[0] != 'e') add_unmarked_substance(text, s, count, elements, matrix, &too_many);
      continue;
    }
    if (!scan_substance(text, markers, &scan, failure)) return false;
    list[s].charge = substance_charge(text, &markers[GROUP_CHARGE]);
    if (text[0] == 'e') {
      list[s].charge = -1; /* the electron: no element, one negative charge */
      continue;
    }
    add_elements(&scan, markers, s, count, elements, matrix, &too_many);
  }
  if (too_many) {
    failure->message = MSG_TOO_MANY_ELEMENTS;
    return false;
  }
  for (int r = 0; r < elements->count; ++r) {
    int present = 0;
    for (int s = 0; s < count && present < 2; ++s)
      if (matrix->entry[r][s] != 0.0) ++present;
    if (present < 2) {
      failure->message = MSG_ELEMENT_UNBALANCEABLE;
      failure->symbol[0] = elements->symbols[2 * r];
      failure->symbol[1] = elements->symbols[2 * r + 1];
      return false;
    }
  }
  int charge_row = elements->count;
  int charged = 0;
  for (int s = 0; s < count; ++s) {
    matrix->entry[charge_row][s] = (double)list[s].charge;
    if (list[s].charge != 0) ++charged;
  }
  if (charged == 1) {
    failure->message = MSG_CHARGE_VIOLATED;
    return false;
  }
  *rows = charged >= 2 ? charge_row + 1 : charge_row;
  return true;
}
