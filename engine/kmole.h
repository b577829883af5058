// SPDX-License-Identifier: MIT
/*
** kmole.h - the balancing engine of K_MOLE 2.0, for C and C++ callers.
**
** One call, kmole_balance_equation, turns one equation text without coefficients
** ("FeO1.5+HCl=FeCl3+H2O") into the same equation with whole-number
** coefficients ("2 FeO1.5 + 6 HCl = 2 FeCl3 + 3 H2O"), or into one message of
** the catalogue below. The engine keeps no state between calls and allocates
** nothing: every call sets up its fixed-size working storage afresh, so calls
** on different threads do not disturb each other.
**
** The texts of the catalogue are strings in the code page the library was
** built for: UTF-8 for the installed library libkmole (and code pages 866
** and 1251 in builds made for single-byte programs).
**
** This header is C11 and C++17 alike: no C++-only construct, and the
** functions have C linkage in both languages. Every name it declares
** begins with kmole_, KMOLE_ or Kmole, so that it can be included beside
** anything else.
*/
#ifndef KMOLE_H
#define KMOLE_H

#include <stddef.h>
#include <stdint.h>

#ifdef __cplusplus
extern "C" {
#endif

/* ---- version ----------------------------------------------------------
   The version of this header; kmole_version() gives the library's, which a
   program can compare with it. The build takes its version from here. */

#define KMOLE_VERSION_MAJOR 2
#define KMOLE_VERSION_MINOR 0
#define KMOLE_VERSION_PATCH 0
#define KMOLE_VERSION_TEXT_(n) #n
#define KMOLE_VERSION_TEXT(n) KMOLE_VERSION_TEXT_(n)
#define KMOLE_VERSION_STRING                                                      \
  KMOLE_VERSION_TEXT(KMOLE_VERSION_MAJOR) "." KMOLE_VERSION_TEXT(KMOLE_VERSION_MINOR) "." \
      KMOLE_VERSION_TEXT(KMOLE_VERSION_PATCH)

/* The version as one number to compare: major * 1000000 + minor * 1000 +
   patch, 2000000 for 2.0.0. */
#define KMOLE_VERSION_NUMBER \
  (KMOLE_VERSION_MAJOR * 1000000 + KMOLE_VERSION_MINOR * 1000 + KMOLE_VERSION_PATCH)

/* KMOLE_VERSION_STRING of the library that runs, "2.0.0". */
const char *kmole_version(void);
/* KMOLE_VERSION_NUMBER of the library that runs: a program built with a
   newer header than the library it meets can tell (and refuse to go on). */
int kmole_version_number(void);

/* ---- limits ---------------------------------------------------------- */

/* The longest equation text a program built on the library reads from its
   user, terminator not counted: a line or a field of at most this many
   bytes. The engine takes longer texts up to 255 characters other than
   blanks, and answers a longer one with the syntax message. */
#define KMOLE_MAX_EQUATION_CHARS 254

/* The longest text, in bytes and terminator not counted, that the packages
   built on the library (for Python and for JavaScript) hand the engine in
   one call: they refuse a longer one, and answer every shorter one as the
   library does. The library itself takes a text of any length. */
#define KMOLE_MAX_TEXT_BYTES 4095

/*
** The longest result text any input can produce, terminator included.
**
** A result holds at most 20 substances, whose texts together take at most
** 256 - N characters of the 255 that an equation may hold without its
** blanks (its N - 1 separators are not written back). Every written
** substance brings at most a separator of 3 characters and a coefficient of
** at most 309 digits ("%.0f" of the largest finite double) with its blank:
** 256 + 312 * 20 = 6496 characters, and the terminator. Every message is far
** shorter. A caller that passes this room never sees KMOLE_NO_ROOM; one
** that passes less learns from KMOLE_NO_ROOM that its room was short.
*/
#define KMOLE_RESULT_SIZE ((size_t)6497)

/* ---- statuses -----------------------------------------------------------
   Every call that reports how it went returns one of these; a call that
   writes a text returns the text's length instead, or a status below 0
   negated (-KMOLE_MISUSE). kmole_status_text names any of them. */

typedef enum KmoleStatus {
  KMOLE_OK = 0,             /* done: the result or the record holds the answer */
  KMOLE_MESSAGE = 1,        /* the equation is answered with one message of the catalogue */
  KMOLE_NO_ROOM = 2,        /* the text did not fit the room given: it is empty (when
                               room > 0); nothing was cut */
  KMOLE_MISUSE = 3,         /* the call was handed what it cannot take: a null pointer, a
                               record whose size is below its first two fields, a substance
                               index or a medium outside its range; nothing is written
                               beyond the status of a record that has room for it */
  KMOLE_NOT_FORMULA = 4,    /* the text is not one substance the engine reads whole */
  KMOLE_NOT_READ = 5,       /* the text holds bytes the engine passes over (the record's
                               skipped): an answer would be for another text */
  KMOLE_NOT_PARSED = 6,     /* the record holds no parse of every substance */
  KMOLE_NOT_BALANCED = 7,   /* the record holds no balanced equation with whole coefficients
                               (a message, rounded coefficients, an overflow) */
  KMOLE_NO_MASS = 8,        /* no molar mass: a symbol is no element, an amount is below 0,
                               or the amounts give no positive finite mass */
  KMOLE_NO_CHANGE = 9,      /* no element changes its oxidation state */
  KMOLE_UNDECIDED = 10,     /* an oxidation state the answer needs is not decided */
  KMOLE_AMBIGUOUS = 11,     /* more than one answer, and the rules do not choose one */
  KMOLE_NOTHING_ADDED = 12, /* the skeleton balances as typed: nothing was added */
  KMOLE_CANNOT = 13,        /* no amounts of water and the medium's ion balance it */
  KMOLE_TOO_LONG = 14,      /* the answer would pass the engine's limits */
  KMOLE_OVERFLOW = 15,      /* the exact arithmetic left 64 bits */
  KMOLE_STATUS_COUNT
} KmoleStatus;

/* A short English text (ASCII) naming `status`, such as "misuse of the
   library"; for a value outside KmoleStatus (negated ones included),
   "unknown status". The text is static: the caller owns nothing. */
const char *kmole_status_text(int status);

/* ---- records ------------------------------------------------------------
   Every record the library fills or reads starts with its size, which the
   caller sets before the call:

       KmoleReaction reaction;
       reaction.size = sizeof reaction;
       kmole_describe("H2+O2=H2O", &reaction);

   The library fills only the first `size` bytes of a record, and reads
   only those of a record it is handed, taking the fields a smaller record
   lacks as 0: a program built against an older header, whose records are
   shorter, keeps working. A size below the record's first two fields (the
   size and the status) is KMOLE_MISUSE. */

/* ---- the call -------------------------------------------------------- */

/*
** Balances `equation`, a terminated text of single-byte characters that is
** only read. Writes the balanced equation or one message into `result`,
** which has `room` bytes, and returns the status saying which: KMOLE_OK,
** KMOLE_MESSAGE or KMOLE_NO_ROOM. Nothing is ever written past
** result[room - 1]; the result is always terminated when room > 0, and
** room == 0 writes nothing and returns KMOLE_NO_ROOM. A null `equation` or
** `result` is KMOLE_MISUSE.
*/
int kmole_balance_equation(const char *equation, char *result, size_t room);

/* ---- the message catalogue ------------------------------------------- */

/* [message-catalogue] the messages in the order of their ids, one row
   XX(name) each. The enum below is made of it, KMOLE_MSG_SYNTAX = 0 to
   KMOLE_MSG_INFINITE_WAYS = 10; a program that keeps a table by message (its
   own names, its texts) may make it the same way, and it then holds every
   message there is. */
#define KMOLE_MESSAGE_MAP(XX) \
  XX(SYNTAX)                  \
  XX(TOO_MANY_SUBSTANCES)     \
  XX(BAD_EQUALS)              \
  XX(BAD_PLUS)                \
  XX(TOO_MANY_BRACKETS)       \
  XX(BAD_BRACKETS)            \
  XX(TOO_MANY_ELEMENTS)       \
  XX(ELEMENT_UNBALANCEABLE) /* its text holds "%c%c" for the element symbol */ \
  XX(CHARGE_VIOLATED)         \
  XX(CANNOT_BALANCE)          \
  XX(INFINITE_WAYS)

typedef enum KmoleMessage {
#define KMOLE_MESSAGE_ENUMERATOR_(name) KMOLE_MSG_##name,
  KMOLE_MESSAGE_MAP(KMOLE_MESSAGE_ENUMERATOR_)
#undef KMOLE_MESSAGE_ENUMERATOR_
  KMOLE_MESSAGE_COUNT
} KmoleMessage;

/* The catalogue text of `id` in this library's code page, as stored (with
   "%c%c" where KMOLE_MSG_ELEMENT_UNBALANCEABLE names its element); "" for an id
   outside the catalogue. */
const char *kmole_message_text(KmoleMessage id);
/* The same message in English, ASCII in every code page ("Element %c%c
   cannot be balanced"), for callers whose readers read English; the
   engine's answers themselves stay in Russian. "" outside the catalogue. */
const char *kmole_message_english(KmoleMessage id);

typedef enum KmoleLanguage {
  KMOLE_LANGUAGE_RUSSIAN = 0, /* the engine's own texts, in this library's code page
                                 (UTF-8 for libkmole) */
  KMOLE_LANGUAGE_ENGLISH = 1  /* ASCII */
} KmoleLanguage;

/*
** Writes message `id` in `language` (KmoleLanguage) with the element
** `symbol` ("N", "Cu"; null or "" for none) in the place the catalogue
** keeps for it: in Russian as two characters, a blank after a one-letter
** symbol, exactly as kmole_balance_equation's answer writes it ("Элемент N
** не может быть уравнен" with two blanks); in English the symbol as given.
** Returns the length of that text, which is written when it fits `room`
** (text is empty otherwise; a null text with room 0 only measures it), or
** -KMOLE_MISUSE for an id or language outside the catalogue.
*/
int kmole_format_message(KmoleMessage id, const char *symbol, int language, char *text,
                         size_t room);

/* ---- the reaction described ------------------------------------------ */

/*
** kmole_describe runs the stages of kmole_balance_equation once and tells the
** caller what they found, in a record the caller owns: the result text and
** status (byte for byte kmole_balance_equation's), the message, the substances as
** split with their sides, coefficients and charges, the element symbols and
** each substance's amount of each element as parsed (brackets, hydrate part
** and fractional amounts applied), and the bytes of the text that the engine
** passed over without reading them, which a balance shown for the text
** would silently leave out.
*/

#define KMOLE_MAX_SUBSTANCES 20  /* substances of one equation */
#define KMOLE_MAX_ELEMENTS 20    /* distinct element symbols of one equation */
#define KMOLE_SUBSTANCE_SIZE 64  /* one substance as written: 63 characters and a terminator */
#define KMOLE_SYMBOL_SIZE 3      /* an element symbol: two characters at most and a terminator */

/* Where a substance stands in the balanced equation. */
typedef enum KmoleSide {
  KMOLE_SIDE_NONE = 0,  /* nowhere: its coefficient is zero, or no balance was written */
  KMOLE_SIDE_LEFT = 1,
  KMOLE_SIDE_RIGHT = 2
} KmoleSide;

/* How the coefficients of a balanced equation were made. */
typedef enum KmoleScaling {
  KMOLE_SCALING_NONE = 0,   /* no balanced equation was written */
  KMOLE_SCALING_WHOLE = 1,  /* a multiplier from 1 to 1000 made every coefficient whole */
  KMOLE_SCALING_ROUNDED = 2 /* none did: the coefficients were printed rounded, and the
                               equation as printed may not balance */
} KmoleScaling;

typedef struct KmoleSubstance {
  char text[KMOLE_SUBSTANCE_SIZE]; /* as written, without blanks, terminated */
  int32_t side;                        /* KmoleSide */
  int32_t coefficient_written;         /* 1 when a number stands before it in the result */
  double coefficient;              /* the whole number printed before it, exactly; 1 when
                                      none is printed; 0 on KMOLE_SIDE_NONE */
  double value;                    /* the coefficient as the engine held it, scaled and
                                      oriented: above 0 on the left, below 0 on the right */
  int32_t charge;                  /* elementary charges; -1 for the electron */
  double amount[KMOLE_MAX_ELEMENTS]; /* amount[e]: how much of elements[e] it holds */
} KmoleSubstance;

typedef struct KmoleReaction {
  size_t size; /* set by the caller: sizeof (KmoleReaction) */
  int32_t status;  /* KMOLE_OK or KMOLE_MESSAGE, as kmole_balance_equation returns */
  int32_t message; /* the KmoleMessage of the result on KMOLE_MESSAGE; -1 on KMOLE_OK */
  char result[KMOLE_RESULT_SIZE]; /* the result text, as kmole_balance_equation writes it */
  char message_symbol[KMOLE_SYMBOL_SIZE]; /* the element KMOLE_MSG_ELEMENT_UNBALANCEABLE names */
  int32_t substance_count; /* 2 to 20 once the text split into substances that pass the split's
                          checks; 0 when it did not, and nothing below is set */
  int32_t parsed;          /* 1 once every substance was parsed: charges, elements and amounts
                          are set (with KMOLE_MSG_TOO_MANY_ELEMENTS, for the first 20 symbols) */
  int32_t element_count;   /* distinct element symbols, in order of first appearance */
  char elements[KMOLE_MAX_ELEMENTS][KMOLE_SYMBOL_SIZE]; /* as parsed: "Fe", "N" */
  int32_t charged;         /* substances whose charge is not 0 */
  int32_t scaling;         /* KmoleScaling */
  int32_t multiplier;      /* the multiplier with KMOLE_SCALING_WHOLE; 0 otherwise */
  KmoleSubstance substances[KMOLE_MAX_SUBSTANCES]; /* in input order */
  int32_t skipped;         /* bytes of the equation text, blanks aside, that the engine passed
                          over without reading them as notation: a stray character in a
                          formula ("H2O" with a "«" typed into it), a lower-case letter after no capital, a digit
                          no number reader takes, any byte from 0x80 up. 0 for a text the
                          engine read whole, and for one longer than it splits (answered
                          with KMOLE_MSG_SYNTAX before anything is read) */
  int32_t first_skipped;   /* the offset in the equation text of the first of them; -1 when none */
  int32_t typed_left;      /* with substance_count: how many substances, from the first, were
                          written left of the "="; the others were written right of it */
  double sums[KMOLE_MAX_ELEMENTS + 1][2]; /* with KMOLE_OK, the check of the answer: for
                          each element (in the order of elements), then the charge (row
                          element_count), coefficient as printed times amount summed over
                          the substances on the left [0] and on the right [1]; 0 otherwise */
  int32_t negative;        /* the first substance (input order) in which an element has a
                          negative count of atoms: a minus the engine read as the sign of a
                          number ("H-2O"), which no formula has, so that a balance of it is
                          none of substances; -1 when none is, or no amounts are set */
} KmoleReaction;

/* The answer to an equation without the rest of the record: what a program
   that balances many equations needs to show or refuse each one. */
typedef struct KmoleAnswer {
  size_t size;     /* set by the caller: sizeof (KmoleAnswer) */
  int32_t status;  /* KMOLE_OK, KMOLE_MESSAGE or KMOLE_NO_ROOM, as kmole_balance_equation
                      returns it */
  int32_t message; /* the KmoleMessage on KMOLE_MESSAGE; -1 otherwise */
  char message_symbol[KMOLE_SYMBOL_SIZE]; /* the element KMOLE_MSG_ELEMENT_UNBALANCEABLE names */
  int32_t scaling;    /* KmoleScaling */
  int32_t multiplier; /* with KMOLE_SCALING_WHOLE; 0 otherwise */
  int32_t skipped;       /* as KmoleReaction's */
  int32_t first_skipped; /* likewise */
  int32_t negative;      /* likewise */
} KmoleAnswer;

/*
** Balances `equation` into `result` (of `room` bytes) exactly as
** kmole_balance_equation does, and fills *answer with what kmole_describe's
** record would say of it in the same fields, at a fraction of the cost: no
** substances, amounts or sums. Returns the status, also stored; KMOLE_MISUSE
** for a null argument or a record too small.
*/
int kmole_answer(const char *equation, char *result, size_t room, KmoleAnswer *answer);

/*
** Balances `equation` as kmole_balance_equation does and describes the reaction
** in *reaction, which is filled as far as the stages got: every field not
** named as set is 0 (or empty). Returns the status, KMOLE_OK or
** KMOLE_MESSAGE (the record's result has room for every result), or
** KMOLE_MISUSE for a null argument or a record too small.
*/
int kmole_describe(const char *equation, KmoleReaction *reaction);

/* 1 when `symbol` ("Fe", "N") is the symbol of one of the 118 chemical
   elements, 0 otherwise (the engine itself takes any capital letter, with a
   small letter or not, as a symbol). */
int kmole_is_element(const char *symbol);

/* ---- masses ------------------------------------------------------------ */

/* The molar mass of the electron, "e" in an equation, in g/mol. */
#define KMOLE_ELECTRON_MASS 0.000548579909

/*
** The atomic weight of the element `symbol` ("Fe", "N") in g/mol: the
** IUPAC/CIAAW standard atomic weight of 2021 abridged to five significant
** figures (the conventional value where the standard weight is an interval:
** H 1.008, C 12.011, Cl 35.45), or, for an element without a standard atomic
** weight (Tc, Pm, Po to Ac, Np and after), the mass number of its
** longest-lived isotope. 0 for a symbol that is no element. When
** `from_mass_number` is not null, it is set to 1 for a mass number, else 0.
*/
double kmole_atomic_weight(const char *symbol, int *from_mass_number);

/* What a molar mass was made from. */
typedef enum KmoleMass {
  KMOLE_MASS_NONE = 0,            /* no molar mass */
  KMOLE_MASS_STANDARD = 1,        /* from standard atomic weights alone */
  KMOLE_MASS_FROM_MASS_NUMBER = 2 /* an element of it has no standard atomic weight,
                                     and a mass number stands for it */
} KmoleMass;

/*
** The molar mass in g/mol of substance `substance` (0 to substance_count - 1)
** of a record filled by kmole_describe, from its amounts as parsed: the sum
** of amount times atomic weight, less charge times KMOLE_ELECTRON_MASS (the
** electron "e" weighs KMOLE_ELECTRON_MASS). Writes it to *grams_per_mole
** and what it was made from to *kind (a KmoleMass), each when not null, and
** returns KMOLE_OK. Otherwise writes 0 and KMOLE_MASS_NONE and returns
** KMOLE_NOT_PARSED when the record holds no parse of it (or only part, with
** KMOLE_MSG_TOO_MANY_ELEMENTS), KMOLE_NO_MASS when it has no molar mass (a
** symbol of it is no element, an amount of it is negative, "H-2O", or its
** amounts give no positive finite mass), or KMOLE_MISUSE for a null record,
** one too small, or a substance outside it.
*/
int kmole_molar_mass(const KmoleReaction *reaction, int substance, double *grams_per_mole,
                     int *kind);

/*
** The molar mass in g/mol of the one formula `formula` ("KMnO4", "SO4{2-}",
** "CuSO4*5H2O"), read as an equation holds it, ions included (less charge
** times KMOLE_ELECTRON_MASS): kmole_molar_mass of it as a substance, with
** the same outputs and statuses, and KMOLE_NOT_FORMULA for a text that is
** not one substance the engine reads whole; KMOLE_MISUSE for a null formula.
*/
int kmole_formula_mass(const char *formula, double *grams_per_mole, int *kind);

/* ---- oxidation states ---------------------------------------------------
   Exact fractions: a numerator and a denominator above 0, reduced. */
typedef struct KmoleFraction {
  int64_t numerator;
  int64_t denominator;
} KmoleFraction;

/* Which rule gave an element its state, or why none was decided. The rules
   are tried in this order (kmole(3) sets them out). */
typedef enum KmoleStateRule {
  KMOLE_RULE_UNDECIDED_SHARED = -4,   /* two or more elements are left to share the rest,
                                         and the more electronegative takes no negative state */
  KMOLE_RULE_UNDECIDED_RANGE = -3,    /* the rest gives a state the element does not take
                                         (state holds it: Mn +10 in "MnO5") */
  KMOLE_RULE_UNDECIDED_SUM = -2,      /* the states the rules fix do not add up to the charge */
  KMOLE_RULE_UNDECIDED_ELEMENT = -1,  /* the symbol is no element */
  KMOLE_RULE_ELEMENT = 1,   /* an element alone: 0 (or its charge over its atoms: S2{2-} -1) */
  KMOLE_RULE_FLUORINE = 2,  /* F -1 */
  KMOLE_RULE_METAL = 3,     /* group 1 +1, group 2 +2, Al +3 */
  KMOLE_RULE_HYDROGEN = 4,  /* H +1 */
  KMOLE_RULE_HYDRIDE = 5,   /* H -1, with metals and boron only */
  KMOLE_RULE_OXYGEN = 6,    /* O -2 */
  KMOLE_RULE_PEROXIDE = 7,  /* O takes the rest: peroxide -1, superoxide -1/2, ozonide -1/3,
                               with fluorine +2 or +1 */
  KMOLE_RULE_HALOGEN = 8,   /* Cl, Br, I -1, without O or a lighter halogen */
  KMOLE_RULE_ION = 9,       /* read in a known group of the formula (ion names it) */
  KMOLE_RULE_NEGATIVE = 10, /* of two or more left, the more electronegative takes its
                               most common negative state */
  KMOLE_RULE_REST = 11,     /* the one element left takes the rest of the charge */
  KMOLE_RULE_PEROXO = 12,   /* a peroxo compound: the element beside O at its highest state,
                               the O it leaves bound in O-O pairs at -1 beside oxide O at -2
                               (CrO5 = CrO(O2)2, S2O8{2-}, HSO5{-}, ZnO2) */
  KMOLE_RULE_STRUCTURE = 13 /* a known structure: atoms bound to each other (FeS2 with S2{2-},
                               KI3 with I3{-}, acetylides C2{2-}), mixed valence (Fe3O4, Pb3O4),
                               a spinel AB2O4 (A +2, B +3), CaOCl2 = Ca(OCl)Cl, a
                               hexacyanoferrate of iron or another metal (Prussian blue) */
} KmoleStateRule;

#define KMOLE_MAX_STATE_PARTS 4 /* states one element's atoms are read at */
#define KMOLE_ION_SIZE 8 /* a known group as written, "SO4", "NH4": 7 characters and a terminator */
#define KMOLE_GROUP_SIZE 16 /* a group with its charge, "Cr2O7{2-}": 15 characters and a terminator */

typedef struct KmoleElementState {
  char symbol[KMOLE_SYMBOL_SIZE];
  KmoleFraction count;  /* atoms in one formula unit, exactly: 3/2 for "FeO1.5" */
  int32_t decided;          /* 1 when state is the element's oxidation state */
  KmoleFraction state;  /* the state, an average where atoms of the element differ
                           (Fe3O4 8/3); with KMOLE_RULE_UNDECIDED_RANGE the value the rest
                           would give; otherwise 0/1 when not decided */
  int32_t rule;             /* KmoleStateRule */
  char ion[KMOLE_ION_SIZE]; /* with KMOLE_RULE_ION or KMOLE_RULE_STRUCTURE: the group its
                               first atoms were read in ("SO4", "NH4", "CN", "S2", "O2") */
  int32_t mixed;            /* 1 when its atoms were read at different states (NH4NO3: N -3
                           in NH4 and +5 in NO3), so that state is their average and no
                           atom's state */
  int32_t part_count;       /* the states its atoms were read at: 1 or more when decided */
  struct {
    KmoleFraction state;
    KmoleFraction count; /* atoms at that state in one formula unit */
    char group[KMOLE_GROUP_SIZE]; /* the group they stand in, with its charge ("NH4{+}",
                                     "NO3{-}", "O2{2-}", "S2{2-}"); "" outside any group */
  } parts[KMOLE_MAX_STATE_PARTS];
} KmoleElementState;

typedef struct KmoleStates {
  size_t size;         /* set by the caller: sizeof (KmoleStates) */
  int32_t status;          /* KMOLE_OK: every element listed, some perhaps undecided;
                          KMOLE_NOT_FORMULA */
  int32_t charge;      /* the formula's charge */
  int32_t element_count;   /* in order of first appearance in the formula */
  KmoleElementState elements[KMOLE_MAX_ELEMENTS];
} KmoleStates;

/*
** The oxidation state of every element of `formula`, one substance as an
** equation holds it ("K2Cr2O7", "SO4{2-}", "CuSO4*5H2O"), by the
** formula-only rules. Returns the status, which is also stored: KMOLE_OK, or
** KMOLE_NOT_FORMULA for a text that is not one substance the engine reads
** whole; KMOLE_MISUSE for a null argument or a record too small.
*/
int kmole_oxidation_states(const char *formula, KmoleStates *states);

/* ---- the electron balance -------------------------------------------- */
#define KMOLE_MAX_ELECTRON_ROWS 40

typedef struct KmoleElectronRow {
  char symbol[KMOLE_SYMBOL_SIZE];
  KmoleFraction from;      /* the state on the left: the state of the atoms that change */
  KmoleFraction to;        /* the state on the right */
  KmoleFraction atoms;     /* atoms that go from one to the other, in the equation as written;
                              atoms at one state on both sides keep it and are in no row */
  KmoleFraction electrons; /* electrons they gain: atoms * (from - to); below 0 when lost */
  int32_t net;                 /* always 0: every row is one pair of states */
} KmoleElectronRow;

typedef struct KmoleElectrons {
  size_t size;           /* set by the caller: sizeof (KmoleElectrons) */
  int32_t status;            /* KMOLE_OK: rows hold every change of state;
                            KMOLE_NO_CHANGE: no element changes its state, no rows;
                            KMOLE_UNDECIDED: the state of undecided_symbol in
                            undecided_substance is not decided;
                            KMOLE_AMBIGUOUS: the atoms of undecided_symbol that change
                            stand at two or more states on each side, so which goes to
                            which is not decided; or carbon alone changes, and the
                            carbon of undecided_substance is an average over its atoms
                            (CH3COOH + C2H5OH: by the averages two atoms would change,
                            where none does), so whether any changes is not decided;
                            KMOLE_NOT_BALANCED: the record holds no balanced equation
                            (or one with rounded coefficients, or an overflow) */
  int32_t row_count;
  KmoleElectronRow rows[KMOLE_MAX_ELECTRON_ROWS];
  KmoleFraction gained;  /* the sum of the rows' electrons above 0 */
  KmoleFraction lost;    /* the sum of those below 0, as a positive number */
  KmoleFraction free_electrons; /* electrons "e" written in the equation: above 0 on the
                                   left, below 0 on the right */
  int32_t balanced;          /* 1 when lost equals gained once the electrons written in the
                            equation are counted: gained - lost == free_electrons */
  int32_t oxidant[KMOLE_MAX_SUBSTANCES];   /* 1 for a substance on the left holding atoms that gain */
  int32_t reductant[KMOLE_MAX_SUBSTANCES]; /* 1 for a substance on the left holding atoms that lose */
  char undecided_symbol[KMOLE_SYMBOL_SIZE]; /* with KMOLE_UNDECIDED or KMOLE_AMBIGUOUS */
  int32_t undecided_substance;                  /* likewise (with KMOLE_AMBIGUOUS only for
                                                   carbon at an average); -1 otherwise */
} KmoleElectrons;

/*
** The electron balance of the balanced equation in `reaction`, a record
** kmole_describe filled with KMOLE_OK: for each element whose state
** changes, the atoms that change and the electrons they gain or lose, with
** the substances that are the oxidant and the reductant. Returns the status,
** which is also stored; KMOLE_MISUSE for a null argument or a record too
** small.
*/
int kmole_electron_balance(const KmoleReaction *reaction, KmoleElectrons *electrons);

/* ---- completion in acidic or basic solution ---------------------------- */
typedef enum KmoleMedium {
  KMOLE_MEDIUM_ACID = 1, /* H2O and H{+} may be added */
  KMOLE_MEDIUM_BASE = 2  /* H2O and OH{-} may be added */
} KmoleMedium;

typedef struct KmoleCompletion {
  size_t size;  /* set by the caller: sizeof (KmoleCompletion) */
  int32_t status;   /* KMOLE_OK: completed, text and balanced hold the answer;
                   KMOLE_NOTHING_ADDED: the skeleton balances as typed, text and
                   balanced hold it;
                   KMOLE_MESSAGE: the skeleton is not read as an equation, message
                   holds the engine's message for it;
                   KMOLE_NOT_READ: the skeleton holds a byte the engine passes over;
                   KMOLE_CANNOT: no amounts of water and the medium's ion balance it
                   with every substance on the side where it was typed;
                   KMOLE_AMBIGUOUS: more than one balance, and the couples do not pair;
                   KMOLE_TOO_LONG: the completed equation would pass the engine's limits;
                   KMOLE_OVERFLOW: the exact arithmetic left 64 bits */
  int32_t message;  /* the KmoleMessage with KMOLE_MESSAGE; -1 otherwise */
  char text[KMOLE_MAX_EQUATION_CHARS + 1]; /* the completed equation without coefficients:
                        the typed substances in their order, then on each side the ion
                        ("H{+}" or "OH{-}") and "H2O" where they belong */
  char balanced[KMOLE_RESULT_SIZE]; /* the same with its coefficients, written as
                        kmole_balance_equation writes a balanced equation */
  int32_t water_side;   /* KmoleSide of H2O in the answer (KMOLE_SIDE_NONE: not needed) */
  int32_t ion_side;     /* KmoleSide of H{+} or OH{-} */
  int32_t water_typed;  /* 1 when the skeleton held H2O itself (it was moved where it belongs) */
  int32_t ion_typed;    /* 1 when the skeleton held the medium's ion itself */
  int32_t by_couples;   /* 1 when the balance of the atoms alone had more than one answer and
                       the half-reactions of the couples chose this one */
  int32_t substance_count;                  /* of text */
  int64_t coefficients[KMOLE_MAX_SUBSTANCES]; /* of text's substances, in its order */
} KmoleCompletion;

/*
** Completes the skeleton `equation` ("MnO4{-}+Fe{2+}=Mn{2+}+Fe{3+}") in the
** medium given by the ion-electron method: H2O and H{+} (KMOLE_MEDIUM_ACID)
** or H2O and OH{-} (KMOLE_MEDIUM_BASE) are added on the sides where they
** belong, and only where they are needed. Returns the status, also stored;
** KMOLE_MISUSE for a null argument, a record too small or a medium that is
** no KmoleMedium.
*/
int kmole_complete(const char *equation, int medium, KmoleCompletion *completion);

/*
** Describes the completed equation of `completion` (status KMOLE_OK or
** KMOLE_NOTHING_ADDED) into *reaction as kmole_describe does, with its
** answer: the engine's own where the balance is unique, and where the
** couples chose it (by_couples), the completion's coefficients and balanced
** text, with KMOLE_OK, KMOLE_SCALING_WHOLE and a multiplier of 1, so that
** kmole_electron_balance and kmole_molar_mass read it like any answer.
** Returns the record's status; KMOLE_MISUSE for a null argument or a record
** too small.
*/
int kmole_describe_completion(const KmoleCompletion *completion, KmoleReaction *reaction);

/* ---- the algebraic method, step by step --------------------------------
   A letter for each substance's coefficient, one equation for each element
   and one for the charge, solved exactly. */
#define KMOLE_MAX_ROWS (KMOLE_MAX_ELEMENTS + 1)
#define KMOLE_MAX_ELEMENTARY 16 /* elementary reactions of a family listed */

typedef enum KmoleSimplest {
  KMOLE_SIMPLEST_NONE = 0,      /* no simplest balance: the family has dimension below 2 */
  KMOLE_SIMPLEST_BY_COUPLES = 1, /* the half-reactions of the couples, as kmole_complete pairs them */
  KMOLE_SIMPLEST_LEAST_SUM = 2, /* the least sum of coefficients */
  KMOLE_SIMPLEST_NOT_FOUND = 3  /* no balance with every substance on its side and each
                                   coefficient up to simplest_bound */
} KmoleSimplest;

typedef struct KmoleWork {
  size_t size;          /* set by the caller: sizeof (KmoleWork) */
  int32_t status;           /* KMOLE_OK: the record below is filled; KMOLE_NOT_PARSED: the
                           reaction record holds no parse of every substance;
                           KMOLE_OVERFLOW: the exact arithmetic left 64 bits, nothing
                           below is to be used */
  int32_t substance_count;  /* the letters: a for substance 0, b for 1, ... */
  int32_t typed_left;       /* substances written left of "=" */
  int32_t row_count;        /* the equations: one per element, then the charge when charged */
  char row_symbol[KMOLE_MAX_ROWS][KMOLE_SYMBOL_SIZE]; /* the element; "" for the charge */
  KmoleFraction amount[KMOLE_MAX_ROWS][KMOLE_MAX_SUBSTANCES]; /* of the row's element in each
                           substance (its charge on the charge row), exactly as parsed */
  int32_t rank;             /* of the equations */
  int32_t dimension;        /* substances - rank: 0 only zero, 1 one balance, 2 and up a family */
  int32_t forcing_row;      /* with dimension 0: a row that holds one substance alone, which
                           forces its letter to 0; -1 when none does */
  /* dimension 1 */
  int32_t fixed;            /* the letter fixed at 1: the last substance, as the engine fixes it
                           (the last with a non-zero value if the last is 0); -1 otherwise */
  int32_t free_letter;      /* the letter the elimination leaves free; the others are
                           in_free times it */
  KmoleFraction in_free[KMOLE_MAX_SUBSTANCES];
  KmoleFraction value[KMOLE_MAX_SUBSTANCES]; /* each letter with fixed = 1, signed by the side
                           written (below 0: the other side from the fixed one's reading);
                           the engine turns every sign when the first is below 0 */
  int64_t multiplier;   /* the least common denominator of the values */
  int64_t whole[KMOLE_MAX_SUBSTANCES]; /* value times multiplier */
  /* dimension 2 and up */
  int32_t basis_count;      /* the dimension, each a balance with whole coefficients and no
                           common factor, oriented as value */
  int64_t basis[KMOLE_MAX_SUBSTANCES][KMOLE_MAX_SUBSTANCES];
  int32_t simplest_kind;    /* KmoleSimplest */
  int32_t simplest_bound;   /* with KMOLE_SIMPLEST_NOT_FOUND and KMOLE_SIMPLEST_LEAST_SUM: the
                           largest coefficient the search tried */
  int64_t simplest[KMOLE_MAX_SUBSTANCES]; /* every substance on its side, all above 0 */
  /* the family's elementary reactions: the balances with every coefficient
     0 or above on the side written (oriented as value) that no other such
     balance is part of; every balance with the substances on their sides is
     a mix of them (H2O2 = H2O + O2 + H2: 2 H2O2 = 2 H2O + O2 and
     H2O2 = H2 + O2) */
  int32_t elementary_count;
  int32_t elementary_complete; /* 1 when the list holds every elementary reaction; 0 when there
                              were more than KMOLE_MAX_ELEMENTARY, or too many to search */
  int64_t elementary[KMOLE_MAX_ELEMENTARY][KMOLE_MAX_SUBSTANCES];
} KmoleWork;

/*
** The algebraic method over the reaction `reaction` (a record filled by
** kmole_describe once its substances were parsed): the equations, their
** rank, and the exact solution, or the family's integer basis and one
** simplest balance. Returns the status, also stored; KMOLE_MISUSE for a null
** argument or a record too small.
*/
int kmole_work(const KmoleReaction *reaction, KmoleWork *work);

/*
** Writes the equation of `reaction`'s substances with `coefficients`
** (oriented as KmoleWork's: above 0 on the side written, below 0 on the
** other side, 0 left out) as kmole_balance_equation writes a balance:
** "2 H2 + O2 = 2 H2O". Returns the length of that text, which is written
** when it fits `room` (text is empty otherwise; a null text with room 0
** only measures it); -KMOLE_NOT_BALANCED when there is nothing to write (a
** side would be empty), -KMOLE_MISUSE for a null record or coefficients.
*/
int kmole_write_equation(const KmoleReaction *reaction, const int64_t *coefficients, char *text,
                         size_t room);

/*
** The check a student makes of coefficients of his own: for each element of
** `reaction` (a record kmole_describe filled with a parse of every
** substance), in the order of its elements, then the charge (row
** element_count), each substance's coefficient times its amount summed over
** the substances written left of "=" (sums[row][0]) and right of it
** (sums[row][1]); a coefficient of 0 leaves its substance out. The equation
** balances with those coefficients when every row's two sums are equal.
** Writes sums[0 .. KMOLE_MAX_ELEMENTS] (0 past the rows) and returns KMOLE_OK;
** KMOLE_NOT_PARSED for a record without a parse of every substance,
** KMOLE_MISUSE for a null argument or a record too small.
*/
int kmole_check(const KmoleReaction *reaction, const int64_t *coefficients,
                double (*sums)[2]);

/* ---- answers to paste ---------------------------------------------------- */
/*
** Writes the balanced equation of `reaction` (a record kmole_describe filled
** with KMOLE_OK) for LaTeX's mhchem package: "\ce{2 H2 + O2 -> 2 H2O}", the
** coefficients and sides of the answer, charges as "^{2+}", the electron as
** "e^{-}". Returns the length of that text, which is written when it fits
** `room` (text is empty otherwise; a null text with room 0 only measures
** it); -KMOLE_NOT_BALANCED when the record holds no balanced equation,
** -KMOLE_NOT_READ for a text the engine did not read whole (nothing it passed
** over reaches TeX), -KMOLE_MISUSE for a null record.
*/
int kmole_latex(const KmoleReaction *reaction, char *text, size_t room);

/* Room for kmole_formula_text's longest text, terminator included: an
   amount in scientific notation may write up to four times its length. */
#define KMOLE_FORMULA_TEXT_SIZE (4 * KMOLE_SUBSTANCE_SIZE)

/*
** Writes `formula` (one substance as written, shorter than
** KMOLE_SUBSTANCE_SIZE) with every amount in scientific notation as the
** number the engine reads in it: "C1e2H202" -> "C100H202"; the rest as
** typed. Returns the length of that text, which is written when it fits
** `room` (text is empty otherwise; a null text with room 0 only measures
** it), or -KMOLE_MISUSE for a null formula or a longer one.
*/
int kmole_formula_text(const char *formula, char *text, size_t room);

#ifdef __cplusplus
}
#endif

#endif
