// Assembles Visual FoxPro compiled objects from a readable description: the
// main block, procedures and methods, classes with their bodies, and the
// strings of the path area. Every length, offset, line-table entry and
// block-info entry is computed here; each record sits on the line after the
// one before it.
//
//   fixture::Vfp object;
//   object.main.lines = {fixture::Record2(0x99, fixture::Name(0))};
//   object.main.names = {"CUSTOMER"};
//   object.procedures.push_back({"PrintIt"});
//   fixture::Bytes bytes = fixture::BuildVfp(object);
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "support/fxp_builder.h"

namespace fixture {

struct VfpBlock {
  std::vector<Bytes> lines;
  std::vector<std::string> names;  // stored with a 16-bit length each
  bool longForm = false;           // a 16-bit 0 and a 32-bit length even when short; always from 64 KB on
};

struct VfpProc {
  std::string name;
  std::uint16_t kind = 0;          // 1: a method of class classIndex
  std::uint16_t classIndex = 0xFFFF;
  VfpBlock block;
};

struct VfpClassDef {
  std::string name;
  std::string parent = "Custom";
  std::uint16_t flags = 0;
  VfpBlock block;
};

struct Vfp {
  bool headerless = false;         // no file header, path area or trailer
  std::uint8_t release = 0x20;     // byte 3; 0x1B entries have no class index
  VfpBlock main;
  std::vector<VfpProc> procedures;
  std::vector<VfpClassDef> classes;
  bool emptyPathArea = false;      // as an object kept in a memo has it
  bool noDebug = false;            // compiled without debug information: no block-info or named line table
  std::string directory = "C:\\APP\\";
  std::string ownName = "PROG.FXP";
  std::string sourcePath = "C:\\APP\\PROG.PRG";
  std::uint32_t timeStamp = 0x5A3C8086;
  std::uint8_t language = 0xFC;
};

// Absolute positions of the pieces in the built bytes.
struct VfpBuilt {
  Bytes bytes;
  std::size_t base = 0;
  std::size_t main = 0;
  std::vector<std::size_t> procedureBlocks;
  std::vector<std::size_t> classBlocks;
  std::size_t procTable = 0;
  std::size_t classTable = 0;
  std::size_t lineTable = 0;
  std::size_t blockInfo = 0;
  std::size_t pathArea = 0;
  std::size_t trailer = 0;
};

VfpBuilt BuildVfpLayout(const Vfp& object);
Bytes BuildVfp(const Vfp& object);

// A counted name table: 00 55, the count, each name with a 16-bit length.
Bytes VfpNameTable(const std::vector<std::string>& names);

// A string literal of an expression: D9, the 16-bit length, the text.
Bytes Quoted(std::string_view text);

// A small program as applications carry them: CUSTOMER = "x", RETURN, and a
// procedure Helper that returns; compiled as ownName from sourcePath.
Vfp SmallVfpProgram(const std::string& ownName, const std::string& sourcePath);

// Little-endian writes into built bytes, for tests that damage a field.
void Poke16(Bytes& bytes, std::size_t at, std::uint16_t value);
void Poke32(Bytes& bytes, std::size_t at, std::uint32_t value);

}  // namespace fixture
