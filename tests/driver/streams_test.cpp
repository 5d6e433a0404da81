// The real program with the options for pipes and other code pages: the
// decoded text alone on standard output, UTF-8 from the programs' code page,
// and no colours where the user asks for none.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <string>

#include "support/fxp_builder.h"
#include "support/run_program.h"
#include "support/tmux.h"  // Quote

namespace {

using fixture::Bytes;

constexpr const char* kEndRun = " *** END RUN   Tavrin\n";
const std::string kExamples = std::string(TAVRIN_SOURCE_DIR) + "/examples";

// "Příliš žluťoučký kůň" in code page 852, as a Czech program holds it.
const std::string kCzech852 = "P\xFD\xA1li\xE7 \xA7lu\x9Cou\x9Fk\xEC k\x85\xE5";
const std::string kCzechUtf8 = "P\xC5\x99\xC3\xADli\xC5\xA1 \xC5\xBElu\xC5\xA5ou\xC4\x8Dk\xC3\xBD k\xC5\xAF\xC5\x88";

// ? "<text>" as the main block, and one procedure.
Bytes PrintProgram(const std::string& text) {
  fixture::Fxp file;
  file.main.lines = {fixture::Record(0x02, fixture::Byte(1), fixture::Expr(fixture::Str(text)))};
  fixture::Block block;
  block.lines = {fixture::Record(0x42)};  // RETURN
  file.procedures.push_back(fixture::Proc("SHOW", block));
  return fixture::Build(file);
}

struct Streams : ::testing::Test {
  fixture::TempDir dir;
  fixture::RunOptions options;
  void SetUp() override {
    options.directory = dir.path;
    options.errorsPath = dir / "errors.txt";
  }
  fixture::RunResult Run(const std::vector<std::string>& arguments) { return fixture::RunTavrin(arguments, options); }
  std::string Errors() { return fixture::ReadWholeFile(dir / "errors.txt"); }
};

TEST_F(Streams, StandardOutputCarriesTheDecodedTextAloneAndWritesNoFile) {
  std::filesystem::create_directory(dir / "disk");
  ASSERT_EQ(Run({"-W", "-Odisk", "-S" + kExamples, "DEMO"}).exitCode, 0);
  const std::string onDisk = fixture::ReadWholeFile(dir / "disk/DEMO.TVP");
  ASSERT_FALSE(onDisk.empty());

  // An existing output is no reason to ask: nothing is written to disk.
  fixture::WriteFile(dir / "DEMO.TVP", Bytes{'o', 'l', 'd'});
  fixture::RunResult piped = Run({"--stdout", "-S" + kExamples, "DEMO"});
  EXPECT_EQ(piped.exitCode, 0);
  EXPECT_EQ(piped.output, onDisk);
  EXPECT_EQ(fixture::ReadWholeFile(dir / "DEMO.TVP"), "old");
  std::string errors = Errors();
  EXPECT_TRUE(errors.starts_with("Tavrin (1.11) MS-DOS/PC-DOS ***\n")) << errors;
  EXPECT_NE(errors.find("Tavrining: " + kExamples + "/DEMO.FXP\n"), std::string::npos) << errors;
  EXPECT_TRUE(errors.ends_with(kEndRun)) << errors;
  EXPECT_EQ(errors.find("OK to overwrite"), std::string::npos);

  // The screen device and the information file change nothing on standard
  // output: the information file goes to standard error with the rest.
  fixture::RunResult withMap = Run({"-V", "-I", "--stdout", "-S" + kExamples, "DEMO"});
  EXPECT_EQ(withMap.exitCode, 0);
  EXPECT_EQ(withMap.output, onDisk);
  EXPECT_NE(Errors().find("* DEMO.MAP\n"), std::string::npos);
  EXPECT_NE(Errors().find("* EOF DEMO.MAP\n"), std::string::npos);
  EXPECT_FALSE(std::filesystem::exists(dir / "DEMO.MAP"));
}

TEST_F(Streams, StandardOutputTakesTheFilesInTurnAndEndsAsADiskRunWould) {
  fixture::WriteFile(dir / "A.FXP", PrintProgram("first"));
  fixture::WriteFile(dir / "B.FXP", PrintProgram("second"));
  Bytes cut = PrintProgram("cut short");
  cut.resize(cut.size() / 2);
  fixture::WriteFile(dir / "C.FXP", cut);
  options.environment.push_back("TAVRIN_THREADS=4");

  fixture::RunResult both = Run({"--stdout", "*.FXP"});
  // The damaged third file ends the run as on disk: code 3, its text so far.
  EXPECT_EQ(both.exitCode, 3);
  std::size_t a = both.output.find("? \"first\"\n");
  std::size_t b = both.output.find("? \"second\"\n");
  EXPECT_NE(a, std::string::npos) << both.output;
  EXPECT_LT(a, b);
  EXPECT_NE(both.output.find("* EOF A.TVP\n* B.TVP\n"), std::string::npos) << both.output;
  EXPECT_NE(both.output.find("* C.TVP\n"), std::string::npos) << both.output;
  EXPECT_NE(Errors().find("Disk Read Error"), std::string::npos) << Errors();
  EXPECT_EQ(Run({"-W", "C"}).exitCode, 3);
  EXPECT_EQ(Run({"--stdout", "MISSING"}).exitCode, 0);
  EXPECT_EQ(Run({"--stdout", "-Z", "A"}).exitCode, 4);
  EXPECT_EQ(Run({"--codepage=1255", "A"}).exitCode, 4);
}

// A reader that stops (head) chose to: the run ends without a word, with the
// status of a program that its closed pipe ended.
TEST_F(Streams, AReaderThatGoesAwayEndsTheRunQuietlyAsAClosedPipeDoes) {
  // Far more decoded text than a pipe holds: 3 x 10,000 CLEAR lines.
  fixture::Fxp file;
  file.main.lines.assign(10000, fixture::Record(0x0E));
  for (const char* name : {"A.FXP", "B.FXP", "C.FXP"}) fixture::WriteFile(dir / name, fixture::Build(file));
  std::string command = "cd '" + dir.path + "' && " + std::string(TAVRIN_BINARY) +
                        " --stdout '*.FXP' 2>errors.txt | head -c 10 >/dev/null; echo \"${PIPESTATUS[0]}\"";
  std::FILE* pipe = ::popen(("bash -c " + support::Quote(command)).c_str(), "r");
  ASSERT_NE(pipe, nullptr);
  char status[16] = {};
  std::size_t got = std::fread(status, 1, sizeof status - 1, pipe);
  ::pclose(pipe);
  EXPECT_EQ(std::string(status, got), "141\n");
  EXPECT_EQ(Errors().find("Error"), std::string::npos) << Errors();
  EXPECT_EQ(Errors().find("END RUN"), std::string::npos) << Errors();
  EXPECT_NE(Errors().find("Tavrining: A.FXP\n"), std::string::npos) << Errors();
}

TEST_F(Streams, Utf8IsWrittenFromTheChosenCodePage) {
  fixture::WriteFile(dir / "CZECH.FXP", PrintProgram(kCzech852));
  const std::string decodedLine = "? \"" + kCzechUtf8 + "\"\n";

  // By default the file keeps the program's bytes.
  ASSERT_EQ(Run({"-W", "-I", "CZECH"}).exitCode, 0);
  EXPECT_NE(fixture::ReadWholeFile(dir / "CZECH.TVP").find("? \"" + kCzech852 + "\"\n"), std::string::npos);

  ASSERT_EQ(Run({"-W", "-I", "--codepage=852", "--utf8", "CZECH"}).exitCode, 0);
  EXPECT_NE(fixture::ReadWholeFile(dir / "CZECH.TVP").find(decodedLine), std::string::npos)
      << fixture::ReadWholeFile(dir / "CZECH.TVP");
  EXPECT_NE(fixture::ReadWholeFile(dir / "CZECH.MAP").find("* EOF CZECH.MAP"), std::string::npos);

  // The same through a pipe, with the screen device and with standard output.
  fixture::RunResult screen = Run({"-V", "--codepage=852", "--utf8", "CZECH"});
  EXPECT_NE(screen.output.find(decodedLine), std::string::npos) << screen.output;
  fixture::RunResult piped = Run({"--stdout", "--codepage=852", "--utf8", "CZECH"});
  EXPECT_EQ(piped.output, fixture::ReadWholeFile(dir / "CZECH.TVP"));

  // Without --utf8 a pipe gets the bytes whatever the page; 437 is the
  // default page of --utf8.
  EXPECT_NE(Run({"-V", "--codepage=852", "CZECH"}).output.find(kCzech852), std::string::npos);
  ASSERT_EQ(Run({"-W", "--utf8", "CZECH"}).exitCode, 0);
  EXPECT_NE(fixture::ReadWholeFile(dir / "CZECH.TVP").find("P\xC2\xB2\xC3\xADli"), std::string::npos)
      << fixture::ReadWholeFile(dir / "CZECH.TVP");
}

// Every line of both files ends in CR LF, on disk and through a pipe; the
// lines themselves are those of a run without it.
TEST_F(Streams, CrLfEndsEveryLineOfTheDecodedTextAndTheInformationFile) {
  fixture::WriteFile(dir / "A.FXP", PrintProgram("first"));
  ASSERT_EQ(Run({"-W", "-I", "A"}).exitCode, 0);
  const std::string decoded = fixture::ReadWholeFile(dir / "A.TVP");
  const std::string information = fixture::ReadWholeFile(dir / "A.MAP");
  auto withCrLf = [](const std::string& text) {
    std::string converted;
    for (char c : text) converted += c == '\n' ? std::string("\r\n") : std::string(1, c);
    return converted;
  };
  ASSERT_EQ(Run({"-W", "-I", "--crlf", "A"}).exitCode, 0);
  EXPECT_EQ(fixture::ReadWholeFile(dir / "A.TVP"), withCrLf(decoded));
  EXPECT_EQ(fixture::ReadWholeFile(dir / "A.MAP"), withCrLf(information));
  EXPECT_EQ(Run({"--stdout", "--crlf", "A"}).output, withCrLf(decoded));
  // Decoded ahead on helper threads, the files are the same.
  fixture::WriteFile(dir / "B.FXP", PrintProgram("second"));
  options.environment.push_back("TAVRIN_THREADS=4");
  ASSERT_EQ(Run({"-W", "-I", "--crlf", "*.FXP"}).exitCode, 0);
  EXPECT_EQ(fixture::ReadWholeFile(dir / "A.TVP"), withCrLf(decoded));
  EXPECT_NE(fixture::ReadWholeFile(dir / "B.MAP").find("* EOF B.MAP\r\n"), std::string::npos);
}

// A Chinese program's text as UTF-8 from its page, pairs read as one
// character.
TEST_F(Streams, DoubleBytePagesAreWrittenAsUtf8InPairs) {
  fixture::WriteFile(dir / "ZH.FXP", PrintProgram("\xD6\xD0\xCE\xC4 ok"));
  fixture::RunResult piped = Run({"--stdout", "--codepage=936", "--utf8", "ZH"});
  EXPECT_EQ(piped.exitCode, 0) << Errors();
  EXPECT_NE(piped.output.find("? \"中文 ok\"\n"), std::string::npos) << piped.output;
}

// Runs the program in the directory under a terminal made by script(1);
// what the terminal received.
std::string UnderATerminal(const std::string& environment, const std::string& arguments,
                           const std::string& directory = ".") {
  std::string command = "cd '" + directory + "' && " + environment + " TERM=xterm script -qec '" +
                        std::string(TAVRIN_BINARY) + " " + arguments + "' /dev/null </dev/null";
  std::FILE* pipe = ::popen(command.c_str(), "r");
  if (pipe == nullptr) return {};
  std::string received;
  char buffer[4096];
  for (std::size_t n; (n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0;) received.append(buffer, n);
  ::pclose(pipe);
  return received;
}

bool ScriptAvailable() { return std::system("command -v script >/dev/null 2>&1") == 0; }

TEST_F(Streams, AUtf8TerminalShowsTheDecodedTextInItsCodePage) {
  if (!ScriptAvailable()) GTEST_SKIP() << "script is not installed";
  fixture::WriteFile(dir / "CZECH.FXP", PrintProgram(kCzech852));
  std::string czech = UnderATerminal("LANG=C.UTF-8", "-V --codepage=852 CZECH", dir.path);
  EXPECT_NE(czech.find(kCzechUtf8), std::string::npos) << czech;
  // The program's own texts stay 437, and so does the text by default.
  std::string western = UnderATerminal("LANG=C.UTF-8", "-V CZECH", dir.path);
  EXPECT_EQ(western.find(kCzechUtf8), std::string::npos);
  EXPECT_NE(western.find("P\xC2\xB2\xC3\xADli"), std::string::npos) << western;
}

TEST(NoColour, SetToAnyValueTheTerminalGetsNoEscapeSequence) {
  if (!ScriptAvailable()) GTEST_SKIP() << "script is not installed";
  const std::string example = "-V -S" + kExamples + " DEMO";
  std::string coloured = UnderATerminal("", example);
  ASSERT_NE(coloured.find("SET TALK OFF"), std::string::npos) << coloured;
  ASSERT_NE(coloured.find('\x1b'), std::string::npos) << "the terminal should get colours without NO_COLOR";
  // Empty is unset, as the NO_COLOR convention has it.
  EXPECT_NE(UnderATerminal("NO_COLOR=", example).find('\x1b'), std::string::npos);
  for (const char* value : {"1", "0", "no"}) {
    std::string plain = UnderATerminal(std::string("NO_COLOR=") + value, example);
    EXPECT_NE(plain.find("SET TALK OFF"), std::string::npos) << plain;
    EXPECT_EQ(plain.find('\x1b'), std::string::npos) << value;
  }
}

}  // namespace
