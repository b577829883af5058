// SPDX-License-Identifier: MIT
// links.js - the page's address and what this browser keeps: the language
// (?lang=, or the reader's own choice kept in local storage), the equation
// a link opens with (?eq=) and the medium it is completed in (?medium=acid
// or base), the link to share the field's equation, the examples, and the
// history of the last equations balanced.
'use strict';

var KmoleLinks = (function () {
  var LANGUAGE_KEY = 'kmole-lang';
  var HISTORY_KEY = 'kmole-history';
  var HISTORY_SIZE = 20;

  function stored(key) {
    try { return localStorage.getItem(key); } catch (error) { return null; }
  }
  function store(key, text) {
    try {
      if (text === null) localStorage.removeItem(key);
      else localStorage.setItem(key, text);
    } catch (error) { /* storage refused: the page works without it */ }
  }

  // ?lang=ru or ?lang=en first, then the reader's own choice (the switch,
  // kept in local storage), then the browser: Russian when it prefers
  // Russian, English otherwise. Russian answers are the engine's bytes; an
  // English page puts the English text of a message in their place.
  function firstLanguage(params) {
    var asked = params.get('lang');
    if (asked === 'ru' || asked === 'en') return asked;
    var kept = stored(LANGUAGE_KEY);
    if (kept === 'ru' || kept === 'en') return kept;
    var preferred = (navigator.languages && navigator.languages[0]) || navigator.language || '';
    return /^ru\b/i.test(preferred) ? 'ru' : 'en';
  }

  // The reader switched to `lang`: kept for the next visit, and put in the
  // address when the address names a language.
  function keepLanguage(lang, params) {
    store(LANGUAGE_KEY, lang);
    if (params.get('lang')) {
      params.set('lang', lang);
      history.replaceState(null, '', '?' + params.toString() + location.hash);
    }
  }

  // The equation of ?eq=, with a "+" typed into the address by hand kept as
  // "+". A link this page made before it wrote blanks as "%20" has "+" for
  // its blanks, and "%2B" or "%3D" for its signs: there "+" is a blank.
  // null when the address has no ?eq=.
  function linkedEquation(params) {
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

  // The medium of ?medium=, as #medium names it ('acid' or 'base'), or ''
  // for none or for anything else.
  function linkedMedium(params) {
    var asked = params.get('medium');
    return asked === 'acid' || asked === 'base' ? asked : '';
  }

  // Wires the examples, the history and the share button. `page` is the
  // page's shared state (start.js): page.params, page.lang, page.texts;
  // `equation` is KmoleEquation's, which balances what is chosen.
  function setUp(page, equation) {
    var $ = page.$;
    var field = equation.field;

    function showExamples() {
      var list = $('examples');
      list.textContent = '';
      page.texts.examples.forEach(function (example) {
        var item = document.createElement('li');
        var button = document.createElement('button');
        button.type = 'button';
        button.className = 'example';
        var kind = document.createElement('span');
        kind.className = 'kind';
        kind.textContent = example[0] + ': ';
        var formula = document.createElement('span');
        formula.className = 'formula';
        formula.textContent = example[1];
        button.appendChild(kind);
        button.appendChild(formula);
        button.addEventListener('click', function () { equation.balanceText(example[1]); });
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
        button.addEventListener('click', function () { equation.balanceText(text); });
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

    // The page's address with the field's equation as ?eq=, the medium
    // chosen, and the language when the address names one. Every "+", "="
    // and blank is written with "%", so that a "+" in a link is never a blank.
    function shareLink() {
      var link = new URL(location.href);
      link.hash = '';
      link.search = '?eq=' + encodeURIComponent(field.value) +
        (equation.medium.value ? '&medium=' + encodeURIComponent(equation.medium.value) : '') +
        (page.params.get('lang') ? '&lang=' + encodeURIComponent(page.lang) : '');
      return link.href;
    }

    $('share').addEventListener('click', function () {
      var link = shareLink();
      var shareNote = $('share-note');
      var done = navigator.clipboard && navigator.clipboard.writeText
        ? navigator.clipboard.writeText(link) : Promise.reject(new Error('no clipboard'));
      done.then(function () { shareNote.textContent = page.texts.linkCopied; },
        function () { shareNote.textContent = KmoleTexts.fill(page.texts.linkFailed, { link: link }); });
    });

    return { showExamples: showExamples, showHistory: showHistory, remember: remember };
  }

  return { firstLanguage: firstLanguage, keepLanguage: keepLanguage, linkedEquation: linkedEquation,
    linkedMedium: linkedMedium, setUp: setUp };
})();
