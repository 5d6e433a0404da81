// The line table of a FoxPro 2.x or Visual FoxPro compiled file: which
// source line every line record was compiled from.
#pragma once

#include <set>
#include <string>
#include <vector>

#include "statement_text.h"

namespace match {

struct CompiledRecord {
  int line = 0;    // source line the record stands for (its statement's last line)
  int length = 0;  // record length the table gives
};

enum class BlockKind { Main, Procedure, Method, Class };

struct CompiledBlock {
  BlockKind kind = BlockKind::Main;
  std::string name;        // procedure, method or class name as stored; empty for the main program
  int procedureLine = 0;   // source line of its PROCEDURE statement; 0 for the main program
  int endLine = 0;         // where the block's closing entry lands
  std::vector<CompiledRecord> records;
  std::vector<int> recordLengths;  // lengths of the records actually in the block
};

struct CompiledLines {
  std::string error;  // empty when the table could be read
  bool visual = false;  // a Visual FoxPro object: blocks are main, procedures and methods, then classes
  std::vector<CompiledBlock> blocks;
  // Visual FoxPro: every name of every block's name table, upper case. A
  // decoded word among them is a name, compared whole; any other is a
  // keyword, which a source may abbreviate.
  std::set<std::string> names;
};

CompiledLines ReadCompiledLines(const std::string& bytes);

// Why this source cannot be the one the file was compiled from, or an empty
// text when every record lands on the last line of a source statement.
std::string WhyNotCompiledFrom(const CompiledLines& compiled, const SourceText& source);

}  // namespace match
