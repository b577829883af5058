// SPDX-License-Identifier: MIT
// start.js - the page on load: the module started first, the page's shared
// state, the parts wired (equation.js, links.js, dialogs.js,
// batch-view.js, practice-view.js), every text set out in the page's language (Russian or
// English) and the switch between them, the equation of a link balanced
// once the module is ready, and the service worker that keeps the site for
// offline use. Everything the user gives is turned into bytes and handed to
// the module; everything shown is set as text, never as markup.
'use strict';

(function () {
  function $(id) { return document.getElementById(id); }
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

  // What the parts share, read when they use it: the language and its
  // texts (the switch changes both), the instance for single equations
  // (null until it is ready), the address's parameters.
  var params = new URLSearchParams(location.search);
  var page = {
    $: $,
    params: params,
    lang: KmoleLinks.firstLanguage(params),
    texts: null,
    engine: null,
    timings: timings,
    newInstance: newInstance,
    remember: null,
  };
  page.texts = KmoleTexts[page.lang];

  var equation = KmoleEquation.setUp(page);
  // the medium of ?medium=, or none: never one a reload kept from before
  equation.medium.value = KmoleLinks.linkedMedium(params);
  var links = KmoleLinks.setUp(page, equation);
  page.remember = links.remember;
  var dialogs = KmoleDialogs.setUp(page);
  var batch = KmoleBatchView.setUp(page);
  var practice = KmolePracticeView.setUp(page, equation);

  // Every text of the page in the language page.lang: the elements marked
  // data-t (their text), data-t-label (aria-label) and data-t-placeholder,
  // the examples, Help, and what is shown in the language at that moment.
  function showLanguage() {
    var lang = page.lang;
    var texts = page.texts = KmoleTexts[lang];
    document.documentElement.lang = lang;
    var marked = document.querySelectorAll('[data-t], [data-t-label], [data-t-placeholder]');
    for (var i = 0; i < marked.length; i++) {
      var node = marked[i];
      if (node.hasAttribute('data-t')) node.textContent = texts.ui[node.getAttribute('data-t')];
      if (node.hasAttribute('data-t-label')) node.setAttribute('aria-label', texts.ui[node.getAttribute('data-t-label')]);
      if (node.hasAttribute('data-t-placeholder')) node.placeholder = texts.ui[node.getAttribute('data-t-placeholder')];
    }
    $('lang').lang = lang === 'ru' ? 'en' : 'ru';
    links.showExamples();
    dialogs.showHelp();
    batch.showFileNote();
    practice.showLanguage();
  }

  $('lang').addEventListener('click', function () {
    page.lang = page.lang === 'ru' ? 'en' : 'ru';
    KmoleLinks.keepLanguage(page.lang, params);
    showLanguage();
    // what is on show again, in the new language
    batch.changed();
    $('share-note').textContent = '';
    equation.showAgain();
  });

  showLanguage();
  links.showHistory();
  equation.field.focus();

  starting.then(function (instance) {
    page.engine = instance;
    timings.ready = performance.now();
    $('balance').disabled = false;
    $('batch-run').disabled = false;
    // ?eq= opens the page with that equation balanced (in the medium of
    // ?medium=, chosen on load)
    var asked = KmoleLinks.linkedEquation(params);
    if (asked !== null) equation.balanceText(asked, true);
    practice.ready();
    document.body.setAttribute('data-ready', 'true');
  }, function (error) {
    $('result').value = KmoleTexts.fill(page.texts.noModule,
      { error: error && error.message ? error.message : String(error) });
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
