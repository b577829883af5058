// SPDX-License-Identifier: MIT
// kmole-bridge.js - the engine bridge: bytes into the module and back, for
// the page and for node alike. The module is an instance made by
// KmoleModule() (kmole.js). The enum values below come from KmoleFacts
// (kmole-facts.js, which the build makes from the headers): a script before
// this one in a page, required from beside this file under node.
//
//   KmoleBridge.balance(module, bytes)  -> { status, bytes, cut }
//   KmoleBridge.describe(module, bytes) -> the same, and what the engine found
//   KmoleBridge.isElement(module, symbol) -> true for the 118 elements
//   KmoleBridge.message(module, id, symbol, lang) -> a message, in 'ru' the engine's own bytes
//   KmoleBridge.answerText(module, lang, id, symbol, text) -> an answer in lang
//   KmoleBridge.states(module, bytes)      -> oxidation states of one formula
//   KmoleBridge.ion(module, symbol, charge) -> true when the element alone can carry the charge
//   KmoleBridge.decided(module, formula) -> true when every element of a formula has a state it can have
//   KmoleBridge.compound(module, bytes)    -> the same, with its molar mass
//   KmoleBridge.describedStates(module, s) -> states of substance s described last
//   KmoleBridge.electrons(module)          -> electron balance of the reaction described last
//   KmoleBridge.complete(module, bytes, medium) -> the equation completed in solution
//   KmoleBridge.runBatch(module, numbered, source, sink, lang)  -> Promise of 0 or 1
//   KmoleBridge.batchCounts(module)     -> { comments, balanced, messages } of the last run
//   KmoleBridge.check(module, bytes, coefficients) -> atoms on each side for typed coefficients
//   KmoleBridge.work(module, bytes) -> the library's algebraic method for them
'use strict';

var KmoleBridge = (function (facts) {
  // The bytes from `address` up to the terminating NUL.
  function terminated(module, address) {
    var heap = module.HEAPU8;
    return heap.slice(address, heap.indexOf(0, address));
  }

  // A copy of `length` bytes at `address`.
  function bytesAt(module, address, length) {
    return module.HEAPU8.slice(address, address + length);
  }

  // Balances the UTF-8 `bytes` of one equation. The engine's callers take at
  // most kmole_equation_limit() bytes (KmoleFacts.EQUATION_LIMIT); `cut`
  // says that more were given and only that many reached the engine.
  function balance(module, bytes) {
    var cut = putEquation(module, bytes);
    var status = module._kmole_balance();
    return { status: status, bytes: terminated(module, buffersOf(module).result), cut: cut };
  }

  // The module's equation and result buffers and the equation's room: static
  // in the module, so asked for once per module instead of on every call.
  function buffersOf(module) {
    var buffers = module.kmoleBuffers;
    if (!buffers) {
      buffers = module.kmoleBuffers = {
        equation: module._kmole_equation_buffer(),
        limit: module._kmole_equation_limit(),
        result: module._kmole_result()
      };
    }
    return buffers;
  }

  // Writes as much of `bytes` into the equation buffer as the engine's
  // callers take; returns true when that was not all of them.
  function putEquation(module, bytes) {
    var buffers = buffersOf(module);
    var cut = bytes.length > buffers.limit;
    var taken = cut ? bytes.subarray(0, buffers.limit) : bytes;
    var heap = module.HEAPU8;
    heap.set(taken, buffers.equation);
    heap[buffers.equation + taken.length] = 0;
    return cut;
  }

  // Balances `bytes` as balance() does and adds what the engine found:
  //   message     the message id, or -1 for a balanced equation
  //   messageSymbol  the element the message names ("N", "Cu"), or ""
  //   skipped     the bytes, blanks aside, that the engine passed over without
  //               reading them as notation; firstSkipped the offset of the
  //               first of them in `bytes` (-1 when none). A balance of a text
  //               with skipped bytes is not the balance of what was written.
  //   negative    the first substance with a negative count of atoms of an
  //               element (a minus read as a number's sign: "H-2O"), -1 for none
  //   typedLeft   how many substances, from the first, stood left of the "="
  //   parsed      true when charges, elements and amounts are known
  //   charged     the number of substances with a charge
  //   scaling     SCALING.NONE, .WHOLE (made whole by `multiplier`) or .ROUNDED
  //   elements    [{ symbol, known }] in order of first appearance; known is
  //               false for a symbol that is no chemical element
  //   substances  [{ bytes, side (SIDE.NONE, .LEFT, .RIGHT), written,
  //                 coefficient (as printed; 1 when none is), charge,
  //                 amounts: one per element, molarMass (g/mol, null when
  //                 it has none: a symbol that is no element),
  //                 fromMassNumber (true when a mass number stood for an
  //                 element without a standard atomic weight) }] in input order
  function describe(module, bytes) {
    var cut = putEquation(module, bytes);
    var m = module;
    var status = m._kmole_describe_equation();
    var answer = {
      status: status,
      bytes: bytesAt(m, m._kmole_described_result(), m._kmole_described_result_length()),
      cut: cut,
      message: m._kmole_described_message(),
      messageSymbol: String.fromCharCode.apply(null, terminated(m, m._kmole_described_message_symbol())),
      skipped: m._kmole_described_skipped(),
      firstSkipped: m._kmole_described_first_skipped(),
      negative: m._kmole_described_negative(),
      typedLeft: m._kmole_described_typed_left(),
      parsed: m._kmole_described_parsed() !== 0,
      charged: m._kmole_described_charged(),
      scaling: m._kmole_described_scaling(),
      multiplier: m._kmole_described_multiplier(),
      elements: [],
      substances: [],
    };
    var e, s;
    var elementCount = m._kmole_described_elements();
    for (e = 0; e < elementCount; e++) {
      var symbol = String.fromCharCode.apply(null, terminated(m, m._kmole_described_element(e)));
      answer.elements.push({ symbol: symbol, known: isElement(m, symbol) });
    }
    var substanceCount = m._kmole_described_substances();
    for (s = 0; s < substanceCount; s++) {
      var amounts = [];
      var kind = m._kmole_described_mass_kind(s);
      for (e = 0; e < elementCount; e++) amounts.push(m._kmole_described_amount(s, e));
      answer.substances.push({
        bytes: bytesAt(m, m._kmole_described_text(s), m._kmole_described_text_length(s)),
        // the formula with its numbers as the engine reads them (C1e2H202 as C100H202)
        shown: new TextDecoder('utf-8').decode(terminated(m, m._kmole_described_shown(s))),
        side: m._kmole_described_side(s),
        written: m._kmole_described_written(s) !== 0,
        coefficient: m._kmole_described_coefficient(s),
        charge: m._kmole_described_charge(s),
        amounts: amounts,
        molarMass: kind === MASS.NONE ? null : m._kmole_described_molar_mass(s),
        fromMassNumber: kind === MASS.FROM_MASS_NUMBER,
      });
    }
    // the check as the library sums it: each element's row, then the charge's
    answer.sums = [];
    for (e = 0; answer.parsed && e <= elementCount; e++) {
      answer.sums.push([m._kmole_described_sum(e, 0), m._kmole_described_sum(e, 1)]);
    }
    return answer;
  }

  // The record of the UTF-8 `bytes` completed in `medium`, with the
  // completion's answer (kmole_describe_completion), as JSON: its sums are the
  // check of the couples' answer.
  function completionDescribed(module, bytes, medium) {
    putEquation(module, bytes);
    return json(module, module._kmole_completion_described_json(medium));
  }

  // ---- redox: the library's records as the module writes them in JSON ------
  // (wasm/redox_web.cpp). Fractions come as text, "8/3" or "-2"; a status of
  // -1 means the record did not fit the module's buffer.

  function json(module, address) {
    return JSON.parse(new TextDecoder('utf-8').decode(terminated(module, address)));
  }

  // The oxidation states of the formula `bytes` (kmole_oxidation_states):
  // { status (STATUS), charge, elements: [{ symbol, count, decided, state,
  // rule (RULE), ion, mixed, parts: [{ state, count, group }] }] }: each
  // distinct state of an element's atoms with its group ("NH4{+}", "" for none).
  function states(module, bytes) {
    putEquation(module, bytes);
    return json(module, module._kmole_states_json());
  }

  // True when the element `symbol` standing alone can carry `charge` (a
  // whole number), its oxidation state then: the library decides the
  // state of the ion ("I{-}" yes, "I{3-}" no, iodine being never -3).
  function ion(module, symbol, charge) {
    return decided(module, symbol + '{' + Math.abs(charge) + (charge < 0 ? '-' : '+') + '}');
  }

  // True when the library gives every element of `formula` (a string, its
  // charge in braces) an oxidation state it can have: "SO4{2-}" yes,
  // "SO42{-}" no (sulfur would be +83).
  function decided(module, formula) {
    var found = states(module, new TextEncoder().encode(formula));
    return found.status === facts.STATUS.OK && found.elements.length > 0 &&
      found.elements.every(function (e) { return e.decided === 1; });
  }

  // states() of `bytes` with its molar mass (massKind, MASS; molarMass in
  // g/mol, from kmole_molar_mass) and each element's atomic weight (weight,
  // fromMassNumber), for a formula shown on its own.
  function compound(module, bytes) {
    putEquation(module, bytes);
    return json(module, module._kmole_compound_json());
  }

  // The states of substance `s` (input order) of the reaction describe()
  // described last.
  function describedStates(module, s) {
    return json(module, module._kmole_described_states_json(s));
  }

  // The electron balance of the reaction describe() described last
  // (kmole_electron_balance): { status (STATUS), rows: [{ symbol, from,
  // to, atoms, electrons }], gained, lost, free, balanced, oxidant,
  // reductant (1 or 0 a substance), undecidedSymbol, undecidedSubstance }.
  function electrons(module) {
    return json(module, module._kmole_electrons_json());
  }

  // The electron balance of the UTF-8 `bytes` completed in `medium`, read
  // with the completion's own answer (the couples' where they chose it).
  function completionElectrons(module, bytes, medium) {
    putEquation(module, bytes);
    return json(module, module._kmole_completion_electrons_json(medium));
  }

  // The equation `bytes` completed in `medium` (MEDIUM.ACID or .BASE) by
  // kmole_complete: { status (STATUS), message, text, balanced, waterSide,
  // ionSide (SIDE), waterTyped, ionTyped, byCouples, coefficients (of text's
  // substances, as text) }.
  function complete(module, bytes, medium) {
    putEquation(module, bytes);
    return json(module, module._kmole_complete_json(medium));
  }

  // True when `symbol` (a string such as "Cl") is one of the 118 elements.
  function isElement(module, symbol) {
    if (!/^[A-Z][a-z]?$/.test(symbol)) return false;
    var buffer = module._kmole_symbol_buffer();
    module.HEAPU8[buffer] = symbol.charCodeAt(0);
    module.HEAPU8[buffer + 1] = symbol.length > 1 ? symbol.charCodeAt(1) : 0;
    module.HEAPU8[buffer + 2] = 0;
    return module._kmole_symbol_is_element() !== 0;
  }

  // Message `id` naming `symbol` ("N", "Cu"), as the library writes it
  // (kmole_format_message): in Russian ('ru') the engine's own bytes, as its
  // answer holds them; in English ('en') the library's English text. ''
  // outside the catalogue.
  function message(module, id, symbol, lang) {
    var buffer = module._kmole_symbol_buffer();
    var name = /^[\x21-\x7e]{0,2}$/.test(symbol || '') ? symbol || '' : '';
    module.HEAPU8[buffer] = name.length > 0 ? name.charCodeAt(0) : 0;
    module.HEAPU8[buffer + 1] = name.length > 1 ? name.charCodeAt(1) : 0;
    module.HEAPU8[buffer + 2] = 0;
    var language = lang === 'ru' ? facts.LANGUAGE.RUSSIAN : facts.LANGUAGE.ENGLISH;
    return new TextDecoder('utf-8').decode(terminated(module, module._kmole_message_formatted(id, language)));
  }

  // The engine's answer `text` (a message it wrote, or a balanced equation)
  // as an answer in `lang`: on a page in English a message in English.
  function answerText(module, lang, id, symbol, text) {
    return lang === 'ru' || id < 0 ? text : message(module, id, symbol, lang) || text;
  }

  // Runs the console's batch loop in numbered or brief mode. `source(size)`
  // returns a promise of the next slice of input (a Uint8Array, empty at the
  // end) and may reject when the input cannot be read; `sink(bytes)` takes
  // each piece of output, a view it must copy before returning. The
  // numbered lines of messages are in `lang` ('ru', the console's bytes,
  // when not given); the pieces are counted (batchCounts). Resolves to 0
  // when the whole input was read and 1 when a read failed (the output is
  // then not whole).
  function runBatch(module, numbered, source, sink, lang) {
    var pending = new Uint8Array(0);
    var ended = false;
    module.kmoleRead = function (address, size) {
      function give() {
        var n = Math.min(size, pending.length);
        module.HEAPU8.set(pending.subarray(0, n), address);
        pending = pending.subarray(n);
        return n;
      }
      if (pending.length > 0 || ended) return Promise.resolve(give());
      return Promise.resolve()
        .then(function () { return source(size); })
        .then(function (slice) {
          pending = slice;
          if (slice.length === 0) ended = true;
          return give();
        }, function () {
          ended = true;
          return -1;
        });
    };
    module.kmoleWrite = function (address, size) {
      sink(module.HEAPU8.subarray(address, address + size));
    };
    return module.ccall('kmole_batch', 'number', ['number', 'number'], [numbered ? 1 : 0, lang && lang !== 'ru' ? facts.LANGUAGE.ENGLISH : facts.LANGUAGE.RUSSIAN],
      { async: true })
      .then(function (code) {
        if (code === 2) throw new Error('the batch streams could not be set up');
        return code;
      });
  }

  // The check of `coefficients` (whole numbers, one for each substance in
  // input order) typed for the UTF-8 `bytes` of one equation, as the library
  // makes it (kmole_check): { status, rows: [{ symbol ('' for the charge),
  // left, right }] }, each row the atoms of one element (then the charge) on
  // each side as written.
  function check(module, bytes, coefficients) {
    var described = describe(module, bytes);
    for (var s = 0; s < coefficients.length; s++) module._kmole_set_coefficient(s, coefficients[s]);
    var status = module._kmole_check_typed();
    var rows = [];
    for (var e = 0; status === facts.STATUS.OK && e <= described.elements.length; e++) {
      rows.push({
        symbol: e < described.elements.length ? described.elements[e].symbol : '',
        left: module._kmole_checked_sum(e, 0),
        right: module._kmole_checked_sum(e, 1),
      });
    }
    return { status: status, rows: rows, described: described };
  }

  // The pieces of the last runBatch: { comments, balanced, messages }.
  function batchCounts(module) {
    return {
      comments: module._kmole_batch_count(PIECE.COMMENT),
      balanced: module._kmole_batch_count(PIECE.BALANCED),
      messages: module._kmole_batch_count(PIECE.MESSAGE),
    };
  }

  // The library's algebraic method (kmole_work) over the UTF-8 `bytes` of
  // one equation, described afresh: the record the module writes as JSON
  // (the letters' rows, rank and dimension, the exact values, the
  // multiplier, or the family's basis and its simplest balance; STATUS in
  // KmoleFacts gives its status, -1 when the record did not fit).
  function work(module, bytes) {
    putEquation(module, bytes);
    module._kmole_describe_equation();
    return json(module, module._kmole_work_json());
  }

  // The balanced equation of the UTF-8 `bytes` for LaTeX's mhchem, as the
  // library writes it (kmole_latex): "\\ce{2 H2 + O2 -> 2 H2O}"; "" when the
  // engine does not balance them.
  function latex(module, bytes) {
    putEquation(module, bytes);
    module._kmole_describe_equation();
    return new TextDecoder('utf-8').decode(terminated(module, module._kmole_latex_text()));
  }

  // The UTF-8 `bytes` completed in `medium`, for mhchem: the completion's own
  // answer, the couples' included; "" without one.
  function completionLatex(module, bytes, medium) {
    putEquation(module, bytes);
    return new TextDecoder('utf-8').decode(terminated(module, module._kmole_completion_latex_text(medium)));
  }

  // The values of `side` and `scaling` in describe()'s answer, and of what
  // the engine says of a molar mass, as kmole.h gives them (KmoleSide,
  // KmoleScaling, KmoleMass).
  var SIDE = facts.SIDE;
  var SCALING = facts.SCALING;
  var MASS = facts.MASS;
  // What the batch loop did with a piece (BatchPieceKind of console.h).
  var PIECE = facts.PIECE;

  return { balance: balance, describe: describe, isElement: isElement, message: message, answerText: answerText,
    runBatch: runBatch, batchCounts: batchCounts, check: check, states: states, ion: ion, decided: decided, compound: compound, describedStates: describedStates,
    electrons: electrons, complete: complete, completionElectrons: completionElectrons,
    SIDE: SIDE, SCALING: SCALING, MASS: MASS, PIECE: PIECE, RULE: facts.RULE, STATUS: facts.STATUS,
    MEDIUM: facts.MEDIUM, work: work,
    latex: latex, completionLatex: completionLatex, completionDescribed: completionDescribed };
})(typeof KmoleFacts === 'object' ? KmoleFacts : require('./kmole-facts.js'));

if (typeof module === 'object' && module.exports) module.exports = KmoleBridge;
