// SPDX-License-Identifier: MIT
// redox-view.js - what the library says of oxidation states and electrons,
// on screen: the card of a compound typed alone (its molar mass, the mass
// fraction and the state of every element, and why), the states of each
// substance of an answer as "K:+1 Mn:+7 O:-2", and the electron balance
// under a redox answer. Every state, count and electron number is the
// library's (KmoleBridge.states, .compound, .electrons), as text; this file
// only writes signs and words around them.
'use strict';

var KmoleRedoxView = (function () {
  var RULE = KmoleBridge.RULE;

  // A state as the library gives it ("7", "-2", "8/3", "0") with its sign
  // written: "+7", "-2", "+8/3", "0".
  function signed(value) {
    return /^[1-9]/.test(value) ? '+' + value : value;
  }

  // signed() with a true minus sign, for the eye.
  function shownSigned(value) {
    return signed(value).replace(/^-/, '−');
  }

  function element(tag, text, className) {
    var node = document.createElement(tag);
    if (text !== undefined) node.textContent = text;
    if (className) node.className = className;
    return node;
  }

  // The states of one substance as "K:+1 Mn:+7 O:-2", in the order of the
  // formula's elements, "El:?" where a state is not decided; "" when the
  // library reads no formula there (the electron "e").
  function stateList(states) {
    if (!states || states.status !== KmoleBridge.STATUS.OK) return '';
    return states.elements.map(function (row) {
      return row.symbol + ':' + (row.decided ? signed(row.state) : '?');
    }).join(' ');
  }

  // symbol -> the state shown above it ("+7", "−2", "?"), for
  // KmoleAnswer.equationView of `formula` as it is shown; for an element
  // whose atoms stand at different states in groups that the formula
  // writes apart, the state above each of its symbols in turn (NH4NO3: −3
  // above the N of NH4, +5 above the N of NO3), their average being no
  // atom's state. Where one symbol holds atoms of both (Fe3O4, CaOCl2) the
  // average stays, as a fraction where it is one (+8/3).
  function stateMarks(states, formula) {
    var marks = Object.create(null);
    if (!states || states.status !== KmoleBridge.STATUS.OK) return marks;
    states.elements.forEach(function (row) {
      marks[row.symbol] = (row.decided && placedParts(row, formula)) ||
        (row.decided ? shownSigned(row.state) : '?');
    });
    return marks;
  }

  // The places of element symbols in `formula` outside charge braces, as
  // the answer reads them: a capital letter and a small one after it.
  function symbolPlaces(formula, symbol) {
    var places = [];
    var braces = false;
    for (var i = 0; i < formula.length; i++) {
      var c = formula.charAt(i);
      if (c === '{') braces = true;
      else if (c === '}') braces = false;
      if (braces || !/[A-Z]/.test(c)) continue;
      var found = /[a-z]/.test(formula.charAt(i + 1)) ? c + formula.charAt(i + 1) : c;
      if (found === symbol) places.push(i);
    }
    return places;
  }

  // The states above each symbol of `row`'s element in `formula`, in order,
  // when its parts can be told apart there: each part with a group whose
  // text stands in the formula after the one before holds the symbol in
  // it, and one part with no group, if any, the one symbol outside them
  // (NH4N3: −3 in NH4, −1/3 in N3); each part one symbol. Null otherwise.
  function placedParts(row, formula) {
    if (!row.mixed || typeof formula !== 'string' || row.parts.length < 2) return null;
    var spans = [];
    var rest = null; // the part with no group
    var from = 0;
    for (var p = 0; p < row.parts.length; p++) {
      var part = row.parts[p];
      if (!part.group) {
        if (rest) return null;
        rest = { state: part.state, used: 0 };
        continue;
      }
      var group = part.group.replace(/\{[^}]*\}$/, '');
      var at = formula.indexOf(group, from);
      if (at < 0) return null;
      spans.push({ start: at, end: at + group.length, state: part.state, used: 0 });
      from = at + group.length;
    }
    if (spans.length === 0) return null;
    var places = symbolPlaces(formula, row.symbol);
    var marks = [];
    for (var k = 0; k < places.length; k++) {
      var span = spans.filter(function (one) { return places[k] >= one.start && places[k] < one.end; })[0] || rest;
      if (!span) return null;
      span.used++;
      marks.push(shownSigned(span.state));
    }
    var parts = rest ? spans.concat([rest]) : spans;
    return parts.every(function (one) { return one.used === 1; }) ? marks : null;
  }

  // `template` with its {group} shown as a formula.
  function wordsView(template, values) {
    return KmoleAnswer.wordsView(template, values, ['group']);
  }

  // True when `row`'s state takes the rest of the charge over two or more
  // atoms: their average, which single atoms may not share (CH3COOH: C 0,
  // where one atom is -3 and the other +3). Its count is the library's
  // ("2", "3/2").
  function averageOfAtoms(row) {
    var count = String(row.count).split('/');
    return row.decided && !row.mixed && row.rule === RULE.REST && Number(count[0]) > Number(count[1] || 1);
  }

  // The symbols of `states` whose state is such an average.
  function averagedSymbols(states) {
    if (!states || states.status !== KmoleBridge.STATUS.OK) return [];
    return states.elements.filter(averageOfAtoms).map(function (row) { return row.symbol; });
  }

  // The groups an element's atoms stand in, as the library names them.
  function groupsOf(row) {
    var groups = [];
    row.parts.forEach(function (part) {
      if (part.group && groups.indexOf(part.group) < 0) groups.push(part.group);
    });
    return groups;
  }

  // Why an element has its state (or has none), in words, from the rule
  // that decided it. Where its atoms stand at different states the parts
  // are the answer (NH4NO3: N −3 in NH4{+}, +5 in NO3{-}) and the state is
  // named as their average only, never as any group's.
  function reason(row, texts) {
    var words = texts.stateReasons;
    var view = document.createDocumentFragment();
    if (row.decided && row.mixed) {
      view.appendChild(document.createTextNode(words.mixed));
      row.parts.forEach(function (part, i) {
        if (i > 0) view.appendChild(document.createTextNode(', '));
        view.appendChild(wordsView(part.group ? words.partIn : words.part,
          { state: shownSigned(part.state), count: part.count, group: part.group }));
      });
      view.appendChild(wordsView(words.average, { state: shownSigned(row.state) }));
      return view;
    }
    var key = {};
    key[RULE.ELEMENT] = 'element';
    key[RULE.FLUORINE] = 'fluorine';
    key[RULE.METAL] = 'metal';
    key[RULE.HYDROGEN] = 'hydrogen';
    key[RULE.HYDRIDE] = 'hydride';
    key[RULE.OXYGEN] = 'oxygen';
    key[RULE.PEROXIDE] = 'peroxide';
    key[RULE.HALOGEN] = 'halogen';
    key[RULE.ION] = 'ion';
    key[RULE.NEGATIVE] = 'negative';
    key[RULE.REST] = 'rest';
    key[RULE.PEROXO] = row.symbol === 'O' ? 'peroxoOxygen' : 'peroxo';
    key[RULE.STRUCTURE] = 'structure';
    key[RULE.UNDECIDED_ELEMENT] = 'undecidedElement';
    key[RULE.UNDECIDED_SUM] = 'undecidedSum';
    key[RULE.UNDECIDED_RANGE] = 'undecidedRange';
    key[RULE.UNDECIDED_SHARED] = 'undecidedShared';
    var groups = row.decided ? groupsOf(row) : [];
    var template = words[key[row.rule]] || words.unknown;
    if (row.rule === RULE.ION) template = groups.length > 0 ? words.ionIn : template;
    if (averageOfAtoms(row)) template = words.restAverage;
    view.appendChild(wordsView(template, { symbol: row.symbol, ion: row.ion, state: shownSigned(row.state),
      count: row.count }));
    groups.forEach(function (group, i) {
      if (row.rule === RULE.ION) {
        if (i > 0) view.appendChild(document.createTextNode(', '));
        view.appendChild(KmoleAnswer.formulaView(group));
      } else {
        view.appendChild(wordsView(words.bound, { group: group }));
      }
    });
    return view;
  }

  // A percentage as the card shows it: two decimals.
  function percent(x) {
    return x.toFixed(2);
  }

  // The card of the formula `formula` typed alone (id "compound"): its
  // molar mass, and a row an element with its atoms, mass fraction, state
  // and the reason for it. `compound` is KmoleBridge.compound's answer.
  function compoundCard(formula, compound, texts) {
    var heads = texts.compoundHeads;
    var section = element('section', undefined, 'compound');
    section.id = 'compound';
    section.setAttribute('data-formula', formula);
    var withMass = compound.massKind !== KmoleBridge.MASS.NONE;
    if (withMass) section.setAttribute('data-molar-mass', String(compound.molarMass));
    var table = element('table', undefined, 'compound-table');
    var caption = element('caption');
    caption.appendChild(document.createTextNode(texts.compoundCaption));
    caption.appendChild(element('span', undefined, 'formula')).appendChild(KmoleAnswer.formulaView(formula));
    table.appendChild(caption);
    var body = KmoleAnswer.headedBody(table, heads);
    // each element's atoms times its atomic weight, both the library's; the
    // shares are of their sum, which for an ion is its molar mass without
    // the electrons it gained or lost, so that they add up to 100 %
    function atomsOf(row) {
      var parts = row.count.split('/');
      return Number(parts[0]) / (parts.length > 1 ? Number(parts[1]) : 1);
    }
    var nuclei = compound.elements.reduce(function (sum, row) { return sum + atomsOf(row) * row.weight; }, 0);
    compound.elements.forEach(function (row) {
      var tr = document.createElement('tr');
      tr.setAttribute('data-element', row.symbol);
      tr.setAttribute('data-count', row.count);
      tr.setAttribute('data-state', row.decided ? signed(row.state) : '');
      var share = null;
      if (withMass) {
        share = 100 * atomsOf(row) * row.weight / nuclei;
        tr.setAttribute('data-mass-percent', String(share));
      }
      var name = element('th', row.symbol);
      name.scope = 'row';
      tr.appendChild(name);
      // each cell named by its column, for the narrow view that shows a row as a card
      [[row.count, 'number'], [share === null ? '—' : percent(share), 'number'],
        [row.decided ? shownSigned(row.state) : '?', 'number state'], [reason(row, texts), 'why']]
        .forEach(function (pair, i) {
          var td = element('td', typeof pair[0] === 'string' ? pair[0] : undefined, pair[1]);
          if (typeof pair[0] !== 'string') td.appendChild(pair[0]);
          td.setAttribute('data-label', heads[i + 1]);
          tr.appendChild(td);
        });
      if (!row.decided) tr.className = 'undecided';
      body.appendChild(tr);
    });
    section.appendChild(table);
    var facts = element('p', undefined, 'compound-mass');
    facts.textContent = withMass
      ? KmoleTexts.fill(texts.compoundMass, { mass: KmoleMasses.figure(compound.molarMass) }) : texts.compoundNoMass;
    if (compound.charge !== 0) {
      facts.textContent += ' ' + KmoleTexts.fill(texts.compoundCharge, { charge: shownSigned(String(compound.charge)) });
    }
    section.appendChild(facts);
    return section;
  }

  // The formulas of the substances flagged 1 in `flags`, as in the answer.
  function named(answer, flags) {
    var decoder = new TextDecoder('utf-8');
    var names = [];
    flags.forEach(function (flag, s) {
      if (flag && answer.substances[s]) names.push(decoder.decode(answer.substances[s].bytes));
    });
    return names;
  }

  // The electron balance under a balanced answer (KmoleBridge.electrons'
  // `electrons`): a table (id "electrons") a row a change of state, the
  // oxidants and reductants, and whether what is lost is what is gained;
  // or the element whose state is not decided, and where. null when no
  // element changes its state, or when there is no balance to read.
  function electronsView(answer, electrons, texts) {
    var STATUS = KmoleBridge.STATUS;
    var decoder = new TextDecoder('utf-8');
    if (electrons.status === STATUS.UNDECIDED) {
      var substance = answer.substances[electrons.undecidedSubstance];
      var note = element('p', KmoleTexts.fill(texts.electronsUndecided, {
        symbol: electrons.undecidedSymbol, formula: substance ? decoder.decode(substance.bytes) : '',
      }), 'electrons-undecided');
      note.id = 'electrons-undecided';
      return note;
    }
    if (electrons.status === STATUS.AMBIGUOUS) {
      // carbon at an average over a molecule's atoms names its substance
      var averaged = answer.substances[electrons.undecidedSubstance];
      var ambiguous = element('p', averaged
        ? KmoleTexts.fill(texts.electronsAveraged, { formula: decoder.decode(averaged.bytes) })
        : KmoleTexts.fill(texts.electronsAmbiguous, { symbol: electrons.undecidedSymbol }), 'electrons-undecided');
      ambiguous.id = 'electrons-undecided';
      return ambiguous;
    }
    if (electrons.status !== STATUS.OK) return null;
    var section = element('section', undefined, 'electrons');
    var table = element('table', undefined, 'electrons-table');
    table.id = 'electrons';
    table.appendChild(element('caption', texts.electronsCaption));
    var body = KmoleAnswer.headedBody(table, texts.electronsHeads);
    electrons.rows.forEach(function (row) {
      var tr = document.createElement('tr');
      tr.setAttribute('data-element', row.symbol);
      tr.setAttribute('data-from', signed(row.from));
      tr.setAttribute('data-to', signed(row.to));
      tr.setAttribute('data-electrons', row.electrons);
      tr.setAttribute('data-atoms', row.atoms);
      var name = element('th', row.symbol);
      name.scope = 'row';
      tr.appendChild(name);
      tr.appendChild(element('td', shownSigned(row.from) + ' → ' + shownSigned(row.to), 'number'));
      tr.appendChild(element('td', row.atoms, 'number'));
      var gains = !/^-/.test(row.electrons);
      tr.appendChild(element('td', KmoleTexts.fill(gains ? texts.gains : texts.loses,
        { n: row.electrons.replace(/^-/, '') })));
      body.appendChild(tr);
    });
    section.appendChild(table);
    var summary = element('p', undefined, 'electrons-summary');
    summary.id = 'electrons-summary';
    summary.setAttribute('data-lost', electrons.lost);
    summary.setAttribute('data-gained', electrons.gained);
    summary.setAttribute('data-balanced', String(electrons.balanced));
    var words = [];
    var oxidants = named(answer, electrons.oxidant);
    var reductants = named(answer, electrons.reductant);
    summary.setAttribute('data-oxidants', oxidants.join(' '));
    summary.setAttribute('data-reductants', reductants.join(' '));
    // the agents' formulas as the answer shows them
    function agents(template, formulas) {
      var view = document.createDocumentFragment();
      template.split('{list}').forEach(function (piece, i) {
        if (i > 0) {
          formulas.forEach(function (formula, k) {
            if (k > 0) view.appendChild(document.createTextNode(', '));
            view.appendChild(KmoleAnswer.formulaView(formula));
          });
        }
        view.appendChild(document.createTextNode(piece));
      });
      return view;
    }
    var lead = [];
    if (oxidants.length) lead.push(agents(texts.oxidants, oxidants));
    if (reductants.length) lead.push(agents(texts.reductants, reductants));
    words.push(KmoleTexts.fill(texts.electronsSums, { lost: electrons.lost, gained: electrons.gained }));
    // the electrons e written in the equation: taken up on the left, given off on the right
    if (electrons.free !== '0') {
      var given = /^-/.test(electrons.free);
      words.push(KmoleTexts.fill(given ? texts.electronsGiven : texts.electronsTaken, { n: electrons.free.replace(/^-/, '') }));
    }
    words.push(electrons.balanced ? texts.electronsEqual : texts.electronsDiffer);
    lead.forEach(function (part) {
      summary.appendChild(part);
      summary.appendChild(document.createTextNode(' '));
    });
    summary.appendChild(document.createTextNode(words.join(' ')));
    section.appendChild(summary);
    return section;
  }

  return { signed: signed, stateList: stateList, stateMarks: stateMarks, averagedSymbols: averagedSymbols,
    compoundCard: compoundCard,
    electronsView: electronsView };
})();
