// SPDX-License-Identifier: MIT
// equation.js - one equation: the field's text goes through the notation
// helper first (arrows, dots, subscripts, charges, look-alike letters,
// coefficients, state marks), and what it sends is shown in #sent; the
// answer in #result is the engine's for exactly that text. Under it: what
// was rewritten, symbols that are no element, the check of every element
// and the charge, and the substances' masses with the amounts calculator
// (masses-view.js). Everything shown is set as text, never as markup.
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
    var checkPlace = $('check-place');
    var copyButton = $('copy');
    var copyNote = $('copy-note');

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
    }

    function clearAnswer() {
      result.value = '';
      view.textContent = '';
      view.className = 'result-view';
      notice.textContent = '';
      notice.hidden = true;
      sent.textContent = '';
      sentLine.hidden = true;
      checkPlace.textContent = '';
      copyButton.disabled = true;
      copyNote.textContent = '';
    }

    // A likely meaning of a symbol that is no element, where one is plain: a
    // capital typed for a small letter ("CL" in NaCL: Cl), or two elements run
    // together ("Co" is one, but "Ch" is not: C and H). Asks the engine which
    // symbols are elements; "" when nothing is plain.
    function likelyMeaning(symbol, formulas) {
      var engine = page.engine;
      if (symbol.length === 1) {
        for (var f = 0; f < formulas.length; f++) {
          var text = formulas[f];
          for (var i = 1; i < text.length; i++) {
            if (text[i] !== symbol || !/[A-Z]/.test(text[i - 1])) continue;
            var meant = text[i - 1] + symbol.toLowerCase();
            if (KmoleBridge.isElement(engine, meant)) return meant;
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

    function showAnswer(answer, engineText) {
      var texts = page.texts;
      var text = answer.status !== 0
        ? KmoleTexts.answerText(page.lang, answer.message, answer.messageSymbol, engineText) : engineText;
      result.value = text;
      copyButton.disabled = false;
      if (answer.status !== 0) {
        showNotBalanced(text);
        if (answer.parsed) warnOfUnknownSymbols(answer);
        return;
      }
      view.appendChild(KmoleAnswer.equationView(answer));
      warnOfUnknownSymbols(answer);
      if (answer.scaling === KmoleBridge.SCALING.ROUNDED) addNotice(texts.approximate, 'warning');
      checkPlace.appendChild(KmoleAnswer.checkTable(answer, texts));
      checkPlace.appendChild(KmoleMassesView.massesView(answer, texts));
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
      var key = refusal.kind === 'control' ? 'refusedControl' : 'refusedSkipped';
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
      lastFromLink = fromLink === true;
      if (KmoleNotation.isBlank(field.value)) {
        addNotice(texts.empty, 'prompt');
        return;
      }
      var reading = KmoleReading.read(engine, field.value, fromLink === true);
      rewriteNotes(reading.notes).forEach(function (chain) {
        addNotice(KmoleTexts.fill(texts.rewritten, {
          from: chain.from, to: chain.to,
          reasons: chain.rules.map(function (rule) { return texts.reasons[rule] || rule; }).join('; '),
        }));
      });
      if (reading.sent !== null) {
        sent.textContent = reading.sent;
        sentLine.hidden = false;
      }
      if (reading.refusal) showRefusal(reading.refusal);
      else showAnswer(reading.answer, decoder.decode(reading.answer.bytes));
      reading.hints.forEach(function (hint) {
        addNotice(KmoleTexts.fill(texts.hints[hint.kind], { to: hint.to, from: hint.from || '' }), 'hint');
      });
      reading.moved.forEach(function (moved) {
        addNotice(KmoleTexts.fill(moved.from === KmoleBridge.SIDE.LEFT ? texts.movedRight : texts.movedLeft,
          { formula: moved.formula }));
      });
      if (!reading.refusal && reading.answer.status === 0) page.remember(field.value);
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

    return { field: field, balanceField: balanceField, balanceText: balanceText, showAgain: showAgain };
  }

  return { setUp: setUp };
})();
