#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "format/fef2_scramble.h"
#include "format/vfp_crypt.h"
#include "support/app_builder.h"
#include "support/form_builder.h"
#include "support/run_program.h"
#include "support/vfp_builder.h"

namespace {

namespace fs = std::filesystem;
using fixture::Bytes;

Bytes LooseProgram() { return fixture::BuildVfp(fixture::SmallVfpProgram("MAIN.FXP", "C:\\APP\\MAIN.PRG")); }

// An application: a bitmap whose stored name climbs out of the folder, the
// main program compiled from prog\main.prg, a form with its memo, and a file
// stored under a drive.
fixture::App Application() {
  fixture::App app;
  app.mainIndex = 1;
  app.members = {
      {6, "..\\..\\", "evil.bmp", Bytes{'B', 'M', 1, 2}, ""},
      {0, "c:\\temp\\", "main.fxp", fixture::ObjectOf(LooseProgram(), true), "prog\\main.prg"},
      {9, "forms\\", "entry.scx", Bytes(33, 0x30), ""},
      {3, "forms\\", "entry.sct", Bytes(12, 0x01), ""},
      {6, "c:\\data\\", "notes.txt", Bytes{'h', 'i'}, ""},
  };
  return app;
}

struct ApplicationRun : ::testing::Test {
  fixture::TempDir dir;
  fixture::RunOptions options;
  void SetUp() override {
    options.directory = dir.path;
    fs::create_directories(dir / "in");
    fs::create_directories(dir / "out");
  }
  fixture::RunResult Run(std::vector<std::string> arguments) {
    arguments.insert(arguments.begin(), {"-W", "-Sin", "-Oout"});
    return fixture::RunTavrin(arguments, options);
  }
  std::string Out(const std::string& name) { return fixture::ReadWholeFile(dir / ("out/" + name)); }
};

TEST_F(ApplicationRun, MembersLandInTheFolderNamedAfterTheFileAndExtractedProgramsDecodeAlike) {
  fixture::WriteFile(dir / "in/SHOP.APP", fixture::BuildApp(Application()));
  fixture::RunResult result = Run({"-I", "--extract", "SHOP.APP"});
  ASSERT_EQ(result.exitCode, 0) << result.output;
  EXPECT_NE(result.output.find("main program c:\\temp\\main.fxp"), std::string::npos) << result.output;
  // The program by the folder of its source, the other members by theirs,
  // the unsafe names made safe inside the folder.
  EXPECT_TRUE(fs::exists(dir / "out/SHOP.APP.d/prog/main.TVP"));
  EXPECT_TRUE(fs::exists(dir / "out/SHOP.APP.d/prog/main.MAP"));
  EXPECT_EQ(Out("SHOP.APP.d/__/__/evil.bmp"), std::string("BM\x01\x02", 4));
  EXPECT_FALSE(fs::exists(dir / "evil.bmp"));
  EXPECT_FALSE(fs::exists(dir.path + "/../evil.bmp"));
  EXPECT_EQ(Out("SHOP.APP.d/c_/data/notes.txt"), "hi");
  EXPECT_EQ(Out("SHOP.APP.d/forms/entry.scx"), std::string(33, '\x30'));
  EXPECT_EQ(Out("SHOP.APP.d/forms/entry.sct").size(), 12U);
  std::string information = Out("SHOP.APP.d/SHOP.APP.MAP");
  EXPECT_NE(information.find("..\\..\\evil.bmp -> __/__/evil.bmp"), std::string::npos) << information;
  EXPECT_NE(information.find("c:\\temp\\main.fxp = prog/main.fxp (main program)"), std::string::npos) << information;

  // The extracted program, decoded as a loose file, gives the same text.
  fs::create_directories(dir / "again");
  fixture::RunResult again =
      fixture::RunTavrin({"-W", "-I", "-Sout/SHOP.APP.d/prog", "-Oagain", "main.fxp"}, options);
  ASSERT_EQ(again.exitCode, 0) << again.output;
  EXPECT_EQ(fixture::ReadWholeFile(dir / "again/main.TVP"), Out("SHOP.APP.d/prog/main.TVP"));
  EXPECT_EQ(fixture::ReadWholeFile(dir / "again/main.MAP"), Out("SHOP.APP.d/prog/main.MAP"));
  EXPECT_NE(Out("SHOP.APP.d/prog/main.TVP").find("CUSTOMER = \"x\""), std::string::npos);
}

TEST_F(ApplicationRun, ListShowsTheDirectoryAndWritesNothing) {
  Bytes image = fixture::BuildApp(Application());
  image.insert(image.end(), 12, 0x55);  // bytes after the directory, as one build has them
  fixture::WriteFile(dir / "in/SHOP.EXE", fixture::BuildExe({{'A', image}}));
  fixture::RunResult result = Run({"--list", "SHOP.EXE"});
  ASSERT_EQ(result.exitCode, 0) << result.output;
  EXPECT_NE(result.output.find("Visual FoxPro application, 5 members"), std::string::npos) << result.output;
  EXPECT_NE(result.output.find("c:\\temp\\main.fxp  (main program)"), std::string::npos) << result.output;
  EXPECT_NE(result.output.find("form             33  forms\\entry.scx"), std::string::npos) << result.output;
  EXPECT_NE(result.output.find("12 bytes after the directory not read"), std::string::npos) << result.output;
  EXPECT_TRUE(fs::is_empty(dir / "out"));
}

TEST_F(ApplicationRun, ADamagedMemberEndsTheRunOrWithKeepGoingOnlyItself) {
  fixture::App app = Application();
  app.members.push_back(app.members[1]);
  app.members.back().fileName = "second.fxp";
  app.members.back().sourcePath = "second.prg";
  app.members[1].bytes.resize(10);  // no program header left
  fixture::WriteFile(dir / "in/SHOP.APP", fixture::BuildApp(app));

  fixture::RunResult stopped = Run({"SHOP.APP"});
  EXPECT_EQ(stopped.exitCode, 3) << stopped.output;
  EXPECT_NE(stopped.output.find("c:\\temp\\main.fxp: is no compiled program"), std::string::npos) << stopped.output;
  EXPECT_NE(stopped.output.find("Disk Read Error"), std::string::npos);
  EXPECT_FALSE(fs::exists(dir / "out/SHOP.APP.d/second.TVP"));

  fixture::RunResult going = Run({"--keep-going", "SHOP.APP"});
  EXPECT_EQ(going.exitCode, 3) << going.output;
  EXPECT_NE(going.output.find("SHOP.APP:c:\\temp\\main.fxp Failed: Disk Read Error"), std::string::npos)
      << going.output;
  EXPECT_TRUE(fs::exists(dir / "out/SHOP.APP.d/second.TVP"));
}

TEST_F(ApplicationRun, VerdictsNameWhatIsNotDecoded) {
  fixture::App encrypted = Application();
  encrypted.build0 = 0xEE;
  fixture::App scrambled = Application();
  scrambled.vfp = false;
  scrambled.build0 = 0xFE;
  scrambled.build1 = 0xFF;
  fixture::WriteFile(dir / "in/A.APP", fixture::BuildApp(encrypted));
  fixture::WriteFile(dir / "in/B.EXE", fixture::BuildExe({{'B', Bytes(134, 0xFE)}, {'A', fixture::BuildApp(scrambled)}}));
  fixture::WriteFile(dir / "in/C.EXE", fixture::BuildExe({{'I', Bytes{0, 0, 1, 0}}}));
  fixture::RunResult result = Run({"--keep-going", "*.APP", "*.EXE"});
  EXPECT_EQ(result.exitCode, 0) << result.output;
  EXPECT_NE(result.output.find("A.APP is an encrypted FoxPro application."), std::string::npos) << result.output;
  EXPECT_NE(result.output.find("B.EXE is a scrambled FoxPro 2.x application."), std::string::npos) << result.output;
  EXPECT_NE(result.output.find("C.EXE is an executable without a FoxPro application block."), std::string::npos)
      << result.output;
  EXPECT_TRUE(fs::is_empty(dir / "out"));
}

}  // namespace

namespace {

TEST_F(ApplicationRun, RecursiveRunTakesApplicationsAndNotTheFoldersItMadeForThem) {
  fs::create_directories(dir / "in/sub");
  fixture::WriteFile(dir / "in/sub/SHOP.APP", fixture::BuildApp(Application()));
  fixture::WriteFile(dir / "in/LOOSE.FXP", LooseProgram());
  // The outputs land inside the tree that is searched.
  fixture::RunResult result =
      fixture::RunTavrin({"-W", "--recursive", "--keep-going", "--extract", "-Sin", "-Oin", "*.*"}, options);
  EXPECT_EQ(result.exitCode, 0) << result.output;
  EXPECT_TRUE(fs::exists(dir / "in/LOOSE.TVP"));
  EXPECT_TRUE(fs::exists(dir / "in/sub/SHOP.APP.d/prog/main.TVP"));
  EXPECT_TRUE(fs::exists(dir / "in/sub/SHOP.APP.d/prog/main.fxp"));
  EXPECT_NE(result.output.find("*** Failed: 0"), std::string::npos) << result.output;
}

}  // namespace

namespace {

TEST_F(ApplicationRun, StoredMembersNeverTakeTheNamesOfDecodedOutputs) {
  fixture::App app = Application();
  // Stored before the program: a text named as its decoded output, a file
  // named as the application's information file, and the program twice.
  app.members.insert(app.members.begin(), {6, "prog\\", "MAIN.TVP", Bytes{'t'}, ""});
  app.members.insert(app.members.begin(), {6, "", "SHOP.APP.MAP", Bytes{'m'}, ""});
  app.members.push_back(app.members[3]);
  app.mainIndex = 3;
  fixture::WriteFile(dir / "in/SHOP.APP", fixture::BuildApp(app));
  fixture::RunResult result = Run({"-I", "--extract", "SHOP.APP"});
  ASSERT_EQ(result.exitCode, 0) << result.output;
  EXPECT_NE(Out("SHOP.APP.d/prog/main.TVP").find("CUSTOMER = \"x\""), std::string::npos);
  // main~1.fxp, the second program, decodes to main~1.TVP.
  EXPECT_EQ(Out("SHOP.APP.d/prog/MAIN~2.TVP"), "t") << Out("SHOP.APP.d/SHOP.APP.MAP");
  EXPECT_EQ(Out("SHOP.APP.d/SHOP.APP~1.MAP"), "m");
  EXPECT_TRUE(fs::exists(dir / "out/SHOP.APP.d/prog/main~1.TVP"));
  EXPECT_NE(Out("SHOP.APP.d/SHOP.APP.MAP").find("main.fxp -> prog/main~1.fxp"), std::string::npos);
}

}  // namespace

namespace {

TEST_F(ApplicationRun, AFoxPro2ProgramWithoutDebugInformationGoesStraightIntoTheFolder) {
  fixture::Fxp2 program;
  program.main.lines = {fixture::Record2(0x0E)};  // CLEAR
  program.debug = false;
  Bytes loose = fixture::Build2(program);
  // Built without debug information: no block-info, no line table, no source.
  for (std::size_t field : {0x0AU, 0x0EU, 0x12U, 0x1AU}) fixture::Poke32(loose, 0x2A + field, 0);
  fixture::App app;
  app.vfp = false;
  app.build0 = 0xFD;  // as the image inside an executable marks it
  app.build1 = 0xFF;
  app.members = {{0, "C:\\APP\\", "PROG.FXP", fixture::ObjectOf(loose, false), ""},
                 {6, "C:\\APP\\", "HELP.TXT", Bytes{'h'}, ""}};
  fixture::WriteFile(dir / "in/OLD.EXE", fixture::BuildExe({{'A', fixture::BuildApp(app)}}));
  fixture::RunResult result = Run({"-I", "--extract", "OLD.EXE"});
  ASSERT_EQ(result.exitCode, 0) << result.output;
  EXPECT_NE(Out("OLD.EXE.d/PROG.TVP").find("CLEAR"), std::string::npos) << result.output;
  EXPECT_NE(Out("OLD.EXE.d/PROG.MAP").find("NODEBUG"), std::string::npos);
  EXPECT_EQ(Out("OLD.EXE.d/C_/APP/HELP.TXT"), "h");
  // The extracted program is a loose FoxPro 2.x file of the plain build.
  std::string extracted = Out("OLD.EXE.d/PROG.FXP");
  ASSERT_GT(extracted.size(), 4U);
  EXPECT_EQ(extracted.substr(0, 4), std::string("\xFE\xF2\xFF\xFF", 4));
}

// A scrambled image, loose or in an executable, decodes as its plain form
// does, says so, and names its main program as the guess it is.
TEST_F(ApplicationRun, AScrambledImageDecodesAsItsPlainFormWithItsMainProgramGuessed) {
  fixture::Fxp2 program;
  program.main.names = {"TOTAL"};
  program.main.lines = {fixture::Record2(0x54, fixture::Name(0), 0x10, fixture::Expr(fixture::Long(42)))};
  fixture::Fxp2 other;
  other.main.lines = {fixture::Record2(0x0E)};  // CLEAR
  fixture::Image2 image;
  image.members.push_back({2, Bytes(500, 0x20), "SOURCE\\", "CODES.DBF"});
  image.members.push_back({0, fixture::ProgramMember2(fixture::Build2(program)), "C:\\TEMP\\", "MAIN.FXP"});
  image.members.push_back({0, fixture::ProgramMember2(fixture::Build2(other)), "C:\\TEMP\\", "MORE.FXP"});
  image.mainIndex = 1;
  Bytes plain = fixture::BuildImage2(image);
  Bytes scrambled = format::fef2::ScramblePlain(plain, 0x2996, false);
  fixture::WriteFile(dir / "in/PLAIN.APP", plain);
  fixture::WriteFile(dir / "in/SCR.APP", scrambled);
  fixture::WriteFile(dir / "in/SCR.EXE", fixture::BuildExe({{'B', Bytes(134, 0xFE)}, {'A', scrambled}}));
  fixture::RunResult result = Run({"-I", "--extract", "PLAIN.APP", "SCR.APP", "SCR.EXE"});
  ASSERT_EQ(result.exitCode, 0) << result.output;
  for (std::string name : {"SCR.APP", "SCR.EXE"}) {
    EXPECT_NE(result.output.find(name + " was scrambled: decrypted with key $2996, its header rebuilt; an image of 3 "
                                        "members, the main program guessed to be member 2."),
              std::string::npos)
        << result.output;
    EXPECT_NE(result.output.find(name + ": 3 members, main program C:\\TEMP\\MAIN.FXP (guessed)"), std::string::npos)
        << result.output;
    std::string folder = name + ".d/";
    EXPECT_NE(Out(folder + "MAIN.TVP").find("total = 42"), std::string::npos) << Out(folder + "MAIN.TVP");
    EXPECT_EQ(Out(folder + "MAIN.TVP"), Out("PLAIN.APP.d/MAIN.TVP"));
    EXPECT_EQ(Out(folder + "MORE.TVP"), Out("PLAIN.APP.d/MORE.TVP"));
    // The extracted members are the decrypted ones.
    EXPECT_EQ(Out(folder + "MAIN.FXP"), Out("PLAIN.APP.d/MAIN.FXP"));
    EXPECT_EQ(Out(folder + "SOURCE/CODES.DBF"), std::string(500, ' '));
    std::string information = Out(folder + name + ".MAP");
    EXPECT_NE(information.find("Image: scrambled, decrypted with key $2996, its header rebuilt\n"), std::string::npos)
        << information;
    EXPECT_NE(information.find("Main program: C:\\TEMP\\MAIN.FXP (guessed)\n"), std::string::npos) << information;
    EXPECT_NE(information.find("C:\\TEMP\\MAIN.FXP = MAIN.FXP (main program, guessed)"), std::string::npos)
        << information;
  }
  // The plain image names its main program without a doubt.
  EXPECT_NE(Out("PLAIN.APP.d/PLAIN.APP.MAP").find("Main program: C:\\TEMP\\MAIN.FXP\n"), std::string::npos);

  fixture::RunResult listed = Run({"--list", "SCR.APP"});
  EXPECT_NE(listed.output.find("C:\\TEMP\\MAIN.FXP  (main program, guessed)"), std::string::npos) << listed.output;
}

TEST_F(ApplicationRun, AnEncryptedImageDecodesAsItsPlainFormWithItsKeyToldAndItsMainProgramGuessed) {
  fixture::Vfp other;
  other.main.lines = {fixture::Record2(0x0E)};  // CLEAR
  fixture::FormPair entry = fixture::ButtonForm();
  fixture::App app;
  app.mainIndex = 0;
  app.members = {
      {0, "c:\\temp\\", "main.fxp", fixture::ObjectOf(LooseProgram(), true), "prog\\main.prg"},
      {0, "c:\\temp\\", "more.fxp", fixture::ObjectOf(fixture::BuildVfp(other), true), "prog\\more.prg"},
      {9, "forms\\", "entry.scx", entry.table, ""},
      {3, "forms\\", "entry.sct", entry.memo, ""},
      {6, "bitmaps\\", "logo.bmp", Bytes(300, 0x5A), ""},
  };
  Bytes plain = fixture::BuildApp(app);
  Bytes encrypted = format::vfpcrypt::EncryptPlain(plain, {0x153D, 283, 221}, false);
  fixture::WriteFile(dir / "in/PLAIN.APP", plain);
  fixture::WriteFile(dir / "in/ENC.APP", encrypted);
  fixture::WriteFile(dir / "in/ENC.EXE", fixture::BuildExe({{'B', Bytes(134, 0xFE)}, {'A', encrypted}}));
  fixture::RunResult result = Run({"-I", "--extract", "PLAIN.APP", "ENC.APP", "ENC.EXE"});
  ASSERT_EQ(result.exitCode, 0) << result.output;
  const std::string decoded[] = {"prog/main.TVP", "prog/main.MAP", "prog/more.TVP", "forms/entry.scx.TVP",
                                 "forms/entry.scx.MAP"};
  const std::string extracted[] = {"prog/main.fxp", "prog/more.fxp", "forms/entry.scx", "forms/entry.sct",
                                   "bitmaps/logo.bmp"};
  EXPECT_NE(Out("PLAIN.APP.d/forms/entry.scx.TVP").find("done"), std::string::npos);
  for (std::string name : {"ENC.APP", "ENC.EXE"}) {
    EXPECT_NE(result.output.find(name + " was encrypted: decrypted with key $153D and tables of 283 and 221 bytes, its "
                                        "header rebuilt (release read as $20); an image of 5 members, the main "
                                        "program guessed to be member 1."),
              std::string::npos)
        << result.output;
    EXPECT_NE(result.output.find(name + ": 5 members, main program c:\\temp\\main.fxp (guessed)"), std::string::npos)
        << result.output;
    std::string folder = name + ".d/";
    // Decoded texts and extracted (decrypted) members are the plain image's.
    for (const std::string& file : decoded) {
      EXPECT_FALSE(Out("PLAIN.APP.d/" + file).empty()) << file;
      EXPECT_EQ(Out(folder + file), Out("PLAIN.APP.d/" + file)) << name << " " << file;
    }
    for (const std::string& file : extracted) EXPECT_EQ(Out(folder + file), Out("PLAIN.APP.d/" + file)) << file;
    std::string information = Out(folder + name + ".MAP");
    EXPECT_NE(information.find("Image: encrypted, decrypted with key $153D and tables of 283 and 221 bytes, its header "
                               "rebuilt (release read as $20)\n"),
              std::string::npos)
        << information;
    EXPECT_NE(information.find("Main program: c:\\temp\\main.fxp (guessed)\n"), std::string::npos) << information;
    EXPECT_NE(information.find("c:\\temp\\main.fxp = prog/main.fxp (main program, guessed)"), std::string::npos)
        << information;
  }
  fixture::RunResult listed = Run({"--list", "ENC.EXE"});
  EXPECT_NE(listed.output.find("ENC.EXE was encrypted: decrypted with key $153D"), std::string::npos) << listed.output;
  EXPECT_NE(listed.output.find("c:\\temp\\main.fxp  (main program, guessed)"), std::string::npos) << listed.output;

  // One byte of the directory changed: no key reads the image, which keeps its verdict.
  Bytes damaged = encrypted;
  damaged[damaged.size() - 3] ^= 0x40;
  fixture::WriteFile(dir / "in/BAD.APP", damaged);
  fixture::RunResult bad = Run({"BAD.APP"});
  EXPECT_NE(bad.output.find("BAD.APP is an encrypted FoxPro application."), std::string::npos) << bad.output;
  EXPECT_FALSE(fs::exists(dir / "out/BAD.APP.d"));
}

}  // namespace
