// SPDX-License-Identifier: MIT
// kmole as an ES module: the same calls as index.cjs.
import kmole from './index.cjs';

export default kmole;
export const {
  ready, init, version, Message, BalanceError, NotReadError, NegativeCountError, RoundedError, Reaction, balance,
  balanceMany, balanceTexts, oxidationStates,
  oxidationStateParts, atoms, molarMass, composition, complete, family,
} = kmole;
