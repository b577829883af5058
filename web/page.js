// SPDX-License-Identifier: MIT
// page.js - the page: its language (Russian or English), one equation from
// the field with examples, links and a history, the Help and About dialogs,
// many equations from the text area or a file, and the service worker that
// keeps the site for offline use. Everything the user gives is
// turned into bytes and handed to the module; everything shown is set as
// text, never as markup.
'use strict';

(function () {
  var SLICE_BYTES = 1 << 20;     // one read of the batch input
  var SHOWN_BYTES = 1 << 20;     // the most output shown in the page; the download has it all
  var encoder = new TextEncoder();
  var decoder = new TextDecoder('utf-8');

  function $(id) { return document.getElementById(id); }
  var field = $('equation');
  var note = $('equation-note');
  var result = $('result');

  var engine = null;      // the instance for single equations
  var batchEngine = null; // a second instance, so that a running batch and a click never meet
  var timings = { start: performance.now(), ready: null, firstAnswer: null };
  window.kmoleTimings = timings;

  // A new instance of the module. Emscripten's loader reads the WebAssembly
  // embedded in kmole.js by fetching it from its own data: URL whenever
  // fetch is there: a round trip through the browser's network layer, about
  // 40 ms of the page's opening on a small machine. With fetch out of sight
  // for the moment the loader starts, it decodes the same text in place.
  // (The page's security policy allows no data: fetch either; the loader
  // would fall back to decoding in place after that fetch failed.)
  function newInstance() {
    var fetchAtHand = window.fetch;
    try {
      window.fetch = undefined;
    } catch (error) {
      // a fetch that cannot be set aside: the loader fetches and falls back
    }
    try {
      return KmoleModule();
    } finally {
      if (window.fetch !== fetchAtHand) window.fetch = fetchAtHand;
    }
  }
  // Started first, so that the module is compiled while the page sets out
  // its texts.
  var starting = newInstance();

  // ---- one equation --------------------------------------------------------
  // The field's text goes through the notation helper first (arrows, dots,
  // subscripts, charges, look-alike letters, coefficients, state marks),
  // and what it sends is shown in #sent; the answer in #result is the
  // engine's for exactly that text. Under it: what was rewritten, symbols
  // that are no element, the check of every element and the charge, and
  // the substances' masses with the amounts calculator.

  // ---- the language ---------------------------------------------------------
  // ?lang=ru or ?lang=en first, then the reader's own choice (the switch,
  // kept in local storage), then the browser: Russian when it prefers
  // Russian, English otherwise. Russian answers are the engine's bytes; an
  // English page puts the English text of a message in their place.

  var LANGUAGE_KEY = 'kmole-lang';
  var HISTORY_KEY = 'kmole-history';
  var HISTORY_SIZE = 20;
  var params = new URLSearchParams(location.search);

  function stored(key) {
    try { return localStorage.getItem(key); } catch (error) { return null; }
  }
  function store(key, text) {
    try {
      if (text === null) localStorage.removeItem(key);
      else localStorage.setItem(key, text);
    } catch (error) { /* storage refused: the page works without it */ }
  }

  function firstLanguage() {
    var asked = params.get('lang');
    if (asked === 'ru' || asked === 'en') return asked;
    var kept = stored(LANGUAGE_KEY);
    if (kept === 'ru' || kept === 'en') return kept;
    var preferred = (navigator.languages && navigator.languages[0]) || navigator.language || '';
    return /^ru\b/i.test(preferred) ? 'ru' : 'en';
  }

  var lang = firstLanguage();
  var texts = KmoleTexts[lang];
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
      note.textContent = KmoleTexts.fill(texts.lengthNote, { limit: limit, length: length });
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
      addNotice(KmoleTexts.fill(meant ? texts.unknownElementHint : texts.unknownElement,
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
    words.textContent = texts.messageSign;
    view.appendChild(sign);
    view.appendChild(words);
    view.appendChild(document.createTextNode(text));
  }

  function showAnswer(answer, engineText) {
    var text = answer.status !== 0
      ? KmoleTexts.answerText(lang, answer.message, answer.messageSymbol, engineText) : engineText;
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
    if (!reading.refusal && reading.answer.status === 0) remember(field.value);
    if (timings.firstAnswer === null) timings.firstAnswer = performance.now();
  }

  // ---- examples, links and the history ---------------------------------------

  function balanceText(text, fromLink) {
    field.value = text;
    balanceField(fromLink);
  }

  function showExamples() {
    var list = $('examples');
    list.textContent = '';
    texts.examples.forEach(function (example) {
      var item = document.createElement('li');
      var button = document.createElement('button');
      button.type = 'button';
      button.className = 'example';
      var kind = document.createElement('span');
      kind.className = 'kind';
      kind.textContent = example[0] + ': ';
      var equation = document.createElement('span');
      equation.className = 'formula';
      equation.textContent = example[1];
      button.appendChild(kind);
      button.appendChild(equation);
      button.addEventListener('click', function () { balanceText(example[1]); });
      item.appendChild(button);
      list.appendChild(item);
    });
  }

  // The last equations balanced, the newest first, each once; kept in this
  // browser's local storage and nowhere else.
  function historyList() {
    try {
      var list = JSON.parse(stored(HISTORY_KEY) || '[]');
      return Array.isArray(list)
        ? list.filter(function (text) { return typeof text === 'string'; }).slice(0, HISTORY_SIZE) : [];
    } catch (error) {
      return [];
    }
  }

  function showHistory() {
    var list = historyList();
    var place = $('history');
    place.textContent = '';
    list.forEach(function (text) {
      var item = document.createElement('li');
      var button = document.createElement('button');
      button.type = 'button';
      button.className = 'example';
      button.textContent = text;
      button.addEventListener('click', function () { balanceText(text); });
      item.appendChild(button);
      place.appendChild(item);
    });
    $('history-place').hidden = list.length === 0;
  }

  function remember(text) {
    if (KmoleNotation.isBlank(text)) return;
    var list = historyList();
    if (list[0] === text) return;
    list = list.filter(function (kept) { return kept !== text; });
    list.unshift(text);
    store(HISTORY_KEY, JSON.stringify(list.slice(0, HISTORY_SIZE)));
    showHistory();
  }

  $('history-clear').addEventListener('click', function () {
    store(HISTORY_KEY, null);
    showHistory();
    field.focus();
  });

  // The page's address with the field's equation as ?eq=, and the language
  // when the address names one. Every "+", "=" and blank is written with
  // "%", so that a "+" in a link is never a blank.
  function shareLink() {
    var link = new URL(location.href);
    link.hash = '';
    link.search = '?eq=' + encodeURIComponent(field.value) +
      (params.get('lang') ? '&lang=' + encodeURIComponent(lang) : '');
    return link.href;
  }

  // The equation of ?eq=, with a "+" typed into the address by hand kept as
  // "+". A link this page made before it wrote blanks as "%20" has "+" for
  // its blanks, and "%2B" or "%3D" for its signs: there "+" is a blank.
  // null when the address has no ?eq=.
  function linkedEquation() {
    var raw = null;
    location.search.slice(1).split('&').forEach(function (pair) {
      if (raw === null && pair.slice(0, 3) === 'eq=') raw = pair.slice(3);
    });
    if (raw === null) return params.get('eq');
    if (/%2B|%3D/i.test(raw)) raw = raw.replace(/\+/g, ' ');
    try {
      return decodeURIComponent(raw);
    } catch (error) {
      return params.get('eq');
    }
  }

  $('share').addEventListener('click', function () {
    var link = shareLink();
    var shareNote = $('share-note');
    var done = navigator.clipboard && navigator.clipboard.writeText
      ? navigator.clipboard.writeText(link) : Promise.reject(new Error('no clipboard'));
    done.then(function () { shareNote.textContent = texts.linkCopied; },
      function () { shareNote.textContent = KmoleTexts.fill(texts.linkFailed, { link: link }); });
  });

  $('single').addEventListener('submit', function (event) {
    event.preventDefault();
    balanceField(false);
  });

  field.addEventListener('input', function () {
    if (engine) showLengthNote(encoder.encode(field.value).length, engine._kmole_equation_limit());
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
    done.then(function () { copyNote.textContent = texts.copied; },
      function () { copyNote.textContent = texts.copyFailed; });
  });

  // ---- Help and About ------------------------------------------------------

  // A dialog ends on OK, its close button, Esc or a click on the backdrop
  // (outside its box); the focus then goes back to the button that opened it.
  function setUpDialog(button, dialog, onOpen) {
    button.addEventListener('click', function () {
      if (onOpen) onOpen();
      dialog.showModal();
    });
    var closers = dialog.querySelectorAll('.ok, .close');
    for (var i = 0; i < closers.length; i++) {
      closers[i].addEventListener('click', function () { dialog.close(); });
    }
    dialog.addEventListener('click', function (event) {
      if (event.target !== dialog) return;
      var box = dialog.getBoundingClientRect();
      if (event.clientX < box.left || event.clientX > box.right ||
          event.clientY < box.top || event.clientY > box.bottom) dialog.close();
    });
    // The "close" event comes whichever way the dialog ended.
    dialog.addEventListener('close', function () { button.focus(); });
  }

  // Help, written for the page, from texts.helpBody.
  function showHelp() {
    var place = $('help-text');
    place.textContent = '';
    texts.helpBody.forEach(function (block) {
      var node;
      if (block[0] === 'ul') {
        node = document.createElement('ul');
        block[1].forEach(function (text) {
          node.appendChild(document.createElement('li')).textContent = text;
        });
      } else if (block[0] === 'code') {
        node = document.createElement('p');
        node.appendChild(document.createElement('code')).textContent = block[1];
      } else {
        node = document.createElement(block[0]);
        node.textContent = block[1];
      }
      place.appendChild(node);
    });
  }

  setUpDialog($('help'), $('help-dialog'), function () { $('help-text').scrollTop = 0; });
  setUpDialog($('about'), $('about-dialog'));

  // ---- many equations ------------------------------------------------------

  var batchText = $('batch-text');
  var batchFile = $('batch-file');
  var fileNote = $('batch-file-note');
  var runButton = $('batch-run');
  var progress = $('batch-progress');
  var status = $('batch-status');
  var output = $('batch-output');
  var download = $('batch-download');

  function chosenFile() {
    return batchFile.files && batchFile.files.length > 0 ? batchFile.files[0] : null;
  }

  function showFileNote() {
    var file = chosenFile();
    fileNote.textContent = file ? KmoleTexts.fill(texts.fileChosen, { name: file.name, size: file.size }) : texts.noFile;
  }

  // Output of other input, or of the other mode, is no longer the answer:
  // it goes, with its download and status, as soon as either changes.
  function batchChanged() {
    clearBatchOutput();
    status.textContent = '';
    ['data-lines', 'data-balanced', 'data-failed'].forEach(function (name) { status.removeAttribute(name); });
  }

  batchFile.addEventListener('change', function () {
    showFileNote();
    batchChanged();
  });
  batchText.addEventListener('input', function () {
    if (chosenFile()) {
      batchFile.value = '';
      showFileNote();
    }
    batchChanged();
  });
  $('batch-numbered').addEventListener('change', batchChanged);
  $('batch-brief').addEventListener('change', batchChanged);
  batchText.addEventListener('keydown', function (event) {
    if (event.key === 'Enter' && (event.ctrlKey || event.metaKey)) {
      event.preventDefault();
      if (!runButton.disabled) runBatch();
    }
  });

  var batchSection = $('batch');
  batchSection.addEventListener('dragover', function (event) {
    event.preventDefault();
    batchSection.classList.add('dropping');
  });
  batchSection.addEventListener('dragleave', function () { batchSection.classList.remove('dropping'); });
  batchSection.addEventListener('drop', function (event) {
    event.preventDefault();
    batchSection.classList.remove('dropping');
    if (event.dataTransfer && event.dataTransfer.files.length > 0) {
      batchFile.files = event.dataTransfer.files;
      showFileNote();
      batchChanged();
    }
  });

  // Lets the page draw and take input between slices.
  function pause() {
    return new Promise(function (resolve) { setTimeout(resolve, 0); });
  }

  // The input as slices: of the chosen file, read as the run needs them, or
  // of the text area's UTF-8.
  function batchSource() {
    var file = chosenFile();
    var bytes = file ? null : encoder.encode(batchText.value);
    var total = file ? file.size : bytes.length;
    var at = 0;
    return {
      name: file ? file.name : null,
      total: total,
      read: function () {
        return pause().then(function () {
          if (at >= total) return new Uint8Array(0);
          var end = Math.min(at + SLICE_BYTES, total);
          var slice = file ? file.slice(at, end).arrayBuffer().then(function (buffer) {
            return new Uint8Array(buffer);
          }) : Promise.resolve(bytes.subarray(at, end));
          return slice.then(function (got) {
            if (got.length === 0) throw new Error('the file ended early');
            at += got.length;
            progress.value = total > 0 ? at / total : 1;
            return got;
          });
        });
      },
    };
  }

  // Collects the output in blocks of a fixed size.
  function outputCollector() {
    var BLOCK = 1 << 20;
    var blocks = [];
    var block = new Uint8Array(BLOCK);
    var used = 0;
    var total = 0;
    return {
      take: function (bytes) {
        var from = 0;
        while (from < bytes.length) {
          var n = Math.min(BLOCK - used, bytes.length - from);
          block.set(bytes.subarray(from, from + n), used);
          used += n;
          from += n;
          if (used === BLOCK) {
            blocks.push(block);
            block = new Uint8Array(BLOCK);
            used = 0;
          }
        }
        total += bytes.length;
      },
      finish: function () {
        if (used > 0) blocks.push(block.subarray(0, used));
        return { blocks: blocks, total: total };
      },
    };
  }

  // The output on its way to `take`, and the engine's reports of the pieces
  // (KmoleBridge.runBatch): the reports are counted (lines, balanced, not
  // balanced), and on an English page a numbered line of a message gets the
  // message in English. Such a line ends in ": " and the engine's own text of
  // the message, which the report names by id and element: those bytes are
  // replaced, and every other byte goes through as the module wrote it, in
  // runs as long as it came. The output itself is never read for what it
  // means.
  function lineReader(take, numbered, engineInstance) {
    var counts = { lines: 0, balanced: 0, failed: 0 };
    var translate = numbered && lang !== 'ru';
    var pending = [];   // per numbered line not yet out: null, or its message's two texts
    var first = 0;      // the next of them
    var rest = new Uint8Array(0); // the start of a line whose end has not come yet

    function report(number, kind, message, symbol) {
      counts.lines++;
      if (kind === KmoleBridge.PIECE.BALANCED) counts.balanced++;
      else if (kind === KmoleBridge.PIECE.MESSAGE) counts.failed++;
      if (!translate) return;
      pending.push(kind !== KmoleBridge.PIECE.MESSAGE ? null : {
        engine: encoder.encode(': ' + KmoleBridge.messageText(engineInstance(), message, symbol)),
        shown: encoder.encode(': ' + KmoleTexts.englishMessage(message, symbol)),
      });
    }

    // True when bytes[end - tail.length, end) is `tail`.
    function endsWith(bytes, end, tail) {
      if (end < tail.length) return false;
      for (var k = 0; k < tail.length; k++) if (bytes[end - tail.length + k] !== tail[k]) return false;
      return true;
    }

    // The whole lines of `bytes`, each paired with the next report; returns
    // where the unfinished line begins.
    function pass(bytes) {
      var run = 0; // the first byte not yet given to `take`
      var from = 0;
      for (var end = bytes.indexOf(10); end >= 0; end = bytes.indexOf(10, from)) {
        var message = first < pending.length ? pending[first++] : null;
        if (message && endsWith(bytes, end, message.engine)) {
          take(bytes.subarray(run, end - message.engine.length));
          take(message.shown);
          run = end;
        }
        from = end + 1;
      }
      if (first > 4096) {
        pending = pending.slice(first);
        first = 0;
      }
      take(bytes.subarray(run, from));
      return from;
    }

    return {
      report: report,
      take: function (bytes) {
        if (!translate) return take(bytes);
        var all = bytes;
        if (rest.length > 0) {
          all = new Uint8Array(rest.length + bytes.length);
          all.set(rest);
          all.set(bytes, rest.length);
        }
        rest = all.slice(pass(all));
        return undefined;
      },
      finish: function () {
        if (rest.length > 0) take(rest);
        rest = new Uint8Array(0);
        return counts;
      },
    };
  }

  // "5 строк" or "5 lines": the number with the word its number takes.
  function linesText(n) {
    var words = texts.lineWords;
    if (lang !== 'ru') return n + ' ' + (n === 1 ? words[0] : words[1]);
    var last = n % 10;
    var lastTwo = n % 100;
    var word = last === 1 && lastTwo !== 11 ? words[0]
      : last >= 2 && last <= 4 && (lastTwo < 12 || lastTwo > 14) ? words[1] : words[2];
    return n + ' ' + word;
  }

  // The start of the output for the page: up to SHOWN_BYTES, ending at a line end.
  function shownText(collected) {
    var head = new Uint8Array(Math.min(collected.total, SHOWN_BYTES));
    var at = 0;
    for (var i = 0; i < collected.blocks.length && at < head.length; i++) {
      var part = collected.blocks[i].subarray(0, head.length - at);
      head.set(part, at);
      at += part.length;
    }
    if (collected.total > head.length) {
      var end = head.lastIndexOf(10);
      head = head.subarray(0, end + 1);
    }
    return { text: decoder.decode(head), whole: head.length === collected.total, shown: head.length };
  }

  var downloadUrl = null;
  var batchRound = 0; // raised by every clearing: a run of an older round shows nothing

  function clearBatchOutput() {
    batchRound++;
    output.value = '';
    download.hidden = true;
    if (downloadUrl) URL.revokeObjectURL(downloadUrl);
    downloadUrl = null;
    download.removeAttribute('href');
  }

  function runBatch() {
    var numbered = $('batch-numbered').checked;
    var source = batchSource();
    var collector = outputCollector();
    var reader = lineReader(collector.take, numbered, function () { return batchEngine; });
    var started = performance.now();
    clearBatchOutput();
    var round = batchRound;
    runButton.disabled = true;
    progress.value = 0;
    progress.hidden = false;
    status.textContent = texts.running;
    var ready = batchEngine ? Promise.resolve(batchEngine) : newInstance();
    return ready.then(function (instance) {
      batchEngine = instance;
      return KmoleBridge.runBatch(instance, numbered, source.read, reader.take, reader.report);
    }).then(function (code) {
      var seconds = (performance.now() - started) / 1000;
      if (round !== batchRound) return;
      if (code !== 0) {
        status.textContent = source.name ? KmoleTexts.fill(texts.unreadFile, { name: source.name }) : texts.unreadText;
        return;
      }
      var counts = reader.finish();
      var collected = collector.finish();
      var shown = shownText(collected);
      output.value = shown.text;
      downloadUrl = URL.createObjectURL(new Blob(collected.blocks, { type: 'text/plain' }));
      download.href = downloadUrl;
      download.download = numbered ? 'kmole-numbered.txt' : 'kmole-brief.txt';
      download.hidden = false;
      // from the engine's reports, the same in both modes: every piece read,
      // those balanced and those answered with a message (comments are neither)
      var lines = counts.lines;
      var balanced = counts.balanced;
      var failed = counts.failed;
      status.textContent = KmoleTexts.fill(texts.batchDone, { lines: linesText(lines), balanced: balanced,
        failed: failed, seconds: seconds.toFixed(2) }) +
        (shown.whole ? '' : KmoleTexts.fill(texts.batchCut, { shown: shown.shown }));
      status.setAttribute('data-lines', lines);
      status.setAttribute('data-balanced', balanced);
      status.setAttribute('data-failed', failed);
      window.kmoleLastBatch = { seconds: seconds, inputBytes: source.total, outputBytes: collected.total };
    }).catch(function (error) {
      status.textContent = KmoleTexts.fill(texts.batchError, { error: error && error.message ? error.message : String(error) });
    }).then(function () {
      progress.hidden = true;
      runButton.disabled = false;
    });
  }

  runButton.addEventListener('click', runBatch);

  // ---- the page in its language ------------------------------------------------

  // Every text of the page in the language `lang`: the elements marked
  // data-t (their text), data-t-label (aria-label) and data-t-placeholder,
  // the examples, Help, and what is shown in the language at that moment.
  function showLanguage() {
    texts = KmoleTexts[lang];
    document.documentElement.lang = lang;
    var marked = document.querySelectorAll('[data-t], [data-t-label], [data-t-placeholder]');
    for (var i = 0; i < marked.length; i++) {
      var node = marked[i];
      if (node.hasAttribute('data-t')) node.textContent = texts.ui[node.getAttribute('data-t')];
      if (node.hasAttribute('data-t-label')) node.setAttribute('aria-label', texts.ui[node.getAttribute('data-t-label')]);
      if (node.hasAttribute('data-t-placeholder')) node.placeholder = texts.ui[node.getAttribute('data-t-placeholder')];
    }
    $('lang').lang = lang === 'ru' ? 'en' : 'ru';
    showExamples();
    showHelp();
    showFileNote();
  }

  $('lang').addEventListener('click', function () {
    lang = lang === 'ru' ? 'en' : 'ru';
    store(LANGUAGE_KEY, lang);
    if (params.get('lang')) {
      params.set('lang', lang);
      history.replaceState(null, '', '?' + params.toString() + location.hash);
    }
    showLanguage();
    // what is on show again, in the new language
    batchChanged();
    $('share-note').textContent = '';
    if (engine && (!sentLine.hidden || view.hasAttribute('data-refusal'))) balanceField(lastFromLink);
    else if (!notice.hidden) clearAnswer();
  });

  showLanguage();
  showHistory();
  field.focus();

  // ---- start ---------------------------------------------------------------

  starting.then(function (instance) {
    engine = instance;
    timings.ready = performance.now();
    $('balance').disabled = false;
    runButton.disabled = false;
    // ?eq= opens the page with that equation balanced
    var asked = linkedEquation();
    if (asked !== null) balanceText(asked, true);
    document.body.setAttribute('data-ready', 'true');
  }, function (error) {
    result.value = KmoleTexts.fill(texts.noModule, { error: error && error.message ? error.message : String(error) });
  });

  // Installing and offline use: only over http(s). A page opened from disk
  // may load no manifest (the browser refuses it there) and has no service
  // workers; it works the same without them.
  if (location.protocol === 'https:' || location.protocol === 'http:') {
    var manifest = document.createElement('link');
    manifest.rel = 'manifest';
    manifest.href = 'manifest.webmanifest';
    document.head.appendChild(manifest);
    if ('serviceWorker' in navigator) {
      navigator.serviceWorker.register('sw.js').catch(function () { /* the page works without it */ });
    }
  }
})();
