// The example compiled program shipped as examples/DEMO.FXP: a main block
// and two procedures with names, SET commands, @ SAY, DO WHILE, IF/ELSE and
// expressions. The test that checks the shipped file rewrites it when
// TAVRIN_WRITE_EXAMPLES=1 is set.
#pragma once

#include "support/fxp_builder.h"

namespace fixture {

Fxp DemoProgramDescription();
Bytes DemoProgram();

}  // namespace fixture
