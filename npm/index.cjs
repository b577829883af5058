// SPDX-License-Identifier: MIT
// kmole for JavaScript: the K_MOLE engine as WebAssembly (kmole.js, with the
// module embedded, so that neither node nor a bundler fetches anything).
// `await kmole.ready` (or `await kmole.init()`), then every call is
// synchronous. The answers are the engine's own: a Reaction's text is
// byte for byte kmolecon-utf8's.
'use strict';

const KmoleModule = require('./kmole.js');
// The library's numbers, read from kmole.h by the build.
const facts = require('./kmole-facts.js');
const { STATUS, SIDE, SCALING, MASS, MEDIUM, LANGUAGE } = facts;

let module_ = null;
const ready = KmoleModule().then((m) => {
  module_ = m;
  return exports;
});

function init() {
  return ready;
}

function engine() {
  if (module_ === null) throw new Error('kmole is not ready: await kmole.ready first');
  return module_;
}

const encoder = new TextEncoder();
const decoder = new TextDecoder();

// The text written into the module's equation buffer, terminated; an
// error for a text the engine is not given (longer than its limit, or
// with a NUL).
// The module's equation buffer and its room for text, asked for once.
let buffer = null;

function put(text) {
  if (typeof text !== 'string') throw new TypeError('a string is expected');
  const m = engine();
  if (text.indexOf('\0') >= 0) throw new RangeError('the text holds a NUL character');
  if (buffer === null) buffer = { at: m._kmole_equation_buffer(), limit: m._kmole_text_limit() };
  // encoded straight into the module's buffer; what does not fit is not read
  const { read, written } = encoder.encodeInto(text, m.HEAPU8.subarray(buffer.at, buffer.at + buffer.limit));
  if (read < text.length) throw new RangeError('the text is longer than ' + buffer.limit + ' bytes');
  m.HEAPU8[buffer.at + written] = 0;
}

// The terminated text at `pointer`; ASCII (every balanced equation) read
// without the decoder, which costs more than the text for short ones.
function text(pointer) {
  const heap = engine().HEAPU8;
  let end = pointer;
  let ascii = true;
  while (heap[end] !== 0) {
    if (heap[end] >= 0x80) ascii = false;
    end++;
  }
  const bytes = heap.subarray(pointer, end);
  return ascii && bytes.length <= 4096 ? String.fromCharCode.apply(null, bytes) : decoder.decode(bytes);
}

function json(pointer) {
  const record = JSON.parse(text(pointer));
  if (record.status === -1) throw new RangeError('the record did not fit its buffer');
  return record;
}

function describe(equation) {
  put(equation);
  engine()._kmole_describe_equation();
  return json(engine()._kmole_described_json());
}

// The catalogue's names, the value of each its id: { SYNTAX: 0, ... }.
const MESSAGE_NAMES = facts.MESSAGE_IDS.map((id) => id.replace(/^MSG_/, ''));
const Message = Object.freeze(Object.fromEntries(MESSAGE_NAMES.map((name, id) => [name, id])));

// The library's English text of message `id` naming `symbol` ("Element N cannot be balanced").
function english(id, symbol) {
  const m = engine();
  const buffer = m._kmole_symbol_buffer();
  const name = /^[\x21-\x7e]{0,2}$/.test(symbol || '') ? symbol || '' : '';
  m.HEAPU8[buffer] = name.length > 0 ? name.charCodeAt(0) : 0;
  m.HEAPU8[buffer + 1] = name.length > 1 ? name.charCodeAt(1) : 0;
  m.HEAPU8[buffer + 2] = 0;
  return text(m._kmole_message_formatted(id, LANGUAGE.ENGLISH));
}

class BalanceError extends Error {
  constructor(id, symbol, russian, language) {
    super(language === 'en' ? english(id, symbol) : russian);
    this.name = 'BalanceError';
    this.id = id;
    this.messageName = MESSAGE_NAMES[id];
    this.symbol = symbol;
  }
}

// A text the engine did not read whole: the first character it passed over,
// its code point and its place (an index into the string), and how many
// bytes it passed over. Its answer for the rest would answer another text;
// { strict: false } gives it, as kmolecon does.
class NotReadError extends Error {
  constructor(equation, firstSkipped, skipped) {
    const bytes = encoder.encode(equation);
    const position = decoder.decode(bytes.subarray(0, Math.max(firstSkipped, 0))).replace(/\uFFFD$/, '').length;
    const codePoint = equation.codePointAt(position) || 0;
    const character = codePoint ? String.fromCodePoint(codePoint) : '';
    super(`the engine does not read ${JSON.stringify(character)} (U+${codePoint.toString(16).toUpperCase().padStart(4, '0')}) ` +
      `at ${position}: ${skipped} byte(s) of the text passed over`);
    this.name = 'NotReadError';
    this.character = character;
    this.codePoint = codePoint;
    this.position = position;
    this.skipped = skipped;
  }
}

// A text in which the engine read a negative count of atoms: in `formula`,
// substance `substance` of the text (from 0), an element has fewer than no
// atoms, a minus before a number read as its sign ("H-2O"). No formula has,
// and the balance of it is none of substances; { strict: false } gives it.
class NegativeCountError extends Error {
  constructor(equation, substance) {
    const parts = describe(equation).substances;
    const formula = substance >= 0 && substance < parts.length ? parts[substance].text : '';
    super(`the engine reads a negative count of atoms in ${JSON.stringify(formula)}`);
    this.name = 'NegativeCountError';
    this.formula = formula;
    this.substance = substance;
  }
}

// An answer whose coefficients the engine printed rounded: as printed it may
// not balance. { allowRounded: true } (or strict: false) returns it.
class RoundedError extends Error {
  constructor(reaction) {
    super('the coefficients were rounded and may not balance: ' + reaction.text);
    this.name = 'RoundedError';
    this.reaction = reaction;
  }
}

// The options every call takes, checked: language 'en' (the default) or
// 'ru', strict (true by default) and allowRounded.
function optionsOf(options) {
  const language = (options && options.language) || 'en';
  if (language !== 'en' && language !== 'ru') throw new RangeError("language is 'en' or 'ru'");
  const strict = !(options && options.strict === false);
  const allowRounded = Boolean(options && options.allowRounded);
  return { language, strict, allowRounded };
}

// `text` as the console reads a line: without its line end, and every
// other control character below U+0020 a blank (NUL aside, which the calls
// refuse); a lone surrogate, which no UTF-8 holds, refused.
const LONE_SURROGATE = /[\uD800-\uDBFF](?![\uDC00-\uDFFF])|(?:^|[^\uD800-\uDBFF])[\uDC00-\uDFFF]/;
const CONTROL = /[\x01-\x1f]/;
const CONTROLS = /[\x01-\x1f]/g;

function lineOf(text) {
  if (typeof text !== 'string') throw new TypeError('a string is expected');
  if (typeof text.isWellFormed === 'function' ? !text.isWellFormed() : LONE_SURROGATE.test(text)) {
    throw new RangeError('the text holds a lone surrogate');
  }
  const last = text.charCodeAt(text.length - 1);
  const line = last === 10 || last === 13 ? text.replace(/(\r\n|\n|\r)$/, '') : text;
  return CONTROL.test(line) ? line.replace(CONTROLS, ' ') : line;
}


// A state as the library gives it ("7", "-2", "8/3") with its sign: "+7".
function signed(state) {
  return state.startsWith('-') || state === '0' ? state : '+' + state;
}


class Reaction {
  // new Reaction('H2+O2=H2O') balances the text as balance() does.
  // `record` is the library's whole record (a completion's answer), or only
  // its answer (status, result, multiplier, scaling): the rest is read from
  // the engine again when first asked for.
  constructor(equation, record, latex, medium) {
    if (record === undefined) {
      const made = balance(equation);
      ({ equation, _whole: record, _tex: latex } = made);
      if (record === null) record = { result: made.text, multiplier: made.multiplier, scaling: made.rounded ? SCALING.ROUNDED : SCALING.WHOLE };
    }
    holdAnswer(this, equation, record.result, record.multiplier, record.scaling === SCALING.ROUNDED,
      record.substances ? record : null, latex, medium || 0);
  }

  // The library's record of the answer.
  get _record() {
    if (this._whole === null) this._whole = describe(this.equation);
    return this._whole;
  }

  // The electron balance of this answer, as the library counts it: a row for
  // each element and pair of states whose atoms change, and the substances
  // whose atoms gain (oxidants) or lose (reductants) electrons.
  electronBalance() {
    let e;
    if (this._medium) {
      put(this.equation);
      e = json(engine()._kmole_completion_electrons_json(this._medium));
    } else {
      describe(this.equation);
      e = json(engine()._kmole_electrons_json());
    }
    if (e.status === STATUS.UNDECIDED) throw new RangeError(`the oxidation state of ${e.undecidedSymbol} is not decided`);
    if (e.status === STATUS.AMBIGUOUS && e.undecidedSubstance >= 0) {
      throw new RangeError(`only carbon changes, and its state in ${this._record.substances[e.undecidedSubstance].text} ` +
        'is an average over its atoms: whether any atom changes is not decided');
    }
    if (e.status === STATUS.AMBIGUOUS) throw new RangeError(`which atoms of ${e.undecidedSymbol} go to which state is not decided`);
    if (e.status !== STATUS.OK && e.status !== STATUS.NO_CHANGE) throw new RangeError('no balanced answer to read');
    const names = this._record.substances.map((s) => s.text);
    return {
      rows: e.rows.map((r) => ({ symbol: r.symbol, from: signed(r.from), to: signed(r.to), atoms: r.atoms, electrons: r.electrons })),
      oxidants: names.filter((_, s) => e.oxidant[s]),
      reductants: names.filter((_, s) => e.reductant[s]),
      gained: e.gained, lost: e.lost, balanced: e.balanced === 1,
    };
  }

  get left() { return this._side(SIDE.LEFT); }
  get right() { return this._side(SIDE.RIGHT); }

  _side(side) {
    return this._record.substances.filter((s) => s.side === side).map((s) => [s.text, s.coefficient]);
  }

  get coefficients() {
    const out = {};
    for (const s of this._record.substances) out[s.text] = s.side ? s.coefficient : 0;
    return out;
  }

  // Atoms of each element and the charge ("charge") on each side,
  // [left, right], as the library sums them.
  check() {
    const out = {};
    this._record.elements.concat(['charge']).forEach((name, row) => { out[name] = this._record.sums[row]; });
    return out;
  }

  molarMasses() {
    const out = {};
    for (const s of this._record.substances) out[s.text] = s.massKind ? s.molarMass : null;
    return out;
  }

  latex() {
    if (this._tex === undefined) {
      describe(this.equation);
      this._tex = text(engine()._kmole_latex_text());
    }
    return this._tex;
  }

  toString() { return this.text; }
}

// Balances `equation` as kmolecon does, its line end left out. By default
// a text the engine does not read whole throws NotReadError, one in which it
// read a negative count of atoms NegativeCountError and an answer it printed
// rounded RoundedError; { strict: false } gives kmolecon's answer.
function balance(equation, options) {
  const [answer] = balanceMany([equation], options);
  if (answer instanceof Error) throw answer;
  return answer;
}

// The fields of a Reaction, set in one order wherever one is made: `whole`
// the library's whole record or null (read when first asked for), `medium`
// the completion's medium, 0 for the engine's own answer.
function holdAnswer(made, equation, text, multiplier, rounded, whole, latex, medium) {
  made.equation = equation;
  made.text = text;
  made.multiplier = multiplier;
  made.rounded = rounded;
  made._whole = whole;
  made._tex = latex;
  made._medium = medium;
}

// A Reaction of the engine's own answer, made from its facts without the
// constructor's checks (new Answered(...)): made by a constructor of its
// own, so that the engine that runs the script lays all of its fields out
// in the object itself.
function Answered(equation, result, multiplier, rounded) {
  holdAnswer(this, equation, result, multiplier, rounded, null, undefined, 0);
}
Answered.prototype = Reaction.prototype;

// The places of an answer's facts in the module's rows (wasm/many_answers.h).
const FACT = facts.MANY_FACT;

// The module's room for balanceMany, asked for once (kmole_answer_many).
let many = null;

function manyRoom() {
  if (many === null) {
    const m = engine();
    many = {
      lines: m._kmole_many_lines(), room: m._kmole_many_lines_room(), most: m._kmole_many_most(),
      facts: m._kmole_many_facts() >> 2, width: FACT.FACTS, results: m._kmole_many_results(),
      limit: m._kmole_text_limit(),
    };
  }
  return many;
}


// The next lines of `list` from `next`, written into the module's room one
// by one, each terminated: as many as the room takes. Any text.
function sliceOfAny(list, next, room, equations) {
  const heap = engine().HEAPU8;
  equations.length = 0;
  let at = 0;
  while (next + equations.length < list.length && equations.length < room.most) {
    const equation = lineOf(list[next + equations.length]);
    if (equation.indexOf('\0') >= 0) throw new RangeError('the text holds a NUL character');
    const left = room.room - at - 1;
    const { read, written } = encoder.encodeInto(equation,
      heap.subarray(room.lines + at, room.lines + at + Math.min(left, room.limit + 1)));
    if (read < equation.length || written > room.limit) {
      if (left > room.limit) throw new RangeError('the text is longer than ' + room.limit + ' bytes');
      break; // the next slice takes it
    }
    heap[room.lines + at + written] = 0;
    at += written + 1;
    equations.push(equation);
  }
}

// The same for a slice of ASCII lines that fits the room, in one encoding
// of the lines joined by the terminator; false, with nothing written, for
// any other slice. Each line is checked as balance() checks it, in order.
function sliceOfAscii(list, next, room, equations) {
  equations.length = 0;
  const end = Math.min(list.length, next + room.most);
  for (let i = next; i < end; i++) {
    const equation = lineOf(list[i]);
    if (equation.indexOf('\0') >= 0) throw new RangeError('the text holds a NUL character');
    if (equation.length > room.limit) throw new RangeError('the text is longer than ' + room.limit + ' bytes');
    equations.push(equation);
  }
  const joined = equations.join('\0');
  const heap = engine().HEAPU8;
  const { read, written } = encoder.encodeInto(joined, heap.subarray(room.lines, room.lines + room.room - 1));
  if (read < joined.length || written !== joined.length) return false;
  heap[room.lines + written] = 0;
  return true;
}

// Every line as balance() answers it: a Reaction or the error it would
// throw. The lines go into the module a slice at a time and are answered
// there in one call; a line balance() refuses to take (not a string, a NUL,
// longer than the limit) throws here as it does there.
function balanceMany(lines, options) {
  return answersOf(lines, options, false);
}

// The same, each answer its text alone (the string a Reaction holds as
// .text); a line refused is the error, as in balanceMany. A string a line,
// for a program that writes the answers out.
function balanceTexts(lines, options) {
  return answersOf(lines, options, true);
}

// balanceMany's answers, or with `asText` balanceTexts'.
function answersOf(lines, options, asText) {
  const { language, strict, allowRounded } = optionsOf(options);
  const list = Array.isArray(lines) ? lines : Array.from(lines);
  const out = new Array(list.length);
  const m = engine();
  const room = manyRoom();
  const equations = [];
  for (let next = 0; next < list.length;) {
    if (!sliceOfAscii(list, next, room, equations)) sliceOfAny(list, next, room, equations);
    const count = m._kmole_answer_many(equations.length);
    const facts = m.HEAP32;
    // the slice's results decoded at once; when all are ASCII a byte's
    // place is its character's, and each result is a slice of them
    const end = facts[room.facts + (count - 1) * room.width + FACT.RESULT_END];
    const bytes = m.HEAPU8.subarray(room.results, room.results + end);
    const all = decoder.decode(bytes);
    const ascii = all.length === bytes.length;
    let from = 0;
    for (let i = 0; i < count; i++) {
      const f = room.facts + i * room.width;
      const to = facts[f + FACT.RESULT_END];
      const result = ascii ? all.slice(from, to) : decoder.decode(m.HEAPU8.subarray(room.results + from, room.results + to));
      from = to + 1;
      const equation = equations[i];
      const status = facts[f + FACT.STATUS];
      const skipped = facts[f + FACT.SKIPPED];
      const rounded = facts[f + FACT.SCALING] === SCALING.ROUNDED;
      let answer;
      if (strict && skipped) {
        answer = new NotReadError(equation, facts[f + FACT.FIRST_SKIPPED], skipped);
      } else if (strict && facts[f + FACT.NEGATIVE] >= 0) {
        answer = new NegativeCountError(equation, facts[f + FACT.NEGATIVE]);
      } else if (status !== STATUS.OK) {
        const code = facts[f + FACT.SYMBOL];
        const symbol = String.fromCharCode(code & 0xff, code >> 8).replace(/\0/g, '');
        answer = new BalanceError(facts[f + FACT.MESSAGE], symbol, result, language);
      } else if (strict && !allowRounded && rounded) {
        answer = new RoundedError(new Answered(equation, result, facts[f + FACT.MULTIPLIER], rounded));
      } else {
        answer = asText ? result : new Answered(equation, result, facts[f + FACT.MULTIPLIER], rounded);
      }
      out[next + i] = answer;
    }
    next += count;
  }
  return out;
}

function states(formula) {
  put(formula);
  const record = json(engine()._kmole_states_json());
  if (record.status !== STATUS.OK) throw new RangeError('not one formula: ' + formula);
  return record;
}

// Each element's oxidation state as text ("+8/3", "-2", "0"), null where
// the formula alone does not decide it.
function oxidationStates(formula) {
  const out = {};
  for (const e of states(formula).elements) out[e.symbol] = e.decided ? signed(e.state) : null;
  return out;
}

// Each element's atoms at their states, with the group they stand in:
// NH4NO3's N is [{ state: '-3', count: '1', group: 'NH4{+}' }, { state: '+5', ... }];
// [] where the state is not decided.
function oxidationStateParts(formula) {
  const out = {};
  for (const e of states(formula).elements) {
    out[e.symbol] = e.decided ? e.parts.map((p) => ({ state: signed(p.state), count: p.count, group: p.group })) : [];
  }
  return out;
}

function compound(formula) {
  put(formula);
  const record = json(engine()._kmole_compound_json());
  if (!record.massKind) throw new RangeError('no molar mass for ' + formula);
  return record;
}

// The molar mass of one formula, ions included; an element without a
// standard atomic weight (Tc, Pu) weighed by a mass number only with
// { approximate: true }.
function molarMass(formula, options) {
  const record = compound(lineOf(formula));
  if (record.massKind === MASS.FROM_MASS_NUMBER && !(options && options.approximate)) {
    throw new RangeError(formula + ' holds an element without a standard atomic weight: ' +
      'its mass would come from a mass number ({ approximate: true } gives it)');
  }
  return record.molarMass;
}

function composition(formula) {
  const record = compound(formula);
  const out = {};
  const counts = {};
  for (const e of states(formula).elements) {
    const [n, d] = e.count.split('/').concat(['1']);
    counts[e.symbol] = Number(n) / Number(d);
  }
  // over the atoms' weights, so that an ion's add up to 100
  const total = record.elements.reduce((sum, e) => sum + counts[e.symbol] * e.weight, 0);
  for (const e of record.elements) out[e.symbol] = 100 * counts[e.symbol] * e.weight / total;
  return out;
}

const MEDIA = { acid: MEDIUM.ACID, base: MEDIUM.BASE };

function complete(equation, options) {
  const medium = (options && options.medium) || 'acid';
  const { language } = optionsOf(options);
  if (!Object.prototype.hasOwnProperty.call(MEDIA, medium)) throw new RangeError("medium is 'acid' or 'base'");
  equation = lineOf(equation);
  const read = describe(equation);
  if (read.skipped) throw new NotReadError(equation, read.firstSkipped, read.skipped);
  put(equation);
  const c = json(engine()._kmole_complete_json(MEDIA[medium]));
  if (c.status === STATUS.MESSAGE) return balance(equation, { language });
  if (c.status !== STATUS.OK && c.status !== STATUS.NOTHING_ADDED) {
    throw new RangeError('cannot complete ' + equation + ': ' + text(engine()._kmole_status_name(c.status)));
  }
  // the completed text described with the completion's answer: the
  // engine's own, or the couples' where the atoms alone allow a family
  const record = json(engine()._kmole_completion_described_json(MEDIA[medium]));
  if (record.status !== STATUS.OK) throw new BalanceError(record.message, record.symbol, record.result, language);
  put(equation);
  return new Reaction(c.text, record, text(engine()._kmole_completion_latex_text(MEDIA[medium])), MEDIA[medium]);
}

function family(equation) {
  equation = lineOf(equation);
  const record = describe(equation);
  const w = json(engine()._kmole_work_json());
  if (w.status !== STATUS.OK) throw new RangeError('not an equation the engine reads whole: ' + equation);
  if (w.dimension === 1) { // one balance: the family is it alone
    const only = record.status === STATUS.OK ? [record.result] : [];
    return { dimension: 1, basis: only, elementary: only, simplest: only.length ? only[0] : null };
  }
  return { dimension: w.dimension, basis: w.basis, elementary: w.elementary, simplest: w.simplest || null };
}

// The atoms of each element in one formula unit, exactly, as text ("3/2"
// for the O of FeO1.5).
function atoms(formula) {
  const out = {};
  for (const e of states(lineOf(formula)).elements) out[e.symbol] = e.count;
  return out;
}

const version = require('./package.json').version;

module.exports = exports = {
  ready, init, version, Message, BalanceError, NotReadError, NegativeCountError, RoundedError, Reaction, balance,
  balanceMany, balanceTexts, oxidationStates,
  oxidationStateParts, atoms, molarMass, composition, complete, family,
};
