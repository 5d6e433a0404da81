// The real program, started in a temporary directory: what it says, what it
// writes, and the exit code of every kind of end.
#include <gtest/gtest.h>

#include <csignal>
#include <filesystem>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

#include "support/demo_program.h"
#include "support/fxp_builder.h"
#include "support/run_program.h"

namespace {

using fixture::Bytes;
using fixture::RunTavrin;

constexpr const char* kEndRun = " *** END RUN   Tavrin\n";

// A small program: one statement in the main block, one procedure.
Bytes SmallProgram() {
  fixture::Fxp file;
  file.main.lines = {fixture::Record(0x0E)};  // CLEAR
  fixture::Block block;
  block.lines = {fixture::Record(0x42)};      // RETURN
  file.procedures.push_back(fixture::Proc("SHOW", block));
  return fixture::Build(file);
}

const std::string kSmallDecoded =
    "* PROG.TVP\nCLEAR\n********************\nPROCEDURE show\nRETURN\n* EOP show\n*\n* EOF PROG.TVP\n";

struct EndToEnd : ::testing::Test {
  fixture::TempDir dir;
  fixture::RunOptions options;
  void SetUp() override { options.directory = dir.path; }
  fixture::RunResult Run(const std::vector<std::string>& arguments) { return RunTavrin(arguments, options); }
};

TEST_F(EndToEnd, DecodesToDiskWithMessagesAndNormalEnd) {
  fixture::WriteFile(dir / "PROG.FXP", SmallProgram());
  fixture::RunResult result = Run({"PROG"});
  EXPECT_EQ(result.exitCode, 0);
  EXPECT_EQ(result.output,
            "Tavrin (1.11) MS-DOS/PC-DOS ***\n"
            "FoxPRO Decoder\n"
            "\n"
            "PROG.FXP was complied with version 1.01 of FOXPRO\n"
            "Tavrining: PROG.FXP\n"
            "       TO: PROG.TVP\n"
            "MAIN       Loading Variables - Recovering \n"
            "SHOW       Loading Variables - Recovering \n"
            "\n" +
                std::string(kEndRun));
  EXPECT_EQ(fixture::ReadWholeFile(dir / "PROG.TVP"), kSmallDecoded);
}

TEST_F(EndToEnd, ProgramErrorsEndWithTheirMessageAndCodeFour) {
  struct Case {
    std::vector<std::string> arguments;
    std::string message;
  };
  fixture::WriteFile(dir / "PROG.FXP", SmallProgram());
  const Case cases[] = {
      // A refused parameter, name or path is named.
      {{"-Z", "PROG"}, "\aTavrin ERROR: Invalid Command Line Parameter! (-Z)\n"},
      {{"--verbose", "PROG"}, "\aTavrin ERROR: Invalid Command Line Parameter! (--verbose)\n"},
      {{"--codepage=12", "PROG"}, "\aTavrin ERROR: Invalid Command Line Parameter! (--codepage=12)\n"},
      {{"--codepage=", "PROG"}, "\aTavrin ERROR: Invalid Command Line Parameter! (--codepage=)\n"},
      {{"X.FXPP"}, "\aTavrin ERROR: Illegal File or Path Name! (X.FXPP)\n"},
      {{"-Smissing", "PROG"}, "\aTavrin ERROR: Illegal File or Path Name! (missing)\n"},
      {{"-Omissing", "PROG"}, "\aTavrin ERROR: Illegal File or Path Name! (missing)\n"},
      {{"-E.FXP", "PROG"}, "\aTavrin ERROR: Cannot Overwrite Input File! (PROG.FXP)\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.arguments.front());
    fixture::RunResult result = Run(c.arguments);
    EXPECT_EQ(result.exitCode, 4);
    EXPECT_NE(result.output.find(c.message + kEndRun), std::string::npos) << result.output;
    EXPECT_FALSE(std::filesystem::exists(dir / "PROG.TVP"));
  }
  EXPECT_EQ(fixture::ReadWholeFile(dir / "PROG.FXP").size(), SmallProgram().size());
}

TEST_F(EndToEnd, InputIsProtectedThroughAnotherSpellingAndALink) {
  fixture::WriteFile(dir / "PROG.FXP", SmallProgram());
  std::filesystem::create_directory(dir / "out");
  std::filesystem::create_symlink(dir / "PROG.FXP", dir / "out/PROG.TVP");
  std::filesystem::create_directory(dir / "info");
  std::filesystem::create_symlink(dir / "PROG.FXP", dir / "info/PROG.MAP");
  // "./PROG.FXP" is another spelling of the input; the links in out/ and
  // info/ lead to it too.
  for (const std::vector<std::string>& arguments :
       {std::vector<std::string>{"-W", "-O.", "-E.FXP", "PROG"}, {"-W", "-Oout", "PROG"},
        {"-W", "-I", "-Oinfo", "PROG"}}) {
    fixture::RunResult result = Run(arguments);
    EXPECT_EQ(result.exitCode, 4);
    EXPECT_NE(result.output.find("Cannot Overwrite Input File!"), std::string::npos) << result.output;
  }
  EXPECT_EQ(fixture::ReadWholeFile(dir / "PROG.FXP").size(), SmallProgram().size());
}

TEST_F(EndToEnd, UsageVersionAndNoMatch) {
  fixture::RunResult usage = Run({"-V", "-?", "PROG"});
  EXPECT_EQ(usage.exitCode, 0);
  EXPECT_NE(usage.output.find("Usage: TAVRIN [-Eoutext -Oprefix -Sprefix -W -I -V -D -P] [filename.ext]\n"),
            std::string::npos);
  EXPECT_NE(usage.output.find("     -P   send output to Printer\n\n" + std::string(kEndRun)), std::string::npos);
  // The longer help is asked for by name; it is not the usage text.
  fixture::RunResult help = Run({"--help"});
  EXPECT_EQ(help.exitCode, 0);
  EXPECT_NE(help.output.find("Usage: tavrin [flags] [filespec ...]\n"), std::string::npos) << help.output;
  EXPECT_EQ(help.output.find("Usage: TAVRIN"), std::string::npos);
  EXPECT_EQ(Run({"-h"}).output, help.output);
  EXPECT_EQ(Run({"?X"}).output, usage.output);

  fixture::RunResult version = Run({"--version"});
  EXPECT_EQ(version.exitCode, 0);
  EXPECT_EQ(version.output, "Tavrin (1.11) MS-DOS/PC-DOS ***\nFoxPRO Decoder\n\n" + std::string(kEndRun));

  fixture::RunResult none = Run({"NOTHING"});
  EXPECT_EQ(none.exitCode, 0);
  EXPECT_NE(none.output.find("NOTHING.FXP not found.\n\n" + std::string(kEndRun)), std::string::npos);
}

TEST_F(EndToEnd, SeveralFileSpecsCaseInsensitiveAndSorted) {
  std::filesystem::create_directory(dir / "src");
  fixture::WriteFile(dir / "src/b.fxp", SmallProgram());
  fixture::WriteFile(dir / "src/A.FXP", SmallProgram());
  fixture::WriteFile(dir / "src/notes.txt", {'h', 'i', '\n'});
  std::filesystem::create_directory(dir / "src/dir.fxp");
  fixture::WriteFile(dir / "top.fxp", SmallProgram());
  // The shell's expansion of src/*.fxp, then a mask of our own, then a
  // file specification that matches nothing.
  fixture::RunResult result = Run({"-W", "src/b.fxp", "top", "-Ssrc", "SRC/*.FXP"});
  EXPECT_EQ(result.exitCode, 0);
  std::size_t b = result.output.find("Tavrining: src/b.fxp\n");
  std::size_t top = result.output.find("Tavrining: top.fxp\n");
  std::size_t missing = result.output.find("-Ssrc.FXP not found.\n");
  EXPECT_NE(b, std::string::npos) << result.output;
  EXPECT_LT(b, top);
  EXPECT_LT(top, missing);
  // Output names follow the disk's spelling of the input.
  EXPECT_TRUE(std::filesystem::exists(dir / "b.TVP"));
  EXPECT_TRUE(std::filesystem::exists(dir / "top.TVP"));

  fixture::RunResult mask = Run({"-W", "-Ssrc", "*.FXP"});
  std::size_t a = mask.output.find("Tavrining: src/A.FXP");
  std::size_t lowerB = mask.output.find("Tavrining: src/b.fxp");
  EXPECT_NE(a, std::string::npos) << mask.output;
  EXPECT_LT(a, lowerB);  // byte order: upper case first
  EXPECT_EQ(mask.output.find("dir.fxp"), std::string::npos);  // a directory is skipped
  EXPECT_EQ(mask.exitCode, 0);

  // A directory with a dot in its name still gets ".FXP" after the name.
  std::filesystem::create_directory(dir / "v1.0");
  fixture::WriteFile(dir / "v1.0/prog.fxp", SmallProgram());
  fixture::RunResult dotted = Run({"-W", "v1.0/PROG"});
  EXPECT_NE(dotted.output.find("Tavrining: v1.0/prog.fxp\n"), std::string::npos) << dotted.output;
}

TEST_F(EndToEnd, OverwriteQuestionYesNoAndClosedInput) {
  fixture::WriteFile(dir / "PROG.FXP", SmallProgram());
  fixture::WriteFile(dir / "PROG.TVP", {'o', 'l', 'd', '\n'});

  options.input = "N";
  fixture::RunResult no = Run({"PROG"});
  EXPECT_EQ(no.exitCode, 0);
  EXPECT_NE(no.output.find("\a   OK to overwrite PROG.TVP "), std::string::npos) << no.output;
  EXPECT_NE(no.output.find("No\n\n" + std::string(kEndRun)), std::string::npos) << no.output;
  EXPECT_EQ(fixture::ReadWholeFile(dir / "PROG.TVP"), "old\n");

  options.input = "";
  fixture::RunResult closed = Run({"PROG"});
  EXPECT_EQ(closed.exitCode, 1);
  EXPECT_NE(closed.output.find("OK to overwrite PROG.TVP "), std::string::npos) << closed.output;
  EXPECT_NE(closed.output.find("\aUser Break\n" + std::string(kEndRun)), std::string::npos) << closed.output;
  EXPECT_EQ(fixture::ReadWholeFile(dir / "PROG.TVP"), "old\n");

  // Another answer is asked again; Enter keeps the "Y" offered.
  for (const char* input : {"xY", "\n"}) {
    fixture::WriteFile(dir / "PROG.TVP", {'o', 'l', 'd', '\n'});
    options.input = input;
    fixture::RunResult yes = Run({"PROG"});
    EXPECT_EQ(yes.exitCode, 0);
    EXPECT_NE(yes.output.find("OK to overwrite PROG.TVP "), std::string::npos) << yes.output;
    EXPECT_NE(yes.output.find("Yes\n"), std::string::npos) << yes.output;
    EXPECT_EQ(fixture::ReadWholeFile(dir / "PROG.TVP"), kSmallDecoded);
  }

  options.input = "";
  fixture::RunResult unasked = Run({"-W", "PROG"});
  EXPECT_EQ(unasked.exitCode, 0);
  EXPECT_EQ(unasked.output.find("OK to overwrite"), std::string::npos);
}

TEST_F(EndToEnd, DecliningTheInformationFileKeepsTheOutputsFirstLine) {
  fixture::WriteFile(dir / "PROG.FXP", SmallProgram());
  fixture::WriteFile(dir / "PROG.MAP", {'m', '\n'});
  options.input = "N";
  fixture::RunResult result = Run({"-I", "PROG"});
  EXPECT_EQ(result.exitCode, 0);
  EXPECT_EQ(fixture::ReadWholeFile(dir / "PROG.TVP"), "* PROG.TVP\n");
  EXPECT_EQ(fixture::ReadWholeFile(dir / "PROG.MAP"), "m\n");
}

TEST_F(EndToEnd, OtherFilesGetTheirVerdictAndTheRunGoesOn) {
  fixture::WriteFile(dir / "A.FXP", {0xFB, 0x2A, 0x00, 0x00});
  fixture::WriteFile(dir / "B.FXP", {'t', 'e', 'x', 't'});
  fixture::WriteFile(dir / "C.FXP", SmallProgram());
  fixture::RunResult result = Run({"*.FXP"});
  EXPECT_EQ(result.exitCode, 0);
  EXPECT_NE(result.output.find("\nA.FXP is an encrypted FoxBASE+ file.\n"
                               "First, use Bramix+ to unencrypt the file.\n"
                               "Then use Kestrum to decompile the file.\n"),
            std::string::npos)
      << result.output;
  EXPECT_NE(result.output.find("\nB.FXP is a file of unknown type.\n"), std::string::npos);
  EXPECT_FALSE(std::filesystem::exists(dir / "A.TVP"));
  EXPECT_TRUE(std::filesystem::exists(dir / "C.TVP"));
}

TEST_F(EndToEnd, FilesTooShortForASignatureAreOfUnknownTypeAndTheRunGoesOn) {
  // Before C.FXP in the search's order: none of them may stop the run.
  fixture::WriteFile(dir / "0.FXP", {});
  fixture::WriteFile(dir / "1.FXP", {0xFE});
  fixture::WriteFile(dir / "2.FXP", {0xFE, 0xF2});
  fixture::WriteFile(dir / "C.FXP", SmallProgram());
  fixture::RunResult result = Run({"-W", "*.FXP"});
  EXPECT_EQ(result.exitCode, 0) << result.output;
  for (const char* name : {"0.FXP", "1.FXP", "2.FXP"}) {
    EXPECT_NE(result.output.find("\n" + std::string(name) + " is a file of unknown type.\n"), std::string::npos)
        << name << "\n" << result.output;
  }
  EXPECT_EQ(result.output.find("Disk Read Error"), std::string::npos) << result.output;
  EXPECT_EQ(fixture::ReadWholeFile(dir / "C.TVP"), "* C.TVP\nCLEAR\n********************\nPROCEDURE show\nRETURN\n* EOP show\n*\n* EOF C.TVP\n");

  options.input = "";
  fixture::RunResult counted = Run({"-W", "--keep-going", "1.FXP"});
  EXPECT_EQ(counted.exitCode, 0);
  EXPECT_NE(counted.output.find("*** Recognised, not decoded: 1\n    1.FXP: a file of unknown type\n"), std::string::npos)
      << counted.output;
}

TEST_F(EndToEnd, TruncatedFileEndsWithDiskReadErrorAndKeepsTheOutput) {
  // Cut inside the second record of the main block: the first is written,
  // the second is read past the end.
  fixture::Fxp file;
  file.main.lines = {fixture::Record(0x0E), fixture::Record(0x51, fixture::Name(0))};
  fixture::Layout layout = fixture::BuildLayout(file);
  layout.bytes.resize(34 + 2 + 4 + 5);
  fixture::WriteFile(dir / "PROG.FXP", layout.bytes);
  fixture::RunResult result = Run({"PROG"});
  EXPECT_EQ(result.exitCode, 3);
  std::string address = "$0000:$00" + std::string(1, "0123456789ABCDEF"[layout.bytes.size() >> 4]) +
                        std::string(1, "0123456789ABCDEF"[layout.bytes.size() & 15]);
  EXPECT_NE(result.output.find("\aRun Time ERROR at Address = " + address + " : Disk Read Error (PROG.FXP)\n" + kEndRun),
            std::string::npos)
      << result.output;
  // Written so far, without the trailer.
  EXPECT_EQ(fixture::ReadWholeFile(dir / "PROG.TVP"), "* PROG.TVP\nCLEAR\n");
}

TEST_F(EndToEnd, FailedWriteIsADiskWriteError) {
  if (!std::filesystem::exists("/dev/full")) GTEST_SKIP() << "no /dev/full";
  fixture::WriteFile(dir / "PROG.FXP", SmallProgram());
  std::filesystem::create_symlink("/dev/full", dir / "PROG.TVP");
  fixture::RunResult result = Run({"-W", "PROG"});
  EXPECT_EQ(result.exitCode, 3);
  EXPECT_NE(result.output.find(" : Disk Write Error (PROG.TVP)\n"), std::string::npos) << result.output;
  // Going on past it, the failed file's line names the output, not the input.
  fixture::RunResult goesOn = Run({"-W", "--keep-going", "PROG"});
  EXPECT_EQ(goesOn.exitCode, 3);
  EXPECT_NE(goesOn.output.find("\a*** PROG.FXP Failed: Disk Write Error (PROG.TVP) at $"), std::string::npos)
      << goesOn.output;
}

// A refused open names the file: the input that cannot be read, the output
// that cannot be made.
TEST_F(EndToEnd, RefusedFilesAreNamed) {
  std::filesystem::create_directory(dir / "OUT");
  std::filesystem::create_directory(dir / "IN");
  fixture::WriteFile(dir / "IN/PROG.FXP", SmallProgram());
  fixture::WriteFile(dir / "IN/SHUT.FXP", SmallProgram());
  // Root opens any file: the program runs as another user then.
  if (::geteuid() == 0) {
    options.userId = 65534;
    std::filesystem::permissions(dir.path, std::filesystem::perms::all, std::filesystem::perm_options::add);
  }
  ::chmod((dir / "OUT").c_str(), 0555);
  ::chmod((dir / "IN/SHUT.FXP").c_str(), 0);
  fixture::RunResult output = Run({"-SIN", "-OOUT", "PROG"});
  EXPECT_EQ(output.exitCode, 2);
  EXPECT_NE(output.output.find(" : File Access Denied (OUT/PROG.TVP)\n" + std::string(kEndRun)), std::string::npos)
      << output.output;
  fixture::RunResult input = Run({"-SIN", "SHUT"});
  EXPECT_EQ(input.exitCode, 2);
  EXPECT_NE(input.output.find(" : File Access Denied (IN/SHUT.FXP)\n" + std::string(kEndRun)), std::string::npos)
      << input.output;
}

TEST_F(EndToEnd, ReadOnlyInputIsDecoded) {
  fixture::WriteFile(dir / "PROG.FXP", SmallProgram());
  ::chmod((dir / "PROG.FXP").c_str(), 0444);
  fixture::RunResult result = Run({"PROG"});
  EXPECT_EQ(result.exitCode, 0);
  EXPECT_EQ(fixture::ReadWholeFile(dir / "PROG.TVP"), kSmallDecoded);
}

TEST_F(EndToEnd, ScreenOutputInterleavesTheInformationFile) {
  fixture::WriteFile(dir / "PROG.FXP", SmallProgram());
  fixture::RunResult result = Run({"-V", "-I", "PROG"});
  EXPECT_EQ(result.exitCode, 0);
  EXPECT_NE(result.output.find("* PROG.TVP\nTavrining: PROG.FXP\n       TO: PROG.TVP\n* PROG.MAP\nCLEAR\n"),
            std::string::npos)
      << result.output;
  EXPECT_NE(result.output.find("* EOF PROG.MAP\n* EOF PROG.TVP\n"), std::string::npos);
  EXPECT_EQ(result.output.find("Creating"), std::string::npos);
  EXPECT_EQ(result.output.find("Recovering"), std::string::npos);
  EXPECT_FALSE(std::filesystem::exists(dir / "PROG.TVP"));
  EXPECT_FALSE(std::filesystem::exists(dir / "PROG.MAP"));
}

TEST_F(EndToEnd, PrinterRunGoesToTheSpoolerAsOneJob) {
  std::filesystem::create_directory(dir / "bin");
  std::string spooler = dir / "bin/lp";
  std::string printed = dir / "printed";
  fixture::WriteFile(spooler, {});
  {
    std::string script = "#!/bin/sh\ncat >> '" + printed + "'\necho job >> '" + printed + ".jobs'\n";
    fixture::WriteFile(spooler, Bytes(script.begin(), script.end()));
  }
  ::chmod(spooler.c_str(), 0755);
  fixture::WriteFile(dir / "A.FXP", SmallProgram());
  fixture::WriteFile(dir / "B.FXP", SmallProgram());
  options.environment = {"PATH=" + dir.path + "/bin:/usr/bin:/bin", "TERM=dumb"};
  fixture::RunResult result = Run({"-P", "-I", "*"});
  EXPECT_EQ(result.exitCode, 0) << result.output;
  std::string text = fixture::ReadWholeFile(printed);
  EXPECT_EQ(text.rfind("* A.TVP\n* A.MAP\nCLEAR\n", 0), 0u) << text;
  EXPECT_NE(text.find("* EOF A.MAP\n* EOF A.TVP\n* B.TVP\n"), std::string::npos) << text;
  EXPECT_EQ(fixture::ReadWholeFile(printed + ".jobs"), "job\n");
  EXPECT_FALSE(std::filesystem::exists(dir / "A.TVP"));
}

TEST_F(EndToEnd, FailedPrintJobIsNotANormalEnd) {
  std::filesystem::create_directory(dir / "bin");
  std::string spooler = dir / "bin/lpr";
  std::string script = "#!/bin/sh\nexit 1\n";
  fixture::WriteFile(spooler, Bytes(script.begin(), script.end()));
  ::chmod(spooler.c_str(), 0755);
  fixture::WriteFile(dir / "PROG.FXP", SmallProgram());
  options.environment = {"PATH=" + dir.path + "/bin", "TERM=dumb"};
  fixture::RunResult result = Run({"-P", "PROG"});
  EXPECT_EQ(result.exitCode, 3);
  EXPECT_NE(result.output.find(" : Disk Write Error (PRN)\n"), std::string::npos) << result.output;
}

TEST_F(EndToEnd, PrinterWaitEndsOnUserBreak) {
  fixture::WriteFile(dir / "PROG.FXP", SmallProgram());
  options.environment = {"PATH=" + dir.path, "TERM=dumb"};  // no spooler anywhere
  fixture::Started program = fixture::StartTavrin({"-P", "PROG"}, options);
  ASSERT_TRUE(fixture::ReadUntil(program, "\a*** Please Make Printer Ready! Press ^C to Abort.\n", 10))
      << program.output;
  ::kill(program.pid, SIGINT);
  fixture::RunResult result = fixture::Finish(program, 10);
  EXPECT_EQ(result.exitCode, 1);
  EXPECT_NE(result.output.find("\aUser Break\n" + std::string(kEndRun)), std::string::npos) << result.output;
  // Said once, not per poll.
  EXPECT_EQ(result.output.find("Please Make"), result.output.rfind("Please Make"));
}

// No ^C can come from an input at its end: the wait ends there as a break,
// also after keys that were waiting.
TEST_F(EndToEnd, PrinterWaitEndsAtTheEndOfInput) {
  fixture::WriteFile(dir / "PROG.FXP", SmallProgram());
  options.environment = {"PATH=" + dir.path, "TERM=dumb"};  // no spooler anywhere
  for (const char* input : {"", "x\n"}) {
    options.input = input;
    options.timeoutSeconds = 10;
    fixture::RunResult result = Run({"-P", "PROG"});
    EXPECT_EQ(result.exitCode, 1) << result.output;
    EXPECT_NE(result.output.find("Please Make Printer Ready!"), std::string::npos) << result.output;
    EXPECT_NE(result.output.find("\aUser Break\n" + std::string(kEndRun)), std::string::npos) << result.output;
  }
}

TEST_F(EndToEnd, ReadmeExampleDecodesOnScreen) {
  std::filesystem::create_directory(dir / "examples");
  fixture::WriteFile(dir / "examples/DEMO.FXP", fixture::DemoProgram());
  fixture::RunResult result = Run({"-V", "-Sexamples", "DEMO"});
  EXPECT_EQ(result.exitCode, 0);
  EXPECT_NE(result.output.find("Tavrining: examples/DEMO.FXP\n"), std::string::npos) << result.output;
  EXPECT_NE(result.output.find("PROCEDURE printit\n"), std::string::npos);
  EXPECT_NE(result.output.find("* EOF DEMO.TVP\n"), std::string::npos);
}

}  // namespace
