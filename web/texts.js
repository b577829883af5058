// SPDX-License-Identifier: MIT
// texts.js - the page's own texts around the engine's answer, in one place,
// keyed like the rules of the notation helper: what a rewrite did, the
// warnings under an answer, the check table. The engine's messages are not
// here: the engine writes them. "{from}", "{to}" and "{symbol}" stand for
// the pieces a text names.
'use strict';

var KmoleTexts = (function () {
  var ru = {
    // What the page rewrote in a substance (or a separator), and why: the
    // reasons of every rule that changed it, joined by "; ".
    rewritten: '«{from}» записано как «{to}»: {reasons}.',
    // [notation-rules] one reason a rule of notation.js
    reasons: {
      arrow: 'между сторонами уравнения пишется знак «=»',
      fullwidth: 'знаки пишутся обычные, не широкие',
      dot: 'кристаллогидрат записывается через «*»',
      subscript: 'индексы пишутся обычными цифрами',
      charge: 'заряд пишется в фигурных скобках',
      signs: 'в скобках читается одна цифра со знаком, а «{++}» дало бы заряд +1',
      cyrillic: 'русские буквы, похожие на латинские, заменены латинскими',
      coefficient: 'коэффициенты программа расставляет сама',
      state: 'обозначение состояния убрано: вторая пара скобок в веществе недопустима',
    },
    unknownElement: '«{symbol}» — нет такого химического элемента; ответ получен так, будто он есть.',
    unknownElementHint: '«{symbol}» — нет такого химического элемента; возможно, имелся в виду {to}. Ответ получен так, будто он есть.',
    approximate: 'Ни один множитель до 1000 не сделал коэффициенты целыми: они округлены, и уравнение уравнено лишь приближённо. Проверьте таблицу ниже.',
    empty: 'Введите уравнение без коэффициентов, например H2+O2=H2O, и нажмите «Уравнять».',
    messageSign: 'Не уравнено: ',
    checkCaption: 'Проверка: число атомов слева и справа',
    checkHeads: ['Элемент', 'Слева', 'Справа', ''],
    charge: 'Заряд',
    equal: 'сходится',
    differ: 'не сходится',
    copied: 'Скопировано.',
    copyFailed: 'Не удалось скопировать: выделите текст ответа и скопируйте его.',
  };

  // `text` with its "{name}" places filled from `values`.
  function fill(text, values) {
    return text.replace(/\{(\w+)\}/g, function (whole, name) {
      return Object.prototype.hasOwnProperty.call(values, name) ? String(values[name]) : whole;
    });
  }

  return { ru: ru, fill: fill };
})();

if (typeof module === 'object' && module.exports) module.exports = KmoleTexts;
