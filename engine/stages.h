// SPDX-License-Identifier: MIT
/*
** stages.h - the stages of one balance_equation call, in their order, for
** balance.cpp and the engine's tests: the split (balance.cpp), the parse,
** the solver, the scaling and the result text, and the record described.
** Each stage's own header names what its file holds; callers outside the
** engine use kmole.h alone.
*/
#ifndef KMOLE_STAGES_H
#define KMOLE_STAGES_H

#include "describe.h"
#include "formula.h"
#include "storage.h"
#include "numbers.h"
#include "result_text.h"
#include "solver.h"

#endif
