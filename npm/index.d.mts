// SPDX-License-Identifier: MIT
// Types of kmole as an ES module (index.mjs): the namespace of index.d.cts
// as the default export, and each of its members by name.
import kmole from './index.cjs';

export default kmole;
export declare const ready: typeof kmole.ready;
export declare const init: typeof kmole.init;
export declare const version: typeof kmole.version;
export declare const Message: typeof kmole.Message;
export declare const BalanceError: typeof kmole.BalanceError;
export type BalanceError = kmole.BalanceError;
export declare const NotReadError: typeof kmole.NotReadError;
export type NotReadError = kmole.NotReadError;
export declare const NegativeCountError: typeof kmole.NegativeCountError;
export type NegativeCountError = kmole.NegativeCountError;
export declare const RoundedError: typeof kmole.RoundedError;
export type RoundedError = kmole.RoundedError;
export declare const Reaction: typeof kmole.Reaction;
export type Reaction = kmole.Reaction;
export type Options = kmole.Options;
export type ElectronRow = kmole.ElectronRow;
export type ElectronBalance = kmole.ElectronBalance;
export type StatePart = kmole.StatePart;
export declare const balance: typeof kmole.balance;
export declare const balanceMany: typeof kmole.balanceMany;
export declare const balanceTexts: typeof kmole.balanceTexts;
export declare const oxidationStates: typeof kmole.oxidationStates;
export declare const oxidationStateParts: typeof kmole.oxidationStateParts;
export declare const atoms: typeof kmole.atoms;
export declare const molarMass: typeof kmole.molarMass;
export declare const composition: typeof kmole.composition;
export declare const complete: typeof kmole.complete;
export declare const family: typeof kmole.family;
