// SPDX-License-Identifier: MIT
// answer.js - a balanced answer on screen: the equation with sub- and
// superscripts, and the check under it, atoms of every element and the
// charge on each side. Every number comes from the engine's description of
// the reaction (KmoleBridge.describe); nothing here reads a formula for its
// chemistry, only for how its characters are shown.
'use strict';

var KmoleAnswer = (function () {
  var SIDE_LEFT = KmoleBridge.SIDE.LEFT;
  var SIDE_RIGHT = KmoleBridge.SIDE.RIGHT;
  var decoder = new TextDecoder('utf-8');

  // ---- the check -------------------------------------------------------------

  // A sum as the check shows it: rounded to 12 significant digits, written as
  // String() writes numbers (so 2, 0.5, 1e+21).
  function shown(x) {
    return String(Number(x.toPrecision(12)));
  }

  // The rows of the check: one an element, in the engine's order, then the
  // charge when any substance carries one. Each row holds the library's sums
  // of coefficient (as printed) times amount over the left and the right
  // side (answer.sums), formatted for the eye.
  function checkRows(answer) {
    var rows = [];
    function row(index, name) {
      var pair = answer.sums[index] || [0, 0];
      return { element: name, left: shown(pair[0]), right: shown(pair[1]) };
    }
    answer.elements.forEach(function (element, e) { rows.push(row(e, element.symbol)); });
    if (answer.charged > 0) rows.push(row(answer.elements.length, 'charge'));
    rows.forEach(function (r) { r.equal = r.left === r.right; });
    return rows;
  }

  function cell(tag, text, className) {
    var node = document.createElement(tag);
    node.textContent = text;
    if (className) node.className = className;
    return node;
  }

  // The check as a table (id "check"): a row an element, with its symbol and
  // both sums in data- attributes, and a mark that says whether they agree.
  // Appends to `table` a head row of column headers, one a text of
  // `heads`, and an empty body, which it returns: the tables under an
  // answer share this shape.
  function headedBody(table, heads) {
    var head = document.createElement('tr');
    heads.forEach(function (text) {
      var th = cell('th', text);
      th.scope = 'col';
      head.appendChild(th);
    });
    table.appendChild(document.createElement('thead')).appendChild(head);
    return table.appendChild(document.createElement('tbody'));
  }

  // The table of check rows `rows` ({ element ('charge' for the charge),
  // left, right, equal }), with its id and caption: the answer's check, and
  // practice's of the coefficients a student typed.
  function countsTable(rows, id, caption, texts) {
    var table = document.createElement('table');
    table.id = id;
    table.className = 'check';
    table.appendChild(cell('caption', caption));
    var body = headedBody(table, texts.checkHeads);
    rows.forEach(function (row) {
      var tr = document.createElement('tr');
      tr.setAttribute('data-element', row.element);
      tr.setAttribute('data-left', row.left);
      tr.setAttribute('data-right', row.right);
      if (!row.equal) tr.className = 'differ';
      var name = cell('th', row.element === 'charge' ? texts.charge : row.element);
      name.scope = 'row';
      tr.appendChild(name);
      tr.appendChild(cell('td', row.left, 'number'));
      tr.appendChild(cell('td', row.right, 'number'));
      var mark = cell('td', row.equal ? '✓' : '✗', 'mark');
      mark.appendChild(cell('span', ' ' + (row.equal ? texts.equal : texts.differ), 'mark-word'));
      tr.appendChild(mark);
      body.appendChild(tr);
    });
    return table;
  }

  function checkTable(answer, texts) {
    return countsTable(checkRows(answer), 'check', texts.checkCaption, texts);
  }

  // ---- the equation with sub- and superscripts ---------------------------------

  // Appends the formula `text` to `parent`: a number right after a letter or a
  // closing bracket as a subscript (H2O, (NH4)2), the hydrate mark as a dot,
  // the charge braces as a superscript with a true minus sign, the electron
  // as e with its charge; everything else as written. With `marks`
  // (symbol -> text), every element symbol outside the braces that has a
  // mark is shown with it above (a ruby annotation); a mark that is a list
  // holds one text for each of the symbol's places in turn.
  function appendFormula(parent, text, marks) {
    var seen = Object.create(null); // places of each symbol met so far
    if (text === 'e') {
      parent.appendChild(document.createTextNode('e'));
      parent.appendChild(cell('sup', '−'));
      return;
    }
    var plain = '';
    function flush() {
      if (plain) parent.appendChild(document.createTextNode(plain));
      plain = '';
    }
    var i = 0;
    while (i < text.length) {
      var c = text[i];
      if (c === '{') {
        var close = text.indexOf('}', i + 1);
        var end = close < 0 ? text.length : close;
        flush();
        parent.appendChild(cell('sup', text.slice(i + 1, end).replace(/-/g, '−')));
        i = close < 0 ? end : end + 1;
        continue;
      }
      if (/[0-9.]/.test(c) && i > 0 && /[A-Za-z)\]]/.test(text[i - 1])) {
        var j = i;
        while (j < text.length && /[0-9.]/.test(text[j])) j++;
        flush();
        parent.appendChild(cell('sub', text.slice(i, j)));
        i = j;
        continue;
      }
      if (marks && /[A-Z]/.test(c)) {
        var symbol = /[a-z]/.test(text[i + 1] || '') ? c + text[i + 1] : c;
        if (marks[symbol] !== undefined) {
          flush();
          var place = seen[symbol] = (seen[symbol] || 0) + 1;
          var mark = Array.isArray(marks[symbol]) ? marks[symbol][place - 1] : marks[symbol];
          var ruby = parent.appendChild(cell('ruby', symbol));
          ruby.appendChild(cell('rt', mark === undefined ? '' : mark));
          i += symbol.length;
          continue;
        }
      }
      plain += c === '*' ? '·' : c;
      i++;
    }
    flush();
  }

  // A substance's formula as shown: with its numbers as the engine reads
  // them (the library's `shown`), its text as written where there is none.
  function shownFormula(substance) {
    return substance.shown ? substance.shown : decoder.decode(substance.bytes);
  }

  // The coefficient as the result text prints it: every digit of the whole
  // number, "inf" for an infinite one.
  function coefficientText(value) {
    return isFinite(value) ? BigInt(value).toString() : 'inf';
  }

  // The balanced equation of `answer` as nodes: the terms of each side in
  // input order joined by " + ", the sides by " = ", each term (coefficient,
  // a no-break space, formula) kept on one line unless the formula alone is
  // wider than the line. With `marksOf(s)` (symbol -> text for substance s
  // in input order), the marks are shown above the symbols.
  function equationView(answer, marksOf) {
    var view = document.createDocumentFragment();
    [SIDE_LEFT, SIDE_RIGHT].forEach(function (side) {
      if (side === SIDE_RIGHT) view.appendChild(document.createTextNode(' = '));
      var first = true;
      answer.substances.forEach(function (substance, s) {
        if (substance.side !== side) return;
        if (!first) view.appendChild(document.createTextNode(' + '));
        first = false;
        var term = document.createElement('span');
        term.className = 'term';
        // no coefficient 1, which a rounded answer may print
        if (substance.written && substance.coefficient !== 1) {
          term.appendChild(cell('span', coefficientText(substance.coefficient) + '\u00a0', 'coefficient'));
        }
        // a formula too long for the line may wrap inside, never after its
        // coefficient; its numbers as the engine reads them
        var formula = term.appendChild(cell('span', '', 'formula'));
        appendFormula(formula, shownFormula(substance), marksOf ? marksOf(s) : null);
        view.appendChild(term);
      });
    });
    return view;
  }

  // One formula as nodes, as the answer shows it.
  function formulaView(text) {
    var view = document.createDocumentFragment();
    appendFormula(view, text);
    return view;
  }

  // `template` with each {name} replaced by values[name]: as a formula shown
  // as the answer shows it where `formulas` lists the name, as typed in code
  // where `typed` does (so that "I" and "l" can be told apart), otherwise as
  // text.
  function wordsView(template, values, formulas, typed) {
    var view = document.createDocumentFragment();
    template.split(/(\{[a-z]+\})/).forEach(function (piece) {
      var name = /^\{([a-z]+)\}$/.exec(piece);
      if (!name) {
        if (piece) view.appendChild(document.createTextNode(piece));
      } else if (formulas && formulas.indexOf(name[1]) >= 0) {
        view.appendChild(formulaView(values[name[1]]));
      } else if (typed && typed.indexOf(name[1]) >= 0) {
        var code = document.createElement('code');
        code.textContent = String(values[name[1]]);
        view.appendChild(code);
      } else {
        view.appendChild(document.createTextNode(values[name[1]] === undefined ? '' : String(values[name[1]])));
      }
    });
    return view;
  }

  // The balance of `substances` (the answer's, in input order; typedLeft of
  // them written on the left) with `coefficients` oriented as the library's
  // algebraic method gives them (above 0 on the side written, below 0 on the
  // other, 0 left out), shown as the answer is: "2 H2O2 = 2 H2O + O2".
  function balanceView(substances, typedLeft, coefficients) {
    var view = document.createDocumentFragment();
    [SIDE_LEFT, SIDE_RIGHT].forEach(function (side) {
      if (side === SIDE_RIGHT) view.appendChild(document.createTextNode(' = '));
      var first = true;
      substances.forEach(function (substance, s) {
        var value = BigInt(coefficients[s]);
        if (value === 0n) return;
        var written = s < typedLeft ? SIDE_LEFT : SIDE_RIGHT;
        var standing = value > 0n ? written : (written === SIDE_LEFT ? SIDE_RIGHT : SIDE_LEFT);
        if (standing !== side) return;
        if (!first) view.appendChild(document.createTextNode(' + '));
        first = false;
        var magnitude = value < 0n ? -value : value;
        if (magnitude !== 1n) view.appendChild(document.createTextNode(magnitude.toString() + '\u00a0'));
        appendFormula(view, shownFormula(substance));
      });
    });
    return view;
  }

  return { shown: shown, checkRows: checkRows, checkTable: checkTable, countsTable: countsTable, headedBody: headedBody,
    equationView: equationView, shownFormula: shownFormula,
    formulaView: formulaView, wordsView: wordsView, balanceView: balanceView, coefficientText: coefficientText };
})();
