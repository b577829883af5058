# SPDX-License-Identifier: MIT
"""kmole for Python against kmolecon-utf8 and the C library: every answer's
text is the console's, every message id and element the one the console's
text names, masses and states those of the library; and the calls a
programmer meets, with their errors."""
import copy
import gc
import os
import pickle
import re
import subprocess
import sys
import tempfile
import threading
import weakref
from fractions import Fraction

import pytest

import kmole

ROOT = os.environ.get("KMOLE_SOURCE_DIR", os.path.join(os.path.dirname(__file__), "..", ".."))
KMOLECON = os.environ.get("KMOLECON_UTF8", "")


def corpus():
    lines = []
    for name in ("bench/equations.txt", "bench/reactions.txt", "fuzz/seeds/equations.txt",
                 "examples/reactions.txt"):
        with open(os.path.join(ROOT, name), encoding="utf-8", errors="replace") as f:
            for line in f.read().splitlines():
                # equations of printable ASCII, which the batch loop passes on unchanged
                if len(line) > 2 and line[0] not in ";/'#" and line.isascii() and line.isprintable():
                    lines.append(line)
    return lines


def console_answers(lines):
    """kmolecon-utf8's answer for each line, from its numbered batch mode."""
    with tempfile.NamedTemporaryFile("w", suffix=".txt", delete=False, encoding="utf-8") as f:
        f.write("\n".join(lines) + "\n")
    try:
        out = subprocess.run([KMOLECON, "-p" + f.name], capture_output=True, check=True).stdout
    finally:
        os.unlink(f.name)
    rows = out.decode("utf-8").split("\n")[2:]
    answers = [row.split(") ", 1)[1] for row in rows if ") " in row]
    assert len(answers) == len(lines)
    return answers


@pytest.mark.skipif(not KMOLECON, reason="KMOLECON_UTF8 names kmolecon-utf8")
def test_every_answer_is_the_consoles():
    lines = corpus()
    assert len(lines) > 400
    answers = console_answers(lines)
    # strict=False and Russian: the console's own behaviour
    many = kmole.balance_many(lines, language="ru", strict=False)
    texts = kmole.balance_texts(lines, language="ru", strict=False)
    for line, answer, item, text in zip(lines, answers, many, texts):
        try:
            got = kmole.balance(line, language="ru", strict=False).text
        except kmole.BalanceError as error:
            got = str(error)
            assert isinstance(item, kmole.BalanceError) and item.id == error.id, line
            if error.id == kmole.Message.ELEMENT_UNBALANCEABLE:
                assert error.symbol and error.symbol in answer, line
            assert isinstance(text, kmole.BalanceError) and text.id == error.id, line
        else:
            assert isinstance(item, kmole.Reaction) and item.text == got, line
            assert type(text) is str and text == got, line
        if isinstance(item, kmole.BalanceError):
            # numbered batch mode writes a message after the line it answers
            assert answer == got or answer.endswith(" : " + got), line
        else:
            assert got == answer, line


@pytest.mark.skipif(not KMOLECON, reason="KMOLECON_UTF8 names kmolecon-utf8")
def test_control_characters_are_blanks_as_the_console_reads_them():
    # a tab or another control character in a line is a blank to the
    # console: read whole, and answered with the console's bytes
    lines = ["H2+O2=H2\tO", "H2 +\tO2 = H2O", "\tKMnO4+HCl=KCl+MnCl2+Cl2+H2O", "H2+O2\v=H2O",
             "Fe+O2=Fe2O3\x1b", "Cu+HNO3=Cu(NO3)2+NO+H2O\f", "Ee10+\t="]
    answers = console_answers(lines)
    lax = kmole.balance_many(lines, language="ru", strict=False)
    for line, answer, item, strict in zip(lines, answers, lax, kmole.balance_many(lines)):
        got = item.text if isinstance(item, kmole.Reaction) else str(item)
        assert answer == got or answer.endswith(" : " + got), line
        # strict, the same reading: never a text not read whole
        assert type(strict) is type(item), line
        if isinstance(strict, kmole.Reaction):
            assert strict.text == got and strict == kmole.balance(line), line
            assert all(" " not in f and "\t" not in f for f, _ in strict.left + strict.right), line
        else:
            assert strict.id == item.id, line


def test_balance_many_over_long_answers():
    # long answers fill a slice's room for results before its count of
    # lines: every line is answered all the same, in its place
    big = "K4[Fe(CN)6]+KMnO4+H2SO4=KHSO4+Fe2(SO4)3+MnSO4+HNO3+CO2+H2O"
    lines = ([big] * 5 + ["Fe+O2=NaCl", "H2+O2=H2O"]) * 2000

    def one(line):
        try:
            return kmole.balance(line)
        except kmole.BalanceError as error:
            return error
    for item, line in zip(kmole.balance_many(lines), lines):
        expected = one(line)
        assert type(item) is type(expected) and str(item) == str(expected), line


def _answers_of(chunk):
    """Run in a worker process: each line's answer text, as the console's."""
    return [item.text if isinstance(item, kmole.Reaction) else str(item)
            for item in kmole.balance_many(chunk, language="ru", strict=False)]


@pytest.mark.skipif(not KMOLECON, reason="KMOLECON_UTF8 names kmolecon-utf8")
def test_balance_many_across_processes(tmp_path):
    # 200,000 lines in chunks over a pool of worker processes: every answer,
    # and every error that comes back, travels between them
    import multiprocessing
    base = corpus()
    lines = (base * (200000 // len(base) + 1))[:200000]
    chunks = [lines[i:i + 10000] for i in range(0, len(lines), 10000)]
    with multiprocessing.get_context("spawn").Pool(2) as pool:
        got = [answer for part in pool.map(_answers_of, chunks) for answer in part]
        failed = pool.map(kmole.balance_many, [["Fe+O2=NaCl", "Hé+O2=H2O"]])[0]
    assert isinstance(failed[0], kmole.BalanceError) and failed[0].symbol == "Fe"
    assert isinstance(failed[1], kmole.NotReadError) and failed[1].character == "é"
    expected = dict(zip(base, console_answers(base)))
    for line, answer in zip(lines, got):
        want = expected[line]
        assert want == answer or want.endswith(" : " + answer), line


@pytest.mark.skipif(not KMOLECON, reason="KMOLECON_UTF8 names kmolecon-utf8")
def test_balance_many_through_dask():
    # the recipe for a cluster: balance_many as dask tasks on worker
    # processes, its answers (reactions and errors alike) gathered back
    distributed = pytest.importorskip("distributed")
    base = corpus()
    lines = (base * (200000 // len(base) + 1))[:200000]
    chunks = [lines[i:i + 20000] for i in range(0, len(lines), 20000)]
    with distributed.LocalCluster(n_workers=2, threads_per_worker=1, processes=True,
                                  dashboard_address=None) as cluster, \
            distributed.Client(cluster) as client:
        futures = client.map(kmole.balance_many, chunks, language="ru", strict=False)
        got = [item for part in client.gather(futures, errors="raise") for item in part]
    expected = dict(zip(base, console_answers(base)))
    for line, item in zip(lines, got):
        answer = item.text if isinstance(item, kmole.Reaction) else str(item)
        want = expected[line]
        assert want == answer or want.endswith(" : " + answer), line
    assert len(got) == len(lines)


@pytest.mark.skipif(not KMOLECON, reason="KMOLECON_UTF8 names kmolecon-utf8")
def test_the_readmes_recipe_for_a_big_file(tmp_path):
    # the README's block as a user runs it: a dask bag over a file, the
    # answers written by the workers, a file per partition
    pytest.importorskip("dask.bag")
    pytest.importorskip("distributed")
    with open(os.path.join(ROOT, "README.md"), encoding="utf-8") as f:
        [recipe] = [block for block in re.findall(r"```python\n(.*?)```", f.read(), re.S)
                    if "dask.bag" in block]
    base = corpus()
    lines = (base * (200000 // len(base) + 1))[:200000]
    (tmp_path / "reactions.txt").write_text("\n".join(lines) + "\n", encoding="utf-8")
    (tmp_path / "recipe.py").write_text(recipe, encoding="utf-8")
    # the kmole under test, wherever this process found it
    here = os.path.dirname(os.path.dirname(os.path.abspath(kmole.__file__)))
    env = dict(os.environ, PYTHONPATH=os.pathsep.join(filter(None, [here, os.environ.get("PYTHONPATH")])))
    subprocess.run([sys.executable, "recipe.py"], cwd=tmp_path, env=env, check=True, timeout=600)
    # the files in the order of their names, as `cat answers/*.txt` reads them
    parts = sorted((tmp_path / "answers").glob("*.txt"))
    got = "".join(part.read_text(encoding="utf-8") for part in parts).split("\n")
    assert got.pop() == ""  # after the last line's end
    assert len(parts) > 1 and len(got) == len(lines)
    expected = dict(zip(base, console_answers(base)))
    for line, answer in zip(lines, got):
        want = expected[line]
        assert want == answer or want.endswith(" : " + answer), line


def test_a_reaction_and_its_parts():
    r = kmole.balance("FeO1.5+HCl=FeCl3+H2O")
    assert r.text == "2 FeO1.5 + 6 HCl = 2 FeCl3 + 3 H2O"
    assert r.left == [("FeO1.5", 2), ("HCl", 6)]
    assert r.right == [("FeCl3", 2), ("H2O", 3)]
    assert r.coefficients == {"FeO1.5": 2, "HCl": 6, "FeCl3": 2, "H2O": 3}
    assert all(isinstance(c, int) for c in r.coefficients.values())
    assert r.multiplier == 3 and not r.rounded
    assert r.check() == {"Fe": (2, 2), "O": (3, 3), "H": (6, 6), "Cl": (6, 6), "charge": (0, 0)}
    assert r.molar_masses()["H2O"] == pytest.approx(18.015)
    assert r.latex() == r"\ce{2 FeO_{1.5} + 6 HCl -> 2 FeCl3 + 3 H2O}"
    assert "FeO<sub>1.5</sub>" in r._repr_html_()
    [many] = kmole.balance_many(["FeO1.5+HCl=FeCl3+H2O"])  # the same parts, read when asked for
    assert (many.latex(), many.check(), many.left) == (r.latex(), r.check(), r.left)
    assert many == r and kmole.Reaction("FeO1.5+HCl=FeCl3+H2O") == r
    many.note = "kept"  # an answer copied or pickled keeps its parts and what was set on it
    for copied in (copy.copy(many), copy.deepcopy(many), pickle.loads(pickle.dumps(many))):
        assert (copied, copied.left, copied.latex(), copied.note) == (r, r.left, r.latex(), "kept")
    moved = kmole.balance("H2O+O2=H2")
    assert moved.left == [("H2O", 2)] and moved.right == [("O2", 1), ("H2", 2)]
    ion = kmole.balance("Cr2O7{2-}+H{+}+e=Cr{3+}+H2O")
    assert ion.check()["charge"] == (6, 6)
    assert "<sup>2-</sup>" in ion._repr_html_()


@pytest.mark.parametrize("text, id, symbol, english", [
    ("H2+O2", kmole.Message.BAD_EQUALS, "", "Wrong use of '='"),
    ("Fe+O2=NaCl", kmole.Message.ELEMENT_UNBALANCEABLE, "Fe", "Element Fe cannot be balanced"),
    ("NO2+O3=N2O5+O2", kmole.Message.INFINITE_WAYS, "",
     "This reaction can be balanced in infinitely many ways"),
])
def test_messages_by_name_in_both_languages(text, id, symbol, english):
    with pytest.raises(kmole.BalanceError) as raised:
        kmole.balance(text, language="ru")
    assert raised.value.id is id and raised.value.symbol == symbol
    assert str(raised.value) == kmole._kmole.describe(text)["result"]
    with pytest.raises(kmole.BalanceError) as raised:
        kmole.balance(text)
    assert str(raised.value) == english


def test_the_extensions_stub_declares_what_it_has():
    stub = os.path.join(os.path.dirname(kmole.__file__), "_kmole.pyi")
    with open(stub, encoding="utf-8") as f:
        declared = set(re.findall(r"^(?:def )?([A-Za-z_][A-Za-z0-9_]*)[:(]", f.read(), re.M))
    assert declared == {name for name in dir(kmole._kmole) if not name.startswith("_")}


def test_the_package_shows_only_what_it_offers():
    shown = dir(kmole)
    assert set(shown) == set(kmole.__all__)
    assert not {"html", "enum", "Dict", "Union", "annotations"} & set(shown)
    for name in shown:
        getattr(kmole, name)
    namespace = {}
    exec("from kmole import *", namespace)
    assert set(namespace) - {"__builtins__"} == set(shown)


def test_every_message_of_the_library_has_its_name():
    library = sorted((value, name[len("MSG_"):]) for name, value in vars(kmole._kmole).items()
                     if name.startswith("MSG_"))
    assert [(message.value, message.name) for message in kmole.Message] == library
    assert [value for value, _ in library] == list(range(kmole._kmole.MESSAGE_COUNT))


# A text the engine does not read whole is never answered as if it were the
# text given; strict=False answers as kmolecon does.
@pytest.mark.parametrize("text, character, position", [
    ("CuSO4·5H2O=CuSO4+H2O", "·", 5),
    ("H₂+O₂=H₂O", "₂", 1),
    ("Hé+O2=H2O", "é", 1),
])
def test_a_text_not_read_whole_raises(text, character, position):
    with pytest.raises(kmole.NotReadError) as raised:
        kmole.balance(text)
    error = raised.value
    assert (error.character, error.code_point, error.position) == (character, ord(character), position)
    assert error.skipped >= len(character.encode("utf-8"))
    for [item] in (kmole.balance_many([text]), kmole.balance_texts([text])):
        assert isinstance(item, kmole.NotReadError) and item.position == position
    # the console's answer for what it read, when asked for
    lax = kmole.balance(text, strict=False, language="ru")
    assert lax.text == kmole._kmole.describe(text)["result"]


# A minus the engine reads as the sign of a count of atoms: minus two atoms
# of H in "H-2O", which no formula has; strict=False answers as kmolecon does.
@pytest.mark.parametrize("text, formula, substance", [
    ("H2+O2=H-2O", "H-2O", 2),
    ("Cl-2+e=Cl{-}", "Cl-2", 0),
])
def test_a_negative_count_of_atoms_raises(text, formula, substance):
    with pytest.raises(kmole.NegativeCountError) as raised:
        kmole.balance(text)
    assert (raised.value.formula, raised.value.substance) == (formula, substance)
    for [item] in (kmole.balance_many([text]), kmole.balance_texts([text])):
        assert isinstance(item, kmole.NegativeCountError) and item.formula == formula
    assert kmole.balance(text, strict=False).text == kmole._kmole.describe(text)["result"]
    # a count with a minus in its exponent is no negative one
    assert not isinstance(kmole.balance_many(["C1e-2H4+O2=CO2+H2O"])[0], kmole.NegativeCountError)


def test_rounded_answers_and_line_ends():
    rounded = "Fe0.947O+O2=Fe2O3"
    assert kmole._kmole.describe(rounded)["scaling"] == 2  # printed rounded
    with pytest.raises(kmole.RoundedError) as raised:
        kmole.balance(rounded)
    assert raised.value.reaction.rounded
    assert kmole.balance(rounded, allow_rounded=True).rounded
    assert kmole.balance(rounded, strict=False).text == raised.value.reaction.text
    assert isinstance(kmole.balance_texts([rounded])[0], kmole.RoundedError)
    assert kmole.balance_texts([rounded], allow_rounded=True) == [raised.value.reaction.text]
    for end in ("\n", "\r\n", "\r"):
        r = kmole.balance("H2+O2=H2O" + end)
        assert r.text == "2 H2 + O2 = 2 H2O"
    with pytest.raises(ValueError):
        kmole.balance("H2+O2=H2O", language="de")


def test_errors_travel_between_processes():
    import copy
    import pickle
    for error in (kmole.BalanceError(kmole.Message.ELEMENT_UNBALANCEABLE, "Fe", "Элемент Fe не может быть уравнен", "ru"),
                  kmole.balance_many(["Hé+O2=H2O"])[0], kmole.balance_many(["H2+O2=H-2O"])[0]):
        for copied in (pickle.loads(pickle.dumps(error)), copy.deepcopy(error)):
            assert type(copied) is type(error) and str(copied) == str(error)
    [failed] = kmole.balance_many(["Fe+O2=NaCl"])
    again = pickle.loads(pickle.dumps(failed))
    assert (again.id, again.symbol, str(again)) == (failed.id, "Fe", "Element Fe cannot be balanced")


def test_the_smaller_things_a_user_meets():
    assert kmole.balance("H2+O2=H2O") == kmole.balance("H2+O2=H2O")
    assert len({kmole.balance("H2+O2=H2O"), kmole.Reaction("H2+O2=H2O")}) == 1
    assert kmole.Reaction("FeO1.5+HCl=FeCl3+H2O").text == "2 FeO1.5 + 6 HCl = 2 FeCl3 + 3 H2O"
    unique = kmole.family("H2+O2=H2O")
    assert (unique.dimension, unique.basis, unique.simplest) == (1, ["2 H2 + O2 = 2 H2O"], "2 H2 + O2 = 2 H2O")
    assert kmole.atoms("CuSO4*5H2O") == {"Cu": 1, "S": 1, "O": 9, "H": 10}
    assert kmole.atoms("FeO1.5")["O"] == Fraction(3, 2)
    exact = kmole.balance("Fe0.947O+O2=Fe2O3", allow_rounded=True).coefficients_exact
    # 0.947 a = 2 c, a + 2 b = 3 c: 4000, 841, 1894, where the answer printed rounds
    assert exact == {"Fe0.947O": 4000, "O2": 841, "Fe2O3": 1894}
    html_ = kmole.balance("Na2CO3*10H2O=Na2CO3+H2O")._repr_html_()
    assert "Na<sub>2</sub>CO<sub>3</sub>·10H<sub>2</sub>O" in html_
    assert "C<sub>100</sub>H<sub>202</sub>" in kmole.balance("C1e2H202+O2=CO2+H2O")._repr_html_()


def test_bad_arguments_are_python_errors():
    with pytest.raises(ValueError):
        kmole.balance("H2\0+O2=H2O")
    with pytest.raises(TypeError):
        kmole.balance(None)
    # long texts as the library answers them (so does the npm package):
    # blanks do not count towards the engine's 255 characters, more than 255
    # others are its syntax message, and past 4095 bytes the package refuses
    assert kmole.balance("H2 + O2" + " " * 288 + "= H2O").text == "2 H2 + O2 = 2 H2O"
    with pytest.raises(kmole.BalanceError) as error:
        kmole.balance("H" * 300)
    assert error.value.id == kmole.Message.SYNTAX
    assert kmole.balance("H2+O2=H2O" + " " * 4086).text == "2 H2 + O2 = 2 H2O"
    with pytest.raises(ValueError, match="4095"):
        kmole.balance("H2+O2=H2O" + " " * 4087)
    with pytest.raises(ValueError):
        kmole.complete("H2+O2=H2O", medium="neutral")
    with pytest.raises(ValueError):
        kmole.oxidation_states("H2+O2")


def test_masses_and_states_are_the_librarys():
    assert kmole.molar_mass("KMnO4") == pytest.approx(158.032, abs=1e-3)
    assert kmole.balance("KMnO4=K2MnO4+MnO2+O2").molar_masses()["KMnO4"] == pytest.approx(
        kmole.molar_mass("KMnO4"))
    assert sum(kmole.composition("CuSO4*5H2O").values()) == pytest.approx(100)
    # an ion weighs less its electrons' worth, as in an equation; its mass
    # fractions still add up to 100
    assert kmole.molar_mass("SO4{2-}") == \
        kmole.balance("Ba{2+}+SO4{2-}=BaSO4").molar_masses()["SO4{2-}"]
    assert kmole.composition("H{+}") == {"H": 100.0}
    with pytest.raises(ValueError):
        kmole.molar_mass("Xq2")
    # a mass from a mass number says so: only when asked for
    with pytest.raises(ValueError, match="mass number"):
        kmole.molar_mass("Tc2O7")
    assert kmole.molar_mass("Tc2O7", approximate=True) == pytest.approx(2 * 97 + 7 * 15.999)
    assert kmole.oxidation_states("Fe3O4") == {"Fe": Fraction(8, 3), "O": -2}
    assert kmole.oxidation_states("K4[Fe(CN)6]")["Fe"] == 2
    assert kmole.oxidation_states("CrO5") == {"Cr": 6, "O": Fraction(-6, 5)}
    assert kmole.oxidation_states("MnO5")["Mn"] is None


# The electron balance as a teacher writes it: the rows of the atoms that
# change, and the oxidants and reductants (one substance may be both).
@pytest.mark.parametrize("equation, medium, rows, oxidants, reductants", [
    ("KMnO4+HCl=KCl+MnCl2+Cl2+H2O", None, [("Mn", 7, 2, 10), ("Cl", -1, 0, -10)], ["KMnO4"], ["HCl"]),
    ("Na2O2+CO2=Na2CO3+O2", None, [("O", -1, -2, 2), ("O", -1, 0, -2)], ["Na2O2"], ["Na2O2"]),
    ("FeS2+O2=Fe2O3+SO2", None, [("Fe", 2, 3, -4), ("S", -1, 4, -40), ("O", 0, -2, 44)],
     ["O2"], ["FeS2"]),
    ("MnO4{-}+H2O2=Mn{2+}+O2", "acid", [("Mn", 7, 2, 10), ("O", -1, 0, -10)],
     ["MnO4{-}"], ["H2O2"]),
    ("NaOH+HCl=NaCl+H2O", None, [], [], []),
])
def test_electron_balance_is_the_librarys(equation, medium, rows, oxidants, reductants):
    r = kmole.complete(equation, medium=medium) if medium else kmole.balance(equation)
    e = r.electron_balance()
    assert [(x.symbol, x.from_state, x.to_state, x.electrons) for x in e.rows] == rows
    assert e.oxidants == oxidants and e.reductants == reductants
    assert e.gained == e.lost and e.balanced


def test_states_in_parts_and_what_is_not_decided():
    assert kmole.oxidation_state_parts("NH4NO3")["N"] == [(-3, 1, "NH4{+}"), (5, 1, "NO3{-}")]
    assert kmole.oxidation_state_parts("Fe3O4")["Fe"] == [(2, 1, ""), (3, 2, "")]
    assert kmole.oxidation_state_parts("MnO5")["Mn"] == []
    with pytest.raises(ValueError, match="Mn"):
        kmole.balance("Mn3O4=MnO2+Mn").electron_balance()
    # an esterification is no redox, though carbon's averages would make it one
    with pytest.raises(ValueError, match="C2H5OH is an average"):
        kmole.balance("C2H5OH+CH3COOH=CH3COOC2H5+H2O").electron_balance()


def test_completion_and_family():
    assert kmole.complete("MnO4{-}+Fe{2+}=Mn{2+}+Fe{3+}").text == \
        "MnO4{-} + 5 Fe{2+} + 8 H{+} = Mn{2+} + 5 Fe{3+} + 4 H2O"
    assert kmole.complete("Cl2=Cl{-}+ClO3{-}", medium="base").text == \
        "3 Cl2 + 6 OH{-} = 5 Cl{-} + ClO3{-} + 3 H2O"
    couples = kmole.complete("MnO4{-}+H2O2=Mn{2+}+O2")
    assert couples.text == "2 MnO4{-} + 5 H2O2 + 6 H{+} = 2 Mn{2+} + 5 O2 + 8 H2O"
    assert couples.coefficients["H2O"] == 8
    assert couples.latex() == r"\ce{2 MnO4^{-} + 5 H2O2 + 6 H^{+} -> 2 Mn^{2+} + 5 O2 + 8 H2O}"
    f = kmole.family("NO2+O3=N2O5+O2")
    assert f.dimension == 2 and len(f.basis) == 2
    assert f.simplest == "2 NO2 + O3 = N2O5 + O2"
    assert f.elementary == ["2 O3 = 3 O2", "6 NO2 + O3 = 3 N2O5"]


def test_threads_share_the_engine():
    lines = ["KMnO4+HCl=KCl+MnCl2+Cl2+H2O", "Fe+O2=NaCl"] * 200
    expected = [item.text if isinstance(item, kmole.Reaction) else str(item)
                for item in kmole.balance_many(lines)]
    results = {}

    def work(n):
        results[n] = [item.text if isinstance(item, kmole.Reaction) else str(item)
                      for item in kmole.balance_many(lines)]

    threads = [threading.Thread(target=work, args=(n,)) for n in range(4)]
    for t in threads:
        t.start()
    for t in threads:
        t.join()
    assert all(results[n] == expected for n in range(4))


def test_an_answer_in_a_cycle_is_collected():
    # answers are made outside the cycle collector; anything set on one
    # hands it back, so a cycle through it is freed as any other
    answers = kmole.balance_many(["H2+O2=H2O", "Fe+O2=Fe2O3"]) + [kmole.balance("H2+O2=H2O")]
    gone = []
    for answer in answers:
        answer.parts = {"itself": answer}
        gone.append(weakref.ref(answer))
    del answers, answer
    gc.collect()
    assert [ref() for ref in gone] == [None, None, None]


def test_answers_after_the_package_is_imported_again():
    # a reloaded package makes its answers of its new classes
    code = ("import importlib, kmole; old = kmole.balance('H2+O2=H2O'); importlib.reload(kmole); "
            "new = kmole.balance_many(['H2+O2=H2O'])[0]; "
            "assert isinstance(new, kmole.Reaction) and not isinstance(old, kmole.Reaction); "
            "assert new.left == old.left and new.text == old.text")
    subprocess.run([sys.executable, "-c", code], check=True, env=dict(os.environ))


def test_version_is_the_librarys():
    assert kmole.__version__ == kmole._kmole.VERSION
    assert kmole.__version__.count(".") == 2
