/*
** formula.cpp - parsing every substance into element amounts and a charge,
** and filling the composition matrix.
*/
#include <cstring>
#include <limits>

#include "stages.h"

const GroupMarker GROUP_MARKER_TEMPLATE[GROUP_KINDS] = {
    {'[', ']', -1, -1, 1.0},  /* square brackets: number after "]" */
    {'(', ')', -1, -1, 1.0},  /* parentheses: number after ")" */
    {'*', '\r', -1, -1, 1.0}, /* hydrate: number after "*", group to the end */
    {'{', '}', -1, -1, 1.0},  /* charge braces: give the charge, multiply nothing */
};

/* A multiplier or amount as read; a reading of zero (no number) counts once. */
static double read_factor(const char *text) {
  double value = read_amount(text);
  return value == 0.0 ? 1.0 : value;
}

/* Finds the marks of one substance. Returns false with *failure on a second
   opening or closing mark of one kind. */
static bool find_markers(const char *text, int length, GroupMarker *markers,
                         ParseFailure *failure) {
  for (int k = 0; k < GROUP_KINDS; ++k) markers[k].opening_position = markers[k].closing_position = -1;
  for (int j = 0; j <= length; ++j) {
    char c = text[j];
    /* no mark is a letter or a digit, and most characters of a formula are */
    if (is_upper_letter(c) || is_lower_letter(c) || is_digit(c)) continue;
    for (int k = 0; k < GROUP_KINDS; ++k) {
      GroupMarker *m = &markers[k];
      if (c == m->opening) {
        if (m->opening_position != -1) {
          failure->message = MSG_TOO_MANY_BRACKETS;
          return false;
        }
        m->opening_position = j;
        if (k == GROUP_HYDRATE) {
          m->closing_position = length + 1;
          m->multiplier = read_factor(text + j + 1);
        }
      }
      if (c == m->closing) {
        if (m->closing_position != -1) {
          failure->message = MSG_TOO_MANY_BRACKETS;
          return false;
        }
        m->closing_position = j;
        m->multiplier = read_factor(text + j + 1);
      }
    }
  }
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
  for (int i = 0; i < elements->count; ++i)
    if (elements->symbols[2 * i] == symbol[0] && elements->symbols[2 * i + 1] == symbol[1]) return i;
  return -1;
}

/* Adds every element occurrence of substance `column` to the matrix.
   Symbols past MAX_ELEMENTS are only noted in *too_many. */
static void add_elements(const char *text, int length, const GroupMarker *markers, int column,
                         ElementTable *elements, CompositionMatrix *matrix, bool *too_many) {
  for (int j = 0; j < length; ++j) {
    if (!is_upper_letter(text[j])) continue;
    char symbol[2] = {text[j], is_lower_letter(text[j + 1]) ? text[j + 1] : ' '};
    double amount = read_factor(text + j + (symbol[1] == ' ' ? 1 : 2));
    for (int k = GROUP_SQUARE; k <= GROUP_HYDRATE; ++k)
      if (markers[k].opening_position < j && j < markers[k].closing_position)
        amount *= markers[k].multiplier;
    int row = find_element(elements, symbol);
    if (row < 0) {
      if (elements->count >= MAX_ELEMENTS) {
        *too_many = true;
        continue;
      }
      row = elements->count++;
      elements->symbols[2 * row] = symbol[0];
      elements->symbols[2 * row + 1] = symbol[1];
      elements->symbols[2 * row + 2] = '\0';
    }
    matrix->entry[row][column] += amount;
  }
}

bool parse_substances(Substance *list, int count, GroupMarker *markers, ElementTable *elements,
                      CompositionMatrix *matrix, int *rows, ParseFailure *failure) {
  bool too_many = false;
  for (int s = 0; s < count; ++s) {
    const char *text = list[s].text;
    int length = (int)std::strlen(text);
    if (!find_markers(text, length, markers, failure)) return false;
    list[s].charge = substance_charge(text, &markers[GROUP_CHARGE]);
    if (text[0] == 'e') {
      list[s].charge = -1; /* the electron: no element, one negative charge */
      continue;
    }
    add_elements(text, length, markers, s, elements, matrix, &too_many);
  }
  if (too_many) {
    failure->message = MSG_TOO_MANY_ELEMENTS;
    return false;
  }
  for (int r = 0; r < elements->count; ++r) {
    int present = 0;
    for (int s = 0; s < count; ++s)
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
