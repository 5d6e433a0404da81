// Runs the reading of an application over arbitrary bytes: the executable's
// block chain, the image's header and directory, every member read, each
// program member wrapped and decoded, each form or class library decoded
// with its memo member. The outputs are collected in memory. Every input
// must end in a designed way: decoded text, a verdict, or the "Disk Read
// Error" end of a damaged member. Any other end, a crash, a sanitizer
// report, a hang or runaway memory is a fault.
#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "container/executable.h"
#include "container/image.h"
#include "container/program_member.h"
#include "container/source.h"
#include "fuzz_input.h"
#include "platform/run_end.h"
#include "run/decode_file.h"
#include "run/decode_form.h"

namespace {

std::string screen;
std::string decoded;
std::string information;

void Check(const platform::RunEnded& end) {
  if (end.runTimeError && end.code == 100) return;
  fuzzinput::Undesigned("a member's decode", end);
}

void DecodeMembers(const container::Source& source, const container::Image& image) {
  for (std::size_t i = 0; i < image.members.size(); ++i) {
    const container::Member& member = image.members[i];
    std::vector<std::uint8_t> bytes;
    if (!container::ReadMember(source, image, member, bytes)) continue;
    decoded.clear();
    information.clear();
    try {
      if (member.type == container::kProgramMember) {
        std::vector<std::uint8_t> file;
        if (!container::WrapProgram(image, member, bytes, file)) continue;
        run::DecodeMemory(member.fileName, file.data(), file.size(), &decoded, &information);
      } else if (member.type == container::kFormMember || member.type == container::kClassLibraryMember) {
        std::size_t memoIndex = 0;
        std::vector<std::uint8_t> memo;
        if (!container::FindMemoPartner(image, i, memoIndex)) continue;
        if (!container::ReadMember(source, image, image.members[memoIndex], memo)) continue;
        run::DecodeFormToStrings(member.fileName, bytes, memo, &decoded, &information);
      }
    } catch (const platform::RunEnded& end) {
      Check(end);
    }
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fuzzinput::Begin(screen);
  container::Source source = container::MemorySource(std::span<const std::uint8_t>(data, size));
  std::int64_t start = 0;
  std::int64_t length = source.size;
  bool found = true;
  if (container::IsExecutable(source)) found = container::FindApplication(container::ReadBlocks(source), start, length);
  container::Image image;
  std::string problem;
  if (found && container::ReadImage(source, start, length, image, problem) == container::ImageState::Plain) {
    DecodeMembers(source, image);
  }
  fuzzinput::End();
  return 0;
}
