// SPDX-License-Identifier: MIT
// texts.js - the page's own texts around the engine's answer, in one place,
// keyed like the rules of the notation helper: what a rewrite did, the
// warnings under an answer, the check table, the masses and amounts, the
// words of the page itself and its Help, in Russian (ru) and English (en)
// under the same keys, and the English texts of the engine's messages by
// their ids: the engine writes the Russian ones itself, and the English ones
// stand in for them on an English page. "{from}", "{to}", "{symbol}",
// "{formula}", "{moles}" and "{grams}" stand for the pieces a text names.
// The engine's limits that the texts state and the messages' ids come from
// KmoleFacts (kmole-facts.js, made by the build from the C headers), which
// must be loaded first.
'use strict';

var KmoleTexts = (function (facts) {
  var ru = {
    // What the page rewrote in a substance (or a separator), and why: the
    // reasons of every rule that changed it, joined by "; ".
    rewritten: '«{from}» записано как «{to}»: {reasons}.',
    // [notation-rules] one reason a rule of notation.js
    reasons: {
      arrow: 'между сторонами уравнения пишется знак «=»',
      conditions: 'условия над стрелкой (нагревание, катализатор, свет) для уравнивания не нужны и убраны',
      fullwidth: 'знаки пишутся обычные, не широкие',
      space: 'невидимый или особый пробел заменён обычным',
      dot: 'кристаллогидрат записывается через «*»',
      subscript: 'индексы пишутся обычными цифрами',
      charge: 'заряд пишется в фигурных скобках',
      signs: 'в фигурных скобках пишутся цифра и обычный знак «+» или «-»: «{2–}» программа прочла бы как +2, а «{++}» — как +1',
      electron: 'электрон записывается просто «e», без заряда и черты',
      energy: 'тепловой эффект в уравнение не входит и убран',
      gasmark: 'знаки газа «↑» и осадка «↓» не пишутся и убраны',
      cyrillic: 'русские буквы, похожие на латинские, заменены латинскими',
      coefficient: 'коэффициенты программа расставляет сама',
      state: 'обозначение состояния убрано: программа его не читает',
    },
    unknownElement: '«{symbol}» — нет такого химического элемента; ответ получен так, будто он есть.',
    unknownElementHint: '«{symbol}» — нет такого химического элемента; возможно, имелся в виду {to}. Ответ получен так, будто он есть.',
    approximate: 'Ни один множитель до ' + facts.MAX_MULTIPLIER + ' не сделал коэффициенты целыми: они округлены, и уравнение уравнено лишь приближённо. Проверьте таблицу ниже.',
    empty: 'Введите уравнение без коэффициентов, например H2+O2=H2O, и нажмите «Уравнять».',
    messageSign: 'Не уравнено: ',
    checkCaption: 'Проверка: число атомов слева и справа',
    checkHeads: ['Элемент', 'Слева', 'Справа', 'Итог'],
    charge: 'Заряд',
    equal: 'сходится',
    differ: 'не сходится',
    // The substances' masses and the amounts calculator under the check.
    massesCaption: 'Молярные массы и количества веществ',
    massesHeads: ['Вещество', 'Коэфф.', 'M, г/моль', 'Масса по уравнению, г', 'Дано', 'По уравнению'],
    sumLeft: 'Всего слева',
    sumRight: 'Всего справа',
    // a molar mass in which a mass number stands for an element without a
    // standard atomic weight: its mark, and the footnote that explains it
    massNumberMark: '*',
    massNumberNote: '* Для элемента без стандартной атомной массы взято массовое число его самого долгоживущего изотопа: молярная масса приблизительна.',
    noMass: 'нет молярной массы: в формуле символ, который не является химическим элементом',
    quantityLabel: 'Дано {formula}: количество',
    unitLabel: 'Дано {formula}: единица',
    units: { g: 'г', mg: 'мг', kg: 'кг', mol: 'моль', mmol: 'ммоль' },
    quantityBlank: 'Пусто: введите число.',
    quantityZero: 'Ноль не учитывается: введите число больше нуля.',
    quantityNegative: 'Отрицательное количество не учитывается.',
    quantityUnreadable: 'Не число: пишите, например, 2,5 или 2.5.',
    productIgnored: 'Не учтено: задан реагент, расчёт ведётся по реагентам.',
    laterProductIgnored: 'Не учтено: расчёт ведётся по первому заданному продукту.',
    reacts: 'вступает {moles} моль, {grams} г',
    forms: 'образуется {moles} моль, {grams} г',
    needed: 'нужно {moles} моль, {grams} г',
    leftOver: 'остаток {grams} г',
    limitingWord: 'лимитирует',
    amountsPrompt: 'Введите массу или количество вещества одного или нескольких реагентов (или одного продукта): страница найдёт лимитирующий реагент и рассчитает остальные вещества.',
    limitingBefore: 'Лимитирующий реагент: ',
    limitingAfter: '. Он расходуется полностью; для остальных веществ показано, сколько вступает в реакцию и образуется, и остаток реагентов, заданных в избытке.',
    productOnly: 'Задан только продукт: показано, сколько нужно каждого реагента и что ещё образуется.',
    copied: 'Скопировано.',
    copyFailed: 'Не удалось скопировать: выделите текст ответа и скопируйте его.',
    // The page's own words: headings, labels, buttons, notes.
    ui: {
      heading: 'Уравнивание уравнений химических реакций',
      description: 'уравнивание уравнений химических реакций в браузере, без сервера',
      equationLabel: 'Уравнение без коэффициентов',
      placeholder: 'например, Fe+Cl2=FeCl3',
      balance: 'Уравнять',
      clear: 'Очистить',
      share: 'Ссылка',
      help: 'Справка',
      about: 'О программе',
      language: 'English',
      languageLabel: 'Switch the page to English',
      examplesHeading: 'Примеры',
      answerHeading: 'Ответ',
      sentLabel: 'Передано программе: ',
      resultLabel: 'Ответ текстом',
      copy: 'Копировать',
      historyHeading: 'Недавние уравнения',
      historyNote: 'Хранятся только в этом браузере.',
      historyClear: 'Очистить историю',
      batchHeading: 'Много уравнений сразу',
      batchHint: 'Каждая строка — уравнение или комментарий, как в файле для kmolecon. Вставьте строки, выберите файл или перетащите его сюда. Ctrl+Enter в поле строк запускает уравнивание.',
      batchTextLabel: 'Строки',
      batchFileButton: 'Выбрать файл…',
      modeLegend: 'Вид вывода',
      numbered: 'с номерами строк',
      brief: 'краткий: только уравненные',
      batchRun: 'Уравнять все',
      batchDownload: 'Скачать .txt',
      progressLabel: 'Обработано',
      batchOutputLabel: 'Вывод',
      close: 'Закрыть',
      helpTitle: 'справка',
      aboutTitle: 'О программе',
    },
    examples: [
      ['синтез', 'Fe+Cl2=FeCl3'],
      ['горение', 'C3H8+O2=CO2+H2O'],
      ['окислительно-восстановительная', 'KMnO4+HCl=KCl+MnCl2+Cl2+H2O'],
      ['ионная, с электронами', 'Cr2O7{2-}+H{+}+e=Cr{3+}+H2O'],
      ['кристаллогидрат', 'CuSO4*5H2O=CuSO4+H2O'],
      ['дробный индекс', 'FeO1.5+HCl=FeCl3+H2O'],
      ['комплексная соль', '[Cu(NH3)4]SO4*H2O=CuO+SO3+NH3+H2O'],
    ],
    lengthNote: 'Текст длиннее {limit} байт ({length} байт в UTF-8): программа берёт не больше {limit} байт, и такой текст не уравнивается.',
    refusedLength: 'Текст длиннее {limit} байт ({length} байт в UTF-8): программа прочла бы только его начало, поэтому уравнение не уравнено. Сократите его.',
    refusedSkipped: 'Знак «{character}» ({code}, {place}-й знак) программа не читает: уравнение не уравнено, чтобы не дать ответ для другого текста. Уберите или замените его.',
    refusedSkippedSent: 'Знак «{character}» ({code}) в переданном тексте программа не читает: уравнение не уравнено, чтобы не дать ответ для другого текста. Уберите или замените его.',
    refusedControl: 'В тексте управляющий знак {code} ({place}-й знак): уравнение не уравнено. Уберите его.',
    refusedControlSent: 'В тексте управляющий знак {code}: уравнение не уравнено. Уберите его.',
    // a likely meaning of a text that was refused or not balanced
    hints: {
      case: 'Формулы различают заглавные и строчные буквы: возможно, {to}?',
      hydrate: 'Кристаллогидрат пишется через «*»: возможно, {to}?',
      charge: 'Заряд пишется в фигурных скобках: «{from}» — возможно, {to}?',
    },
    movedRight: '{formula} было записано слева, а в уравнении оно справа.',
    movedLeft: '{formula} было записано справа, а в уравнении оно слева.',
    noFile: 'Файл не выбран.',
    fileChosen: 'Будет прочитан файл «{name}» ({size} байт), а не строки выше.',
    running: 'Идёт обработка…',
    unreadFile: 'Файл «{name}» не удалось прочитать до конца. Вывод не показан: он был бы неполным.',
    unreadText: 'Текст не удалось прочитать до конца. Вывод не показан: он был бы неполным.',
    // "{lines} строк" with the ending its number takes, then the rest
    batchDone: 'Готово: {lines}, уравнено {balanced}, не уравнено {failed}; {seconds} с.',
    lineWords: ['строка', 'строки', 'строк'],
    batchCut: ' В окне показано начало ({shown} байт); весь вывод — в файле .txt.',
    batchError: 'Ошибка: {error}',
    noModule: 'Не удалось запустить модуль уравнивания в этом браузере: {error}',
    linkCopied: 'Ссылка на уравнение скопирована.',
    linkFailed: 'Не удалось скопировать ссылку: {link}',
    // Help, written for the page: a heading, then paragraphs ("p"),
    // lists ("ul") and examples in the notation ("code").
    helpBody: [
      ['p', 'Страница расставляет коэффициенты в уравнении химической реакции. Всё считается в браузере: уравнения никуда не отправляются.'],
      ['h3', 'Как записать уравнение'],
      ['ul', [
        'Вещества через «+», стороны через «=»; коэффициенты не пишутся: их расставляет программа.',
        'Индексы — обычные цифры, можно дробные: H2SO4, FeO1.5.',
        'Одна пара круглых и одна пара квадратных скобок в веществе: [Cu(NH3)4]SO4.',
        'Кристаллогидрат — через «*»: CuSO4*5H2O.',
        'Заряд — в фигурных скобках, цифра и знак: Fe{3+}, SO4{2-}; электрон — e.',
        'Не более ' + facts.MAX_SUBSTANCES + ' веществ и ' + facts.MAX_ELEMENTS + ' элементов.',
      ]],
      ['code', 'Cr2O7{2-}+H{+}+e=Cr{3+}+H2O'],
      ['h3', 'Что страница исправляет сама'],
      ['p', 'Перед уравниванием страница переписывает привычные записи и говорит об этом под ответом: стрелки (→, ⇌, ->, -->, <=>) становятся «=», а условия над стрелкой (→t°, =t°=, --MnO2-->) убираются; точка и знак умножения в кристаллогидрате (·, ×, CuSO4 x 5H2O) становятся «*»; подстрочные и надстрочные цифры — обычными; заряды вида ³⁺, ^2+, Fe3+, Cl-, SO4 2- — фигурными скобками: Fe{3+}, SO4{2-}, а тире или знак минус в заряде — обычным «-»; электрон ē или e⁻ — просто «e»; русские буквы, похожие на латинские, — латинскими; невидимые и особые пробелы — обычными. Убираются коэффициенты, обозначения состояния — (aq), (s), (г), (ж), (тв), (р-р), (конц) и другие, — знаки газа и осадка ↑ ↓ и тепловой эффект (+ Q, + 393 кДж). Запись, которую можно прочесть двояко, например SO42- или Cl-->, страница не переписывает: запишите её однозначно, например SO4{2-} или Cl{-} ->. Что именно передано программе, показано в строке «Передано программе». Если в тексте остался знак, который программа не читает (например, «H«2O» или строчная «o» в «H2o»), страница не уравнивает его, а называет этот знак и его место и выделяет его в поле: ответ для другого текста был бы неверным. Так же она поступает с текстом длиннее ' + facts.EQUATION_LIMIT + ' байт.'],
      ['h3', 'Проверка и массы'],
      ['p', 'Под ответом таблица проверки: сколько атомов каждого элемента и какой заряд слева и справа. Ниже — молярные массы веществ; введите массу или количество одного или нескольких реагентов, и страница найдёт лимитирующий реагент и рассчитает остальные вещества.'],
      ['h3', 'Много уравнений сразу'],
      ['p', 'В разделе «Много уравнений сразу» вставьте строки или выберите файл: каждая строка — уравнение; строка, которая начинается с «/», «\'» или «;», или длиной не больше двух знаков — комментарий. Вывод «с номерами строк» повторяет каждую строку с её номером, «краткий» — только уравненные. Кнопка «Скачать .txt» сохраняет весь вывод.'],
      ['h3', 'Ссылки и история'],
      ['p', 'Кнопка «Ссылка» копирует адрес страницы с текущим уравнением. Последние 20 уравненных уравнений хранятся только в этом браузере; их можно стереть кнопкой «Очистить историю».'],
    ],
  };

  var en = {
    rewritten: '“{from}” was written as “{to}”: {reasons}.',
    reasons: {
      arrow: 'the two sides of an equation are joined by “=”',
      conditions: 'conditions written on the arrow (heat, a catalyst, light) are not needed for balancing and were removed',
      fullwidth: 'signs are written plain, not full-width',
      space: 'an invisible or special space was replaced by an ordinary one',
      dot: 'a hydrate is written with “*”',
      subscript: 'subscripts are written as plain digits',
      charge: 'a charge is written in curly braces',
      signs: 'curly braces hold a digit and a plain “+” or “-”: the program would read “{2–}” as +2 and “{++}” as +1',
      electron: 'the electron is written as plain “e”, with no charge or bar',
      energy: 'the heat of reaction is no part of the equation and was removed',
      gasmark: 'gas “↑” and precipitate “↓” marks are not written and were removed',
      cyrillic: 'Cyrillic letters that look like Latin ones were replaced by Latin letters',
      coefficient: 'the program puts the coefficients in itself',
      state: 'the state mark was removed: the program does not read it',
    },
    unknownElement: '“{symbol}” is no chemical element; the answer was found as if it were one.',
    unknownElementHint: '“{symbol}” is no chemical element; perhaps {to} was meant. The answer was found as if it were one.',
    approximate: 'No multiplier up to ' + facts.MAX_MULTIPLIER + ' made the coefficients whole: they are rounded, and the equation is balanced only approximately. See the check below.',
    empty: 'Type an equation without coefficients, for example H2+O2=H2O, and press “Balance”.',
    messageSign: 'Not balanced: ',
    checkCaption: 'Check: atoms on the left and on the right',
    checkHeads: ['Element', 'Left', 'Right', 'Verdict'],
    charge: 'Charge',
    equal: 'equal',
    differ: 'differ',
    massesCaption: 'Molar masses and amounts',
    massesHeads: ['Substance', 'Coeff.', 'M, g/mol', 'Mass in the equation, g', 'Given', 'From the equation'],
    sumLeft: 'Total on the left',
    sumRight: 'Total on the right',
    massNumberMark: '*',
    massNumberNote: '* For an element without a standard atomic weight the mass number of its longest-lived isotope is taken: the molar mass is approximate.',
    noMass: 'no molar mass: the formula holds a symbol that is no chemical element',
    quantityLabel: 'Given {formula}: quantity',
    unitLabel: 'Given {formula}: unit',
    units: { g: 'g', mg: 'mg', kg: 'kg', mol: 'mol', mmol: 'mmol' },
    quantityBlank: 'Empty: type a number.',
    quantityZero: 'Zero is not taken: type a number above zero.',
    quantityNegative: 'A negative quantity is not taken.',
    quantityUnreadable: 'Not a number: write, for example, 2.5 or 2,5.',
    productIgnored: 'Not taken: a reactant is given, and the reactants decide.',
    laterProductIgnored: 'Not taken: the first product given decides.',
    reacts: 'reacts {moles} mol, {grams} g',
    forms: 'forms {moles} mol, {grams} g',
    needed: 'needs {moles} mol, {grams} g',
    leftOver: 'left over {grams} g',
    limitingWord: 'limiting',
    amountsPrompt: 'Type the mass or amount of one or more reactants (or of one product): the page finds the limiting reactant and works out the other substances.',
    limitingBefore: 'Limiting reactant: ',
    limitingAfter: '. It is used up; the other substances show how much reacts and forms, and what is left of the reactants in excess.',
    productOnly: 'Only a product is given: the page shows how much of each reactant it needs and what else forms.',
    copied: 'Copied.',
    copyFailed: 'Could not copy: select the answer\'s text and copy it.',
    ui: {
      heading: 'Balancing chemical equations',
      description: 'balancing chemical equations in the browser, with no server',
      equationLabel: 'Equation without coefficients',
      placeholder: 'for example, Fe+Cl2=FeCl3',
      balance: 'Balance',
      clear: 'Clear',
      share: 'Link',
      help: 'Help',
      about: 'About',
      language: 'Русский',
      languageLabel: 'Перевести страницу на русский',
      examplesHeading: 'Examples',
      answerHeading: 'Answer',
      sentLabel: 'Sent to the program: ',
      resultLabel: 'Answer as text',
      copy: 'Copy',
      historyHeading: 'Recent equations',
      historyNote: 'Kept in this browser only.',
      historyClear: 'Clear history',
      batchHeading: 'Many equations at once',
      batchHint: 'Every line is an equation or a comment, as in a file for kmolecon. Paste lines, choose a file or drop it here. Ctrl+Enter in the lines runs the balancing.',
      batchTextLabel: 'Lines',
      batchFileButton: 'Choose a file…',
      modeLegend: 'Output',
      numbered: 'with line numbers',
      brief: 'brief: balanced only',
      batchRun: 'Balance all',
      batchDownload: 'Download .txt',
      progressLabel: 'Done so far',
      batchOutputLabel: 'Output',
      close: 'Close',
      helpTitle: 'help',
      aboutTitle: 'About',
    },
    examples: [
      ['synthesis', 'Fe+Cl2=FeCl3'],
      ['combustion', 'C3H8+O2=CO2+H2O'],
      ['redox', 'KMnO4+HCl=KCl+MnCl2+Cl2+H2O'],
      ['ionic, with electrons', 'Cr2O7{2-}+H{+}+e=Cr{3+}+H2O'],
      ['hydrate', 'CuSO4*5H2O=CuSO4+H2O'],
      ['fractional subscript', 'FeO1.5+HCl=FeCl3+H2O'],
      ['complex salt', '[Cu(NH3)4]SO4*H2O=CuO+SO3+NH3+H2O'],
    ],
    lengthNote: 'The text is longer than {limit} bytes ({length} bytes in UTF-8): the program takes at most {limit} bytes, and such a text is not balanced.',
    refusedLength: 'The text is longer than {limit} bytes ({length} bytes in UTF-8): the program would read only its start, so the equation was not balanced. Shorten it.',
    refusedSkipped: 'The program does not read the character “{character}” ({code}, character {place}): the equation was not balanced, so as not to answer for another text. Remove or replace it.',
    refusedSkippedSent: 'The program does not read the character “{character}” ({code}) in the text sent: the equation was not balanced, so as not to answer for another text. Remove or replace it.',
    refusedControl: 'The text holds the control character {code} (character {place}): the equation was not balanced. Remove it.',
    refusedControlSent: 'The text holds the control character {code}: the equation was not balanced. Remove it.',
    hints: {
      case: 'Formulas are case-sensitive: {to}?',
      hydrate: 'A hydrate is written with “*”: {to}?',
      charge: 'A charge is written in curly braces: “{from}” — {to}?',
    },
    movedRight: '{formula} was on the left; it comes out on the right.',
    movedLeft: '{formula} was on the right; it comes out on the left.',
    noFile: 'No file chosen.',
    fileChosen: 'The file “{name}” ({size} bytes) will be read, not the lines above.',
    running: 'Working…',
    unreadFile: 'The file “{name}” could not be read to its end. No output is shown: it would be incomplete.',
    unreadText: 'The text could not be read to its end. No output is shown: it would be incomplete.',
    batchDone: 'Done: {lines}, {balanced} balanced, {failed} not balanced; {seconds} s.',
    lineWords: ['line', 'lines', 'lines'],
    batchCut: ' The start is shown ({shown} bytes); the whole output is in the .txt file.',
    batchError: 'Error: {error}',
    noModule: 'The balancing module could not start in this browser: {error}',
    linkCopied: 'The link to the equation was copied.',
    linkFailed: 'Could not copy the link: {link}',
    helpBody: [
      ['p', 'The page puts the coefficients into the equation of a chemical reaction. Everything is worked out in the browser: no equation leaves it.'],
      ['h3', 'How to write an equation'],
      ['ul', [
        'Substances joined by “+”, the sides by “=”; no coefficients: the program puts them in.',
        'Subscripts are plain digits, fractions too: H2SO4, FeO1.5.',
        'One pair of round and one pair of square brackets in a substance: [Cu(NH3)4]SO4.',
        'A hydrate with “*”: CuSO4*5H2O.',
        'A charge in curly braces, a digit and a sign: Fe{3+}, SO4{2-}; the electron is e.',
        'At most ' + facts.MAX_SUBSTANCES + ' substances and ' + facts.MAX_ELEMENTS + ' elements.',
      ]],
      ['code', 'Cr2O7{2-}+H{+}+e=Cr{3+}+H2O'],
      ['h3', 'What the page rewrites itself'],
      ['p', 'Before balancing, the page rewrites the usual notations and says so under the answer: arrows (→, ⇌, ->, -->, <=>) become “=”, and conditions written on an arrow (→t°, =t°=, --MnO2-->) are removed; the hydrate dot and multiplication sign (·, ×, CuSO4 x 5H2O) become “*”; subscript and superscript digits become plain ones; charges such as ³⁺, ^2+, Fe3+, Cl- or SO4 2- go into curly braces, as Fe{3+} and SO4{2-}, and a dash or minus sign in a charge becomes a plain “-”; the electron ē or e⁻ becomes plain “e”; Cyrillic letters that look like Latin ones become Latin; invisible and special spaces become ordinary ones. Coefficients, state marks such as (aq), (s), (l), (g) and their Russian forms, gas and precipitate marks ↑ ↓ and the heat of reaction (+ Q, + 572 kJ) are removed. A notation that reads two ways, such as SO42- or Cl-->, is not rewritten: write it so that it reads one way, such as SO4{2-} or Cl{-} ->. The line “Sent to the program” shows exactly what was balanced. If a character the program does not read is left in the text (such as the “«” in “H«2O” or the small “o” in “H2o”), the page does not balance it: it names the character and its place and selects it in the field, since an answer for another text would be wrong. So it does with a text longer than ' + facts.EQUATION_LIMIT + ' bytes.'],
      ['h3', 'The check and the masses'],
      ['p', 'Under the answer, the check shows the atoms of every element and the charge on each side. Below it are the molar masses; type the mass or amount of one or more reactants, and the page finds the limiting reactant and works out the other substances.'],
      ['h3', 'Many equations at once'],
      ['p', 'In “Many equations at once”, paste lines or choose a file: every line is an equation; a line that begins with “/”, “\'” or “;”, or has at most two characters, is a comment. The output “with line numbers” repeats every line with its number; “brief” gives the balanced ones only. “Download .txt” saves the whole output.'],
      ['h3', 'Links and history'],
      ['p', '“Link” copies the address of the page with the current equation. The last 20 equations balanced are kept in this browser only; “Clear history” empties the list.'],
    ],
  };

  // The English texts of the engine's messages, under the names of its
  // catalogue (KmoleMessage's, without KMOLE_); MESSAGE_IDS gives the names
  // in the catalogue's order, so that the id the engine gives is the index
  // there. The Russian texts are the engine's own: the page shows them as
  // the module writes them and never reads them back. "%c%c" stands for the
  // element a message names.
  var MESSAGE_IDS = facts.MESSAGE_IDS;
  var english = {
    MSG_SYNTAX: 'Syntax error',
    MSG_TOO_MANY_SUBSTANCES: 'Too many substances',
    MSG_BAD_EQUALS: "Wrong use of '='",
    MSG_BAD_PLUS: "Wrong use of '+'",
    MSG_TOO_MANY_BRACKETS: 'Too many brackets',
    MSG_BAD_BRACKETS: 'Wrong use of brackets',
    MSG_TOO_MANY_ELEMENTS: 'Too many elements',
    MSG_ELEMENT_UNBALANCEABLE: 'Element %c%c cannot be balanced',
    MSG_CHARGE_VIOLATED: 'The conservation of charge is violated',
    MSG_CANNOT_BALANCE: 'This reaction cannot be balanced',
    MSG_INFINITE_WAYS: 'This reaction can be balanced in infinitely many ways',
  };

  // The English text of message `index` (the engine's id), naming `symbol`
  // ("N", "Cu"); '' for an index outside the catalogue.
  function englishMessage(index, symbol) {
    var id = MESSAGE_IDS[index];
    return id ? english[id].replace('%c%c', symbol || '') : '';
  }

  // The engine's answer `text` (a message it wrote, or a balanced equation)
  // as an answer in `lang`: on an English page a message is put in English
  // from its id and element; everything else is the engine's text.
  function answerText(lang, messageIndex, symbol, text) {
    if (lang === 'ru' || !MESSAGE_IDS[messageIndex]) return text;
    return englishMessage(messageIndex, symbol);
  }

  // `text` with its "{name}" places filled from `values`.
  function fill(text, values) {
    return text.replace(/\{(\w+)\}/g, function (whole, name) {
      return Object.prototype.hasOwnProperty.call(values, name) ? String(values[name]) : whole;
    });
  }

  return { ru: ru, en: en, fill: fill, MESSAGE_IDS: MESSAGE_IDS, englishMessage: englishMessage,
    answerText: answerText };
})(KmoleFacts);

if (typeof module === 'object' && module.exports) module.exports = KmoleTexts;
