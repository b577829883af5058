// SPDX-License-Identifier: MIT
// work-view.js - how the library found the answer, under it: for a balance,
// #work, a <details> that sets out the algebraic method step by step (the
// letters, one equation per element and for the charge, the letter fixed at
// 1, each letter's exact value, the least common denominator and the
// coefficients); for a reaction that only the zero solution satisfies, #work
// with the equations and the row that forces a letter to 0; for a reaction
// with infinitely many balances, #family with the library's basis and its
// simplest member. Everything comes from the library's record
// (KmoleBridge.work) and is laid out by work.js; nothing is solved here.
// Every value a test reads is in a data- attribute, as the library wrote it.
'use strict';

var KmoleWorkView = (function () {
  var encoder = new TextEncoder();
  var decoder = new TextDecoder('utf-8');
  var letter = KmoleWork.letter;

  function element(tag, text, className) {
    var node = document.createElement(tag);
    if (text !== undefined) node.textContent = text;
    if (className) node.className = className;
    return node;
  }

  // A list of lines, each in <code>, with data- attributes of its own.
  function lines(items) {
    var list = element('ul', undefined, 'work-lines');
    items.forEach(function (item) {
      var li = list.appendChild(element('li'));
      Object.keys(item.data).forEach(function (name) { li.setAttribute('data-' + name, item.data[name]); });
      var code = li.appendChild(element('code', item.node ? undefined : item.text));
      if (item.node) code.appendChild(item.node);
    });
    return list;
  }

  // A step of the ordered list: its sentences, then whatever follows them.
  function step(list, text) {
    var li = list.appendChild(element('li'));
    if (text) li.appendChild(element('p', text));
    return li;
  }

  // Step 1: a letter for each substance, with its formula as the answer
  // shows it.
  function letterStep(list, formulas, texts) {
    var li = step(list, texts.letters);
    var letters = li.appendChild(element('ul', undefined, 'work-letters'));
    formulas.forEach(function (formula, s) {
      var item = letters.appendChild(element('li'));
      item.setAttribute('data-letter', letter(s));
      item.setAttribute('data-formula', formula);
      item.appendChild(element('var', letter(s)));
      item.appendChild(document.createTextNode(' \u2014 '));
      item.appendChild(KmoleAnswer.formulaView(formula));
    });
  }

  // Step 2: one equation per element, and one for the charge.
  function rowStep(list, work, texts) {
    var charged = work.rows.some(function (row) { return row.symbol === ''; });
    var li = step(list, charged ? texts.rowsCharged : texts.rows);
    li.appendChild(lines(work.rows.map(function (row) {
      return { data: { row: KmoleWork.rowKey(row) }, text: KmoleWork.rowText(row, work.typedLeft, texts.chargeRow) };
    })));
  }

  // The steps of a balance (dimension 1).
  function balanceSteps(list, work, formulas, answer, texts) {
    var fixed = letter(work.fixed);
    var free = letter(work.freeLetter);
    var fixing = step(list, KmoleTexts.fill(texts.fixed, { letter: fixed }));
    fixing.setAttribute('data-fixed', fixed);

    var solving = step(list, KmoleTexts.fill(texts.inFree, { letter: free }));
    var inFree = [];
    work.inFree.forEach(function (fraction, s) {
      if (s !== work.freeLetter) inFree.push({ data: {}, text: KmoleWork.inFreeText(work, s) });
    });
    solving.appendChild(lines(inFree));
    if (work.freeLetter !== work.fixed) {
      solving.appendChild(element('p', KmoleTexts.fill(texts.withFixed,
        { fixed: fixed, free: free, value: KmoleWork.shown(work.values[work.freeLetter]) })));
    }
    solving.appendChild(element('p', texts.values));
    solving.appendChild(lines(work.values.map(function (value, s) {
      return { data: { letter: letter(s), value: value }, text: KmoleWork.valueText(s, value) };
    })));

    var whole = step(list);
    whole.setAttribute('data-multiplier', work.multiplier);
    if (answer.scaling === KmoleBridge.SCALING.ROUNDED) {
      whole.setAttribute('data-rounded', 'true');
      whole.appendChild(element('p', KmoleTexts.fill(texts.rounded,
        { multiplier: work.multiplier, limit: KmoleFacts.MAX_MULTIPLIER })));
    } else {
      whole.appendChild(element('p', work.multiplier === '1' ? texts.wholeAlready
        : KmoleTexts.fill(texts.multiplier, { multiplier: work.multiplier })));
      whole.appendChild(lines(work.whole.map(function (coefficient, s) {
        return { data: { letter: letter(s), whole: coefficient }, text: KmoleWork.valueText(s, coefficient) };
      })));
      if (KmoleWork.negative(work.values[0])) whole.appendChild(element('p', texts.turned));
      KmoleWork.otherSide(work).forEach(function (s) {
        var moved = whole.appendChild(element('p', KmoleTexts.fill(texts.otherSide, { letter: letter(s), formula: formulas[s] })));
        moved.setAttribute('data-other-side', letter(s));
      });
    }
    step(list, texts.check);
  }

  // #work: a <details> with the steps; `zero` for a reaction that only the
  // zero solution satisfies.
  function workView(work, formulas, answer, texts, zero) {
    var details = element('details', undefined, 'work');
    details.id = 'work';
    details.appendChild(element('summary', zero ? texts.zeroSummary : texts.summary));
    var list = details.appendChild(element('ol', undefined, 'work-steps'));
    letterStep(list, formulas, texts);
    rowStep(list, work, texts);
    if (!zero) {
      balanceSteps(list, work, formulas, answer, texts);
      return details;
    }
    var end = step(list);
    end.setAttribute('data-zero', 'true');
    if (work.forcingRow >= 0) {
      var row = work.rows[work.forcingRow];
      var alone = row.amounts.findIndex(function (amount) { return amount !== '0'; });
      end.setAttribute('data-forcing-row', KmoleWork.rowKey(row));
      end.appendChild(element('p', KmoleTexts.fill(texts.forcing,
        { row: KmoleWork.rowText(row, work.typedLeft, texts.chargeRow), letter: letter(alone), formula: formulas[alone] })));
    }
    end.appendChild(element('p', KmoleTexts.fill(texts.zero, { zeros: KmoleWork.zeroText(work.substances) })));
    return details;
  }

  // #family: the basis, as many balances as the dimension, the elementary
  // reactions that the typed equation mixes, and the simplest member with how
  // it was chosen (or that none keeps every side).
  function familyView(work, answer, texts) {
    // each balance as the answer shows its formulas
    function shown(coefficients) {
      return KmoleAnswer.balanceView(answer.substances, work.typedLeft, coefficients);
    }
    var SIMPLEST = KmoleFacts.SIMPLEST;
    var section = element('section', undefined, 'family');
    section.id = 'family';
    section.setAttribute('data-dimension', String(work.dimension));
    var heading = section.appendChild(element('h3', texts.familyHeading));
    heading.id = 'family-heading';
    section.setAttribute('aria-labelledby', heading.id);
    section.appendChild(element('p', KmoleTexts.fill(texts.family, { dimension: work.dimension })));
    section.appendChild(lines(work.basis.map(function (text, b) {
      return { data: { balance: text }, text: text, node: shown(work.basisCoefficients[b]) };
    })));
    if (work.elementary.length > 0) {
      section.appendChild(element('p', work.elementaryComplete ? texts.elementary : texts.elementarySome));
      section.appendChild(lines(work.elementary.map(function (text, k) {
        return { data: { elementary: text }, text: text, node: shown(work.elementaryCoefficients[k]) };
      })));
    }
    if (work.simplestKind === SIMPLEST.BY_COUPLES || work.simplestKind === SIMPLEST.LEAST_SUM) {
      section.appendChild(element('p', work.simplestKind === SIMPLEST.BY_COUPLES ? texts.simplest : texts.smallest));
      var simplest = section.appendChild(element('p', undefined, 'work-simplest'));
      simplest.setAttribute('data-simplest', work.simplest);
      simplest.appendChild(element('code')).appendChild(shown(work.simplestCoefficients));
      section.appendChild(element('p', work.simplestKind === SIMPLEST.BY_COUPLES ? texts.byCouples
        : KmoleTexts.fill(texts.leastSum, { bound: work.simplestBound })));
    } else if (work.simplestKind === SIMPLEST.NOT_FOUND) {
      var none = section.appendChild(element('p', KmoleTexts.fill(texts.notFound, { bound: work.simplestBound })));
      none.setAttribute('data-no-simplest', 'true');
    }
    return section;
  }

  // What goes under the answer of `reading` (KmoleReading.read's): #work
  // for a balance or for a reaction only zero satisfies, #family for one
  // with infinitely many balances; null when there is nothing to show
  // (a refusal, a text not parsed or with no "=", such as a formula typed
  // alone, a message with one balance).
  function view(page, reading) {
    var answer = reading.answer;
    if (reading.refusal || !answer || !answer.parsed || reading.sent.indexOf('=') < 0) return null;
    var texts = page.texts.work;
    var work = KmoleBridge.work(page.engine, encoder.encode(reading.sent));
    var formulas = answer.substances.map(function (substance) { return decoder.decode(substance.bytes); });
    if (work.status === KmoleFacts.STATUS.OVERFLOW && answer.status === 0) {
      var details = element('details', undefined, 'work');
      details.id = 'work';
      details.appendChild(element('summary', texts.summary));
      details.appendChild(element('p', texts.overflow));
      return details;
    }
    if (work.status !== KmoleFacts.STATUS.OK || work.substances !== formulas.length) return null;
    if (work.dimension >= 2) return familyView(work, answer, texts);
    if (answer.status === 0 && work.dimension === 1) return workView(work, formulas, answer, texts, false);
    if (answer.status !== 0 && work.dimension === 0) return workView(work, formulas, answer, texts, true);
    return null;
  }

  return { view: view };
})();
