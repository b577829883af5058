/*
** balance.cpp - balance_equation: the working storage of one call, blank
** removal, splitting into substances with the checks that follow it, and the
** order of the stages.
*/
#include <cstring>

#include "stages.h"

/* Everything one call works on; set up afresh by every call. */
struct CallStorage {
  char compact[MAX_COMPACT_CHARS + 1];  /* the equation without blanks */
  Substance list[MAX_SUBSTANCES];
  bool too_long[MAX_SUBSTANCES];        /* a substance ran past MAX_SUBSTANCE_CHARS */
  int count;                            /* substances in the text, stored or not */
  int equals;                           /* "=" signs in the text */
  bool open_braces;                     /* the text ended inside charge braces */
  ElementTable elements;
  GroupMarker markers[GROUP_KINDS];
  CompositionMatrix matrix;
  double coefficients[MAX_SUBSTANCES];
};

/* Copies every character but the blank into the compact text. Returns false
   when more than MAX_COMPACT_CHARS are left. */
static bool remove_blanks(const char *equation, char *compact) {
  int length = 0;
  for (const char *p = equation; *p != '\0'; ++p) {
    if (*p == ' ') continue;
    if (length == MAX_COMPACT_CHARS) return false;
    compact[length++] = *p;
  }
  compact[length] = '\0';
  return true;
}

/* Splits the compact text at "=" and at "+" outside charge braces. The scan
   takes in the whole text; only the first MAX_SUBSTANCES substances and only
   their first MAX_SUBSTANCE_CHARS characters are stored. */
static void split_substances(CallStorage *call) {
  int length = 0; /* of the current substance */
  call->count = 1;
  call->equals = 0;
  call->open_braces = false;
  call->list[0].text[0] = '\0';
  for (const char *p = call->compact;; ++p) {
    char c = *p;
    int current = call->count - 1;
    bool stored = current < MAX_SUBSTANCES;
    if (c == '{') call->open_braces = true;
    if (c == '}') call->open_braces = false;
    if (c == '\0' || c == '=' || (c == '+' && !call->open_braces)) {
      if (stored) call->list[current].text[length] = '\0';
      if (c == '\0') break;
      if (c == '=') ++call->equals;
      ++call->count;
      length = 0;
      continue;
    }
    if (!stored) continue;
    if (length == MAX_SUBSTANCE_CHARS) {
      call->too_long[current] = true;
      continue;
    }
    call->list[current].text[length++] = c;
  }
}

/* May a substance begin with this character? */
static bool is_permitted_first(char c) {
  return is_upper_letter(c) || c == 'e' || c == '(' || c == ')' || c == '[' || c == ']';
}

/* The checks that follow the split, in their order. Returns true when all
   pass, false with *message otherwise. */
static bool check_split(const CallStorage *call, MessageId *message) {
  if (call->open_braces) {
    *message = MSG_SYNTAX;
    return false;
  }
  if (call->count > MAX_SUBSTANCES) {
    *message = MSG_TOO_MANY_SUBSTANCES;
    return false;
  }
  if (call->equals != 1) {
    *message = MSG_BAD_EQUALS;
    return false;
  }
  for (int s = 0; s < call->count; ++s) {
    const Substance *substance = &call->list[s];
    if (substance->text[0] == '\0') {
      *message = MSG_BAD_PLUS;
      return false;
    }
    /* a substance too long for its record is refused rather than cut */
    if (!is_permitted_first(substance->text[0]) || call->too_long[s]) {
      *message = MSG_SYNTAX;
      return false;
    }
  }
  return true;
}

/* Runs the stages in order; returns the status, the result text written. */
static int run_stages(const char *equation, CallStorage *call, ResultText *out) {
  if (!remove_blanks(equation, call->compact)) {
    write_message(out, MSG_SYNTAX, nullptr); /* too long to be an equation we take */
    return BALANCE_MESSAGE;
  }
  split_substances(call);
  MessageId message;
  if (!check_split(call, &message)) {
    write_message(out, message, nullptr);
    return BALANCE_MESSAGE;
  }
  int rows = 0;
  ParseFailure failure = {MSG_SYNTAX, {' ', ' '}};
  if (!parse_substances(call->list, call->count, call->markers, &call->elements, &call->matrix,
                        &rows, &failure)) {
    write_message(out, failure.message, failure.symbol);
    return BALANCE_MESSAGE;
  }
  int n = call->count - 1;
  SolveStatus solved = solve_linear_system(&call->matrix, n, rows, call->coefficients);
  if (solved != SOLVE_OK) {
    write_message(out, solved == SOLVE_INCONSISTENT ? MSG_CANNOT_BALANCE : MSG_INFINITE_WAYS,
                  nullptr);
    return BALANCE_MESSAGE;
  }
  call->coefficients[n] = 1.0;
  scale_coefficients(call->coefficients, call->count);
  write_balanced_equation(out, call->coefficients, call->list, call->count);
  return BALANCE_OK;
}

int balance_equation(const char *equation, char *result, size_t room) {
  if (room == 0 || result == nullptr) return BALANCE_NO_ROOM;
  CallStorage call;
  std::memset(call.too_long, 0, sizeof call.too_long);
  call.elements.symbols[0] = '\0';
  call.elements.count = 0;
  std::memcpy(call.markers, GROUP_MARKER_TEMPLATE, sizeof call.markers);
  for (int r = 0; r < MATRIX_ROWS; ++r)
    for (int s = 0; s < MAX_SUBSTANCES; ++s) call.matrix.entry[r][s] = 0.0;

  ResultText out;
  result_start(&out, result, room);
  int status = run_stages(equation != nullptr ? equation : "", &call, &out);
  if (out.overflowed) {
    result[0] = '\0'; /* a cut text could pass for a whole one */
    return BALANCE_NO_ROOM;
  }
  return status;
}
