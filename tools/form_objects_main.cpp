// form_objects: the compiled objects of the forms and class libraries under
// a folder, as pairs the matcher scores.
//
//   form_objects OUTDIR FOLDER
//
// Every .SCX/.VCX under FOLDER with its .SCT/.VCT beside it gives, per
// object with OBJCODE and METHODS, OUTDIR/NNNNNN.FXP (the compiled object)
// and OUTDIR/NNNNNN.PRG (its methods), numbered in the order met; with an
// include file, OUTDIR/NNNNNN.H names the header found under FOLDER by that
// file's name (or the name alone when none is there). OUTDIR/objects.tsv
// lists number, table and object path. Nothing is written outside OUTDIR.
#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <iterator>
#include <map>
#include <string>
#include <vector>

#include "form_objects.h"

namespace {

namespace fs = std::filesystem;

std::string Upper(std::string s) {
  for (char& c : s)
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  return s;
}

bool ReadAll(const fs::path& path, std::string* out) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return false;
  out->assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  return true;
}

bool WriteAll(const fs::path& path, const std::string& bytes) {
  std::ofstream out(path, std::ios::binary);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  return static_cast<bool>(out);
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3) {
    std::cerr << "usage: form_objects OUTDIR FOLDER\n";
    return 2;
  }
  fs::path outdir = argv[1], folder = argv[2];
  std::error_code ec;
  fs::create_directories(outdir, ec);
  std::vector<fs::path> tables;
  std::map<std::string, fs::path> headers;  // upper-case file name -> first path
  for (auto it = fs::recursive_directory_iterator(folder, fs::directory_options::skip_permission_denied, ec);
       it != fs::recursive_directory_iterator(); it.increment(ec)) {
    if (ec) break;
    if (!it->is_regular_file(ec)) continue;
    std::string ext = Upper(it->path().extension().string());
    if (ext == ".SCX" || ext == ".VCX") tables.push_back(it->path());
    if (ext == ".H") headers.emplace(Upper(it->path().filename().string()), it->path());
  }
  std::sort(tables.begin(), tables.end());
  std::ofstream list(outdir / "objects.tsv");
  int number = 0;
  for (const fs::path& table : tables) {
    // The memo file beside the table: .SCT for .SCX, .VCT for .VCX, any case.
    std::string want = Upper(table.stem().string() + table.extension().string().substr(0, 3) + "T");
    fs::path memoPath;
    for (const auto& entry : fs::directory_iterator(table.parent_path(), ec))
      if (Upper(entry.path().filename().string()) == want) memoPath = entry.path();
    std::string tableBytes, memoBytes;
    if (memoPath.empty() || !ReadAll(table, &tableBytes) || !ReadAll(memoPath, &memoBytes)) continue;
    for (const match::FormObject& object : match::ReadFormObjects(tableBytes, memoBytes)) {
      char stem[16];
      std::snprintf(stem, sizeof stem, "%06d", ++number);
      bool written = WriteAll(outdir / (std::string(stem) + ".FXP"), object.objcode) &&
                     WriteAll(outdir / (std::string(stem) + ".PRG"), object.methods);
      if (written && !object.include.empty()) {
        std::string name = object.include;
        size_t slash = name.find_last_of("/\\:");
        if (slash != std::string::npos) name = name.substr(slash + 1);
        auto found = headers.find(Upper(name));
        written = WriteAll(outdir / (std::string(stem) + ".H"),
                           (found != headers.end() ? found->second.string() : name) + "\n");
      }
      if (!written) {
        std::cerr << "cannot write " << (outdir / stem) << "\n";
        return 1;
      }
      list << stem << "\t" << fs::relative(table, folder, ec).string() << "\t" << object.path << "\n";
    }
  }
  std::cout << number << " objects\n";
  return 0;
}
