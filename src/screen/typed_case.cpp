#include "screen/keyboard.h"

namespace screen {

namespace {
bool keepCase = false;
}

KeepTypedCase::KeepTypedCase() : previous(keepCase) { keepCase = true; }
KeepTypedCase::~KeepTypedCase() { keepCase = previous; }
bool EditorKeepsCase() { return keepCase; }

}  // namespace screen
