// SPDX-License-Identifier: MIT
// equation.js - one equation: the field's text goes through the notation
// helper first (arrows, dots, subscripts, charges, look-alike letters,
// coefficients, state marks), and what it sends is shown in #sent; the
// answer in #result is the engine's for exactly that text. Under it: what
// was rewritten, symbols that are no element, the check of every element
// and the charge, the electron balance of a redox answer, and the
// substances' masses with the amounts calculator (masses-view.js). With a
// medium chosen, the library completes the equation with water and the
// medium's ion first, and #sent shows the completed text. A formula typed
// alone gets its card (redox-view.js) in place of the engine's message.
// Everything shown is set as text, never as markup.
'use strict';

var KmoleEquation = (function () {
  var encoder = new TextEncoder();
  var decoder = new TextDecoder('utf-8');

  // Wires the field, its buttons and the answer. `page` is the page's shared
  // state (start.js), read when it is used: page.engine (null until the
  // module is ready), page.lang, page.texts, page.timings, and
  // page.remember(text), told of every equation balanced. Returns what the
  // rest of the page calls.
  function setUp(page) {
    var $ = page.$;
    var field = $('equation');
    var note = $('equation-note');
    var result = $('result');
    var view = $('result-view');
    var notice = $('notice');
    var sent = $('sent');
    var sentLine = $('sent-line');
    var resultLine = $('result-line');
    var checkPlace = $('check-place');
    var copyButton = $('copy');
    var latexButton = $('copy-latex');
    var richButton = $('copy-rich');
    var latexText = ''; // the answer for mhchem, from the library
    var copyNote = $('copy-note');
    var medium = $('medium');
    var statesSwitch = $('states-switch');
    var showStates = $('show-states');
    var statesView = $('states-view');
    var statesNote = $('states-note');

    // Says so when the text sent holds more than the engine takes.
    function showLengthNote(length, limit) {
      if (length > limit) {
        note.textContent = KmoleTexts.fill(page.texts.lengthNote, { limit: limit, length: length });
        note.hidden = false;
      } else {
        note.textContent = '';
        note.hidden = true;
      }
    }

    function addNotice(text, kind) {
      var item = document.createElement('li');
      item.textContent = text;
      if (kind) item.className = kind;
      notice.appendChild(item);
      notice.hidden = false;
      return item;
    }

    // A notice that names a formula: shown as the answer shows it, and kept
    // in the engine's notation in data-formula.
    // With `typed`, the formulas are shown as typed, in code.
    function addFormulaNotice(template, values, kind, typed) {
      var item = addNotice('', kind);
      var names = ['formula', 'meant', 'symbol', 'letter', 'typed', 'small'];
      item.appendChild(typed ? KmoleAnswer.wordsView(template, values, [], names)
        : KmoleAnswer.wordsView(template, values, ['formula', 'meant']));
      item.setAttribute('data-formula', values.formula);
    }

    function clearAnswer() {
      result.value = '';
      view.textContent = '';
      view.className = 'result-view';
      notice.textContent = '';
      notice.hidden = true;
      sent.textContent = '';
      sentLine.hidden = true;
      resultLine.hidden = false;
      checkPlace.textContent = '';
      statesSwitch.hidden = true;
      statesView.textContent = '';
      statesView.hidden = true;
      statesNote.textContent = '';
      statesNote.hidden = true;
      copyButton.disabled = true;
      latexButton.disabled = true;
      richButton.disabled = true;
      latexText = '';
      copyNote.textContent = '';
    }

    // A likely meaning of a symbol that is no element, where one is plain: a
    // capital typed for a small letter ("CL" in NaCL: Cl; "AI" or "A1": Al),
    // or two elements run together ("Co" is one, but "Ch" is not: C and H). Asks the engine which
    // symbols are elements; "" when nothing is plain.
    function likelyMeaning(symbol, formulas) {
      var engine = page.engine;
      if (symbol.length === 1) {
        for (var f = 0; f < formulas.length; f++) {
          var text = formulas[f];
          for (var i = 0; i < text.length; i++) {
            var meant = '';
            if (i > 0 && text[i] === symbol && /[A-Z]/.test(text[i - 1])) meant = text[i - 1] + symbol.toLowerCase();
            // a capital I or a 1 typed for a small l after it ("AI", "A1": Al)
            else if (text[i] === symbol && (text[i + 1] === 'I' || text[i + 1] === '1')) meant = symbol + 'l';
            if (meant && KmoleBridge.isElement(engine, meant)) return meant;
          }
        }
        return '';
      }
      var first = symbol[0];
      var second = symbol[1].toUpperCase();
      if (KmoleBridge.isElement(engine, first) && KmoleBridge.isElement(engine, second)) return first + second;
      return '';
    }

    function warnOfUnknownSymbols(answer) {
      var formulas = answer.substances.map(function (substance) { return decoder.decode(substance.bytes); });
      answer.elements.forEach(function (element) {
        if (element.known) return;
        var meant = likelyMeaning(element.symbol, formulas);
        addNotice(KmoleTexts.fill(meant ? page.texts.unknownElementHint : page.texts.unknownElement,
          { symbol: element.symbol, to: meant }), 'warning');
      });
    }

    // A zero in a substance as sent that may have been typed for the letter
    // O ("H20", "Ag0"): what the engine read, and the formula with an O.
    // A capital I or a digit 1 typed for a small l ("HCI", "HC1": Cl), where
    // they read as iodine or a count, likewise.
    function warnOfLookalikes(answer) {
      var isElement = function (symbol) { return KmoleBridge.isElement(page.engine, symbol); };
      answer.substances.forEach(function (substance) {
        var formula = decoder.decode(substance.bytes);
        KmoleNotation.zeroWarnings(formula).forEach(function (zero) {
          addFormulaNotice(zero.count === '0' ? page.texts.zeroAlone : page.texts.zeroInCount, zero, 'warning');
        });
        KmoleNotation.smallLWarnings(formula, isElement).forEach(function (found) {
          found.small = 'l';
          addFormulaNotice(found.typed === 'I' ? page.texts.capitalI : page.texts.digitOne, found, 'warning', true);
        });
      });
    }

    // Shows `text` as something that is not a balance: a sign, "not
    // balanced" for screen readers, then the text, in the message's colours.
    function showNotBalanced(text, kind) {
      view.className = 'result-view message' + (kind ? ' ' + kind : '');
      var sign = document.createElement('span');
      sign.className = 'sign';
      sign.setAttribute('aria-hidden', 'true');
      sign.textContent = '⚠';
      var words = document.createElement('span');
      words.className = 'visually-hidden';
      words.textContent = page.texts.messageSign;
      view.appendChild(sign);
      view.appendChild(words);
      view.appendChild(document.createTextNode(text));
    }

    // The states of every substance of `answer` above its symbols, in
    // #states-view, while #show-states is checked; #result-view stays as it is.
    function showStatesView(answer) {
      statesView.textContent = '';
      statesView.hidden = !showStates.checked;
      statesNote.textContent = '';
      statesNote.hidden = true;
      if (!showStates.checked) return;
      statesView.appendChild(KmoleAnswer.equationView(answer, function (s) {
        return KmoleRedoxView.stateMarks(answer.substances[s].states, KmoleAnswer.shownFormula(answer.substances[s]));
      }));
      // where a state is an average over several atoms, the view says so
      var averaged = [];
      answer.substances.forEach(function (substance) {
        KmoleRedoxView.averagedSymbols(substance.states).forEach(function (symbol) {
          if (averaged.indexOf(symbol) < 0) averaged.push(symbol);
        });
      });
      if (averaged.length > 0) {
        statesNote.textContent = KmoleTexts.fill(page.texts.statesAveraged, { symbols: averaged.join(', ') });
        statesNote.hidden = false;
      }
    }
    var statesShown = null; // the answer whose states the switch shows

    // `electrons` is read from the record of the answer shown: the library's
    // electron balance, or null when there is none to read.
    function showAnswer(answer, engineText, electrons) {
      var texts = page.texts;
      var engine = page.engine;
      var text = answer.status !== 0
        ? KmoleBridge.answerText(page.engine, page.lang, answer.message, answer.messageSymbol, engineText) : engineText;
      result.value = text;
      copyButton.disabled = false;
      if (answer.status !== 0) {
        showNotBalanced(text);
        if (answer.parsed) {
          warnOfUnknownSymbols(answer);
          warnOfLookalikes(answer);
        }
        return;
      }
      // the states of each substance, from the record describe() left
      answer.substances.forEach(function (substance, s) {
        substance.states = KmoleBridge.describedStates(engine, s);
      });
      view.appendChild(KmoleAnswer.equationView(answer));
      statesShown = answer;
      statesSwitch.hidden = false;
      showStatesView(answer);
      warnOfUnknownSymbols(answer);
      warnOfLookalikes(answer);
      if (answer.scaling === KmoleBridge.SCALING.ROUNDED) addNotice(texts.approximate, 'warning');
      checkPlace.appendChild(KmoleAnswer.checkTable(answer, texts));
      var balance = electrons ? KmoleRedoxView.electronsView(answer, electrons, texts) : null;
      if (balance) checkPlace.appendChild(balance);
      checkPlace.appendChild(KmoleMassesView.massesView(answer, texts));
    }

    // The card of the formula `sent` typed alone, when the library reads it
    // as one substance: in the view, in place of the engine's message, which
    // stays the text answer. False when it is no one formula with elements
    // (the electron "e" alone has none).
    function showCompound(sent) {
      var compound = KmoleBridge.compound(page.engine, encoder.encode(sent));
      if (compound.status !== KmoleBridge.STATUS.OK || compound.elements.length === 0) return false;
      view.appendChild(KmoleAnswer.formulaView(sent));
      checkPlace.appendChild(KmoleRedoxView.compoundCard(sent, compound, page.texts));
      addNotice(page.texts.compoundNotice);
      return true;
    }

    // The library's medium for the choice of #medium, 0 for none.
    function chosenMedium() {
      if (medium.value === 'acid') return KmoleBridge.MEDIUM.ACID;
      if (medium.value === 'base') return KmoleBridge.MEDIUM.BASE;
      return 0;
    }

    // What the completion added, and where: the water and the medium's ion,
    // each added or, where it was typed, put where it belongs.
    function completionNotices(completion, ion) {
      var texts = page.texts;
      [['H2O', completion.waterSide, completion.waterTyped], [ion, completion.ionSide, completion.ionTyped]]
        .forEach(function (added) {
          if (added[1] === KmoleBridge.SIDE.NONE) return;
          var side = added[1] === KmoleBridge.SIDE.LEFT ? 'left' : 'right';
          addFormulaNotice(added[2] ? texts.completionTyped : texts.completionAdded,
            { formula: added[0], side: (added[2] ? texts.sidesAt : texts.sidesTo)[side] });
        });
    }

    // The answer of a completion the atoms alone do not decide: the reading
    // of the completed text (the engine's answer for it is "infinitely many
    // ways") with the library's coefficients, every substance on the side
    // it stands on in the completed text.
    function byCouplesAnswer(answer, completion, sums) {
      var shown = Object.assign({}, answer, { status: 0, message: -1, scaling: KmoleBridge.SCALING.WHOLE,
        sums: sums });
      shown.substances = answer.substances.map(function (substance, s) {
        var coefficient = Number(completion.coefficients[s]);
        return Object.assign({}, substance, {
          coefficient: coefficient, written: coefficient !== 1,
          side: s < answer.typedLeft ? KmoleBridge.SIDE.LEFT : KmoleBridge.SIDE.RIGHT,
        });
      });
      return shown;
    }

    // A completion the library refused: said in the view, with no answer.
    function showCompletionRefusal(completion, ion) {
      var texts = page.texts;
      var STATUS = KmoleBridge.STATUS;
      var kind = completion.status === STATUS.CANNOT ? 'cannot'
        : completion.status === STATUS.AMBIGUOUS ? 'ambiguous'
          : completion.status === STATUS.TOO_LONG ? 'tooLong'
            : completion.status === STATUS.OVERFLOW ? 'overflow' : 'other';
      showNotBalanced(KmoleTexts.fill(texts.completionRefused[kind], { ion: ion }), 'refusal');
      view.setAttribute('data-refusal', 'completion');
      view.setAttribute('data-completion', kind);
    }

    // The notes of the notation helper, one for each piece it changed: a note
    // that goes on from what another made ("2Н₂" to "2Н2", then "2Н2" to
    // "2H2") joins it, so that the list says "2Н₂" became "H2" and why.
    function rewriteNotes(notes) {
      var chains = [];
      notes.forEach(function (note) {
        for (var i = chains.length - 1; i >= 0; i--) {
          if (chains[i].to === note.from) {
            chains[i].to = note.to;
            if (chains[i].rules.indexOf(note.rule) < 0) chains[i].rules.push(note.rule);
            return;
          }
        }
        chains.push({ from: note.from, to: note.to, rules: [note.rule] });
      });
      return chains;
    }

    // The page's words for a text it refused, and where in the field the
    // character it names was typed.
    function refusalText(refusal) {
      var texts = page.texts;
      if (refusal.kind === 'length') return KmoleTexts.fill(texts.refusedLength, refusal);
      var character = refusal.character;
      var values = {
        character: character, place: refusal.index + 1,
        code: 'U+' + ('000' + character.codePointAt(0).toString(16).toUpperCase()).slice(-4),
      };
      var key = refusal.kind === 'control' ? 'refusedControl'
        : refusal.kind === 'negative' ? 'refusedNegative' : 'refusedSkipped';
      return KmoleTexts.fill(refusal.index >= 0 ? texts[key] : texts[key + 'Sent'], values);
    }

    // Shows a refusal in place of an answer, and selects the character it
    // names in the field.
    function showRefusal(refusal) {
      showNotBalanced(refusalText(refusal), 'refusal');
      view.setAttribute('data-refusal', refusal.kind);
      field.setAttribute('aria-invalid', 'true');
      if (refusal.index >= 0 && refusal.character) {
        try {
          field.setSelectionRange(refusal.index, refusal.index + refusal.character.length);
        } catch (error) { /* a field that takes no selection: the note names the place */ }
      }
    }

    var lastFromLink = false; // the field's text came from a link

    function balanceField(fromLink) {
      var engine = page.engine;
      var texts = page.texts;
      if (!engine) return;
      clearAnswer();
      showLengthNote(0, 1);
      field.removeAttribute('aria-invalid');
      view.removeAttribute('data-refusal');
      view.removeAttribute('data-completion');
      statesShown = null;
      lastFromLink = fromLink === true;
      if (KmoleNotation.isBlank(field.value)) {
        addNotice(texts.empty, 'prompt');
        return;
      }
      var reading = KmoleReading.read(engine, field.value, fromLink === true);
      rewriteNotes(reading.notes).forEach(function (chain) {
        addNotice(KmoleTexts.fill(chain.to === '' ? texts.left : texts.rewritten, {
          from: chain.from, to: chain.to,
          reasons: chain.rules.map(function (rule) { return texts.reasons[rule] || rule; }).join('; '),
        }));
      });
      // With a medium chosen, an equation is completed first; what is then
      // balanced, and shown in #sent, is the completed text.
      var STATUS = KmoleBridge.STATUS;
      var mediumAsked = chosenMedium();
      var completion = null;
      var ion = mediumAsked === KmoleBridge.MEDIUM.BASE ? 'OH{-}' : 'H{+}';
      var typedSent = reading.sent;
      var coupled = false;
      if (!reading.refusal && mediumAsked && reading.sent.indexOf('=') >= 0) {
        completion = KmoleBridge.complete(engine, encoder.encode(reading.sent), mediumAsked);
        // the completed text is in the engine's own notation: nothing in it
        // is rewritten or passed over
        if (completion.status === STATUS.OK) reading = KmoleReading.read(engine, completion.text, false);
      }
      if (reading.sent !== null) {
        sent.textContent = reading.sent;
        sentLine.hidden = false;
      }
      var answer = reading.answer;
      var notRead = completion !== null &&
        (completion.status === STATUS.MESSAGE || completion.status === STATUS.NOT_READ);
      var refusedCompletion = completion !== null && completion.status !== STATUS.OK &&
        completion.status !== STATUS.NOTHING_ADDED && !notRead;
      var shownBalanced = false;
      if (reading.refusal) {
        showRefusal(reading.refusal);
      } else if (refusedCompletion) {
        showCompletionRefusal(completion, ion);
      } else if (completion !== null && completion.status === STATUS.OK && completion.byCouples === 1 &&
                 answer.status !== 0) {
        completionNotices(completion, ion);
        addNotice(texts.completionByCouples);
        showAnswer(byCouplesAnswer(answer, completion,
          KmoleBridge.completionDescribed(engine, encoder.encode(typedSent), mediumAsked).sums), completion.balanced,
          KmoleBridge.completionElectrons(engine, encoder.encode(reading.sent), mediumAsked));
        shownBalanced = true;
        coupled = true;
      } else if (answer.status !== 0 && reading.sent.indexOf('=') < 0 && showCompound(reading.sent)) {
        // the engine's message for a text without "=" stays the text answer,
        // out of sight: the card answers what was asked
        result.value = KmoleBridge.answerText(page.engine, page.lang, answer.message, answer.messageSymbol,
          decoder.decode(answer.bytes));
        resultLine.hidden = true;
      } else {
        if (completion !== null && completion.status === STATUS.OK) completionNotices(completion, ion);
        if (completion !== null && completion.status === STATUS.NOTHING_ADDED) addNotice(texts.completionNothing);
        if (notRead) addNotice(texts.completionMessage);
        // the electron balance is read now, while the module's record is this answer's
        showAnswer(answer, decoder.decode(answer.bytes),
          answer.status === 0 ? KmoleBridge.electrons(engine) : null);
        shownBalanced = answer.status === 0;
      }
      reading.hints.forEach(function (hint) {
        addNotice(KmoleTexts.fill(texts.hints[hint.kind], { to: hint.to, from: hint.from || '' }), 'hint');
      });
      reading.moved.forEach(function (moved) {
        addFormulaNotice(moved.from === KmoleBridge.SIDE.LEFT ? texts.movedRight : texts.movedLeft,
          { formula: moved.formula });
      });
      // the answer to paste elsewhere: for mhchem, written by the library
      // from the engine's own balance of #sent, or from the completion's
      // where the couples chose it, and with sub- and superscripts for word
      // processors
      if (shownBalanced) {
        latexText = coupled ? KmoleBridge.completionLatex(engine, encoder.encode(typedSent), mediumAsked)
          : answer.status === 0 ? KmoleBridge.latex(engine, encoder.encode(reading.sent)) : '';
        latexButton.disabled = latexText === '';
        richButton.disabled = false;
      }
      // how the library found it (work-view.js), first under the answer
      var work = refusedCompletion ? null : KmoleWorkView.view(page, reading);
      if (work) checkPlace.insertBefore(work, checkPlace.firstChild);
      if (shownBalanced) page.remember(field.value);
      if (page.timings.firstAnswer === null) page.timings.firstAnswer = performance.now();
    }

    // Puts `text` in the field and balances it: an example, an equation of
    // the history, or the one a link names (fromLink).
    function balanceText(text, fromLink) {
      field.value = text;
      balanceField(fromLink);
    }

    // What is on show again, in a new language: the answer balanced afresh,
    // or a prompt cleared.
    function showAgain() {
      if (page.engine && (!sentLine.hidden || view.hasAttribute('data-refusal'))) balanceField(lastFromLink);
      else if (!notice.hidden) clearAnswer();
    }

    $('single').addEventListener('submit', function (event) {
      event.preventDefault();
      balanceField(false);
    });

    // Another medium: the equation on show is answered afresh.
    medium.addEventListener('change', function () {
      if (page.engine && !KmoleNotation.isBlank(field.value)) balanceField(lastFromLink);
    });

    showStates.addEventListener('change', function () {
      if (statesShown) showStatesView(statesShown);
    });

    field.addEventListener('input', function () {
      if (page.engine) showLengthNote(encoder.encode(field.value).length, page.engine._kmole_equation_limit());
    });

    $('clear').addEventListener('click', function () {
      field.value = '';
      clearAnswer();
      showLengthNote(0, 1);
      $('share-note').textContent = '';
      field.focus();
    });

    // Copies the exact answer, as the engine wrote it.
    copyButton.addEventListener('click', function () {
      var text = result.value;
      var done = navigator.clipboard && navigator.clipboard.writeText
        ? navigator.clipboard.writeText(text) : Promise.reject(new Error('no clipboard'));
      done.then(function () { copyNote.textContent = page.texts.copied; },
        function () { copyNote.textContent = page.texts.copyFailed; });
    });

    // Copies the answer for LaTeX's mhchem package.
    latexButton.addEventListener('click', function () {
      var done = navigator.clipboard && navigator.clipboard.writeText
        ? navigator.clipboard.writeText(latexText) : Promise.reject(new Error('no clipboard'));
      done.then(function () { copyNote.textContent = page.texts.copiedLatex; },
        function () { copyNote.textContent = page.texts.copyFailed; });
    });

    // Copies the answer as HTML with <sub> and <sup> (the view's own
    // markup, without its styling spans) for word processors, and as the
    // exact text beside it for plain editors.
    richButton.addEventListener('click', function () {
      var html = view.innerHTML.replace(/<\/?span[^>]*>/g, '');
      var done = navigator.clipboard && navigator.clipboard.write && typeof ClipboardItem === 'function'
        ? navigator.clipboard.write([new ClipboardItem({
          'text/html': new Blob([html], { type: 'text/html' }),
          'text/plain': new Blob([result.value], { type: 'text/plain' }),
        })])
        : Promise.reject(new Error('no clipboard'));
      done.then(function () { copyNote.textContent = page.texts.copiedRich; },
        function () { copyNote.textContent = page.texts.copyFailed; });
    });

    return { field: field, medium: medium, balanceField: balanceField, balanceText: balanceText,
      showAgain: showAgain };
  }

  return { setUp: setUp };
})();
