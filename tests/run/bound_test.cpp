// Damaged compiled files must end in a designed way, within bounded time and
// memory. Each case runs the whole per-file decode in a child process with a
// deadline, so that a hang or a runaway allocation fails the case instead of
// stalling the suite.
#include <gtest/gtest.h>

#include <csignal>
#include <string>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include "platform/console.h"
#include "platform/run_end.h"
#include "run/decode_file.h"
#include "settings/settings.h"
#include "support/bound_fixtures.h"
#include "support/decode_harness.h"

namespace {

using support::Bytes;

constexpr unsigned kDeadlineSeconds = 20;
constexpr long kMemoryGrowthLimitKb = 64 * 1024;  // generous: sanitizer builds inflate allocations

struct BoundedEnd {
  bool finished = false;     // the child reported back before its deadline
  bool normal = false;       // DecodeMemory returned
  int code = -1;             // the run-end code otherwise
  bool runTimeError = false;
  long memoryGrowthKb = 0;
  std::string decoded;
  std::string description;   // how the child ended, for messages
};

void WriteAll(int fd, const std::string& text) {
  std::size_t done = 0;
  while (done < text.size()) {
    ssize_t n = ::write(fd, text.data() + done, text.size() - done);
    if (n <= 0) return;
    done += static_cast<std::size_t>(n);
  }
}

long PeakKb() {
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  return usage.ru_maxrss;
}

BoundedEnd DecodeInChild(const Bytes& file) {
  int pipeFds[2];
  EXPECT_EQ(pipe(pipeFds), 0);
  pid_t child = fork();
  if (child == 0) {
    ::close(pipeFds[0]);
    alarm(kDeadlineSeconds);
    settings::Settings& settings = settings::TheSettings();
    settings = settings::Settings{};
    settings.informationFile = true;
    settings.confirmOverwrite = false;
    std::string screen;
    std::string decoded;
    std::string information;
    platform::ConsoleCapture(&screen);
    long before = PeakKb();
    std::string header = "N 0 0 ";
    try {
      run::DecodeMemory("PROG.FXP", file.data(), file.size(), &decoded, &information);
    } catch (const platform::RunEnded& end) {
      header = "E " + std::to_string(end.code) + (end.runTimeError ? " 1 " : " 0 ");
    }
    header += std::to_string(PeakKb() - before) + "\n";
    WriteAll(pipeFds[1], header + decoded);
    ::close(pipeFds[1]);
    _exit(0);
  }
  ::close(pipeFds[1]);
  std::string received;
  char chunk[65536];
  for (;;) {
    ssize_t n = ::read(pipeFds[0], chunk, sizeof chunk);
    if (n <= 0) break;
    received.append(chunk, static_cast<std::size_t>(n));
  }
  ::close(pipeFds[0]);
  int status = 0;
  waitpid(child, &status, 0);
  BoundedEnd end;
  if (WIFSIGNALED(status)) {
    end.description = WTERMSIG(status) == SIGALRM ? "no end within the deadline"
                                                  : "killed by signal " + std::to_string(WTERMSIG(status));
    return end;
  }
  std::size_t newline = received.find('\n');
  if (WEXITSTATUS(status) != 0 || newline == std::string::npos) {
    end.description = "child failed, exit " + std::to_string(WEXITSTATUS(status));
    return end;
  }
  char kind = 0;
  int runTime = 0;
  std::sscanf(received.c_str(), "%c %d %d %ld", &kind, &end.code, &runTime, &end.memoryGrowthKb);
  end.finished = true;
  end.normal = kind == 'N';
  end.runTimeError = runTime != 0;
  end.decoded = received.substr(newline + 1);
  end.description = end.normal ? "normal end" : "run end " + std::to_string(end.code);
  return end;
}

using testing_support::SplitLines;

// A designed end: the decode finished, or a read past the last byte ended
// the run with "Disk Read Error"; in both cases the memory stayed bounded.
void ExpectDesignedEnd(const BoundedEnd& end) {
  ASSERT_TRUE(end.finished) << end.description;
  EXPECT_TRUE(end.normal || (end.runTimeError && end.code == 100)) << end.description;
  EXPECT_LT(end.memoryGrowthKb, kMemoryGrowthLimitKb);
}

TEST(DecodeBounds, ProcedureTablePointingAtItselfDecodesTheTableOnce) {
  BoundedEnd end = DecodeInChild(support::ProcedureTablePointingAtItself());
  ExpectDesignedEnd(end);
  ASSERT_TRUE(end.normal) << end.description;
  std::vector<std::string> lines = SplitLines(end.decoded);
  EXPECT_EQ(std::count_if(lines.begin(), lines.end(),
                          [](const std::string& l) { return l.rfind("PROCEDURE ", 0) == 0; }),
            1);
  EXPECT_LT(lines.size(), 20u);
  EXPECT_EQ(lines.back(), "* EOF PROG.TVP");
}

TEST(DecodeBounds, ProcedureTablePointingBackwardsDecodesEachEntryOnce) {
  BoundedEnd end = DecodeInChild(support::ProcedureTablePointingBackwards());
  ExpectDesignedEnd(end);
  ASSERT_TRUE(end.normal) << end.description;
  std::vector<std::string> lines = SplitLines(end.decoded);
  // The main block, then the procedure, then the entry back to the
  // procedure and the entry back to the main block.
  std::vector<std::string> procedures;
  int clears = 0;
  for (const std::string& line : lines) {
    if (line.rfind("PROCEDURE ", 0) == 0) procedures.push_back(line);
    if (line == "CLEAR") ++clears;
  }
  EXPECT_EQ(procedures, (std::vector<std::string>{"PROCEDURE first", "PROCEDURE back", "PROCEDURE again"}));
  EXPECT_EQ(clears, 2);
  EXPECT_EQ(std::count(lines.begin(), lines.end(), "RETURN"), 2);
  EXPECT_EQ(lines.back(), "* EOF PROG.TVP");
}

TEST(DecodeBounds, BlockLengthsZeroAndOneHoldNoLines) {
  for (std::uint16_t length : {0, 1}) {
    SCOPED_TRACE(length);
    BoundedEnd main = DecodeInChild(support::MainBlockOfLength(length));
    ExpectDesignedEnd(main);
    EXPECT_EQ(SplitLines(main.decoded), (std::vector<std::string>{"* PROG.TVP", "* EOF PROG.TVP"}));

    BoundedEnd procedure = DecodeInChild(support::ProcedureBlockOfLength(length));
    ExpectDesignedEnd(procedure);
    EXPECT_EQ(SplitLines(procedure.decoded),
              (std::vector<std::string>{"* PROG.TVP", "CLEAR", "********************", "PROCEDURE empty",
                                        "* EOP empty", "*", "* EOF PROG.TVP"}));
  }
}

TEST(DecodeBounds, NameCount65535KeepsTheTableCapacity) {
  BoundedEnd full = DecodeInChild(support::NameCount65535(3601));
  ExpectDesignedEnd(full);
  std::vector<std::string> lines = SplitLines(full.decoded);
  ASSERT_GE(lines.size(), 3u);
  EXPECT_EQ(lines[1], "* && MORE THAN 3600 VARIABLES FOUND");
  EXPECT_EQ(lines[2], "CLEAR");

  // The count promises names the file does not hold: a read past the end.
  BoundedEnd shortFile = DecodeInChild(support::NameCount65535(3));
  ASSERT_TRUE(shortFile.finished) << shortFile.description;
  EXPECT_TRUE(shortFile.runTimeError);
  EXPECT_EQ(shortFile.code, 100);
}

TEST(DecodeBounds, ProcedureEntriesRepeatingAFullNameTableStayLinear) {
  // With the information file on, every entry sorts the block's 3601 equal
  // names again; a sort that splits off one name at a time blows the
  // deadline.
  BoundedEnd end = DecodeInChild(support::RepeatedFullNameTables(100));
  ExpectDesignedEnd(end);
  ASSERT_TRUE(end.normal) << end.description;
  std::vector<std::string> lines = SplitLines(end.decoded);
  EXPECT_EQ(std::count(lines.begin(), lines.end(), "PROCEDURE full"), 100);
  EXPECT_EQ(std::count(lines.begin(), lines.end(), "? same"), 100);
}

TEST(DecodeBounds, LineRecordsShorterThanTheirOwnFieldsStillMoveOn) {
  for (std::uint16_t length = 0; length <= 3; ++length) {
    SCOPED_TRACE(length);
    // An ordinary command: the record still takes its length word, command
    // code and final byte, so the records after it decode as usual.
    BoundedEnd plain = DecodeInChild(support::LineRecordOfLength(length, false));
    ExpectDesignedEnd(plain);
    EXPECT_EQ(SplitLines(plain.decoded),
              (std::vector<std::string>{"* PROG.TVP", "CLEAR", "CLEAR", "RETURN", "* EOF PROG.TVP"}));

    // A text line would seek back to its record's end, before the text it
    // has read (with length 0 before its own start); it must still end.
    BoundedEnd text = DecodeInChild(support::LineRecordOfLength(length, true));
    ExpectDesignedEnd(text);
    EXPECT_LT(SplitLines(text.decoded).size(), 40u);
  }
}

TEST(DecodeBounds, ExpressionWithoutItsEndCodeStopsAtTheEndOfTheFile) {
  for (std::size_t filler : {std::size_t{0}, std::size_t{60000}}) {
    SCOPED_TRACE(filler);
    BoundedEnd end = DecodeInChild(support::ExpressionWithoutEnd(filler));
    ASSERT_TRUE(end.finished) << end.description;
    EXPECT_TRUE(end.runTimeError);
    EXPECT_EQ(end.code, 100);
    EXPECT_LT(end.memoryGrowthKb, kMemoryGrowthLimitKb);
  }
}

TEST(DecodeBounds, DeepNestingAndOverfullStacksGiveOneMarkedLine) {
  struct Case {
    const char* name;
    Bytes file;
  };
  std::vector<Case> cases;
  cases.push_back({"argument lists 5000 deep", support::NestedArgumentLists(5000)});
  cases.push_back({"argument lists 20000 deep", support::NestedArgumentLists(20000)});
  cases.push_back({"short circuits 5000 deep", support::NestedShortCircuits(5000)});
  cases.push_back({"3000 pending operands", support::ManyOperands(3000)});
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    BoundedEnd end = DecodeInChild(c.file);
    ExpectDesignedEnd(end);
    ASSERT_TRUE(end.normal) << end.description;
    std::vector<std::string> lines = SplitLines(end.decoded);
    // The statement, cut at the line capacity, and the error summary.
    auto statement = std::find_if(lines.begin(), lines.end(),
                                  [](const std::string& l) { return l.rfind("?", 0) == 0; });
    ASSERT_NE(statement, lines.end());
    EXPECT_LE(statement->size(), 1280u);
    EXPECT_NE(end.decoded.find("Possible Error"), std::string::npos);
    EXPECT_EQ(lines.back(), "* EOF PROG.TVP");
  }
}

}  // namespace

namespace {

// Visual FoxPro objects whose counts and tables point anywhere: each gets
// the damaged verdict with no output, within the bounds.
TEST(DecodeBounds, VfpTablesPointingAnywhereAreDamagedNotFollowed) {
  struct Case {
    const char* name;
    Bytes file;
  };
  const Case cases[] = {
      {"counts beyond the file", support::VfpCountsBeyondTheFile()},
      {"a procedure at the main block", support::VfpTablesPointingAnywhere(0)},
      {"a procedure at the procedure table", support::VfpTablesPointingAnywhere(1)},
      {"a method of no class", support::VfpTablesPointingAnywhere(2)},
      {"a 32-bit block length of nearly 4 GB", support::VfpLongLengthPastTheEnd()},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    BoundedEnd end = DecodeInChild(c.file);
    ExpectDesignedEnd(end);
    // Damage ends the run as a read past the end, before any output.
    EXPECT_TRUE(end.runTimeError && end.code == 100) << end.description;
    EXPECT_EQ(end.decoded, "");
  }
}

TEST(DecodeBounds, VfpNamesAndStatementsOfAnyLengthStayBounded) {
  BoundedEnd names = DecodeInChild(support::VfpNamesOfLength0And255());
  ExpectDesignedEnd(names);
  std::string longest(255, 'N');
  EXPECT_NE(names.decoded.find(longest + " = \n"), std::string::npos) << names.decoded;
  EXPECT_NE(names.decoded.find("\n= " + longest + "\n"), std::string::npos);  // the empty name is nothing
  EXPECT_NE(names.decoded.find("PROCEDURE " + std::string(255, 'P') + "\n"), std::string::npos);

  // A long name named again and again, and calls nested thousands deep: one
  // marked statement, cut where it grows past any source line.
  for (const Bytes& file : {support::VfpRepeatedLongName(2000), support::VfpNestedCalls(20000)}) {
    BoundedEnd end = DecodeInChild(file);
    ExpectDesignedEnd(end);
    ASSERT_TRUE(end.normal) << end.description;
    std::vector<std::string> lines = SplitLines(end.decoded);
    ASSERT_GE(lines.size(), 3u);
    EXPECT_LE(lines[1].size(), 8300u);
    EXPECT_NE(end.decoded.find("Possible Error"), std::string::npos);
    EXPECT_EQ(lines.back(), "* EOF PROG.TVP");
  }
}

}  // namespace
