// SPDX-License-Identifier: MIT
// masses.js - the arithmetic of the substances table and the amounts, with
// no page: a quantity as typed, read as a number; grams or moles of a unit
// turned into moles and grams; the mass per reaction of each side; and from
// the quantities given, the extent of the reaction, the limiting reactant,
// what reacts or forms of every substance and what is left of the others.
// The molar masses are the engine's (KmoleBridge.describe); this file only
// multiplies and divides. masses-view.js shows what it works out.
'use strict';

var KmoleMasses = (function (SIDE) {
  // The units of a quantity: grams or moles per unit.
  var UNITS = [
    { value: 'g', grams: 1 },
    { value: 'mg', grams: 1e-3 },
    { value: 'kg', grams: 1e3 },
    { value: 'mol', moles: 1 },
    { value: 'mmol', moles: 1e-3 },
  ];

  // A number as the table shows it: three decimals from 1 up (158.032,
  // 18.016), four significant digits below (0.5000, 0.0005486).
  function figure(x) {
    return Math.abs(x) >= 1 || x === 0 ? x.toFixed(3) : x.toPrecision(4);
  }

  // What a quantity field holds: { state, value }, state one of 'none'
  // (nothing typed), 'blank', 'unreadable', 'zero', 'negative' or 'ok'. A
  // decimal comma reads as a point ("2,5"); an exponent is taken ("1e-3").
  function readQuantity(text) {
    if (text === '') return { state: 'none' };
    var plain = text.trim().replace(',', '.');
    if (plain === '') return { state: 'blank' };
    if (!/^[+-]?(\d+\.?\d*|\.\d+)([eE][+-]?\d+)?$/.test(plain)) return { state: 'unreadable' };
    var value = Number(plain);
    if (!isFinite(value)) return { state: 'unreadable' };
    if (value === 0) return { state: 'zero' };
    if (value < 0) return { state: 'negative' };
    return { state: 'ok', value: value };
  }

  // `value` of the unit named `unitName` (grams when the name is none of
  // UNITS) of a substance of molar mass `molar`: { moles, grams }.
  function givenAmount(value, unitName, molar) {
    var unit = UNITS.filter(function (u) { return u.value === unitName; })[0] || UNITS[0];
    var moles = unit.moles ? value * unit.moles : value * unit.grams / molar;
    return { moles: moles, grams: moles * molar };
  }

  // The substances in the order of the answer: the left side, then the
  // right, each in input order; a substance left out (coefficient 0) is not
  // in the answer and not here.
  function answerOrder(answer) {
    var rows = [];
    [SIDE.LEFT, SIDE.RIGHT].forEach(function (side) {
      answer.substances.forEach(function (substance) {
        if (substance.side === side) rows.push(substance);
      });
    });
    return rows;
  }

  // The mass per reaction of each side of `substances` ({ side, coefficient,
  // molarMass }, in the answer's order): { left, right, every }, every
  // false when a substance has no molar mass (the sums then mean nothing).
  function sideSums(substances) {
    var sums = { left: 0, right: 0, every: true };
    substances.forEach(function (substance) {
      var molar = substance.molarMass;
      if (molar === null) {
        sums.every = false;
        return;
      }
      if (substance.side === SIDE.LEFT) sums.left += substance.coefficient * molar;
      else sums.right += substance.coefficient * molar;
    });
    return sums;
  }

  // The amounts at the extent of the reaction that the quantities given
  // allow. `rows`: { side, coefficient, molar (null: none), given (null, or
  // givenAmount's answer) }. Reactants given: the one with the smallest
  // amount for its coefficient limits (the first of equals), and products
  // given are ignored. Else the first product given sets the extent, and
  // the later ones are ignored. Returns { basis: 'reactants' | 'product' |
  // 'none', limiting (an index of `rows`, or -1), ignored (indices), amounts:
  // per row null (no molar mass, or basis 'none') or { moles, grams,
  // leftOver } }, leftOver the grams of a reactant given beyond what reacts,
  // or null.
  function amounts(rows) {
    var reactants = [];
    var products = [];
    rows.forEach(function (row, i) {
      if (row.given && row.side === SIDE.LEFT) reactants.push(i);
      if (row.given && row.side === SIDE.RIGHT) products.push(i);
    });
    var extent;
    var limiting = -1;
    var found = { basis: 'none', limiting: -1, ignored: [], amounts: rows.map(function () { return null; }) };
    if (reactants.length > 0) {
      reactants.forEach(function (i) {
        var share = rows[i].given.moles / rows[i].coefficient;
        if (limiting < 0 || share < extent) {
          extent = share;
          limiting = i;
        }
      });
      found.basis = 'reactants';
      found.limiting = limiting;
      found.ignored = products;
    } else if (products.length > 0) {
      extent = rows[products[0]].given.moles / rows[products[0]].coefficient;
      found.basis = 'product';
      found.ignored = products.slice(1);
    } else {
      return found;
    }
    found.amounts = rows.map(function (row, i) {
      if (row.molar === null) return null;
      var moles = row.coefficient * extent;
      var grams = moles * row.molar;
      var leftOver = null;
      if (i !== limiting && row.side === SIDE.LEFT && row.given && limiting >= 0) {
        var left = row.given.grams - grams;
        if (left > row.given.grams * 1e-12) leftOver = left;
      }
      return { moles: moles, grams: grams, leftOver: leftOver };
    });
    return found;
  }

  return { UNITS: UNITS, figure: figure, readQuantity: readQuantity, givenAmount: givenAmount,
    answerOrder: answerOrder, sideSums: sideSums, amounts: amounts };
})(KmoleBridge.SIDE);

if (typeof module === 'object' && module.exports) module.exports = KmoleMasses;
