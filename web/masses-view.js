// SPDX-License-Identifier: MIT
// masses-view.js - under the check: the substances of a balanced answer in
// the answer's order, with their molar masses and the mass per reaction (the
// sums of both sides equal: mass is conserved), and the amounts: a quantity
// of one or more reactants, or of a product, turned into the moles and grams
// of every substance at that extent of the reaction, with the limiting
// reactant and what is left of the others. The arithmetic is masses.js's;
// this file builds the table and reads its fields.
//
// Every number a test reads is in a data- attribute, written as String()
// writes it, unrounded; what the page shows is rounded by figure().
'use strict';

var KmoleMassesView = (function () {
  var SIDE = KmoleBridge.SIDE;
  var UNITS = KmoleMasses.UNITS;
  var figure = KmoleMasses.figure;
  var decoder = new TextDecoder('utf-8');

  var NOTES = { blank: 'quantityBlank', unreadable: 'quantityUnreadable', zero: 'quantityZero',
    negative: 'quantityNegative' };

  function element(tag, text, className) {
    var node = document.createElement(tag);
    if (text !== undefined) node.textContent = text;
    if (className) node.className = className;
    return node;
  }

  // A cell with the name of its column, which a phone shows before it.
  function cell(tag, heads, column, className) {
    var node = element(tag, undefined, className);
    node.setAttribute('data-label', heads[column]);
    return node;
  }

  // ---- the calculator ------------------------------------------------------

  // Reads every quantity field, finds the extent of the reaction and fills
  // every row that has a molar mass with what reacts or forms.
  function calculate(rows, summary, texts) {
    rows.forEach(function (row) {
      ['data-moles', 'data-grams', 'data-left-over'].forEach(function (name) { row.tr.removeAttribute(name); });
      row.tr.classList.remove('limiting', 'excess');
      row.note.textContent = '';
      row.outcome.textContent = '';
      row.given = null;
      if (row.molar === null) return;
      var quantity = KmoleMasses.readQuantity(row.input.value);
      if (quantity.state !== 'ok') {
        if (NOTES[quantity.state]) row.note.textContent = texts[NOTES[quantity.state]];
        return;
      }
      row.given = KmoleMasses.givenAmount(quantity.value, row.unit.value, row.molar);
    });

    var found = KmoleMasses.amounts(rows);
    var limiting = found.limiting >= 0 ? rows[found.limiting] : null;
    summary.textContent = '';
    if (found.basis === 'reactants') {
      found.ignored.forEach(function (i) { rows[i].note.textContent = texts.productIgnored; });
      summary.appendChild(document.createTextNode(texts.limitingBefore));
      var name = element('strong', limiting.formula);
      name.id = 'limiting';
      summary.appendChild(name);
      summary.appendChild(document.createTextNode(texts.limitingAfter));
    } else if (found.basis === 'product') {
      found.ignored.forEach(function (i) { rows[i].note.textContent = texts.laterProductIgnored; });
      summary.textContent = texts.productOnly;
    } else {
      summary.textContent = texts.amountsPrompt;
      return;
    }

    rows.forEach(function (row, i) {
      var amount = found.amounts[i];
      if (amount === null) return;
      row.tr.setAttribute('data-moles', String(amount.moles));
      row.tr.setAttribute('data-grams', String(amount.grams));
      var what = row.side === SIDE.RIGHT ? texts.forms : limiting ? texts.reacts : texts.needed;
      var words = [KmoleTexts.fill(what, { moles: figure(amount.moles), grams: figure(amount.grams) })];
      if (row === limiting) {
        row.tr.classList.add('limiting');
        words.unshift(texts.limitingWord);
      } else if (amount.leftOver !== null) {
        row.tr.classList.add('excess');
        row.tr.setAttribute('data-left-over', String(amount.leftOver));
        words.push(KmoleTexts.fill(texts.leftOver, { grams: figure(amount.leftOver) }));
      }
      row.outcome.textContent = words.join('; ');
    });
  }

  // ---- the table -------------------------------------------------------------

  // The table (id "substances") with a row a substance of the answer, its
  // sums of both sides, the footnote on mass numbers when one is used, and
  // the line that names the limiting reactant.
  function massesView(answer, texts) {
    var heads = texts.massesHeads;
    var section = element('section', undefined, 'masses');
    var table = element('table', undefined, 'substances');
    table.id = 'substances';
    table.appendChild(element('caption', texts.massesCaption));
    var body = KmoleAnswer.headedBody(table, heads);

    var rows = [];
    // rounded coefficients conserve no mass: no amounts from them
    var rounded = answer.scaling === KmoleBridge.SCALING.ROUNDED;
    var substances = KmoleMasses.answerOrder(answer);
    var sums = KmoleMasses.sideSums(substances);
    var massNumbers = false;
    substances.forEach(function (substance) {
      var formula = decoder.decode(substance.bytes);
      var tr = document.createElement('tr');
      tr.setAttribute('data-formula', formula);
      tr.setAttribute('data-side', substance.side === SIDE.LEFT ? 'left' : 'right');
      tr.setAttribute('data-coefficient', String(substance.coefficient));
      if (substance.states) tr.setAttribute('data-states', KmoleRedoxView.stateList(substance.states));
      var molar = substance.molarMass;
      if (molar !== null) tr.setAttribute('data-molar-mass', String(molar));

      var name = cell('th', heads, 0, 'formula');
      name.scope = 'row';
      name.appendChild(KmoleAnswer.formulaView(formula));
      tr.appendChild(name);
      var coefficient = cell('td', heads, 1, 'number');
      coefficient.textContent = KmoleAnswer.coefficientText(substance.coefficient);
      tr.appendChild(coefficient);

      var massCell = cell('td', heads, 2, 'number');
      var perReaction = cell('td', heads, 3, 'number');
      if (molar === null) {
        massCell.textContent = '—';
        massCell.title = texts.noMass;
        perReaction.textContent = '—';
      } else {
        massCell.textContent = figure(molar);
        if (substance.fromMassNumber) {
          massNumbers = true;
          massCell.appendChild(element('sup', texts.massNumberMark, 'mark'));
        }
        perReaction.textContent = figure(substance.coefficient * molar);
      }
      tr.appendChild(massCell);
      tr.appendChild(perReaction);

      var given = cell('td', heads, 4, 'given');
      var input = element('input', undefined, 'quantity');
      input.type = 'text';
      input.inputMode = 'decimal';
      input.autocomplete = 'off';
      input.spellcheck = false;
      input.setAttribute('aria-label', KmoleTexts.fill(texts.quantityLabel, { formula: formula }));
      var unit = element('select', undefined, 'unit');
      unit.setAttribute('aria-label', KmoleTexts.fill(texts.unitLabel, { formula: formula }));
      UNITS.forEach(function (u) {
        var option = element('option', texts.units[u.value]);
        option.value = u.value;
        unit.appendChild(option);
      });
      var note = element('span', undefined, 'quantity-note');
      note.setAttribute('aria-live', 'polite');
      if (molar === null || rounded) {
        input.disabled = true;
        unit.disabled = true;
      }
      var fields = element('span', undefined, 'fields');
      fields.appendChild(input);
      fields.appendChild(unit);
      given.appendChild(fields);
      given.appendChild(note);
      tr.appendChild(given);
      var outcome = cell('td', heads, 5, 'outcome');
      tr.appendChild(outcome);
      body.appendChild(tr);

      rows.push({ tr: tr, formula: formula, side: substance.side, coefficient: substance.coefficient,
        molar: molar, input: input, unit: unit, note: note, outcome: outcome });
    });

    // The mass per reaction of each side: equal, as the atoms are.
    var foot = table.appendChild(document.createElement('tfoot'));
    [[sums.left, texts.sumLeft, 'left'], [sums.right, texts.sumRight, 'right']].forEach(function (pair) {
      var tr = document.createElement('tr');
      tr.className = 'sum';
      tr.setAttribute('data-side', pair[2]);
      if (sums.every) tr.setAttribute('data-mass', String(pair[0]));
      var th = element('th', pair[1]);
      th.scope = 'row';
      th.colSpan = 3;
      tr.appendChild(th);
      var total = cell('td', heads, 3, 'number');
      total.textContent = sums.every ? figure(pair[0]) : '—';
      tr.appendChild(total);
      tr.appendChild(element('td', undefined, 'filler'));
      tr.appendChild(element('td', undefined, 'filler'));
      foot.appendChild(tr);
    });

    section.appendChild(table);
    if (massNumbers) section.appendChild(element('p', texts.massNumberNote, 'footnote'));
    var summary = element('p', rounded ? texts.amountsRounded : texts.amountsPrompt, 'amounts-summary');
    summary.id = 'amounts-summary';
    summary.setAttribute('aria-live', 'polite');
    section.appendChild(summary);

    function recalculate() { if (!rounded) calculate(rows, summary, texts); }
    table.addEventListener('input', recalculate);
    table.addEventListener('change', recalculate);
    // Enter in a quantity field would submit the equation's form, which
    // balances afresh and clears this table.
    table.addEventListener('keydown', function (event) {
      if (event.key === 'Enter' && event.target.classList.contains('quantity')) {
        event.preventDefault();
        recalculate();
      }
    });
    return section;
  }

  return { massesView: massesView };
})();
