# SPDX-License-Identifier: MIT
"""K_MOLE: balance chemical equations with the engine of kmolecon.

>>> import kmole
>>> r = kmole.balance("FeO1.5+HCl=FeCl3+H2O")
>>> r.text
'2 FeO1.5 + 6 HCl = 2 FeCl3 + 3 H2O'
>>> r.coefficients["HCl"]
6

An equation that cannot be balanced raises :class:`BalanceError`, whose
``id`` names the message and whose ``str()`` is the library's English text
(the engine's own Russian with ``language="ru"``). A text the engine does not
read whole raises :class:`NotReadError`, and an answer printed rounded
:class:`RoundedError`, unless ``strict=False`` asks for kmolecon's answer.
The engine keeps no state: every call may run on any thread, and the GIL is
released while it balances.
"""
from __future__ import annotations

import enum
import html
from fractions import Fraction
from typing import Dict, Iterable, List, Literal, Optional, Tuple, Union

from . import _kmole

__all__ = [
    "BalanceError", "ElectronBalance", "ElectronRow", "Family", "Message", "NegativeCountError", "NotReadError",
    "Reaction", "RoundedError", "balance",
    "atoms", "balance_many", "balance_texts", "complete", "composition", "family", "molar_mass",
    "oxidation_state_parts",
    "oxidation_states", "__version__",
    "Answer", "TextAnswer", "Language",
]


def __dir__() -> List[str]:
    # what the package offers, not the modules and names it imports for
    # itself (kmole.html would read as a call of ours)
    return sorted(__all__)

__version__: str = _kmole.VERSION

# The library's numbers, from kmole.h through the extension
_OK = _kmole.OK
_SIDE_LEFT, _SIDE_RIGHT = _kmole.SIDE_LEFT, _kmole.SIDE_RIGHT
_SCALING_ROUNDED = _kmole.SCALING_ROUNDED
_LANGUAGE_ENGLISH = _kmole.LANGUAGE_ENGLISH


class Message(enum.IntEnum):
    """The engine's message catalogue, by name; the value is the engine's id."""

    SYNTAX = _kmole.MSG_SYNTAX
    TOO_MANY_SUBSTANCES = _kmole.MSG_TOO_MANY_SUBSTANCES
    BAD_EQUALS = _kmole.MSG_BAD_EQUALS
    BAD_PLUS = _kmole.MSG_BAD_PLUS
    TOO_MANY_BRACKETS = _kmole.MSG_TOO_MANY_BRACKETS
    BAD_BRACKETS = _kmole.MSG_BAD_BRACKETS
    TOO_MANY_ELEMENTS = _kmole.MSG_TOO_MANY_ELEMENTS
    ELEMENT_UNBALANCEABLE = _kmole.MSG_ELEMENT_UNBALANCEABLE
    CHARGE_VIOLATED = _kmole.MSG_CHARGE_VIOLATED
    CANNOT_BALANCE = _kmole.MSG_CANNOT_BALANCE
    INFINITE_WAYS = _kmole.MSG_INFINITE_WAYS


Language = Literal["ru", "en"]


def _language(language: str) -> str:
    if language not in ("ru", "en"):
        raise ValueError(f"language is 'ru' or 'en', not {language!r}")
    return language


class BalanceError(ValueError):
    """The engine's message for an equation it does not balance."""

    def __init__(self, id: Message, symbol: str = "", text: str = "", language: Language = "en"):
        self.id = Message(id)
        self.symbol = symbol
        self.language = _language(language)
        self._text = text
        super().__init__(str(self))

    def __str__(self) -> str:
        if self.language == "en":
            return _kmole.format_message(int(self.id), self.symbol, _LANGUAGE_ENGLISH)
        return self._text

    def __repr__(self) -> str:
        return f"BalanceError({self.id.name}, {self.symbol!r})"

    def __reduce__(self):
        # pickled and copied by what it was made of, so that it travels
        # between processes (multiprocessing, dask)
        return (type(self), (int(self.id), self.symbol, self._text, self.language))


class NotReadError(ValueError):
    """A text the engine did not read whole: it passed over `skipped` bytes,
    the first of them the character `character` (U+`code_point`) at
    `position` (an index into the text). The engine's answer for the rest
    would be an answer for a text other than the one given; strict=False
    gives it, as kmolecon does."""

    def __init__(self, text: str, first_skipped: int, skipped: int):
        self.text = text
        self.skipped = skipped
        raw = text.encode("utf-8")
        self.position = len(raw[:max(first_skipped, 0)].decode("utf-8", "ignore"))
        self.character = text[self.position] if 0 <= self.position < len(text) else ""
        self.code_point = ord(self.character) if self.character else 0
        self._first_skipped = first_skipped
        super().__init__(str(self))

    def __str__(self) -> str:
        return (f"the engine does not read {self.character!r} (U+{self.code_point:04X}) at "
                f"{self.position}: {self.skipped} byte(s) of the text passed over")

    def __reduce__(self):
        return (type(self), (self.text, self._first_skipped, self.skipped))


class NegativeCountError(ValueError):
    """A text in which the engine read a negative count of atoms: in
    `formula`, substance `substance` of the text (from 0), an element has
    fewer than no atoms, a minus before a number read as its sign
    ("H-2O": minus two atoms of hydrogen). No formula has, and the balance
    of it is none of substances; strict=False gives it, as kmolecon does."""

    def __init__(self, text: str, substance: int):
        self.text = text
        self.substance = substance
        parts = _kmole.describe(text)["substances"]
        self.formula = parts[substance]["text"] if 0 <= substance < len(parts) else ""
        super().__init__(str(self))

    def __str__(self) -> str:
        return f"the engine reads a negative count of atoms in {self.formula!r}"

    def __reduce__(self):
        return (type(self), (self.text, self.substance))


class RoundedError(ValueError):
    """An answer whose coefficients the engine printed rounded (no multiplier
    up to 1000 made them whole): as printed it may not balance. `reaction`
    holds it; allow_rounded=True (or strict=False) returns it instead."""

    def __init__(self, reaction: "Reaction"):
        self.reaction = reaction
        super().__init__(str(self))

    def __str__(self) -> str:
        return f"the coefficients were rounded and may not balance: {self.reaction.text}"

    def __reduce__(self):
        return (type(self), (self.reaction,))


# `text` as the console reads a line: without its line end, and every
# other control character a blank; TypeError for anything but a str
_line = _kmole.line


def _formula_html(formula: str) -> str:
    """A formula as the page shows it: its numbers as the engine reads them
    (C1e2 as C100), a count after a letter or a bracket as a subscript, the
    hydrate mark as a dot with its count as it stands, a charge in braces as
    a superscript."""
    formula = _kmole.formula_text(formula) or formula
    out, i = [], 0
    while i < len(formula):
        c = formula[i]
        if c == "{":
            end = formula.find("}", i)
            end = len(formula) if end < 0 else end
            out.append("<sup>" + html.escape(formula[i + 1:end]) + "</sup>")
            i = end + 1
            continue
        if (c.isdigit() or c == ".") and i > 0 and (formula[i - 1].isalpha() or formula[i - 1] in ")]"):
            j = i
            while j < len(formula) and (formula[j].isdigit() or formula[j] == "."):
                j += 1
            out.append("<sub>" + formula[i:j] + "</sub>")
            i = j
            continue
        out.append("·" if c == "*" else html.escape(c))
        i += 1
    return "".join(out)


class Reaction:
    """A balanced equation, as the engine answered it."""

    def __init__(self, equation: str, record: Optional[dict] = None, latex: Optional[str] = None,
                 medium: int = 0):
        if record is None:  # Reaction("H2+O2=H2O"): balanced as balance() balances it
            made = balance(equation)
            equation, record = made._equation, made._record
        self._equation = equation
        self._record = record
        self._latex = latex  # the library's, where the record is a completion's answer
        self._medium = medium  # the completion's medium; 0 for the engine's own answer
        #: exactly the console's (kmolecon-utf8's) answer
        self.text: str = record["result"]

    def _side(self, side: int) -> List[Tuple[str, int]]:
        return [(s["text"], int(s["coefficient"])) for s in self._record["substances"]
                if s["side"] == side]

    @property
    def left(self) -> List[Tuple[str, int]]:
        """The left side as (formula, coefficient) pairs, in input order."""
        return self._side(_SIDE_LEFT)

    @property
    def right(self) -> List[Tuple[str, int]]:
        """The right side as (formula, coefficient) pairs, in input order."""
        return self._side(_SIDE_RIGHT)

    @property
    def coefficients(self) -> Dict[str, int]:
        """Each formula's coefficient; 0 for one the balance leaves out."""
        return {s["text"]: int(s["coefficient"]) if s["side"] else 0
                for s in self._record["substances"]}

    @property
    def multiplier(self) -> int:
        """The multiplier (1 to 1000) that made the coefficients whole; 0 when rounded."""
        return self._record["multiplier"]

    @property
    def rounded(self) -> bool:
        """True when no multiplier up to 1000 made the coefficients whole."""
        return self._record["scaling"] == _SCALING_ROUNDED

    def check(self) -> Dict[str, Tuple[float, float]]:
        """Atoms of each element, and the charge (key "charge"), on each side,
        as the library sums them."""
        rows = list(self._record["elements"]) + ["charge"]
        return {name: tuple(pair) for name, pair in zip(rows, self._record["sums"])}

    def molar_masses(self) -> Dict[str, Optional[float]]:
        """Each formula's molar mass in g/mol, None where it has none."""
        return {s["text"]: s["molar_mass"] if s["mass_kind"] else None
                for s in self._record["substances"]}

    def electron_balance(self) -> "ElectronBalance":
        """The electron balance of this answer, as the library counts it: one
        row for each element and pair of states whose atoms change, and the
        substances whose atoms gain (oxidants) or lose (reductants) electrons.
        Raises ValueError where a state is not decided, or where the counts
        alone do not say which atoms go where."""
        e = _kmole.electrons(self._equation, self._medium)
        if e["status"] == _kmole.UNDECIDED:
            raise ValueError(f"the oxidation state of {e['symbol']} is not decided")
        if e["status"] == _kmole.AMBIGUOUS and e["substance"]:
            raise ValueError(f"only carbon changes, and its state in {e['substance']} is an average over "
                             "its atoms: whether any atom changes is not decided")
        if e["status"] == _kmole.AMBIGUOUS:
            raise ValueError(f"which atoms of {e['symbol']} go to which state is not decided")
        if e["status"] not in (_kmole.OK, _kmole.NO_CHANGE):
            raise ValueError("no balanced answer to read")
        return ElectronBalance(
            [ElectronRow(symbol, Fraction(*a), Fraction(*b), Fraction(*n), Fraction(*x))
             for symbol, a, b, n, x in e["rows"]],
            list(e["oxidants"]), list(e["reductants"]), Fraction(*e["gained"]),
            Fraction(*e["lost"]), bool(e["balanced"]))

    def latex(self) -> str:
        """The answer for LaTeX's mhchem: \\ce{2 H2 + O2 -> 2 H2O}."""
        if self._latex is not None:
            return self._latex
        text = _kmole.latex(self._equation)
        return text if text is not None else ""

    def _repr_html_(self) -> str:
        def side(pairs: List[Tuple[str, int]]) -> str:
            return " + ".join((f"{c} " if c != 1 else "") + _formula_html(f) for f, c in pairs)
        return f"<span>{side(self.left)} = {side(self.right)}</span>"

    @property
    def coefficients_exact(self) -> Dict[str, Fraction]:
        """Each formula's coefficient as the exact solution gives it, whole
        numbers with no common factor: the printed ones, and for an answer
        printed rounded the exact ones it stands for (0 for one left out)."""
        w = _kmole.work(self._equation)
        if w["dimension"] != 1:
            return {s["text"]: Fraction(int(s["coefficient"])) for s in self._record["substances"]}
        return {s["text"]: Fraction(abs(whole))
                for s, whole in zip(self._record["substances"], w["whole"])}

    def __eq__(self, other: object) -> bool:
        return isinstance(other, Reaction) and self.text == other.text

    def __hash__(self) -> int:
        return hash(self.text)

    def __str__(self) -> str:
        return self.text

    def __repr__(self) -> str:
        return f"Reaction({self.text!r})"


def balance(text: str, language: Language = "en", strict: bool = True,
            allow_rounded: bool = False) -> Reaction:
    """Balances `text` ("H2+O2=H2O") as kmolecon does, its line end left
    out and any other control character a blank; raises BalanceError with the engine's message. By default a text
    the engine does not read whole raises NotReadError, one in which it read
    a negative count of atoms NegativeCountError, and an answer it printed
    rounded RoundedError (unless allow_rounded); strict=False gives
    kmolecon's answer for all three."""
    _language(language)
    answer = _kmole.balance_one(text, strict, allow_rounded)
    if type(answer) is tuple:
        raise _refused(answer, language, strict)
    return answer


Answer = Union[Reaction, BalanceError, NotReadError, NegativeCountError, RoundedError]
TextAnswer = Union[str, BalanceError, NotReadError, NegativeCountError, RoundedError]


def balance_many(lines: Iterable[str], language: Language = "en", strict: bool = True,
                 allow_rounded: bool = False) -> List[Answer]:
    """Balances every line as balance() does; each item is a Reaction or the
    error balance() would raise (not raised).

    The lines are balanced in C with the GIL released; a Reaction's details
    (sides, masses) are read again from the engine when first asked for.
    """
    _language(language)
    return _answers(lines, language, strict, allow_rounded, False)


def balance_texts(lines: Iterable[str], language: Language = "en", strict: bool = True,
                  allow_rounded: bool = False) -> List[TextAnswer]:
    """Balances every line as balance_many() does, each answer its text
    alone: the str a Reaction holds as .text, exactly kmolecon-utf8's line.
    A line refused is the error balance() would raise (not raised), as in
    balance_many(). One str a line, for a program that writes the answers
    out: little more than half the memory of balance_many(), and threads
    that balance lists of their own wait less for each other."""
    _language(language)
    return _answers(lines, language, strict, allow_rounded, True)


def _answers(lines: Iterable[str], language: Language, strict: bool,
             allow_rounded: bool, as_text: bool) -> list:
    """balance_many's and balance_texts' answers: the extension makes every
    Reaction (or text) it may answer with; the lines it refuses come back
    as the engine's facts, and their errors are made here."""
    out, others = _kmole.balance_many(lines, strict, allow_rounded, as_text)
    for place in others:
        out[place] = _refused(out[place], language, strict)
    return out


def _refused(facts: tuple, language: Language, strict: bool) -> Exception:
    """The error for a line the extension did not answer with a Reaction,
    from the engine's facts of it."""
    status, result, message, symbol, skipped, first_skipped, scaling, line, negative = facts
    if strict and skipped:
        return NotReadError(line, first_skipped, skipped)
    if strict and negative >= 0:
        return NegativeCountError(line, negative)
    if status != _OK:
        return BalanceError(Message(message), symbol, result, language)
    return RoundedError(_LazyReaction(line, result))  # strict, rounded and not allowed


class _LazyReaction(Reaction):
    """A Reaction whose record is made on first use. The extension makes
    most of them itself, as instances of its subclass (answer_type) that
    hold what __init__ sets, the line and the text, in the object."""

    _latex: Optional[str] = None  # the engine's own answer, never a completion's
    _medium = 0
    _lazy: Optional[dict] = None  # the record, once asked for

    def __init__(self, equation: str, text: str):  # noqa: D107 - the record comes later
        self._equation = equation
        self.text = text

    def __setattr__(self, name: str, value: object) -> None:
        # the extension makes its answers outside the cycle collector, as
        # they hold two strs; whatever is set on one may lead back to it
        # (what is written into vars() of an answer directly is not seen)
        _kmole.track(self)
        object.__setattr__(self, name, value)

    @property
    def _record(self) -> dict:  # type: ignore[override]
        if self._lazy is None:
            self._lazy = _kmole.describe(self._equation)
        return self._lazy

    def __reduce__(self):
        # made again from its line and text, with whatever was set on it;
        # the extension's answers keep those two in fields of their own
        return (_LazyReaction, (self._equation, self.text), vars(self) or None)


# the class of the answers the extension makes: _LazyReaction with the line
# and the text in the object
_kmole.answer_type(_LazyReaction)


class ElectronRow:
    """Atoms of one element going from one oxidation state to another:
    `electrons` is what they gain, below 0 when they lose."""

    __slots__ = ("symbol", "from_state", "to_state", "atoms", "electrons")

    def __init__(self, symbol: str, from_state: Fraction, to_state: Fraction, atoms: Fraction,
                 electrons: Fraction):
        self.symbol = symbol
        self.from_state = from_state
        self.to_state = to_state
        self.atoms = atoms
        self.electrons = electrons

    def __eq__(self, other: object) -> bool:
        return isinstance(other, ElectronRow) and all(
            getattr(self, k) == getattr(other, k) for k in self.__slots__)

    def __repr__(self) -> str:
        return (f"ElectronRow({self.symbol!r}, {self.from_state} -> {self.to_state}, "
                f"atoms={self.atoms}, electrons={self.electrons})")


class ElectronBalance:
    """The electron balance of an answer: its rows, oxidants and reductants
    (formulas as in the answer; one may be both), and the electrons gained
    and lost."""

    def __init__(self, rows: List[ElectronRow], oxidants: List[str], reductants: List[str],
                 gained: Fraction, lost: Fraction, balanced: bool):
        self.rows = rows
        self.oxidants = oxidants
        self.reductants = reductants
        self.gained = gained
        self.lost = lost
        self.balanced = balanced

    def __repr__(self) -> str:
        return (f"ElectronBalance(rows={self.rows!r}, oxidants={self.oxidants!r}, "
                f"reductants={self.reductants!r})")


def oxidation_state_parts(formula: str) -> Dict[str, List[Tuple[Fraction, Fraction, str]]]:
    """Each element's atoms at their oxidation states, as (state, atoms in one
    formula unit, the group they stand in or ""): NH4NO3 gives N
    [(-3, 1, "NH4{+}"), (5, 1, "NO3{-}")], where oxidation_states() gives
    only their average +1. An element whose state is not decided has []."""
    record = _kmole.states(formula)
    if record is None:
        raise ValueError(f"not one formula: {formula!r}")
    return {e["symbol"]: [(Fraction(*state), Fraction(*count), group)
                          for state, count, group in e["parts"]] if e["decided"] else []
            for e in record["elements"]}


def oxidation_states(formula: str) -> Dict[str, Optional[Fraction]]:
    """The oxidation state of each element of one formula; None where the
    formula alone does not decide it."""
    record = _kmole.states(formula)
    if record is None:
        raise ValueError(f"not one formula: {formula!r}")
    return {e["symbol"]: Fraction(*e["state"]) if e["decided"] else None
            for e in record["elements"]}




def molar_mass(formula: str, approximate: bool = False) -> float:
    """The molar mass of one formula in g/mol, ions included, as the library
    weighs it. An element without a standard atomic weight (Tc, Pu) is
    weighed by the mass number of its longest-lived isotope only when asked
    for (approximate=True); otherwise that raises ValueError."""
    mass, kind = _kmole.formula_mass(_line(formula))
    if kind == 0:
        raise ValueError(f"no molar mass for {formula!r}")
    if kind == _kmole.MASS_FROM_MASS_NUMBER and not approximate:
        raise ValueError(f"{formula!r} holds an element without a standard atomic weight: "
                         "its mass would come from a mass number (approximate=True gives it)")
    return mass


def composition(formula: str) -> Dict[str, float]:
    """The mass percent of each element of one formula: each element's atoms
    times its atomic weight over their sum, so that an ion's add up to 100."""
    record = _kmole.states(formula)
    if record is None:
        raise ValueError(f"not one formula: {formula!r}")
    shares = {}
    for e in record["elements"]:
        weight = _kmole.atomic_weight(e["symbol"])
        if weight <= 0:
            raise ValueError(f"{e['symbol']} is no element")
        shares[e["symbol"]] = e["count"][0] / e["count"][1] * weight
    total = sum(shares.values())
    return {symbol: 100.0 * share / total for symbol, share in shares.items()}


_MEDIA = {"acid": _kmole.MEDIUM_ACID, "base": _kmole.MEDIUM_BASE}


def complete(text: str, medium: str = "acid", language: Language = "en") -> Reaction:
    """Completes a skeleton ("MnO4{-}+Fe{2+}=Mn{2+}+Fe{3+}") with H2O and H{+}
    (medium="acid") or H2O and OH{-} (medium="base") by the ion-electron
    method, and balances it. Raises ValueError when it cannot be completed,
    NotReadError for a text the engine does not read whole."""
    if medium not in _MEDIA:
        raise ValueError("medium is 'acid' or 'base'")
    _language(language)
    text = _line(text)
    c = _kmole.complete(text, _MEDIA[medium])
    if c["status"] == _kmole.NOT_READ:  # a byte the engine passes over
        record = _kmole.describe(text)
        raise NotReadError(text, record["first_skipped"], record["skipped"])
    if c["status"] == _kmole.MESSAGE:  # the engine's message for the skeleton
        record = _kmole.describe(text)
        raise BalanceError(Message(c["message"]), record["symbol"], record["result"], language)
    if c["status"] not in (_kmole.OK, _kmole.NOTHING_ADDED):
        raise ValueError(f"cannot complete {text!r}: {_kmole.status_text(c['status'])}")
    # the completed text described with the completion's answer: the
    # engine's own, or the couples' where the atoms alone allow a family
    record = c["reaction"]
    if record["status"] != _OK:
        raise BalanceError(Message(record["message"]), record["symbol"], record["result"], language)
    return Reaction(c["text"], record, c["latex"], _MEDIA[medium])


class Family:
    """The balances of an equation with infinitely many: an integer basis,
    the elementary reactions the equation mixes (every balance with its
    substances on their sides is a mix of them), and one simplest balance."""

    def __init__(self, dimension: int, basis: List[str], simplest: Optional[str],
                 elementary: Optional[List[str]] = None):
        self.dimension = dimension
        self.basis = basis
        self.simplest = simplest
        self.elementary = elementary or []

    def __repr__(self) -> str:
        return f"Family(dimension={self.dimension}, simplest={self.simplest!r})"


def family(text: str) -> Family:
    """The family of balances of `text`: an integer basis and one simplest
    balance with every substance on its side (None where none exists)."""
    w = _kmole.work(_line(text))
    if w["status"] != _OK:
        raise ValueError(f"not an equation the engine reads whole: {text!r}")
    if w["dimension"] == 1:  # one balance: the family is it alone
        answer = _kmole.describe(_line(text))
        only = [answer["result"]] if answer["status"] == _OK else []
        return Family(1, only, only[0] if only else None, only)
    return Family(w["dimension"], list(w["basis"]), w["simplest"] or None, list(w["elementary"]))


def atoms(formula: str) -> Dict[str, Fraction]:
    """The atoms of each element in one formula unit, exactly as the engine
    reads them: "CuSO4*5H2O" gives Cu 1, S 1, O 9, H 10; "FeO1.5" O 3/2."""
    record = _kmole.states(_line(formula))
    if record is None:
        raise ValueError(f"not one formula: {formula!r}")
    return {e["symbol"]: Fraction(*e["count"]) for e in record["elements"]}
