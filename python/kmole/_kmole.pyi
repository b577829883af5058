# SPDX-License-Identifier: MIT
from typing import Any, Dict, Iterable, List, Optional, Tuple

VERSION: str
RESULT_SIZE: int
MAX_EQUATION_CHARS: int

def describe(text: str) -> Dict[str, Any]: ...
def message_text(id: int) -> str: ...
def message_english(id: int) -> str: ...
def balance_one(text: str, strict: bool, allow_rounded: bool) -> Any: ...
def balance_many(lines: Iterable[str], strict: bool, allow_rounded: bool, as_text: bool) -> Tuple[List[Any], List[int]]: ...
def line(text: str) -> str: ...
def answer_type(lazy: type) -> type: ...
def track(answer: object) -> None: ...
def states(formula: str) -> Optional[Dict[str, Any]]: ...
def complete(text: str, medium: int) -> Dict[str, Any]: ...
def electrons(text: str, medium: int) -> Dict[str, Any]: ...
def work(text: str) -> Dict[str, Any]: ...
def latex(text: str) -> Optional[str]: ...
def atomic_weight(symbol: str) -> float: ...
def formula_mass(formula: str) -> Tuple[float, int]: ...
def formula_text(formula: str) -> str: ...
def format_message(id: int, symbol: str, language: int) -> str: ...
def status_text(status: int) -> str: ...

ELECTRON_MASS: float
OK: int
MESSAGE: int
NO_ROOM: int
MISUSE: int
NOT_FORMULA: int
NOT_READ: int
NOT_PARSED: int
NOT_BALANCED: int
NO_MASS: int
NO_CHANGE: int
UNDECIDED: int
AMBIGUOUS: int
NOTHING_ADDED: int
CANNOT: int
TOO_LONG: int
OVERFLOW: int
SIDE_NONE: int
SIDE_LEFT: int
SIDE_RIGHT: int
SCALING_NONE: int
SCALING_WHOLE: int
SCALING_ROUNDED: int
MASS_NONE: int
MASS_STANDARD: int
MASS_FROM_MASS_NUMBER: int
LANGUAGE_RUSSIAN: int
LANGUAGE_ENGLISH: int
MEDIUM_ACID: int
MEDIUM_BASE: int
MSG_SYNTAX: int
MSG_TOO_MANY_SUBSTANCES: int
MSG_BAD_EQUALS: int
MSG_BAD_PLUS: int
MSG_TOO_MANY_BRACKETS: int
MSG_BAD_BRACKETS: int
MSG_TOO_MANY_ELEMENTS: int
MSG_ELEMENT_UNBALANCEABLE: int
MSG_CHARGE_VIOLATED: int
MSG_CANNOT_BALANCE: int
MSG_INFINITE_WAYS: int
MESSAGE_COUNT: int
MAX_SUBSTANCES: int
MAX_ELEMENTS: int
