// SPDX-License-Identifier: MIT
// practice-view.js - practice and worksheets in the page: an exercise from
// the bank (practice.js) with a field for each coefficient, checked by the
// library (KmoleBridge.check) with the atoms of each element on each side,
// a hint, the answer and its work; and a worksheet of exercises with their
// answer key, for printing. ?practice=LEVEL (with &topic= and &seed=) opens
// practice, ?worksheet=LEVEL&count=N&seed=S a worksheet, the same for the
// same link. Score and streak per level, and the last exercises set, are
// kept in this browser's local storage.
'use strict';

var KmolePracticeView = (function () {
  var STORE = 'kmole-practice';
  var encoder = new TextEncoder();
  var decoder = new TextDecoder('utf-8');

  function stored() {
    try {
      var value = JSON.parse(localStorage.getItem(STORE) || '{}');
      return value && typeof value === 'object' ? value : {};
    } catch (error) {
      return {};
    }
  }

  function store(value) {
    try { localStorage.setItem(STORE, JSON.stringify(value)); } catch (error) { /* kept for this visit only */ }
  }

  function element(tag, text, className) {
    var node = document.createElement(tag);
    if (text !== undefined && text !== null) node.textContent = text;
    if (className) node.className = className;
    return node;
  }

  // A whole number from a link's parameter, within [low, high], or `none`.
  function whole(text, low, high, none) {
    if (!/^[0-9]{1,9}$/.test(text || '')) return none;
    var n = Number(text);
    return n >= low && n <= high ? n : none;
  }

  function setUp(page, equation) {
    var $ = page.$;
    var section = $('practice');
    var sheet = $('worksheet');
    var exercise = null; // { skeleton, level, topic, substances: [text], answer: [coefficient], text }
    var next = KmolePractice.random(Date.now());

    // The engine's answer to a skeleton: its substances' texts and coefficients.
    function answerOf(skeleton) {
      var described = KmoleBridge.describe(page.engine, encoder.encode(skeleton));
      var balance = KmoleBridge.electrons(page.engine);
      return {
        rows: balance.status === KmoleBridge.STATUS.OK ? balance.rows : [],
        substances: described.substances.map(function (s) { return decoder.decode(s.bytes); }),
        answer: described.substances.map(function (s) { return s.coefficient; }),
        typedLeft: described.typedLeft,
        text: decoder.decode(described.bytes),
      };
    }

    function fillOptions(select, values, labels, chosen) {
      select.textContent = '';
      values.forEach(function (value, i) {
        var option = element('option', labels[i]);
        option.value = String(value);
        select.appendChild(option);
      });
      select.value = String(chosen);
    }

    function showOptions() {
      var texts = page.texts.practice;
      var topics = [''].concat(KmolePractice.TOPICS);
      var topicNames = [texts.anyTopic].concat(KmolePractice.TOPICS.map(function (t) { return texts.topics[t]; }));
      [['practice-level', 'practice-topic'], ['worksheet-level', 'worksheet-topic']].forEach(function (ids) {
        var level = $(ids[0]).value || '1';
        var topic = $(ids[1]).value || '';
        fillOptions($(ids[0]), [1, 2, 3], texts.levels, level);
        fillOptions($(ids[1]), topics, topicNames, topic);
      });
    }

    // ---- practice -----------------------------------------------------------

    function score(level) {
      var all = stored();
      var levels = all.levels || {};
      var mine = levels[level] || { tried: 0, solved: 0, streak: 0 };
      return { all: all, levels: levels, mine: mine };
    }

    function showScore() {
      if (!exercise) return;
      var mine = score(exercise.level).mine;
      $('practice-score').textContent = KmoleTexts.fill(page.texts.practice.score,
        { level: exercise.level, solved: mine.solved, tried: mine.tried, streak: mine.streak });
    }

    function keepScore(solved) {
      var s = score(exercise.level);
      s.mine.tried += 1;
      s.mine.solved += solved ? 1 : 0;
      s.mine.streak = solved ? s.mine.streak + 1 : 0;
      s.levels[exercise.level] = s.mine;
      s.all.levels = s.levels;
      store(s.all);
    }

    function clearVerdict() {
      section.removeAttribute('data-verdict');
      $('practice-verdict').textContent = '';
      $('practice-counts-place').textContent = '';
      $('practice-electrons-place').textContent = '';
    }

    // The second step of a redox exercise balanced: the electron balance,
    // a row for each element and pair of states whose atoms change (the
    // library's rows), each asked for its states and its electrons.
    function askElectrons() {
      var texts = page.texts.practice;
      var place = $('practice-electrons-place');
      var part = element('section', null, 'practice-electrons');
      part.id = 'practice-electrons';
      part.setAttribute('aria-labelledby', 'practice-electrons-heading');
      var heading = element('h3', texts.electronsHeading);
      heading.id = 'practice-electrons-heading';
      part.appendChild(heading);
      part.appendChild(element('p', texts.electronsTask, 'note'));
      var table = element('table', null, 'check');
      var body = KmoleAnswer.headedBody(table, texts.electronsHeads);
      exercise.rows.forEach(function (row, i) {
        var tr = element('tr');
        tr.setAttribute('data-row', String(i));
        var head = element('th', row.symbol);
        head.scope = 'row';
        tr.appendChild(head);
        ['from', 'to', 'electrons'].forEach(function (name, k) {
          var cell = element('td');
          var field = element('input');
          field.type = 'text';
          field.autocomplete = 'off';
          field.size = 4;
          field.maxLength = 12;
          field.setAttribute('data-part', name);
          field.setAttribute('aria-label', KmoleTexts.fill(texts.electronsLabel, { element: row.symbol, part: texts.electronsParts[k] }));
          cell.appendChild(field);
          tr.appendChild(cell);
        });
        body.appendChild(tr);
      });
      part.appendChild(table);
      var button = element('button', texts.electronsCheck);
      button.type = 'button';
      button.id = 'practice-electrons-check';
      button.addEventListener('click', checkElectrons);
      part.appendChild(element('div', null, 'buttons')).appendChild(button);
      var verdict = element('p');
      verdict.id = 'practice-electrons-verdict';
      verdict.setAttribute('role', 'status');
      part.appendChild(verdict);
      place.appendChild(part);
    }

    function checkElectrons() {
      var texts = page.texts.practice;
      var part = $('practice-electrons');
      var typedRows = exercise.rows.map(function (row, i) {
        var tr = part.querySelector('tr[data-row="' + i + '"]');
        var mine = {};
        ['from', 'to', 'electrons'].forEach(function (name) { mine[name] = tr.querySelector('[data-part="' + name + '"]').value; });
        return mine;
      });
      var wrong = KmolePractice.electronsWrong(typedRows, exercise.rows);
      var count = 0;
      wrong.forEach(function (parts, i) {
        var tr = part.querySelector('tr[data-row="' + i + '"]');
        ['from', 'to', 'electrons'].forEach(function (name) {
          var field = tr.querySelector('[data-part="' + name + '"]');
          if (parts.indexOf(name) >= 0) field.setAttribute('aria-invalid', 'true');
          else field.removeAttribute('aria-invalid');
        });
        count += parts.length;
      });
      part.setAttribute('data-verdict', count === 0 ? 'right' : 'wrong');
      $('practice-electrons-verdict').textContent = count === 0 ? texts.electronsRight
        : KmoleTexts.fill(texts.electronsWrong, { count: count });
    }

    // The exercise's fields, one before each formula, " + " and " = " between.
    function showExercise() {
      var place = $('practice-exercise');
      place.textContent = '';
      clearVerdict();
      if (!exercise) {
        place.removeAttribute('data-exercise');
        $('practice-task').textContent = page.texts.practice.empty;
        return;
      }
      place.setAttribute('data-exercise', exercise.skeleton);
      $('practice-task').textContent = page.texts.practice.task;
      exercise.substances.forEach(function (formula, s) {
        if (s > 0) place.appendChild(document.createTextNode(s === exercise.typedLeft ? ' = ' : ' + '));
        var term = element('span', null, 'term');
        var field = element('input');
        field.type = 'text';
        field.inputMode = 'numeric';
        field.autocomplete = 'off';
        field.size = 3;
        field.maxLength = 12;
        field.setAttribute('data-coefficient', String(s));
        field.setAttribute('aria-label', KmoleTexts.fill(page.texts.practice.coefficientLabel, { formula: formula }));
        field.addEventListener('keydown', function (event) {
          if (event.key === 'Enter') check();
        });
        term.appendChild(field);
        term.appendChild(document.createTextNode('\u00a0'));
        term.appendChild(KmoleAnswer.formulaView(formula));
        place.appendChild(term);
      });
      showScore();
    }

    function keepLink() {
      if (!exercise) return;
      var params = new URLSearchParams(location.search);
      ['eq', 'medium', 'worksheet', 'count'].forEach(function (name) { params.delete(name); });
      params.set('practice', String(exercise.level));
      if (exercise.topic) params.set('topic', exercise.topic);
      else params.delete('topic');
      params.set('seed', String(exercise.seed));
      try { history.replaceState(null, '', '?' + params.toString()); } catch (error) { /* the link stays */ }
    }

    // A new exercise of the level and topic chosen: with a seed, the one that
    // seed gives; otherwise one not among the last ten set.
    function newExercise(seed) {
      var level = Number($('practice-level').value) || 1;
      var topic = $('practice-topic').value;
      var all = stored();
      var recent = Array.isArray(all.recent) ? all.recent : [];
      var chosenSeed = seed === undefined ? next(1000000000) + 1 : seed;
      var picked = KmolePractice.pick(KmolePractice.exercises(level, topic), KmolePractice.random(chosenSeed),
        seed === undefined ? recent : []);
      if (!picked) {
        exercise = null;
        showExercise();
        return;
      }
      var engine = answerOf(picked.skeleton);
      exercise = { skeleton: picked.skeleton, level: level, topic: topic, seed: chosenSeed,
        substances: engine.substances, answer: engine.answer, typedLeft: engine.typedLeft, text: engine.text,
        rows: engine.rows };
      recent = recent.filter(function (s) { return s !== picked.skeleton; });
      recent.push(picked.skeleton);
      all.recent = recent.slice(-KmolePractice.RECENT);
      store(all);
      showExercise();
      keepLink();
    }

    function fields() {
      return Array.prototype.slice.call($('practice-exercise').querySelectorAll('input[data-coefficient]'));
    }

    // The typed numbers, or the problems of the fields that hold none,
    // each field marked as it stands.
    function typed() {
      var inputs = fields();
      var read = KmolePractice.read(inputs.map(function (f) { return f.value; }));
      inputs.forEach(function (f, i) {
        var bad = read.problems && read.problems.some(function (p) { return p.field === i; });
        if (bad) f.setAttribute('aria-invalid', 'true');
        else f.removeAttribute('aria-invalid');
      });
      return read;
    }

    // The library's check of the typed numbers as the answer's check table
    // shows it: a row an element, then the charge, the unequal marked.
    function countsTable(rows) {
      var shownRows = rows.map(function (row) {
        return { element: row.symbol === '' ? 'charge' : row.symbol, left: KmoleAnswer.shown(row.left),
          right: KmoleAnswer.shown(row.right), equal: row.left === row.right };
      });
      return KmoleAnswer.countsTable(shownRows, 'practice-counts', page.texts.practice.countsCaption, page.texts);
    }

    function showProblems(problems) {
      var texts = page.texts.practice;
      var list = element('ul', null, 'practice-problems');
      problems.forEach(function (p) {
        list.appendChild(element('li', KmoleTexts.fill(texts.problemLine,
          { formula: exercise.substances[p.field], problem: texts.problems[p.kind] })));
      });
      $('practice-verdict').appendChild(list);
    }

    function check() {
      if (!exercise || !page.engine) return;
      clearVerdict();
      var texts = page.texts.practice;
      var read = typed();
      if (read.problems) {
        section.setAttribute('data-verdict', 'invalid');
        showProblems(read.problems);
        return;
      }
      var checked = KmoleBridge.check(page.engine, encoder.encode(exercise.skeleton), read.numbers);
      var result = KmolePractice.verdict(checked, read.numbers, exercise.answer);
      section.setAttribute('data-verdict', result.verdict);
      $('practice-verdict').appendChild(element('p', KmoleTexts.fill(texts[result.verdict], { factor: result.factor })));
      if (result.verdict === 'wrong') $('practice-counts-place').appendChild(countsTable(checked.rows));
      else if (exercise.rows.length > 0) askElectrons();
      keepScore(result.verdict !== 'wrong');
      showScore();
    }

    function hint() {
      if (!exercise || !page.engine) return;
      clearVerdict();
      var texts = page.texts.practice;
      var read = typed();
      var line;
      if (read.problems) {
        line = texts.hintFields;
      } else {
        var checked = KmoleBridge.check(page.engine, encoder.encode(exercise.skeleton), read.numbers);
        var first = checked.rows.filter(function (row) { return row.left !== row.right; })[0];
        if (!first) line = texts.hintNone;
        else {
          line = KmoleTexts.fill(first.symbol === '' ? texts.hintCharge : texts.hintElement,
            { element: first.symbol, left: KmoleAnswer.shown(first.left), right: KmoleAnswer.shown(first.right) });
        }
      }
      $('practice-verdict').appendChild(element('p', line, 'hint'));
    }

    // The engine's answer, and the whole of its work in the answer above.
    function showAnswer() {
      if (!exercise || !page.engine) return;
      clearVerdict();
      $('practice-verdict').appendChild(element('p',
        KmoleTexts.fill(page.texts.practice.answer, { answer: exercise.text }), 'practice-answer'));
      keepScore(false);
      showScore();
      equation.balanceText(exercise.skeleton, false);
    }

    function openPractice(level, topic, seed) {
      sheet.hidden = true;
      section.hidden = false;
      if (level) $('practice-level').value = String(level);
      if (topic !== undefined) $('practice-topic').value = KmolePractice.TOPICS.indexOf(topic) >= 0 ? topic : '';
      newExercise(seed);
      section.scrollIntoView({ block: 'start' });
      var first = fields()[0];
      if (first) first.focus();
    }

    // ---- worksheets -----------------------------------------------------------

    function makeSheet(level, topic, count, seed) {
      var texts = page.texts.practice;
      var list = KmolePractice.sheet(level, topic, count, seed);
      $('worksheet-list').textContent = '';
      $('worksheet-answers').textContent = '';
      sheet.setAttribute('data-seed', String(seed));
      $('worksheet-title').textContent = KmoleTexts.fill(texts.sheetTitle,
        { level: level, topic: topic ? texts.topics[topic] : texts.anyTopic }) + ' ' +
        KmoleTexts.fill(texts.sheetSeed, { seed: seed });
      list.forEach(function (item) {
        var engine = answerOf(item.skeleton);
        var li = element('li');
        li.setAttribute('data-exercise', item.skeleton);
        engine.substances.forEach(function (formula, s) {
          if (s > 0) li.appendChild(document.createTextNode(s === engine.typedLeft ? ' = ' : ' + '));
          li.appendChild(element('span', '\u2002\u2002\u2002', 'blank'));
          li.appendChild(KmoleAnswer.formulaView(formula));
        });
        $('worksheet-list').appendChild(li);
        var key = element('li');
        key.setAttribute('data-answer', engine.text);
        key.appendChild(document.createTextNode(engine.text));
        $('worksheet-answers').appendChild(key);
      });
      var params = new URLSearchParams(location.search);
      ['eq', 'medium', 'practice'].forEach(function (name) { params.delete(name); });
      params.set('worksheet', String(level));
      params.set('count', String(count));
      params.set('seed', String(seed));
      if (topic) params.set('topic', topic);
      else params.delete('topic');
      try { history.replaceState(null, '', '?' + params.toString()); } catch (error) { /* the link stays */ }
    }

    function openSheet(level, topic, count, seed) {
      section.hidden = true;
      sheet.hidden = false;
      $('worksheet-level').value = String(level);
      $('worksheet-topic').value = KmolePractice.TOPICS.indexOf(topic) >= 0 ? topic : '';
      $('worksheet-count').value = String(count);
      makeSheet(level, $('worksheet-topic').value, count, seed);
      sheet.scrollIntoView({ block: 'start' });
    }

    $('practice-open').addEventListener('click', function () { openPractice(0, undefined, undefined); });
    $('practice-new').addEventListener('click', function () { newExercise(undefined); });
    $('practice-level').addEventListener('change', function () { newExercise(undefined); });
    $('practice-topic').addEventListener('change', function () { newExercise(undefined); });
    $('practice-check').addEventListener('click', check);
    $('practice-hint').addEventListener('click', hint);
    $('practice-show').addEventListener('click', showAnswer);
    $('practice-close').addEventListener('click', function () { section.hidden = true; });
    $('worksheet-open').addEventListener('click', function () {
      openSheet(Number($('worksheet-level').value) || 1, $('worksheet-topic').value, 10, next(1000000000) + 1);
    });
    $('worksheet-make').addEventListener('click', function () {
      var count = whole($('worksheet-count').value, 1, 20, 10);
      $('worksheet-count').value = String(count);
      makeSheet(Number($('worksheet-level').value) || 1, $('worksheet-topic').value, count, next(1000000000) + 1);
    });
    $('worksheet-print').addEventListener('click', function () { window.print(); });
    $('worksheet-close').addEventListener('click', function () { sheet.hidden = true; });

    // Once the module is ready: the buttons, and a practice or worksheet link.
    function ready() {
      $('practice-open').disabled = false;
      $('worksheet-open').disabled = false;
      var params = page.params;
      var topic = params.get('topic') || '';
      var seed = whole(params.get('seed'), 1, 999999999, undefined);
      var practiceLevel = whole(params.get('practice'), 1, 3, 0);
      var sheetLevel = whole(params.get('worksheet'), 1, 3, 0);
      if (sheetLevel) {
        openSheet(sheetLevel, topic, whole(params.get('count'), 1, 20, 10), seed === undefined ? next(1000000000) + 1 : seed);
      } else if (practiceLevel) {
        openPractice(practiceLevel, topic, seed);
      }
    }

    // The texts in the page's language again, and what is on show with them.
    function showLanguage() {
      showOptions();
      if (!section.hidden && exercise) {
        var values = fields().map(function (f) { return f.value; });
        showExercise();
        fields().forEach(function (f, i) { f.value = values[i] || ''; });
      }
      if (!sheet.hidden && sheet.hasAttribute('data-seed')) {
        makeSheet(Number($('worksheet-level').value) || 1, $('worksheet-topic').value,
          whole($('worksheet-count').value, 1, 20, 10), Number(sheet.getAttribute('data-seed')));
      }
    }

    return { ready: ready, showLanguage: showLanguage };
  }

  return { setUp: setUp };
})();
