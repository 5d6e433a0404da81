#include "support/decode_harness.h"

#include <algorithm>

#include "platform/console.h"
#include "platform/run_end.h"
#include "run/decode_file.h"

namespace testing_support {

Bytes LineRecord(std::uint8_t command, const Bytes& tokens, std::uint8_t finalByte) {
  std::size_t length = tokens.size() + 4;
  Bytes record = {static_cast<std::uint8_t>(length & 0xFF),
                  static_cast<std::uint8_t>(length >> 8), command};
  Append(record, tokens);
  record.push_back(finalByte);
  return record;
}

Bytes NameSection(const std::vector<std::string>& names) {
  Bytes section = {0x00, 0x55, static_cast<std::uint8_t>(names.size() & 0xFF),
                   static_cast<std::uint8_t>(names.size() >> 8)};
  for (const std::string& name : names) {
    for (std::size_t i = 0; i < 10; ++i) {
      section.push_back(i < name.size() ? static_cast<std::uint8_t>(name[i]) : 0);
    }
  }
  return section;
}

void Append(Bytes& target, const Bytes& more) { target.insert(target.end(), more.begin(), more.end()); }

DecodeHarness::DecodeHarness() {
  output::OpenCapture(output, &text);
  platform::ConsoleCapture(&console);
  context.reader = &reader;
  context.output = &output;
  context.settings = &settings;
}

DecodeHarness::~DecodeHarness() { platform::ConsoleCapture(nullptr); }

void DecodeHarness::Load(Bytes input) {
  bytes = std::move(input);
  fxp::OpenMemory(reader, bytes.data(), bytes.size());
  context.header.areaLimit = static_cast<std::int64_t>(bytes.size());
}

void DecodeHarness::SetNames(std::initializer_list<const char*> names) {
  int index = 0;
  for (const char* name : names) {
    // Cut to an entry's room, as a loaded table would hold it.
    text::NameText text(name);
    decode::NameEntry& entry = context.names.entries[static_cast<std::size_t>(index++)];
    std::copy(text.View().begin(), text.View().end(), entry.chars.begin());
    entry.length = static_cast<std::uint8_t>(text.Length());
  }
  context.names.lastIndex = static_cast<std::int16_t>(index - 1);
}

std::vector<std::string> DecodeHarness::Lines() const { return SplitLines(text); }

MemoryDecode DecodeInMemory(const Bytes& bytes, const std::string& name) {
  MemoryDecode outcome;
  platform::ConsoleCapture(&outcome.screen);
  try {
    run::DecodeMemory(name, bytes.data(), bytes.size(), &outcome.decoded, &outcome.information);
  } catch (const platform::RunEnded& end) {
    outcome.endCode = end.code;
    outcome.runTimeError = end.runTimeError;
  }
  platform::ConsoleCapture(nullptr);
  return outcome;
}

std::vector<std::string> SplitLines(const std::string& text) {
  std::vector<std::string> lines;
  std::size_t start = 0;
  while (start < text.size()) {
    std::size_t end = text.find('\n', start);
    if (end == std::string::npos) end = text.size();
    lines.push_back(text.substr(start, end - start));
    start = end + 1;
  }
  return lines;
}

int RunEndCode(const std::function<void()>& action) {
  try {
    action();
  } catch (const platform::RunEnded& end) {
    return end.code;
  }
  return -1;
}

}  // namespace testing_support
