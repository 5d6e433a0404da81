#include "support/program_generator.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <random>

namespace support {
namespace {

constexpr std::size_t kHeaderSize = 34;
constexpr std::size_t kBlockLimit = 64000;  // stays clear of the 16-bit block length

void AppendBlock(Bytes& out, const AssembledBlock& block) {
  // The length counts from the block's first byte and covers one byte after
  // the last record, so the record loop stops exactly after that record.
  std::size_t length = 2 + block.records.size() + 1;
  AppendWord(out, static_cast<std::uint16_t>(length));
  out.insert(out.end(), block.records.begin(), block.records.end());
  out.push_back(0x00);
  out.push_back(0x00);
  out.push_back(0x55);
  AppendWord(out, static_cast<std::uint16_t>(block.names.size()));
  for (const std::string& name : block.names) AppendName10(out, name);
}

// Draws from a fixed generator so that equal variants give equal programs.
struct Draw {
  std::mt19937 engine;
  explicit Draw(std::uint32_t variant) : engine(variant) {}
  int Below(int n) { return static_cast<int>(engine() % static_cast<std::uint32_t>(n)); }
  bool Chance(int percent) { return Below(100) < percent; }
};

const std::array<const char*, 24> kNameStems = {
    "CUSTNO", "NAME", "TOTAL", "AMOUNT", "CNT", "I", "J", "M_DATE", "FILENAME", "CHOICE",
    "ADDRESS", "CITY", "ZIP", "PRICE", "QTY", "TAX", "INVOICE", "BALANCE", "M_KEY", "ROW",
    "COL", "ANSWER", "CUSTOMER", "ITEMS"};

const std::array<const char*, 12> kWords = {
    "Customer", "Enter the invoice number", "Press any key", "Total", "Report of sales",
    "Y", "N", "999,999.99", "@!", "Record not found", "CUSTOMER.DBF", "Quit? (Y/N)"};

std::vector<std::string> MakeNames(Draw& draw, int count) {
  std::vector<std::string> names;
  for (int i = 0; i < count; ++i) {
    std::string name = kNameStems[static_cast<std::size_t>(draw.Below(static_cast<int>(kNameStems.size())))];
    if (i >= static_cast<int>(kNameStems.size()) || draw.Chance(30)) name += std::to_string(i);
    if (name.size() > 10) name.resize(10);
    names.push_back(name);
  }
  return names;
}

void AppendDouble(Bytes& out, double value) {
  std::uint64_t bits = 0;
  std::memcpy(&bits, &value, sizeof bits);
  for (int i = 0; i < 8; ++i) out.push_back(static_cast<std::uint8_t>(bits >> (8 * i)));
}

void AppendString(Bytes& out, const std::string& text) {
  out.push_back(0xFB);
  out.push_back(static_cast<std::uint8_t>(text.size()));
  out.insert(out.end(), text.begin(), text.end());
}

struct ProgramWriter {
  Draw& draw;
  int nameCount;

  void NameRef(Bytes& out) {
    AppendWord(out, static_cast<std::uint16_t>(draw.Below(nameCount)));
  }

  const char* Word() { return kWords[static_cast<std::size_t>(draw.Below(static_cast<int>(kWords.size())))]; }

  // An operand; inside an argument list the date and system-variable tokens
  // would close the list, so they are left out there.
  void Operand(Bytes& out, bool inList) {
    switch (draw.Below(inList ? 9 : 11)) {
      case 0: case 1: case 2:
        out.push_back(0xF7);
        NameRef(out);
        return;
      case 3:
        out.push_back(0xF8);
        out.push_back(0x01);
        out.push_back(static_cast<std::uint8_t>(draw.Below(256)));
        return;
      case 4:
        out.push_back(0xF9);
        out.push_back(0x05);
        AppendWord(out, static_cast<std::uint16_t>(draw.Below(65536)));
        return;
      case 5: {
        out.push_back(0xFA);
        int decimals = draw.Below(4);
        out.push_back(static_cast<std::uint8_t>(8 + decimals));
        out.push_back(static_cast<std::uint8_t>(decimals));
        AppendDouble(out, draw.Below(1000000) / 100.0);
        return;
      }
      case 6: case 7:
        AppendString(out, Word());
        return;
      case 8:
        out.push_back(draw.Chance(50) ? 0x65 : 0x2F);
        return;
      case 9:
        out.push_back(0xEE);
        AppendDouble(out, 2447000.0 + draw.Below(20000));
        return;
      default:
        out.push_back(0xED);
        out.push_back(static_cast<std::uint8_t>(draw.Below(0x1E)));
        return;
    }
  }

  void Expression(Bytes& out, int depth, bool inList) {
    if (depth <= 0 || draw.Chance(30)) {
      Operand(out, inList);
      return;
    }
    static constexpr std::array<std::uint8_t, 11> kBinary = {0x06, 0x08, 0x04, 0x0C, 0x10, 0x0D,
                                                             0x11, 0x0E, 0x12, 0x0F, 0x01};
    struct Function { std::uint8_t code; int arguments; };
    static constexpr std::array<Function, 14> kFunctions = {{
        {0x2C, 0}, {0x59, 1}, {0x6A, 1}, {0x40, 1}, {0x5E, 2}, {0x60, 3}, {0x3F, 2},
        {0x38, 3}, {0x24, 0}, {0x52, 0}, {0x64, 1}, {0xAF, 1}, {0x55, 2}, {0x20, 1}}};
    switch (draw.Below(8)) {
      case 0: case 1: case 2:
        Expression(out, depth - 1, inList);
        Expression(out, depth - 1, inList);
        out.push_back(kBinary[static_cast<std::size_t>(draw.Below(static_cast<int>(kBinary.size())))]);
        return;
      case 3:
        Expression(out, depth - 1, inList);
        out.push_back(draw.Chance(50) ? 0x03 : (draw.Chance(50) ? 0x0A : 0x67));
        return;
      case 4: {
        bool isAnd = draw.Chance(60);
        Expression(out, depth - 1, inList);
        out.push_back(isAnd ? 0xF0 : 0xF1);
        out.push_back(0x00);
        Expression(out, depth - 1, inList);
        out.push_back(isAnd ? 0x09 : 0x0B);
        return;
      }
      case 5: {
        out.push_back(0x46);
        int arguments = 1 + draw.Below(2);
        for (int i = 0; i < arguments; ++i) Expression(out, depth - 1, true);
        out.push_back(0xF6);
        NameRef(out);
        return;
      }
      default: {
        const Function& function = kFunctions[static_cast<std::size_t>(draw.Below(static_cast<int>(kFunctions.size())))];
        out.push_back(0x46);
        for (int i = 0; i < function.arguments; ++i) Expression(out, depth - 1, true);
        out.push_back(function.code);
        return;
      }
    }
  }

  void FullExpression(Bytes& out) {
    out.push_back(0xFC);
    Expression(out, 1 + draw.Below(4), false);
    out.push_back(0xFD);
  }

  void SmallNumber(Bytes& out, int below) {
    out.push_back(0xFC);
    out.push_back(0xF8);
    out.push_back(0x02);
    out.push_back(static_cast<std::uint8_t>(draw.Below(below)));
    out.push_back(0xFD);
  }

  // One statement; opens and closes IF and DO WHILE structures as it goes so
  // that the text reads like a program.
  void Statement(Bytes& records, int& openIf, int& openWhile) {
    Bytes t;
    int kind = draw.Below(20);
    switch (kind) {
      case 0: case 1:  // STORE expr TO name
        FullExpression(t);
        t.push_back(0x70);
        t.push_back(0xF7);
        NameRef(t);
        AppendRecord(records, 0x4A, t);
        return;
      case 2: case 3: case 4:  // name = expr
        t.push_back(0xF7);
        NameRef(t);
        t.push_back(0x10);
        FullExpression(t);
        AppendRecord(records, 0x54, t);
        return;
      case 5:
        if (openIf < 4) {
          FullExpression(t);
          AppendRecord(records, 0x25, t);
          ++openIf;
          return;
        }
        [[fallthrough]];
      case 6:
        if (openIf > 0) {
          if (draw.Chance(30)) AppendRecord(records, 0x1B, {});
          AppendRecord(records, 0x1E, {});
          --openIf;
          return;
        }
        [[fallthrough]];
      case 7:  // @ row, col SAY expr [PICTURE ...] [COLOR ...]
        SmallNumber(t, 25);
        t.push_back(0x07);
        SmallNumber(t, 80);
        t.push_back(0x67);
        FullExpression(t);
        if (draw.Chance(50)) {
          t.push_back(0x56);
          AppendString(t, Word());
        }
        if (draw.Chance(30)) {
          t.push_back(0x8D);
          t.push_back(0xF8);
          t.push_back(0x00);
          t.push_back(static_cast<std::uint8_t>(draw.Below(256)));
        }
        AppendRecord(records, 0x04, t);
        return;
      case 8:  // @ row, col GET name [PICTURE ...]
        SmallNumber(t, 25);
        t.push_back(0x07);
        SmallNumber(t, 80);
        t.push_back(0x3C);
        t.push_back(0xF7);
        NameRef(t);
        if (draw.Chance(60)) {
          t.push_back(0x56);
          AppendString(t, Word());
        }
        AppendRecord(records, 0x04, t);
        return;
      case 9:  // USE name [INDEX name]
        t.push_back(0xF7);
        NameRef(t);
        if (draw.Chance(50)) {
          t.push_back(0x40);
          t.push_back(0xF7);
          NameRef(t);
        }
        AppendRecord(records, 0x51, t);
        return;
      case 10:  // REPLACE name WITH expr
        t.push_back(0xF7);
        NameRef(t);
        t.push_back(0x7A);
        FullExpression(t);
        AppendRecord(records, 0x3E, t);
        return;
      case 11: {  // SET keyword ON/OFF
        static constexpr std::array<std::uint8_t, 8> kSets = {0x32, 0x02, 0x0A, 0x13, 0x2E, 0x16, 0x0F, 0x05};
        t.push_back(kSets[static_cast<std::size_t>(draw.Below(static_cast<int>(kSets.size())))]);
        t.push_back(draw.Chance(50) ? 0x54 : 0x53);
        AppendRecord(records, 0x47, t);
        return;
      }
      case 12:  // ? expr
        FullExpression(t);
        AppendRecord(records, 0x02, t);
        return;
      case 13:
        if (openWhile < 2) {
          t.push_back(0x78);
          FullExpression(t);
          AppendRecord(records, 0x18, t);
          ++openWhile;
          return;
        }
        [[fallthrough]];
      case 14:
        if (openWhile > 0) {
          AppendRecord(records, 0x48, {});
          AppendRecord(records, 0x1D, {});
          --openWhile;
          return;
        }
        [[fallthrough]];
      case 15: {  // comment
        std::string text = "* ";
        text += Word();
        AppendTextRecord(records, text);
        return;
      }
      case 16:  // SEEK expr
        FullExpression(t);
        AppendRecord(records, 0x45, t);
        return;
      case 17:  // WAIT WINDOW "text"
        t.push_back(0x8E);
        t.push_back(0xFC);
        AppendString(t, Word());
        t.push_back(0xFD);
        AppendRecord(records, 0x52, t);
        return;
      case 18:  // SET COLOR TO attribute
        t.push_back(0x07);
        t.push_back(0x70);
        t.push_back(0xF8);
        t.push_back(0x00);
        t.push_back(static_cast<std::uint8_t>(draw.Below(256)));
        AppendRecord(records, 0x47, t);
        return;
      default:
        AppendRecord(records, draw.Chance(50) ? 0x48 : 0x0E, {});  // SKIP, CLEAR
        return;
    }
  }
};

AssembledBlock GenerateBlock(Draw& draw, std::size_t targetBytes, std::string procName) {
  AssembledBlock block;
  block.procName = std::move(procName);
  int nameCount = 4 + draw.Below(static_cast<int>(std::min<std::size_t>(targetBytes / 40 + 8, 400)));
  block.names = MakeNames(draw, nameCount);
  ProgramWriter writer{draw, nameCount};
  int openIf = 0;
  int openWhile = 0;
  std::size_t namesBytes = 4 + 10 * block.names.size();
  std::size_t budget = targetBytes > namesBytes + 16 ? targetBytes - namesBytes : 16;
  budget = std::min(budget, kBlockLimit);
  while (block.records.size() + 256 < budget) writer.Statement(block.records, openIf, openWhile);
  while (openWhile-- > 0) AppendRecord(block.records, 0x1D, {});
  while (openIf-- > 0) AppendRecord(block.records, 0x1E, {});
  AppendRecord(block.records, 0x42, {});  // RETURN
  return block;
}

}  // namespace

void PutWord(Bytes& bytes, std::size_t at, std::uint16_t value) {
  bytes[at] = static_cast<std::uint8_t>(value & 0xFF);
  bytes[at + 1] = static_cast<std::uint8_t>(value >> 8);
}

void PutLong(Bytes& bytes, std::size_t at, std::int32_t value) {
  auto bits = static_cast<std::uint32_t>(value);
  for (std::size_t i = 0; i < 4; ++i) bytes[at + i] = static_cast<std::uint8_t>(bits >> (8 * i));
}

void AppendWord(Bytes& bytes, std::uint16_t value) {
  bytes.push_back(static_cast<std::uint8_t>(value & 0xFF));
  bytes.push_back(static_cast<std::uint8_t>(value >> 8));
}

void AppendLong(Bytes& bytes, std::int32_t value) {
  bytes.resize(bytes.size() + 4);
  PutLong(bytes, bytes.size() - 4, value);
}

void AppendName10(Bytes& out, const std::string& name) {
  for (std::size_t i = 0; i < 10; ++i) {
    out.push_back(i < name.size() ? static_cast<std::uint8_t>(name[i]) : 0x00);
  }
}

void AppendRecord(Bytes& records, std::uint8_t command, const Bytes& tokens) {
  // The length counts itself, the command code, the tokens and the final byte.
  AppendWord(records, static_cast<std::uint16_t>(tokens.size() + 4));
  records.push_back(command);
  records.insert(records.end(), tokens.begin(), tokens.end());
  records.push_back(0xFD);
}

void AppendTextRecord(Bytes& records, const std::string& text) {
  AppendWord(records, static_cast<std::uint16_t>(text.size() + 5));
  records.push_back(0x01);
  records.insert(records.end(), text.begin(), text.end());
  records.push_back(0x0A);
  records.push_back(0xFD);
}

Bytes AssembleProgram(const AssembledProgram& program) {
  Bytes out(kHeaderSize, 0x00);
  out[0] = 0xFE;
  out[1] = 0x2B;
  out[2] = program.major;
  out[3] = program.minor;
  std::vector<std::int32_t> offsets;
  for (const AssembledBlock& block : program.blocks) {
    offsets.push_back(static_cast<std::int32_t>(out.size()));
    AppendBlock(out, block);
  }
  if (program.blocks.size() > 1) {
    PutLong(out, 6, static_cast<std::int32_t>(out.size()));
    for (std::size_t i = 1; i < program.blocks.size(); ++i) {
      std::string name = program.blocks[i].procName;
      std::transform(name.begin(), name.end(), name.begin(),
                     [](char c) { return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 32) : c; });
      AppendName10(out, name);
      AppendLong(out, offsets[i]);
    }
    AppendName10(out, "");
    AppendLong(out, 0);
  }
  if (program.debugSection) {
    PutLong(out, 10, static_cast<std::int32_t>(out.size()));
    PutWord(out, 14, static_cast<std::uint16_t>(program.sourceLines + 1));
    // The section's content is never read; it only has to be there.
    for (std::uint16_t line = 0; line < program.sourceLines; ++line) AppendWord(out, line);
  }
  return out;
}

Bytes GenerateProgram(const ProgramShape& shape) {
  Draw draw(shape.variant);
  AssembledProgram program;
  program.debugSection = shape.debugInfo;
  int procedures = std::max(0, shape.procedures);
  // The main block takes half (at most a full block), the procedures share
  // the rest.
  std::size_t mainShare = std::min(procedures == 0 ? shape.targetBytes : shape.targetBytes / 2, kBlockLimit);
  std::size_t procShare = procedures == 0 ? 0 : (shape.targetBytes - mainShare) / static_cast<std::size_t>(procedures);
  program.blocks.push_back(GenerateBlock(draw, mainShare, "MAIN"));
  static constexpr std::array<const char*, 8> kProcs = {"PRINTIT", "GETCUST", "SHOWMENU", "CALCTAX",
                                                        "OPENDBF", "ERRHAND", "REPORT", "CHECKKEY"};
  for (int i = 0; i < procedures; ++i) {
    std::string name = kProcs[static_cast<std::size_t>(i) % kProcs.size()];
    if (i >= static_cast<int>(kProcs.size())) name = name.substr(0, 7) + std::to_string(i);
    program.blocks.push_back(GenerateBlock(draw, procShare, name));
  }
  std::size_t records = 0;
  for (const AssembledBlock& block : program.blocks) {
    for (std::size_t at = 0; at + 1 < block.records.size();) {
      ++records;
      at += static_cast<std::size_t>(block.records[at] | (block.records[at + 1] << 8));
    }
  }
  program.sourceLines = static_cast<std::uint16_t>(std::min<std::size_t>(records, 65000));
  return AssembleProgram(program);
}

std::vector<ProgramShape> ApplicationMix(std::size_t count, std::uint32_t variant) {
  Draw draw(variant);
  std::vector<ProgramShape> shapes;
  for (std::size_t i = 0; i < count; ++i) {
    ProgramShape shape;
    int kind = draw.Below(100);
    if (kind < 55) {
      shape.targetBytes = 300 + static_cast<std::size_t>(draw.Below(3700));
      shape.procedures = 1 + draw.Below(3);
    } else if (kind < 90) {
      shape.targetBytes = 4000 + static_cast<std::size_t>(draw.Below(26000));
      shape.procedures = 2 + draw.Below(5);
    } else {
      // Large programs, up to near the 64 KB block limit.
      shape.targetBytes = 45000 + static_cast<std::size_t>(draw.Below(19000));
      shape.procedures = 2 + draw.Below(4);
    }
    shape.variant = draw.engine();
    shape.debugInfo = draw.Chance(70);
    shapes.push_back(shape);
  }
  return shapes;
}

}  // namespace support
