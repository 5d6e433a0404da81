#include "form/class_code.h"

#include <algorithm>
#include <cctype>
#include <map>
#include <span>
#include <string_view>

#include "decode/vfp_program.h"
#include "format/vfp_layout.h"

namespace form {
namespace {

char UpperAscii(char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c; }

bool SameName(std::string_view a, std::string_view b) {
  return a.size() == b.size() &&
         std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) { return UpperAscii(x) == UpperAscii(y); });
}

std::string Upper(std::string_view text) {
  std::string out(text);
  for (char& c : out) c = UpperAscii(c);
  return out;
}

std::string_view Trim(std::string_view text) {
  std::size_t start = text.find_first_not_of(" \t");
  if (start == std::string_view::npos) return {};
  std::size_t end = text.find_last_not_of(" \t");
  return text.substr(start, end - start + 1);
}

// The lines of a memo text (CR LF, or LF alone), without their line ends.
std::vector<std::string_view> Lines(std::string_view text) {
  std::vector<std::string_view> lines;
  std::size_t at = 0;
  while (at < text.size()) {
    std::size_t end = text.find('\n', at);
    std::string_view line = text.substr(at, end == std::string_view::npos ? std::string_view::npos : end - at);
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    lines.push_back(line);
    if (end == std::string_view::npos) break;
    at = end + 1;
  }
  return lines;
}

std::vector<std::string_view> NonEmptyLines(std::string_view text) {
  std::vector<std::string_view> lines;
  for (std::string_view line : Lines(text)) {
    if (!Trim(line).empty()) lines.push_back(line);
  }
  return lines;
}

// A text as a string expression the language reads back: in a delimiter
// it does not hold, its line breaks as CHR() calls between the pieces.
void AppendQuoted(std::string& out, std::string_view part) {
  bool everyDelimiter = part.find('"') != std::string_view::npos && part.find('\'') != std::string_view::npos &&
                        part.find(']') != std::string_view::npos;
  if (!out.empty() && !everyDelimiter) out += " + ";
  if (part.find('"') == std::string_view::npos) {
    out += '"' + std::string(part) + '"';
  } else if (part.find('\'') == std::string_view::npos) {
    out += '\'' + std::string(part) + '\'';
  } else if (part.find(']') == std::string_view::npos) {
    out += '[' + std::string(part) + ']';
  } else {
    // Every delimiter is in the text: the piece before its first " lacks
    // one, the " goes on its own, and the rest the same way.
    std::size_t cut = part.find('"');
    if (cut > 0) AppendQuoted(out, part.substr(0, cut));
    AppendQuoted(out, "\"");
    if (cut + 1 < part.size()) AppendQuoted(out, part.substr(cut + 1));
  }
}

std::string StringExpression(std::string_view text) {
  std::string out;
  std::size_t at = 0;
  auto piece = [&out](std::string_view part) { AppendQuoted(out, part); };
  while (at <= text.size()) {
    std::size_t end = text.find_first_of("\r\n", at);
    std::string_view part = text.substr(at, end == std::string_view::npos ? std::string_view::npos : end - at);
    if (!part.empty() || out.empty()) piece(part);
    if (end == std::string_view::npos) break;
    out += std::string(" + CHR(") + (text[end] == '\r' ? "13" : "10") + ")";
    at = end + 1;
  }
  return out;
}

// The property lines of a PROPERTIES memo. A long value (the designer's
// form for values past 255 characters) is stored as 517 bytes of 01, its
// length in 8 digits and the value, which may hold line breaks: it is
// written as a string expression.
std::vector<std::string> PropertyLines(std::string_view text) {
  constexpr std::string_view kLongMark = " = \x01";
  constexpr std::size_t kLengthDigits = 8;
  std::vector<std::string> lines;
  std::size_t at = 0;
  while (at < text.size()) {
    std::size_t end = text.find('\n', at);
    std::string_view line = text.substr(at, end == std::string_view::npos ? std::string_view::npos : end - at);
    std::size_t mark = line.find(kLongMark);
    std::size_t equals = line.find('=');
    if (mark != std::string_view::npos && mark + 1 == equals) {
      std::size_t digits = at + mark + 3;
      while (digits < text.size() && text[digits] == '\x01') ++digits;
      std::size_t length = 0;
      bool read = digits + kLengthDigits <= text.size();
      for (std::size_t k = 0; read && k < kLengthDigits; ++k) {
        char c = text[digits + k];
        if (c >= '0' && c <= '9') {
          length = length * 10 + static_cast<std::size_t>(c - '0');
        } else if (c != ' ') {
          read = false;
        }
      }
      std::size_t value = digits + kLengthDigits;
      if (read && length <= text.size() - value) {
        lines.push_back(std::string(Trim(line.substr(0, mark))) + " = " + StringExpression(text.substr(value, length)));
        at = value + length;
        if (text.substr(at, 2) == "\r\n") at += 2;
        continue;
      }
    }
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    line = Trim(line);
    // An empty value is an empty text: the assignment needs its quotes.
    if (!line.empty() && line.back() == '=') {
      lines.push_back(std::string(line) + " \"\"");
    } else if (!line.empty()) {
      lines.emplace_back(line);
    }
    if (end == std::string_view::npos) break;
    at = end + 1;
  }
  return lines;
}

// "AS class [OF library]" as the records name the class.
std::string ClassClause(const ObjectRecord& object) {
  std::string clause = " AS " + object.className;
  if (!object.classLocation.empty()) clause += " OF " + object.classLocation;
  return clause;
}

// A top-level object and the records it contains, in record order.
struct Group {
  std::size_t head = 0;
  std::vector<std::size_t> members;
};

// Each contained record goes to the top-level object its PARENT starts
// with; a PARENT that names none (a form renamed after its controls were
// written) goes to the last top-level object before it.
std::vector<Group> GroupObjects(const FormFile& file) {
  std::vector<Group> groups;
  for (std::size_t i = 0; i < file.objects.size(); ++i) {
    const ObjectRecord& object = file.objects[i];
    if (object.IsComment()) continue;
    if (object.parent.empty() || groups.empty()) {
      groups.push_back({i, {}});
      continue;
    }
    std::string_view top = std::string_view(object.parent).substr(0, object.parent.find('.'));
    auto named = std::find_if(groups.rbegin(), groups.rend(),
                              [&](const Group& g) { return SameName(file.objects[g.head].objectName, top); });
    (named != groups.rend() ? *named : groups.back()).members.push_back(i);
  }
  return groups;
}

// The object's path below the top-level object: PARENT without its first
// part, then OBJNAME.
std::string PathBelowTop(const ObjectRecord& object) {
  std::size_t dot = object.parent.find('.');
  if (dot == std::string::npos) return object.objectName;
  return object.parent.substr(dot + 1) + "." + object.objectName;
}

struct Member {
  std::string name;
  bool hidden = false;
};

std::vector<Member> ProtectedMembers(const ObjectRecord& object) {
  std::vector<Member> members;
  for (std::string_view line : NonEmptyLines(object.protectedMembers)) {
    line = Trim(line);
    bool hidden = line.back() == '^';
    if (hidden) line.remove_suffix(1);
    if (!line.empty()) members.push_back({std::string(line), hidden});
  }
  return members;
}

// A user-defined property or method of RESERVED3: "*" marks a method, "^"
// an array property; a description may follow the name.
struct UserMember {
  std::string name;
  std::string description;
  bool method = false;
  bool array = false;
};

std::vector<UserMember> UserMembers(const ObjectRecord& object) {
  std::vector<UserMember> members;
  for (std::string_view line : NonEmptyLines(object.reserved3)) {
    line = Trim(line);
    UserMember member;
    if (line.front() == '*') {
      member.method = true;
      line.remove_prefix(1);
    } else if (line.front() == '^') {
      member.array = true;
      line.remove_prefix(1);
    }
    std::size_t blank = line.find_first_of(" \t");
    member.name = std::string(line.substr(0, blank));
    if (blank != std::string_view::npos) member.description = std::string(Trim(line.substr(blank)));
    if (!member.name.empty()) members.push_back(std::move(member));
  }
  return members;
}

// The property a "name = value" line sets, in upper case.
std::string AssignedName(std::string_view line) {
  return Upper(Trim(line.substr(0, line.find('='))));
}

// The METHODS statements by the line they end on: a line ending in ";"
// goes on on the next one; comment lines are none.
std::map<std::uint32_t, std::string> SourceStatements(std::string_view methods) {
  std::map<std::uint32_t, std::string> statements;
  std::string pending;
  std::uint32_t number = 0;
  for (std::string_view line : Lines(methods)) {
    ++number;
    std::string_view text = Trim(line);
    if (pending.empty() && (text.starts_with("*") || (text.size() >= 4 && SameName(text.substr(0, 4), "NOTE") &&
                                                      (text.size() == 4 || text[4] == ' ')))) {
      continue;
    }
    if (!text.empty() && text.back() == ';') {
      pending += std::string(text.substr(0, text.size() - 1)) + " ";
      continue;
    }
    statements[number] = pending + std::string(text);
    pending.clear();
  }
  return statements;
}

struct Writer {
  decode::DecodeContext& context;
  const FormFile& file;
  ClassCodeResult result;

  void Line(std::string_view text, bool error = false) { decode::WriteVfpLine(context, text, error); }

  void WriteHead(const ObjectRecord& head, const std::vector<Member>& protectedMembers,
                 const std::vector<UserMember>& userMembers, const std::vector<std::string>& ownMethods) {
    Line("DEFINE CLASS " + head.objectName + ClassClause(head));
    auto isMethod = [&](const std::string& name) {
      return std::any_of(ownMethods.begin(), ownMethods.end(), [&](const std::string& m) { return SameName(m, name); }) ||
             std::any_of(userMembers.begin(), userMembers.end(),
                         [&](const UserMember& u) { return u.method && SameName(u.name, name); });
    };
    // Protected and hidden properties are declared in the body; methods by
    // their PROCEDURE line.
    for (bool hidden : {false, true}) {
      std::string list;
      for (const Member& member : protectedMembers) {
        if (member.hidden != hidden || isMethod(member.name)) continue;
        list += (list.empty() ? "" : ", ") + member.name;
      }
      if (!list.empty()) Line(std::string("\t") + (hidden ? "HIDDEN " : "PROTECTED ") + list);
    }
    for (const UserMember& member : userMembers) {
      if (!member.description.empty()) Line("\t*-- " + member.name + ": " + member.description);
    }
    std::vector<std::string> assigned;
    for (const std::string& line : PropertyLines(head.properties)) {
      assigned.push_back(AssignedName(line));
      Line("\t" + line);
    }
    // A user-defined property the class leaves at its default still needs
    // its declaration; an array one is declared with its dimensions.
    for (const UserMember& member : userMembers) {
      if (member.method) continue;
      std::string name = member.name.substr(0, member.name.find('['));
      if (std::find(assigned.begin(), assigned.end(), Upper(name)) != assigned.end()) continue;
      if (member.array) {
        Line("\tDIMENSION " + member.name);
      } else {
        Line("\t" + member.name + " = .F.");
      }
    }
  }

  void WriteAddObject(const ObjectRecord& object) {
    std::vector<std::string> properties = PropertyLines(object.properties);
    std::string head = "\tADD OBJECT " + PathBelowTop(object) + ClassClause(object);
    if (properties.empty()) {
      Line(head);
      return;
    }
    Line(head + " WITH ;");
    for (std::size_t i = 0; i < properties.size(); ++i) {
      Line("\t\t" + properties[i] + (i + 1 < properties.size() ? ", ;" : ""));
    }
  }

  // The methods of one record, named below the top-level object.
  void WriteMethods(std::size_t index, std::string_view prefix, const std::vector<Member>& protectedMembers,
                    ClassSummary& summary) {
    const ObjectRecord& object = file.objects[index];
    if (object.damaged) {
      Line("*!* Record " + std::to_string(object.record + 1) +
               ": a memo lies outside the memo file, its fields are left empty",
           true);
    }
    if (object.objectCode.empty()) return;
    std::span<const std::uint8_t> code = object.objectCode;
    format::VfpObject compiled = format::ReadVfpObject(code, 0, format::VfpWrapping::FullFile);
    std::string where = prefix.empty() ? object.objectName : std::string(prefix.substr(0, prefix.size() - 1));
    if (!compiled.read) {
      ++summary.unreadObjectCode;
      Line("*!* The compiled methods of " + where + " did not read (" + std::string(compiled.damage) + " at offset " +
               std::to_string(compiled.damageAt) + ")",
           true);
      return;
    }
    if (compiled.noDebug) ++summary.noDebugObjects;
    bool compare = !object.methods.empty() && !compiled.noDebug;
    std::map<std::uint32_t, std::string> source;
    if (compare) source = SourceStatements(object.methods);
    RestoredMethods restored{index, {}};

    if (compiled.main.recordCount > 0) {
      Line("*!* Statements of " + where + " outside its methods:", true);
      decode::WriteVfpStatements(context, code, compiled.main);
    }
    for (const format::VfpProcedure& procedure : compiled.procedures) {
      std::string name(procedure.name);
      std::string visibility;
      if (prefix.empty()) {
        for (const Member& member : protectedMembers) {
          if (SameName(member.name, name)) visibility = member.hidden ? "HIDDEN " : "PROTECTED ";
        }
      }
      Line(visibility + "PROCEDURE " + std::string(prefix) + name);
      std::vector<std::string> statements;
      decode::WriteVfpStatements(context, code, procedure.block, &statements);
      Line("ENDPROC");
      ++summary.methods;
      summary.statements += statements.size();
      restored.text += "PROCEDURE " + name + "\r\n";
      for (const std::string& statement : statements) restored.text += statement + "\r\n";
      restored.text += "ENDPROC\r\n";
      if (!compare) continue;
      std::vector<std::uint32_t> lines = format::VfpRecordLines(code, compiled, procedure.block);
      if (lines.size() != statements.size()) continue;
      for (std::size_t i = 0; i < lines.size(); ++i) {
        auto found = source.find(lines[i]);
        if (found == source.end()) continue;
        ++summary.compared;
        if (ComparableStatement(found->second) == ComparableStatement(statements[i])) ++summary.agreeing;
      }
    }
    if (object.methods.empty() && !compiled.procedures.empty()) result.restored.push_back(std::move(restored));
  }

  void WriteGroup(const Group& group) {
    const ObjectRecord& head = file.objects[group.head];
    ClassSummary summary;
    summary.name = head.objectName;
    summary.objects = 1 + group.members.size();
    std::vector<Member> protectedMembers = ProtectedMembers(head);
    std::vector<UserMember> userMembers = UserMembers(head);
    std::vector<std::string> ownMethods;
    if (!head.objectCode.empty()) {
      format::VfpObject compiled = format::ReadVfpObject(head.objectCode, 0, format::VfpWrapping::FullFile);
      for (const format::VfpProcedure& procedure : compiled.procedures) ownMethods.emplace_back(procedure.name);
    }
    WriteHead(head, protectedMembers, userMembers, ownMethods);
    for (std::size_t member : group.members) WriteAddObject(file.objects[member]);
    WriteMethods(group.head, "", protectedMembers, summary);
    // A user-defined method without code is declared all the same.
    for (const UserMember& member : userMembers) {
      if (!member.method) continue;
      if (std::any_of(ownMethods.begin(), ownMethods.end(), [&](const std::string& m) { return SameName(m, member.name); })) {
        continue;
      }
      std::string visibility;
      for (const Member& p : protectedMembers) {
        if (SameName(p.name, member.name)) visibility = p.hidden ? "HIDDEN " : "PROTECTED ";
      }
      Line(visibility + "PROCEDURE " + member.name);
      Line("ENDPROC");
    }
    for (std::size_t member : group.members) {
      WriteMethods(member, PathBelowTop(file.objects[member]) + ".", {}, summary);
    }
    Line("ENDDEFINE");
    Line("*");
    result.classes.push_back(std::move(summary));
  }
};

}  // namespace

std::string ComparableStatement(std::string_view statement) {
  std::string out;
  out.reserve(statement.size());
  char quote = 0;
  char previous = 0;  // the last character written outside a string
  auto nameCharacter = [](char c) { return std::isalnum(static_cast<unsigned char>(c)) || c == '_'; };
  auto word = [&](std::size_t at, std::string_view text) {
    if (statement.size() - at < text.size()) return false;
    for (std::size_t k = 0; k < text.size(); ++k) {
      if (UpperAscii(statement[at + k]) != text[k]) return false;
    }
    return true;
  };
  // The command word as far as its first four letters: the language reads
  // no more of it (LPARAMETER, REPL).
  std::size_t start = statement.find_first_not_of(" \t");
  std::size_t first = start == std::string_view::npos ? 0 : start;
  std::size_t firstEnd = first;
  while (firstEnd < statement.size() && std::isalpha(static_cast<unsigned char>(statement[firstEnd]))) ++firstEnd;
  bool commandWord = firstEnd - first >= 4 && (firstEnd == statement.size() || statement[firstEnd] == ' ');
  for (std::size_t i = 0; i < statement.size(); ++i) {
    char c = statement[i];
    if (quote != 0) {
      if (c == quote) {
        out += '"';
        quote = 0;
        previous = '"';
      } else {
        out += c;
      }
      continue;
    }
    if (commandWord && i == first + 4 && firstEnd > i) {
      i = firstEnd - 1;
      continue;
    }
    if (c == '&' && i + 1 < statement.size() && statement[i + 1] == '&') break;
    if (c == ' ' || c == '\t') continue;
    // Operators the language spells more than one way.
    if ((c == '<' && i + 1 < statement.size() && statement[i + 1] == '>') ||
        (c == '!' && i + 1 < statement.size() && statement[i + 1] == '=')) {
      out += '#';
      ++i;
      previous = '#';
      continue;
    }
    if (c == '!') {
      out += "NOT ";
      previous = ' ';
      continue;
    }
    if (c == '.' && !nameCharacter(previous)) {
      std::size_t taken = word(i, ".NOT.") ? 5 : word(i, ".AND.") ? 5 : word(i, ".OR.") ? 4 : 0;
      if (taken > 0) {
        std::string_view spelled = statement.substr(i + 1, taken - 2);
        out += ' ' + Upper(spelled) + ' ';
        i += taken - 1;
        previous = ' ';
        continue;
      }
    }
    bool subscript = nameCharacter(previous) || previous == ')' || previous == ']';
    if (c == '[' && subscript) {
      out += '(';
      previous = '[';
      continue;
    }
    if (c == ']') {
      out += ')';
      previous = ']';
      continue;
    }
    if (c == '"' || c == '\'' || c == '[') {
      quote = c == '[' ? ']' : c;
      out += '"';
      continue;
    }
    out += UpperAscii(c);
    previous = c;
  }
  // The blanks written around NOT, AND and OR are not compared either.
  std::erase(out, ' ');
  return out;
}

ClassCodeResult WriteClassCode(decode::DecodeContext& context, const FormFile& file) {
  Writer writer{context, file, {}};
  for (const Group& group : GroupObjects(file)) writer.WriteGroup(group);
  return std::move(writer.result);
}

}  // namespace form
