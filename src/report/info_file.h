// The ".MAP" information file: the file's facts and the sorted names of
// every decoded block.
#pragma once

#include <string>

#include "decode/decode_context.h"
#include "decode/vfp_program.h"
#include "form/class_code.h"
#include "platform/clock.h"

namespace report {

// After the main program's lines: the header section and the main
// program's names. Nothing unless the information file is wanted.
void WriteInformationHeader(decode::DecodeContext& context);
// After each decoded procedure: its names.
void WriteProcedureNames(decode::DecodeContext& context);
// Visual FoxPro: the header section, before the first block's names; the
// object's path area names its source when it has one.
void WriteVfpInformationHeader(decode::DecodeContext& context, std::uint32_t sourceLines);
// After each block of a Visual FoxPro object: its names, whole.
void WriteVfpBlockNames(decode::DecodeContext& context, const decode::VfpBlockNames& block);
// A form or class library: its facts, and per class how many of its
// decoded method statements agree with METHODS where METHODS is kept.
void WriteFormInformation(decode::DecodeContext& context, bool library, const form::ClassCodeResult& result);
// The run date as the header shows it: month-day-year, without padding.
std::string RunDateText(const platform::Date& date);

}  // namespace report
