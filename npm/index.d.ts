// SPDX-License-Identifier: MIT
// Types of kmole: the K_MOLE engine as WebAssembly.

/** Resolves once the engine is loaded; every call is synchronous after it. */
export declare const ready: Promise<unknown>;
export declare function init(): Promise<unknown>;
export declare const version: string;

/** The engine's message catalogue, by name; the value is the engine's id. */
export declare const Message: Readonly<{
  SYNTAX: 0; TOO_MANY_SUBSTANCES: 1; BAD_EQUALS: 2; BAD_PLUS: 3; TOO_MANY_BRACKETS: 4;
  BAD_BRACKETS: 5; TOO_MANY_ELEMENTS: 6; ELEMENT_UNBALANCEABLE: 7; CHARGE_VIOLATED: 8;
  CANNOT_BALANCE: 9; INFINITE_WAYS: 10;
}>;

export interface Options {
  /** 'en' by default; 'ru' gives the engine's own Russian messages. */
  language?: 'ru' | 'en';
  /** false answers as kmolecon does, a text not read whole or rounded included. */
  strict?: boolean;
  /** true returns an answer printed rounded instead of throwing RoundedError. */
  allowRounded?: boolean;
}

/** A text the engine did not read whole. */
export declare class NotReadError extends Error {
  readonly character: string;
  readonly codePoint: number;
  /** An index into the string. */
  readonly position: number;
  /** Bytes the engine passed over. */
  readonly skipped: number;
}

/** An answer printed rounded, which may not balance. */
export declare class RoundedError extends Error {
  readonly reaction: Reaction;
}

export declare class BalanceError extends Error {
  readonly id: number;
  readonly messageName: keyof typeof Message;
  /** The element the message names ("Fe"), or "". */
  readonly symbol: string;
}

export declare class Reaction {
  /** Balances `equation` as balance() does. */
  constructor(equation: string);
  /** The equation answered, its line end left out. */
  readonly equation: string;
  /** The answer, byte for byte kmolecon-utf8's. */
  readonly text: string;
  readonly left: Array<[string, number]>;
  readonly right: Array<[string, number]>;
  readonly coefficients: Record<string, number>;
  readonly multiplier: number;
  readonly rounded: boolean;
  check(): Record<string, [number, number]>;
  molarMasses(): Record<string, number | null>;
  /** mhchem: \ce{2 H2 + O2 -> 2 H2O} */
  latex(): string;
  /** The electron balance: a row for each element and pair of states whose atoms change. */
  electronBalance(): ElectronBalance;
}

export interface ElectronRow {
  symbol: string;
  /** States with their sign, exact: "+7", "-1/2", "0". */
  from: string; to: string;
  atoms: string;
  /** Gained, below 0 when lost: "10", "-10". */
  electrons: string;
}

export interface ElectronBalance {
  rows: ElectronRow[];
  /** Formulas as in the answer; one substance may be both. */
  oxidants: string[]; reductants: string[];
  gained: string; lost: string; balanced: boolean;
}

export interface StatePart { state: string; count: string; group: string; }

export declare function balance(equation: string, options?: Options): Reaction;
export declare function balanceMany(lines: Iterable<string>, options?: Options): Array<Reaction | BalanceError | NotReadError | RoundedError>;
export declare function oxidationStates(formula: string): Record<string, string | null>;
export declare function oxidationStateParts(formula: string): Record<string, StatePart[]>;
/** The atoms of each element in one formula unit, exact, as text ("3/2"). */
export declare function atoms(formula: string): Record<string, string>;
/** Throws for a mass from a mass number (Tc, Pu) unless { approximate: true }. */
export declare function molarMass(formula: string, options?: { approximate?: boolean }): number;
export declare function composition(formula: string): Record<string, number>;
export declare function complete(equation: string, options?: Options & { medium?: 'acid' | 'base' }): Reaction;
export declare function family(equation: string): {
  dimension: number; basis: string[]; elementary: string[]; simplest: string | null };

declare const kmole: {
  ready: typeof ready; init: typeof init; version: string; Message: typeof Message;
  BalanceError: typeof BalanceError; NotReadError: typeof NotReadError; RoundedError: typeof RoundedError;
  Reaction: typeof Reaction; balance: typeof balance;
  balanceMany: typeof balanceMany; oxidationStates: typeof oxidationStates;
  oxidationStateParts: typeof oxidationStateParts; atoms: typeof atoms; molarMass: typeof molarMass;
  composition: typeof composition; complete: typeof complete; family: typeof family;
};
export default kmole;
