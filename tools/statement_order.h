// Whether a decoded statement puts its command's own operand where the
// language accepts it: the operand without a clause word (USE's table,
// WAIT's prompt, SUM's expressions, GOTO's record, a window name) comes
// right after the command, or after only the clauses that compiled sources
// put before it (WAIT WINDOW NOWAIT "x", USE IN 0 f, SUM ALL x). The other
// clauses of a command may stand in any order.
#pragma once

#include <vector>

#include "statement_text.h"

namespace match {

bool OrderAccepted(const std::vector<Token>& decoded);

}  // namespace match
