// SPDX-License-Identifier: MIT
/*
** balance.cpp - balance_equation: the working storage of one call, blank
** removal and splitting into substances with the checks that follow them,
** and the order of the stages.
*/
#include <cstring>

#include "stages.h"

/* Everything one call works on; set up afresh by every call. The matrix is
   not cleared here: parse_substances sets every entry that it and the
   solver read, the rows of the elements met and the columns of the
   substances of this equation. */
struct CallStorage {
  Substance list[MAX_SUBSTANCES];
  int lengths[MAX_SUBSTANCES];          /* characters stored in each text */
  bool too_long[MAX_SUBSTANCES];        /* a substance ran past MAX_SUBSTANCE_CHARS */
  bool marked[MAX_SUBSTANCES];          /* a mark stands in the substance */
  int count;                            /* substances in the text, stored or not */
  int equals;                           /* "=" signs in the text */
  int left_count;                       /* substances before the first "=" */
  bool open_braces;                     /* the text ended inside charge braces */
  ElementTable elements;
  GroupMarker markers[GROUP_KINDS];
  CompositionMatrix matrix;
  double coefficients[MAX_SUBSTANCES];
};

/* What a character means to the split. */
enum SplitClass : unsigned char {
  SPLIT_PLAIN = 0, /* goes into the current substance */
  SPLIT_BLANK,
  SPLIT_END,
  SPLIT_OPEN_BRACE,
  SPLIT_CLOSE_BRACE,
  SPLIT_EQUALS,
  SPLIT_PLUS,
  SPLIT_MARK       /* goes into the current substance, which it marks */
};

struct SplitTable {
  unsigned char of[256]; /* by the character's code, 0 to 255 */
};

static constexpr SplitTable make_split_table() {
  SplitTable table = {};
  table.of[(unsigned char)' '] = SPLIT_BLANK;
  table.of[0] = SPLIT_END;
  table.of[(unsigned char)'{'] = SPLIT_OPEN_BRACE;
  table.of[(unsigned char)'}'] = SPLIT_CLOSE_BRACE;
  table.of[(unsigned char)'='] = SPLIT_EQUALS;
  table.of[(unsigned char)'+'] = SPLIT_PLUS;
  for (int c = 0; c < 256; ++c)
    if (is_mark((char)c) && table.of[c] == SPLIT_PLAIN) /* the braces have kinds of their own */
      table.of[c] = SPLIT_MARK;
  return table;
}

static constexpr SplitTable SPLIT = make_split_table();

/* Leaves out the blanks and splits what is left at "=" and at "+" outside
   charge braces, in one pass. "{" and "}" go into the substance like any
   other character. The scan takes in the whole text; only the first
   MAX_SUBSTANCES substances and only their first MAX_SUBSTANCE_CHARS
   characters are stored; the first SUBSTANCE_HEAD bytes of every record
   stored are cleared first, so that they can be copied as a whole, the
   bytes after a short text included. Returns false when more than
   MAX_COMPACT_CHARS characters other than blanks stand in the text: what
   was split of it then is not used. */
static bool split_substances(const char *equation, CallStorage *call) {
  size_t limit = MAX_COMPACT_CHARS; /* index of the first character too many,
                                       while no plain character has passed it */
  int count = 1;                    /* substances so far, the current one included */
  int equals = 0;
  bool braces = false;              /* inside charge braces */
  char *text = call->list[0].text;  /* where the next character goes */
  std::memset(text, 0, SUBSTANCE_HEAD);
  char *end = text + MAX_SUBSTANCE_CHARS; /* no room from here on; text itself
                                             once nothing is stored */
  for (size_t i = 0;; ++i) {
    char c = equation[i];
    unsigned char kind = SPLIT.of[(unsigned char)c];
    if (kind == SPLIT_PLAIN) {
      /* The length is not checked here but at the next character of
         another kind, the first place where a text too long would make a
         difference: a run of these adds no substance. */
      if (text != end) {
        *text++ = c;
      } else if (count <= MAX_SUBSTANCES) {
        call->too_long[count - 1] = true;
      }
      continue;
    }
    if (kind == SPLIT_BLANK) {
      ++limit; /* a blank does not count */
      continue;
    }
    if (kind == SPLIT_END) {
      if (i > limit) return false;
      break;
    }
    if (i >= limit) return false;
    if (kind == SPLIT_MARK || kind == SPLIT_OPEN_BRACE || kind == SPLIT_CLOSE_BRACE) {
      if (kind != SPLIT_MARK) braces = kind == SPLIT_OPEN_BRACE;
      if (count <= MAX_SUBSTANCES) call->marked[count - 1] = true;
      if (text != end) {
        *text++ = c;
      } else if (count <= MAX_SUBSTANCES) {
        call->too_long[count - 1] = true;
      }
      continue;
    }
    if (kind == SPLIT_PLUS && braces) { /* the sign of a charge */
      if (text != end) {
        *text++ = c;
      } else if (count <= MAX_SUBSTANCES) {
        call->too_long[count - 1] = true;
      }
      continue;
    }
    /* "=", or "+" outside braces: the substance ends */
    if (count <= MAX_SUBSTANCES) {
      *text = '\0';
      call->lengths[count - 1] = (int)(text - call->list[count - 1].text);
    }
    if (kind == SPLIT_EQUALS && equals++ == 0) call->left_count = count;
    ++count;
    if (count <= MAX_SUBSTANCES) {
      text = call->list[count - 1].text;
      std::memset(text, 0, SUBSTANCE_HEAD);
      end = text + MAX_SUBSTANCE_CHARS;
    } else {
      text = end = nullptr;
    }
  }
  if (count <= MAX_SUBSTANCES) {
    *text = '\0';
    call->lengths[count - 1] = (int)(text - call->list[count - 1].text);
  }
  call->count = count;
  call->equals = equals;
  call->open_braces = braces;
  return true;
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

/* Makes the result text the message `id` (with the element `symbol` for
   MSG_ELEMENT_UNBALANCEABLE) and notes it in `described` when there is one.
   Returns the status of a message. */
static int fail_with(ResultText *out, MessageId id, const char *symbol, KmoleReaction *described,
                     BalanceMessage *noted) {
  write_message(out, id, symbol);
  if (described != nullptr) describe_message(described, id, symbol);
  if (noted != nullptr) {
    noted->id = id;
    bool named = id == MSG_ELEMENT_UNBALANCEABLE && symbol != nullptr;
    noted->symbol[0] = named ? symbol[0] : '\0';
    noted->symbol[1] = named && symbol[1] != ' ' ? symbol[1] : '\0';
    noted->symbol[2] = '\0';
  }
  return BALANCE_MESSAGE;
}

/* The first of the `count` substances in which an element has a negative
   count of atoms in `matrix` (a minus read as a number's sign: "H-2O"),
   or -1. */
static int first_negative(const CompositionMatrix *matrix, int elements, int count) {
  for (int s = 0; s < count; ++s)
    for (int e = 0; e < elements; ++e)
      if (matrix->entry[e][s] < 0) return s;
  return -1;
}

/* Runs the stages in order; returns the status, the result text written.
   With `described`, which starts cleared, also fills in what each stage
   found there; with `noted`, the message that ended it. */
[[gnu::always_inline]] static inline int run_stages(const char *equation, CallStorage *call,
                                                   ResultText *out, KmoleReaction *described,
                                                   BalanceMessage *noted) {
  /* too long to be an equation we take */
  if (!split_substances(equation, call))
    return fail_with(out, MSG_SYNTAX, nullptr, described, noted);
  MessageId message;
  if (!check_split(call, &message)) return fail_with(out, message, nullptr, described, noted);
  if (described != nullptr)
    describe_substances(described, call->list, call->count, call->left_count);
  int rows = 0;
  ParseFailure failure = {MSG_SYNTAX, {' ', ' '}};
  bool parsed = parse_substances(call->list, call->marked, call->count, call->markers,
                                 &call->elements, &call->matrix, &rows, &failure);
  /* every substance was parsed unless its brackets stopped the pass; the
     amounts are taken before the solver works on the matrix */
  bool amounts = parsed || (failure.message != MSG_TOO_MANY_BRACKETS &&
                            failure.message != MSG_BAD_BRACKETS);
  if (amounts && (described != nullptr || noted != nullptr)) {
    int negative = first_negative(&call->matrix, call->elements.count, call->count);
    if (described != nullptr) {
      describe_amounts(described, call->list, call->count, &call->elements, &call->matrix);
      described->negative = negative;
    }
    if (noted != nullptr) noted->negative = negative;
  }
  if (!parsed) return fail_with(out, failure.message, failure.symbol, described, noted);
  int n = call->count - 1;
  SolveStatus solved = solve_linear_system(&call->matrix, n, rows, call->coefficients);
  if (solved != SOLVE_OK)
    return fail_with(out, solved == SOLVE_INCONSISTENT ? MSG_CANNOT_BALANCE : MSG_INFINITE_WAYS,
                     nullptr, described, noted);
  call->coefficients[n] = 1.0;
  int multiplier = scale_coefficients(call->coefficients, call->count);
  write_balanced_equation(out, call->coefficients, call->list, call->lengths, call->count);
  if (noted != nullptr) noted->multiplier = multiplier;
  if (described != nullptr)
    describe_coefficients(described, call->coefficients, call->count, multiplier);
  return BALANCE_OK;
}

/* Sets up the working storage of one call and runs the stages into the
   room given; a result that did not fit leaves the text empty. Inline in
   both callers, so that balance_equation's copy does no describing at all. */
[[gnu::always_inline]] static inline int balance_into(const char *equation, char *result,
                                                     size_t room, KmoleReaction *described,
                                                     BalanceMessage *noted = nullptr) {
  CallStorage call;
  std::memset(call.too_long, 0, sizeof call.too_long);
  std::memset(call.marked, 0, sizeof call.marked);
  call.elements.symbols[0] = '\0';
  call.elements.count = 0;
  std::memcpy(call.markers, GROUP_MARKER_TEMPLATE, sizeof call.markers);

  ResultText out;
  result_start(&out, result, room);
  int status = run_stages(equation != nullptr ? equation : "", &call, &out, described, noted);
  if (out.overflowed) {
    result[0] = '\0'; /* a cut text could pass for a whole one */
    return BALANCE_NO_ROOM;
  }
  return status;
}

int balance_equation(const char *equation, char *result, size_t room) {
  if (room == 0 || result == nullptr) return BALANCE_NO_ROOM;
  return balance_into(equation, result, room, nullptr);
}

int balance_equation_noting(const char *equation, char *result, size_t room,
                            BalanceMessage *message) {
  message->id = -1;
  message->symbol[0] = '\0';
  message->multiplier = 0;
  message->negative = -1;
  if (room == 0 || result == nullptr) return BALANCE_NO_ROOM;
  return balance_into(equation, result, room, nullptr, message);
}

int answer_equation(const char *equation, char *result, size_t room, KmoleAnswer *answer) {
  std::memset(answer, 0, sizeof *answer);
  BalanceMessage noted;
  int status = balance_equation_noting(equation, result, room, &noted);
  answer->status = status;
  answer->message = noted.id;
  std::memcpy(answer->message_symbol, noted.symbol, sizeof answer->message_symbol);
  if (status == BALANCE_OK) {
    answer->scaling = noted.multiplier > 0 ? KMOLE_SCALING_WHOLE : KMOLE_SCALING_ROUNDED;
    answer->multiplier = noted.multiplier;
  }
  count_skipped(equation, &answer->skipped, &answer->first_skipped);
  answer->negative = noted.negative;
  return status;
}

int describe_equation(const char *equation, KmoleReaction *reaction) {
  std::memset(reaction, 0, sizeof *reaction);
  reaction->message = -1;
  reaction->negative = -1;
  /* the record's room holds every result */
  reaction->status = balance_into(equation, reaction->result, sizeof reaction->result, reaction);
  describe_skipped(reaction, equation != nullptr ? equation : "");
  describe_sums(reaction);
  return reaction->status;
}
