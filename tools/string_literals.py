#!/usr/bin/env python3
# SPDX-License-Identifier: MIT
"""Prints the string literals of C++ source files, one a line, as the
compiler reads them: escapes decoded, adjacent literals joined into one,
nothing taken from comments, character literals or the code between
literals. Each line is written with backslash escapes for the bytes that
are not printable ASCII (\\t, \\r, \\n, \\xHH, and \\\\ for a backslash), the
form `printf '%b'` turns back into the bytes.

    tools/string_literals.py FILE...

scripts/make-fuzz-seeds.sh takes the literals of the tests that hold an "="
as seed inputs. Literals with an encoding prefix other than u8 (L, u, U)
hold no single-byte text and are left out; raw literals (R"(...)") are
taken as written."""
import re
import sys

SIMPLE_ESCAPES = {"n": 10, "t": 9, "r": 13, "v": 11, "f": 12, "a": 7, "b": 8,
                  "\\": 92, "'": 39, '"': 34, "?": 63}


def decode(body):
    """The bytes of the text between the quotes of an ordinary literal."""
    out = bytearray()
    raw = body.encode("utf-8")
    i = 0
    while i < len(raw):
        c = raw[i]
        if c != 0x5C:  # not a backslash
            out.append(c)
            i += 1
            continue
        e = chr(raw[i + 1])
        if e in SIMPLE_ESCAPES:
            out.append(SIMPLE_ESCAPES[e])
            i += 2
        elif e == "x":
            m = re.match(rb"[0-9A-Fa-f]+", raw[i + 2:])
            out.append(int(m.group(0), 16) & 0xFF)
            i += 2 + len(m.group(0))
        elif e in "01234567":
            m = re.match(rb"[0-7]{1,3}", raw[i + 1:])
            out.append(int(m.group(0), 8) & 0xFF)
            i += 1 + len(m.group(0))
        else:  # \u and \U: the character in UTF-8
            size = 4 if e == "u" else 8
            out += chr(int(raw[i + 2:i + 2 + size], 16)).encode("utf-8")
            i += 2 + size
    return bytes(out)


def escaped(data):
    text = []
    for c in data:
        if c == 0x5C:
            text.append("\\\\")
        elif 0x20 <= c < 0x7F:
            text.append(chr(c))
        elif c in (9, 10, 13):
            text.append({9: "\\t", 10: "\\n", 13: "\\r"}[c])
        else:
            text.append("\\x%02x" % c)
    return "".join(text)


def in_number(source, i):
    """Does the quote at i stand inside a number, as in 1'000 or 0xFF'FF?"""
    j = i
    while j > 0 and (source[j - 1].isalnum() or source[j - 1] in "_.'"):
        j -= 1
    return j < i and source[j].isdigit()


def literals(source):
    """The literals of one source text, adjacent ones joined."""
    found = []
    pending = None  # the literal being joined, or None
    i = 0
    n = len(source)
    while i < n:
        c = source[i]
        if source.startswith("//", i):
            i = source.find("\n", i)
            i = n if i < 0 else i
            continue
        if source.startswith("/*", i):
            i = source.find("*/", i + 2)
            i = n if i < 0 else i + 2
            continue
        if c.isspace():
            i += 1
            continue
        m = re.compile(r'(u8|u|U|L)?(R?)"').match(source, i)
        if m and (i == 0 or not (source[i - 1].isalnum() or source[i - 1] == "_")):
            prefix, is_raw = m.group(1), m.group(2)
            start = m.end()
            if is_raw:
                delimiter = source[start:source.index("(", start)]
                end = source.index(")" + delimiter + '"', start)
                value = source[start + len(delimiter) + 1:end].encode("utf-8")
                i = end + len(delimiter) + 2
            else:
                j = start
                while source[j] != '"':
                    j += 2 if source[j] == "\\" else 1
                value = decode(source[start:j])
                i = j + 1
            if prefix in (None, "u8"):
                pending = value if pending is None else pending + value
            continue
        if pending is not None:
            found.append(pending)
            pending = None
        if c == "'" and not in_number(source, i):
            # a character literal (in a number the quote separates digits)
            j = i + 1
            while source[j] != "'":
                j += 2 if source[j] == "\\" else 1
            i = j + 1
            continue
        i += 1
    if pending is not None:
        found.append(pending)
    return found


def main():
    for path in sys.argv[1:]:
        with open(path, encoding="utf-8") as f:
            for value in literals(f.read()):
                print(escaped(value))


if __name__ == "__main__":
    main()
