// SPDX-License-Identifier: MIT
/*
** kmole_module.c - the CPython extension kmole._kmole over libkmole's
** calls (kmole.h). Each call takes its text as a Python str, encodes it in
** UTF-8 (the engine's code page here is UTF-8, as kmolecon-utf8's), runs the
** library with the GIL released and returns plain Python values: dicts,
** lists, strs, ints and floats. Fractions are returned as (numerator,
** denominator) pairs. The library keeps no state and allocates nothing, so
** calls from several threads run side by side.
*/
#define PY_SSIZE_T_CLEAN
#include <Python.h>
#include <structmember.h>
#include <stdlib.h>
#include <string.h>

#include "kmole.h"

/* The UTF-8 bytes of a str argument, at most `limit` of them. NULL with
   ValueError when longer or holding NUL. */
static const char *text_of(PyObject *arg, Py_ssize_t limit, Py_ssize_t *size) {
  const char *bytes = PyUnicode_AsUTF8AndSize(arg, size);
  if (bytes == NULL) return NULL;
  if ((Py_ssize_t)strlen(bytes) != *size) {
    PyErr_SetString(PyExc_ValueError, "the text holds a NUL character");
    return NULL;
  }
  if (*size > limit) {
    PyErr_Format(PyExc_ValueError, "the text is longer than %zd bytes", limit);
    return NULL;
  }
  return bytes;
}

/* `arg`, a str, as the console reads a line: without its line end ("\r\n",
   "\n" or "\r"), and every other control character below U+0020 a blank
   (NUL aside, which text_of refuses). A new reference, the same object when
   neither changes it; NULL with TypeError for anything but a str. */
static PyObject *line_of(PyObject *arg) {
  if (!PyUnicode_Check(arg)) {
    PyErr_SetString(PyExc_TypeError, "a str is expected");
    return NULL;
  }
  Py_ssize_t length = PyUnicode_GET_LENGTH(arg), end = length;
  if (end > 0 && PyUnicode_READ_CHAR(arg, end - 1) == '\n') --end;
  if (end > 0 && PyUnicode_READ_CHAR(arg, end - 1) == '\r') --end;
  int kind = PyUnicode_KIND(arg);
  const void *data = PyUnicode_DATA(arg);
  Py_ssize_t first = 0; /* the first control character to blank */
  for (Py_UCS4 c; first < end && ((c = PyUnicode_READ(kind, data, first)) >= 0x20 || c == 0);)
    ++first;
  if (first == end) {
    if (end == length) {
      Py_INCREF(arg);
      return arg;
    }
    return PyUnicode_Substring(arg, 0, end);
  }
  PyObject *line = PyUnicode_New(end, PyUnicode_MAX_CHAR_VALUE(arg));
  if (line == NULL) return NULL;
  int line_kind = PyUnicode_KIND(line);
  void *line_data = PyUnicode_DATA(line);
  for (Py_ssize_t i = 0; i < end; ++i) {
    Py_UCS4 c = PyUnicode_READ(kind, data, i);
    PyUnicode_WRITE(line_kind, line_data, i, c > 0 && c < 0x20 ? ' ' : c);
  }
  return line;
}

/* line(str) -> the str as the console reads a line (line_of), for the
   package's calls other than balance and balance_many. */
static PyObject *py_line(PyObject *self, PyObject *arg) {
  (void)self;
  return line_of(arg);
}

/* The (text, medium) arguments of the calls that complete: the text's
   UTF-8, checked as text_of checks it, and the medium; NULL on error. */
static const char *text_and_medium(PyObject *args, int *medium) {
  PyObject *arg;
  Py_ssize_t size;
  if (!PyArg_ParseTuple(args, "Ui", &arg, medium)) return NULL;
  return text_of(arg, KMOLE_MAX_TEXT_BYTES, &size);
}

static PyObject *fraction(KmoleFraction f) {
  return Py_BuildValue("(LL)", (long long)f.numerator, (long long)f.denominator);
}

/* A dict built from pairs, stealing the values; NULL on error. */
static int set_item(PyObject *dict, const char *key, PyObject *value) {
  if (value == NULL) return -1;
  int result = PyDict_SetItemString(dict, key, value);
  Py_DECREF(value);
  return result;
}

/* A record from the heap, zeroed, its size set as the library asks. */
static void *new_record(size_t size) {
  size_t *record = calloc(1, size);
  if (record != NULL) *record = size;
  return record;
}

static PyObject *reaction_dict(const KmoleReaction *r) {
  PyObject *d = PyDict_New();
  if (d == NULL) return NULL;
  PyObject *elements = PyList_New(r->element_count);
  PyObject *substances = PyList_New(r->substance_count);
  if (elements == NULL || substances == NULL) goto fail_lists;
  for (int e = 0; e < r->element_count; ++e)
    PyList_SET_ITEM(elements, e, PyUnicode_FromString(r->elements[e]));
  for (int s = 0; s < r->substance_count; ++s) {
    const KmoleSubstance *x = &r->substances[s];
    PyObject *amounts = PyList_New(r->parsed ? r->element_count : 0);
    if (amounts == NULL) goto fail_lists;
    for (int e = 0; r->parsed && e < r->element_count; ++e)
      PyList_SET_ITEM(amounts, e, PyFloat_FromDouble(x->amount[e]));
    double mass = 0;
    int kind;
    kmole_molar_mass(r, s, &mass, &kind);
    PyObject *item = Py_BuildValue("{s:s,s:i,s:i,s:d,s:d,s:i,s:N,s:d,s:i}", "text", x->text,
                                   "side", x->side, "written", x->coefficient_written,
                                   "coefficient", x->coefficient, "value", x->value, "charge",
                                   (int)x->charge, "amounts", amounts, "molar_mass", mass,
                                   "mass_kind", kind);
    if (item == NULL) goto fail_lists;
    PyList_SET_ITEM(substances, s, item);
  }
  PyObject *sums = PyList_New(r->parsed ? r->element_count + 1 : 0);
  if (sums == NULL) goto fail_lists;
  for (int row = 0; r->parsed && row <= r->element_count; ++row)
    PyList_SET_ITEM(sums, row, Py_BuildValue("(dd)", r->sums[row][0], r->sums[row][1]));
  if (set_item(d, "sums", sums) ||
      set_item(d, "status", PyLong_FromLong(r->status)) ||
      set_item(d, "message", PyLong_FromLong(r->message)) ||
      set_item(d, "symbol", PyUnicode_FromString(r->message_symbol)) ||
      set_item(d, "result", PyUnicode_DecodeUTF8(r->result, (Py_ssize_t)strlen(r->result), "replace")) ||
      set_item(d, "parsed", PyLong_FromLong(r->parsed)) ||
      set_item(d, "scaling", PyLong_FromLong(r->scaling)) ||
      set_item(d, "multiplier", PyLong_FromLong(r->multiplier)) ||
      set_item(d, "typed_left", PyLong_FromLong(r->typed_left)) ||
      set_item(d, "skipped", PyLong_FromLong(r->skipped)) ||
      set_item(d, "first_skipped", PyLong_FromLong(r->first_skipped)) ||
      set_item(d, "negative", PyLong_FromLong(r->negative)) ||
      set_item(d, "elements", elements) || set_item(d, "substances", substances)) {
    Py_DECREF(d);
    return NULL;
  }
  return d;
fail_lists:
  Py_XDECREF(elements);
  Py_XDECREF(substances);
  Py_DECREF(d);
  return NULL;
}

/* describe(text) -> dict: kmole_describe's record. */
static PyObject *py_describe(PyObject *self, PyObject *arg) {
  (void)self;
  Py_ssize_t size;
  const char *text = text_of(arg, KMOLE_MAX_TEXT_BYTES, &size);
  if (text == NULL) return NULL;
  KmoleReaction *r = new_record(sizeof *r);
  if (r == NULL) return PyErr_NoMemory();
  Py_BEGIN_ALLOW_THREADS
  kmole_describe(text, r);
  Py_END_ALLOW_THREADS
  PyObject *d = reaction_dict(r);
  free(r);
  return d;
}

/* The text of message id `arg` from one of the catalogue's calls, with
   "%c%c" as stored; "" for an id outside the catalogue. */
static PyObject *catalogue_text(PyObject *arg, const char *(*catalogue)(KmoleMessage)) {
  long id = PyLong_AsLong(arg);
  if (id == -1 && PyErr_Occurred()) return NULL;
  if (id < 0 || id >= KMOLE_MESSAGE_COUNT) return PyUnicode_FromString("");
  const char *t = catalogue((KmoleMessage)id);
  return PyUnicode_DecodeUTF8(t, (Py_ssize_t)strlen(t), "replace");
}

/* message_text(id) -> str: the engine's Russian text. */
static PyObject *py_message_text(PyObject *self, PyObject *arg) {
  (void)self;
  return catalogue_text(arg, kmole_message_text);
}

/* message_english(id) -> str: the same message in English. */
static PyObject *py_message_english(PyObject *self, PyObject *arg) {
  (void)self;
  return catalogue_text(arg, kmole_message_english);
}

/* The class of the answers the extension makes: a subclass of the
   package's lazy Reaction class (answer_type) that keeps the line and the
   balanced text in the object itself, as its fields _equation and text.
   An answer is then one allocation, its fields stored without a lookup,
   and it has room for attributes only once something else is set on it. */
static PyTypeObject *answer_class;
static Py_ssize_t answer_fields; /* the offset of its two fields */

/* answer_type(lazy) -> the class of the answers, made as a subclass of
   `lazy`; the package calls it before it balances, and again with its new
   class when it is imported again (answers made before keep theirs). */
static PyObject *py_answer_type(PyObject *self, PyObject *lazy) {
  (void)self;
  if (!PyType_Check(lazy)) {
    PyErr_SetString(PyExc_TypeError, "answer_type takes a class");
    return NULL;
  }
  if (answer_class == NULL || answer_class->tp_base != (PyTypeObject *)lazy) {
    static PyMemberDef members[] = {
        {"_equation", T_OBJECT_EX, 0, 0, "The line as balanced, read as the console reads it."},
        {"text", T_OBJECT_EX, 0, 0, "Exactly the console's (kmolecon-utf8's) answer."},
        {NULL, 0, 0, 0, NULL}};
    Py_ssize_t fields = ((PyTypeObject *)lazy)->tp_basicsize;
    members[0].offset = fields;
    members[1].offset = fields + (Py_ssize_t)sizeof(PyObject *);
    PyType_Slot slots[] = {{Py_tp_members, members}, {0, NULL}};
    PyType_Spec layout = {"kmole._Answer", (int)(fields + 2 * (Py_ssize_t)sizeof(PyObject *)),
                        0, Py_TPFLAGS_DEFAULT, slots};
    PyObject *bases = PyTuple_Pack(1, lazy);
    if (bases == NULL) return NULL;
    PyObject *made = PyType_FromSpecWithBases(&layout, bases);
    Py_DECREF(bases);
    if (made == NULL) return NULL;
    Py_XSETREF(answer_class, (PyTypeObject *)made);
    answer_fields = fields;
  }
  Py_INCREF(answer_class);
  return (PyObject *)answer_class;
}

/* An answer of the line and its balanced text, its record made on first
   use. NULL on error. */
static PyObject *lazy_answer(PyObject *line, PyObject *text) {
  if (answer_class == NULL) {
    PyErr_SetString(PyExc_RuntimeError, "answer_type was not called");
    return NULL;
  }
  PyObject *made = answer_class->tp_alloc(answer_class, 0);
  if (made == NULL) return NULL;
  PyObject **fields = (PyObject **)((char *)made + answer_fields);
  Py_INCREF(line);
  Py_INCREF(text);
  fields[0] = line;
  fields[1] = text;
  /* Holding two strs, it can be in no cycle, and the collector need not
     walk it: a million answers would otherwise cost the collector as much
     as a tenth of their balance. The class's __setattr__ hands it back to
     the collector (track) before anything else is set on it. */
  PyObject_GC_UnTrack(made);
  return made;
}

/* track(answer): hands back to the collector an answer that lazy_answer
   took from it, before the answer holds anything that may lead back to it.
   Anything else is left as it is. */
static PyObject *py_track(PyObject *self, PyObject *arg) {
  (void)self;
  if (PyObject_IS_GC(arg) && !PyObject_GC_IsTracked(arg)) PyObject_GC_Track(arg);
  Py_RETURN_NONE;
}

/* What the engine said of one line, kept from the balance with the GIL
   released until its object is made. */
struct Answer {
  int status;
  int message;
  int skipped;
  int first_skipped;
  int negative;
  int scaling;
  const char *result; /* in the caller's room for results */
  size_t length;
  char symbol[KMOLE_SYMBOL_SIZE];
};

/* One line's answer as balance_many returns it: when the line balanced
   and nothing in the call's rules refuses it, a lazy Reaction, or with
   `as_text` the answer's text alone (the str the Reaction would hold);
   otherwise the tuple (status, result, message, symbol, skipped,
   first_skipped, scaling, line, negative) for the package to make its
   error of, and *refused is set. Steals `line`. */
static PyObject *answer_of(const struct Answer *a, PyObject *line, int strict, int allow_rounded,
                           int as_text, int *refused) {
  PyObject *text = PyUnicode_DecodeUTF8(a->result, (Py_ssize_t)a->length, "replace");
  if (text == NULL) {
    Py_DECREF(line);
    return NULL;
  }
  *refused = a->status != KMOLE_OK ||
             (strict && (a->skipped || a->negative >= 0 ||
                         (!allow_rounded && a->scaling == KMOLE_SCALING_ROUNDED)));
  if (!*refused && as_text) {
    Py_DECREF(line);
    return text;
  }
  if (!*refused) {
    PyObject *made = lazy_answer(line, text);
    Py_DECREF(line);
    Py_DECREF(text);
    return made;
  }
  PyObject *item = Py_BuildValue("(iNisiiiNi)", a->status, text, a->message, a->symbol, a->skipped,
                                 a->first_skipped, a->scaling, line, a->negative);
  return item;
}

/* One line's answer, balanced with the GIL released, into *a, its result
   written at `room` (at least KMOLE_RESULT_SIZE bytes, which every result
   fits). The record lies in the caller's storage, so one line costs no
   allocation. */
static void answer_line(const char *text, char *room, struct Answer *a) {
  KmoleAnswer r;
  r.size = sizeof r;
  a->status = kmole_answer(text, room, KMOLE_RESULT_SIZE, &r);
  a->message = r.message;
  a->skipped = r.skipped;
  a->first_skipped = r.first_skipped;
  a->negative = r.negative;
  a->scaling = r.scaling;
  memcpy(a->symbol, r.message_symbol, sizeof a->symbol);
  a->result = room;
  a->length = strlen(room);
}

/* balance_one(str, strict, allow_rounded) -> the line's answer as
   balance_many gives it: a lazy Reaction, or the tuple of the engine's
   facts when the call's rules refuse it. */
static PyObject *py_balance_one(PyObject *self, PyObject *const *args, Py_ssize_t count) {
  (void)self;
  if (count != 3) {
    PyErr_SetString(PyExc_TypeError, "balance_one(text, strict, allow_rounded)");
    return NULL;
  }
  int strict = PyObject_IsTrue(args[1]), allow_rounded = PyObject_IsTrue(args[2]);
  if (strict < 0 || allow_rounded < 0) return NULL;
  PyObject *line = line_of(args[0]);
  if (line == NULL) return NULL;
  Py_ssize_t size;
  const char *text = text_of(line, KMOLE_MAX_TEXT_BYTES, &size);
  if (text == NULL) {
    Py_DECREF(line);
    return NULL;
  }
  struct Answer a;
  char room[KMOLE_RESULT_SIZE];
  Py_BEGIN_ALLOW_THREADS
  answer_line(text, room, &a);
  Py_END_ALLOW_THREADS
  int refused = 0;
  return answer_of(&a, line, strict, allow_rounded, 0, &refused);
}

/* balance_many(sequence of str, strict, allow_rounded, as_text) -> (answers,
   others): each line without its line end, encoded first, then balanced in
   slices with the GIL released, each through kmole_answer, which names the
   message and its element. answers[i] is line i's answer (answer_of);
   others lists the places of the tuples, for the package to turn into its
   errors. A slice is as many lines as a thread balances before it makes
   their objects: long enough that two threads seldom wait for each other,
   its results laid end to end in one room, so that it stays small; where
   the results are long, the slice ends where the room does. */
static PyObject *py_balance_many(PyObject *self, PyObject *args) {
  (void)self;
  PyObject *arg;
  int strict, allow_rounded, as_text;
  if (!PyArg_ParseTuple(args, "Oppp", &arg, &strict, &allow_rounded, &as_text))
    return NULL;
  PyObject *seq = PySequence_Fast(arg, "balance_many takes a sequence of str");
  if (seq == NULL) return NULL;
  Py_ssize_t n = PySequence_Fast_GET_SIZE(seq);
  enum { SLICE = 4096, RESULTS_ROOM = SLICE * 64 + KMOLE_RESULT_SIZE };
  PyObject *out = PyList_New(n);
  PyObject *others = PyList_New(0);
  Py_ssize_t slice = n < SLICE ? (n > 0 ? n : 1) : SLICE;
  const char **texts = malloc(sizeof(char *) * (size_t)slice);
  PyObject **shown = calloc((size_t)slice, sizeof(PyObject *)); /* each line without its end */
  struct Answer *answers = malloc(sizeof(struct Answer) * (size_t)slice);
  size_t results_room = slice < SLICE ? (size_t)slice * KMOLE_RESULT_SIZE : RESULTS_ROOM;
  char *results = malloc(results_room);
  PyObject *result = NULL;
  if (out == NULL || others == NULL || texts == NULL || shown == NULL || answers == NULL ||
      results == NULL) {
    PyErr_NoMemory();
    goto done;
  }
  for (Py_ssize_t start = 0, answered; start < n; start += answered) {
    Py_ssize_t count = n - start < slice ? n - start : slice;
    for (Py_ssize_t i = 0; i < count; ++i) {
      shown[i] = line_of(PySequence_Fast_GET_ITEM(seq, start + i));
      Py_ssize_t size;
      texts[i] = shown[i] == NULL ? NULL : text_of(shown[i], KMOLE_MAX_TEXT_BYTES, &size);
      if (texts[i] == NULL) goto done;
    }
    answered = 0;
    Py_BEGIN_ALLOW_THREADS
    for (size_t at = 0; answered < count && results_room - at >= KMOLE_RESULT_SIZE; ++answered) {
      answer_line(texts[answered], results + at, &answers[answered]);
      at += answers[answered].length + 1;
    }
    Py_END_ALLOW_THREADS
    for (Py_ssize_t i = 0; i < count; ++i) {
      if (i >= answered) { /* the room ran out first: the next slice takes it */
        Py_CLEAR(shown[i]);
        continue;
      }
      int refused = 0;
      PyObject *item = answer_of(&answers[i], shown[i], strict, allow_rounded, as_text, &refused);
      shown[i] = NULL; /* answer_of took the reference */
      if (item == NULL) goto done;
      PyList_SET_ITEM(out, start + i, item);
      if (refused) {
        PyObject *place = PyLong_FromSsize_t(start + i);
        int appended = place == NULL ? -1 : PyList_Append(others, place);
        Py_XDECREF(place);
        if (appended < 0) goto done;
      }
    }
  }
  result = PyTuple_Pack(2, out, others);
done:
  for (Py_ssize_t i = 0; shown != NULL && i < slice; ++i) Py_XDECREF(shown[i]);
  free(shown);
  free(texts);
  free(answers);
  free(results);
  Py_XDECREF(out);
  Py_XDECREF(others);
  Py_DECREF(seq);
  return result;
}

/* states(formula) -> dict, or None when it is not one formula. */
static PyObject *py_states(PyObject *self, PyObject *arg) {
  (void)self;
  Py_ssize_t size;
  const char *text = text_of(arg, KMOLE_MAX_TEXT_BYTES, &size);
  if (text == NULL) return NULL;
  KmoleStates states;
  states.size = sizeof states;
  int status;
  Py_BEGIN_ALLOW_THREADS
  status = kmole_oxidation_states(text, &states);
  Py_END_ALLOW_THREADS
  if (status != KMOLE_OK) Py_RETURN_NONE;
  PyObject *elements = PyList_New(states.element_count);
  if (elements == NULL) return NULL;
  for (int e = 0; e < states.element_count; ++e) {
    const KmoleElementState *row = &states.elements[e];
    PyObject *parts = PyList_New(row->part_count);
    if (parts == NULL) {
      Py_DECREF(elements);
      return NULL;
    }
    for (int p = 0; p < row->part_count; ++p)
      PyList_SET_ITEM(parts, p, Py_BuildValue("(NNs)", fraction(row->parts[p].state),
                                              fraction(row->parts[p].count), row->parts[p].group));
    PyObject *item = Py_BuildValue("{s:s,s:N,s:i,s:N,s:i,s:s,s:i,s:N}", "symbol", row->symbol,
                                   "count", fraction(row->count), "decided", row->decided,
                                   "state", fraction(row->state), "rule", row->rule, "ion", row->ion,
                                   "mixed", row->mixed, "parts", parts);
    if (item == NULL) {
      Py_DECREF(elements);
      return NULL;
    }
    PyList_SET_ITEM(elements, e, item);
  }
  return Py_BuildValue("{s:i,s:N}", "charge", (int)states.charge, "elements", elements);
}

/* electrons(text, medium) -> dict: kmole_electron_balance over the answer
   of `text`, the engine's own with medium 0, or the completion's in
   medium 1 (acid) or 2 (base), the couples' where they chose it. */
static PyObject *py_electrons(PyObject *self, PyObject *args) {
  (void)self;
  int medium;
  const char *text = text_and_medium(args, &medium);
  if (text == NULL) return NULL;
  KmoleReaction *r = new_record(sizeof *r);
  KmoleCompletion *c = new_record(sizeof *c);
  KmoleElectrons *e = new_record(sizeof *e);
  PyObject *d = NULL, *rows = NULL, *oxidants = NULL, *reductants = NULL;
  if (r == NULL || c == NULL || e == NULL) {
    PyErr_NoMemory();
    goto done;
  }
  Py_BEGIN_ALLOW_THREADS
  if (medium == 0) {
    kmole_describe(text, r);
  } else {
    kmole_complete(text, medium, c);
    kmole_describe_completion(c, r);
  }
  kmole_electron_balance(r, e);
  Py_END_ALLOW_THREADS
  rows = PyList_New(e->row_count);
  oxidants = PyList_New(0);
  reductants = PyList_New(0);
  if (rows == NULL || oxidants == NULL || reductants == NULL) goto done;
  for (int i = 0; i < e->row_count; ++i) {
    const KmoleElectronRow *row = &e->rows[i];
    PyList_SET_ITEM(rows, i, Py_BuildValue("(sNNNN)", row->symbol, fraction(row->from),
                                           fraction(row->to), fraction(row->atoms),
                                           fraction(row->electrons)));
  }
  for (int s = 0; s < r->substance_count; ++s) {
    PyObject *name = PyUnicode_FromString(r->substances[s].text);
    if (name == NULL) goto done;
    int failed = (e->oxidant[s] && PyList_Append(oxidants, name) < 0) ||
                 (e->reductant[s] && PyList_Append(reductants, name) < 0);
    Py_DECREF(name);
    if (failed) goto done;
  }
  /* the substance a state of which is not decided, as written; "" for none */
  const char *undecided = e->undecided_substance >= 0 && e->undecided_substance < r->substance_count
                              ? r->substances[e->undecided_substance].text
                              : "";
  d = Py_BuildValue("{s:i,s:N,s:N,s:N,s:N,s:N,s:N,s:i,s:s,s:s}", "status", e->status, "rows", rows,
                    "oxidants", oxidants, "reductants", reductants, "gained",
                    fraction(e->gained), "lost", fraction(e->lost), "free",
                    fraction(e->free_electrons), "balanced", e->balanced, "symbol",
                    e->undecided_symbol, "substance", undecided);
  rows = oxidants = reductants = NULL;
done:
  Py_XDECREF(rows);
  Py_XDECREF(oxidants);
  Py_XDECREF(reductants);
  free(r);
  free(c);
  free(e);
  return d;
}

static PyObject *int_list(const int64_t *values, int count) {
  PyObject *list = PyList_New(count);
  if (list == NULL) return NULL;
  for (int i = 0; i < count; ++i) PyList_SET_ITEM(list, i, PyLong_FromLongLong(values[i]));
  return list;
}

/* complete(text, medium) -> dict. */
static PyObject *py_complete(PyObject *self, PyObject *args) {
  (void)self;
  int medium;
  const char *text = text_and_medium(args, &medium);
  if (text == NULL) return NULL;
  KmoleCompletion *c = new_record(sizeof *c);
  KmoleReaction *r = new_record(sizeof *r);
  if (c == NULL || r == NULL) {
    free(c);
    free(r);
    return PyErr_NoMemory();
  }
  char latex[2 * KMOLE_RESULT_SIZE];
  Py_BEGIN_ALLOW_THREADS
  kmole_complete(text, medium, c);
  kmole_describe_completion(c, r);
  if (kmole_latex(r, latex, sizeof latex) < 0) latex[0] = '\0';
  Py_END_ALLOW_THREADS
  PyObject *d = Py_BuildValue("{s:i,s:i,s:s,s:s,s:i,s:i,s:i,s:i,s:i,s:N,s:N,s:s}", "status", c->status,
                              "message", c->message, "text", c->text, "balanced", c->balanced,
                              "water_side", c->water_side, "ion_side", c->ion_side, "water_typed",
                              c->water_typed, "ion_typed", c->ion_typed, "by_couples",
                              c->by_couples, "coefficients",
                              int_list(c->coefficients, c->substance_count), "reaction",
                              reaction_dict(r), "latex", latex);
  free(c);
  free(r);
  return d;
}

/* work(text) -> dict: kmole_work over kmole_describe's record, with the
   basis and the simplest balance written out. */
static PyObject *py_work(PyObject *self, PyObject *arg) {
  (void)self;
  Py_ssize_t size;
  const char *text = text_of(arg, KMOLE_MAX_TEXT_BYTES, &size);
  if (text == NULL) return NULL;
  KmoleReaction *r = new_record(sizeof *r);
  KmoleWork *w = new_record(sizeof *w);
  char *written = malloc(KMOLE_RESULT_SIZE);
  PyObject *d = NULL, *basis = NULL, *values = NULL, *elementary = NULL;
  if (r == NULL || w == NULL || written == NULL) {
    PyErr_NoMemory();
    goto done;
  }
  Py_BEGIN_ALLOW_THREADS
  kmole_describe(text, r);
  kmole_work(r, w);
  Py_END_ALLOW_THREADS
  basis = PyList_New(w->basis_count);
  values = PyList_New(w->substance_count);
  elementary = PyList_New(w->elementary_count);
  if (basis == NULL || values == NULL || elementary == NULL) goto done;
  for (int b = 0; b < w->basis_count; ++b) {
    kmole_write_equation(r, w->basis[b], written, KMOLE_RESULT_SIZE);
    PyList_SET_ITEM(basis, b, PyUnicode_FromString(written));
  }
  for (int k = 0; k < w->elementary_count; ++k) {
    kmole_write_equation(r, w->elementary[k], written, KMOLE_RESULT_SIZE);
    PyList_SET_ITEM(elementary, k, PyUnicode_FromString(written));
  }
  for (int s = 0; s < w->substance_count; ++s) PyList_SET_ITEM(values, s, fraction(w->value[s]));
  written[0] = '\0';
  if (w->simplest_kind == KMOLE_SIMPLEST_BY_COUPLES || w->simplest_kind == KMOLE_SIMPLEST_LEAST_SUM)
    kmole_write_equation(r, w->simplest, written, KMOLE_RESULT_SIZE);
  d = Py_BuildValue("{s:i,s:i,s:i,s:i,s:i,s:N,s:L,s:N,s:N,s:N,s:i,s:i,s:s,s:N}", "status", w->status,
                    "rank", w->rank, "dimension", w->dimension, "fixed", w->fixed,
                    "forcing_row", w->forcing_row, "values", values, "multiplier",
                    (long long)w->multiplier, "whole", int_list(w->whole, w->substance_count),
                    "basis", basis, "elementary", elementary, "elementary_complete",
                    w->elementary_complete, "simplest_kind", w->simplest_kind, "simplest", written,
                    "simplest_coefficients", int_list(w->simplest, w->substance_count));
  values = basis = elementary = NULL;
done:
  Py_XDECREF(elementary);
  Py_XDECREF(basis);
  Py_XDECREF(values);
  free(r);
  free(w);
  free(written);
  return d;
}

/* latex(text) -> str, or None without a balance. */
static PyObject *py_latex(PyObject *self, PyObject *arg) {
  (void)self;
  Py_ssize_t size;
  const char *text = text_of(arg, KMOLE_MAX_TEXT_BYTES, &size);
  if (text == NULL) return NULL;
  KmoleReaction *r = new_record(sizeof *r);
  char *out = malloc(2 * KMOLE_RESULT_SIZE);
  PyObject *result = NULL;
  int length = -1;
  if (r == NULL || out == NULL) {
    PyErr_NoMemory();
  } else {
    Py_BEGIN_ALLOW_THREADS
    kmole_describe(text, r);
    length = kmole_latex(r, out, 2 * KMOLE_RESULT_SIZE);
    Py_END_ALLOW_THREADS
    if (length < 0 || (size_t)length >= 2 * KMOLE_RESULT_SIZE) {
      result = Py_None;
      Py_INCREF(result);
    } else {
      result = PyUnicode_DecodeUTF8(out, length, "replace");
    }
  }
  free(r);
  free(out);
  return result;
}

/* atomic_weight(symbol) -> float, 0.0 for no element. */
/* format_message(id, symbol, language) -> str: kmole_format_message, the
   Russian as the engine's answer writes it; "" outside the catalogue. */
static PyObject *py_format_message(PyObject *self, PyObject *args) {
  (void)self;
  int id, language;
  const char *symbol;
  if (!PyArg_ParseTuple(args, "isi", &id, &symbol, &language)) return NULL;
  char text[256];
  if (kmole_format_message((KmoleMessage)id, symbol, language, text, sizeof text) < 0) text[0] = '\0';
  return PyUnicode_FromString(text);
}

/* formula_text(formula) -> str: kmole_formula_text, "" for no formula. */
static PyObject *py_formula_text(PyObject *self, PyObject *arg) {
  (void)self;
  Py_ssize_t size;
  const char *text = text_of(arg, KMOLE_MAX_TEXT_BYTES, &size);
  if (text == NULL) return NULL;
  char shown[KMOLE_FORMULA_TEXT_SIZE];
  if (kmole_formula_text(text, shown, sizeof shown) < 0) shown[0] = '\0';
  return PyUnicode_DecodeUTF8(shown, (Py_ssize_t)strlen(shown), "replace");
}

/* formula_mass(formula) -> (mass, kind): kmole_formula_mass. */
static PyObject *py_formula_mass(PyObject *self, PyObject *arg) {
  (void)self;
  Py_ssize_t size;
  const char *text = text_of(arg, KMOLE_MAX_TEXT_BYTES, &size);
  if (text == NULL) return NULL;
  double mass = 0;
  int kind;
  Py_BEGIN_ALLOW_THREADS
  kmole_formula_mass(text, &mass, &kind);
  Py_END_ALLOW_THREADS
  return Py_BuildValue("(di)", mass, kind);
}

static PyObject *py_atomic_weight(PyObject *self, PyObject *arg) {
  (void)self;
  Py_ssize_t size;
  const char *text = text_of(arg, 8, &size);
  if (text == NULL) return NULL;
  return PyFloat_FromDouble(kmole_atomic_weight(text, NULL));
}

/* status_text(status) -> str: kmole_status_text. */
static PyObject *py_status_text(PyObject *self, PyObject *arg) {
  (void)self;
  long status = PyLong_AsLong(arg);
  if (status == -1 && PyErr_Occurred()) return NULL;
  return PyUnicode_FromString(kmole_status_text(status < -1 || status > 1000 ? -1 : (int)status));
}

static PyMethodDef METHODS[] = {
    {"describe", py_describe, METH_O, "kmole_describe's record of an equation, as a dict."},
    {"message_text", py_message_text, METH_O, "The catalogue text of a message id."},
    {"message_english", py_message_english, METH_O, "The same message in English."},
    {"balance_one", (PyCFunction)(void (*)(void))py_balance_one, METH_FASTCALL,
     "Balances one str: its answer as balance_many gives it."},
    {"balance_many", py_balance_many, METH_VARARGS,
     "Balances every str of a sequence: (answers, places of the refused)."},
    {"line", py_line, METH_O, "A str as the console reads a line."},
    {"answer_type", py_answer_type, METH_O, "The class of the answers, a subclass of the given one."},
    {"track", py_track, METH_O, "Hands an answer back to the cycle collector."},
    {"states", py_states, METH_O, "Oxidation states of one formula, or None."},
    {"complete", py_complete, METH_VARARGS, "A skeleton completed in a medium (1 acid, 2 base)."},
    {"electrons", py_electrons, METH_VARARGS, "The electron balance of an answer (medium 0: none)."},
    {"work", py_work, METH_O, "The algebraic method over an equation."},
    {"latex", py_latex, METH_O, "The balanced equation for mhchem, or None."},
    {"atomic_weight", py_atomic_weight, METH_O, "The atomic weight of an element symbol."},
    {"formula_mass", py_formula_mass, METH_O, "The molar mass of one formula and its KmoleMass."},
    {"formula_text", py_formula_text, METH_O, "A formula with its numbers as the engine reads them."},
    {"format_message", py_format_message, METH_VARARGS, "A message naming its element (0 ru, 1 en)."},
    {"status_text", py_status_text, METH_O, "The English name of a status of the library."},
    {NULL, NULL, 0, NULL}};

static struct PyModuleDef MODULE = {PyModuleDef_HEAD_INIT, "kmole._kmole",
                                    "The K_MOLE balancing engine (libkmole) for Python.", -1,
                                    METHODS, NULL, NULL, NULL, NULL};

/* The numbers of kmole.h the package speaks of, each under its name less
   KMOLE_: the values are the header's own. */
#define CONSTANT(name) {#name, KMOLE_##name}
static const struct {
  const char *name;
  long value;
} CONSTANTS[] = {
    CONSTANT(OK), CONSTANT(MESSAGE), CONSTANT(NO_ROOM), CONSTANT(MISUSE), CONSTANT(NOT_FORMULA),
    CONSTANT(NOT_READ), CONSTANT(NOT_PARSED), CONSTANT(NOT_BALANCED), CONSTANT(NO_MASS),
    CONSTANT(NO_CHANGE), CONSTANT(UNDECIDED), CONSTANT(AMBIGUOUS), CONSTANT(NOTHING_ADDED),
    CONSTANT(CANNOT), CONSTANT(TOO_LONG), CONSTANT(OVERFLOW),
    CONSTANT(SIDE_NONE), CONSTANT(SIDE_LEFT), CONSTANT(SIDE_RIGHT),
    CONSTANT(SCALING_NONE), CONSTANT(SCALING_WHOLE), CONSTANT(SCALING_ROUNDED),
    CONSTANT(MASS_NONE), CONSTANT(MASS_STANDARD), CONSTANT(MASS_FROM_MASS_NUMBER),
    CONSTANT(LANGUAGE_RUSSIAN), CONSTANT(LANGUAGE_ENGLISH),
    CONSTANT(MEDIUM_ACID), CONSTANT(MEDIUM_BASE),
    /* MSG_SYNTAX and the others, one for each message there is */
#define MESSAGE_CONSTANT(name) CONSTANT(MSG_##name),
    KMOLE_MESSAGE_MAP(MESSAGE_CONSTANT)
#undef MESSAGE_CONSTANT
    CONSTANT(MESSAGE_COUNT), CONSTANT(MAX_EQUATION_CHARS), CONSTANT(MAX_SUBSTANCES),
    CONSTANT(MAX_ELEMENTS), {"RESULT_SIZE", (long)KMOLE_RESULT_SIZE},
};
#undef CONSTANT

PyMODINIT_FUNC PyInit__kmole(void) {
  PyObject *m = PyModule_Create(&MODULE);
  if (m == NULL) return NULL;
  if (PyModule_AddStringConstant(m, "VERSION", kmole_version()) < 0 ||
      PyModule_AddObject(m, "ELECTRON_MASS", PyFloat_FromDouble(KMOLE_ELECTRON_MASS)) < 0) {
    Py_DECREF(m);
    return NULL;
  }
  for (size_t i = 0; i < sizeof CONSTANTS / sizeof CONSTANTS[0]; ++i) {
    if (PyModule_AddIntConstant(m, CONSTANTS[i].name, CONSTANTS[i].value) < 0) {
      Py_DECREF(m);
      return NULL;
    }
  }
  return m;
}
