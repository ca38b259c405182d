// The corpus of what people write (tests/notations/forms.txt) through every
// entry that reads a problem: the file, grading (as the task and as the
// answer) and the command line's options; and the notations table of the
// documentation held against it.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "reading/notation.h"
#include "reference.h"
#include "teaching/grade.h"
#include "test_text.h"

namespace morvelin {
namespace {

struct Form {
  int line = 0;
  std::string title;
  bool letters = false;
  std::string input;
  std::string expected;  // the problem_text, or "!" and the error's name
};

std::string trimmed(const std::string& s) {
  const std::size_t first = s.find_first_not_of(' ');
  return first == std::string::npos ? "" : s.substr(first);
}

std::string file_text(const char* path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream out;
  out << in.rdbuf();
  return out.str();
}

// Every form of the corpus. A line "@ title" starts a form and "= ..." or
// "! ..." ends it; every line between is its input, and lines outside
// forms are the corpus's own comments.
std::vector<Form> load_forms() {
  std::vector<Form> forms;
  std::istringstream in(file_text(MORVELIN_FORMS));
  std::string line;
  bool inside = false;
  for (int number = 1; std::getline(in, line); ++number) {
    if (!inside && line.rfind("@ ", 0) == 0) {
      Form& f = forms.emplace_back();
      f.line = number;
      f.title = line.substr(2);
      if (const std::size_t bar = f.title.find(" | letters"); bar != std::string::npos) {
        f.letters = true;
        f.title.erase(bar);
      }
      inside = true;
    } else if (inside && (line.rfind("= ", 0) == 0 || line == "=" || line.rfind("! ", 0) == 0)) {
      forms.back().expected = line[0] == '!' ? line : trimmed(line.substr(1));
      inside = false;
    } else if (inside) {
      forms.back().input += line + "\n";
    }
  }
  return forms;
}

std::string error_name(ReadErrorKind kind) {
  switch (kind) {
    case ReadErrorKind::kJoinDependency: return "join-dependency";
    case ReadErrorKind::kAmbiguous: return "ambiguous";
    case ReadErrorKind::kChainedArrows: return "chained-arrows";
    case ReadErrorKind::kUnclosedBracket: return "unclosed-bracket";
    case ReadErrorKind::kUnopenedBracket: return "unopened-bracket";
    case ReadErrorKind::kRelationNotCovered: return "relation-not-covered";
    case ReadErrorKind::kOutsideRelation: return "outside-relation";
    case ReadErrorKind::kJoinNotCovering: return "join-not-covering";
    case ReadErrorKind::kAmbiguousLeftSide: return "ambiguous-left-side";
  }
  return "?";
}

// The corpus and the tables here are UTF-8.
ReadingSettings utf8_settings(bool letters) {
  ReadingSettings s;
  s.single_letters = letters;
  s.encoding = Encoding::kUtf8;
  return s;
}

ReadingSettings settings_of(const Form& f) { return utf8_settings(f.letters); }

std::string read_as(const Form& f) {
  const Reading r = read_notation(f.input, settings_of(f));
  if (r.error) return "! " + error_name(r.error->kind);
  return trimmed(problem_text(r));
}

// A form's expected problem written the plain way, a token a line.
std::string plain_problem(const Reading& r) {
  std::string out;
  for (const std::string& c : r.components) out += c + "\n";
  for (const fuggoseg& f : r.deps) out += names_text(f.X) + "->" + names_text(f.Y) + "\n";
  for (const MultivaluedDependency& m : r.mvds) out += names_text(m.X) + "->>" + names_text(m.Y) + "\n";
  return out;
}

TEST(Forms, TheCorpusHoldsAHundredForms) {
  const std::vector<Form> forms = load_forms();
  EXPECT_GE(forms.size(), 100u);
  for (const Form& f : forms) EXPECT_FALSE(f.expected.empty()) << "line " << f.line << ": " << f.title;
}

TEST(Forms, EachReadsAsItMustThroughTheFile) {
  for (const Form& f : load_forms()) EXPECT_EQ(read_as(f), f.expected) << "line " << f.line << ": " << f.title;
}

// No form gives another problem than the plain reading without saying so.
TEST(Forms, WhatIsReadOtherwiseIsNoted) {
  for (const Form& f : load_forms()) {
    if (f.letters) continue;  // asked for: every split is noted by the single-letter rule itself
    const Reading r = read_notation(f.input, settings_of(f));
    // Multivalued and join dependencies are notations of their own, read
    // as they stand.
    if (r.error || !r.mvds.empty() || !r.jds.empty()) continue;
    const testing::LiteralReading plain = testing::literal_reading(f.input);
    if (problem_text(r) == problem_text(plain.components, plain.deps)) continue;
    const bool noted = std::any_of(r.items.begin(), r.items.end(), [](const Item& i) { return i.noted; });
    EXPECT_TRUE(noted) << "line " << f.line << ": " << f.title;
  }
}

// Grading reads the task and the answers with the same reader: a form as
// the answer to its own plain problem, and as the task of it, agrees on
// every name and dependency.
TEST(Forms, GradingReadsTheTaskAndTheAnswerAlike) {
  for (const Form& f : load_forms()) {
    const Reading r = read_notation(f.input, settings_of(f));
    if (r.error || r.components.empty() || !r.jds.empty()) continue;
    const std::string plain = plain_problem(r);
    for (const bool form_is_task : {false, true}) {
      const std::string& task = form_is_task ? f.input : plain;
      const std::string& answer = form_is_task ? plain : f.input;
      const Grade g = grade_answer(task, Encoding::kUtf8, answer, Encoding::kUtf8, std::nullopt, 100000, f.letters);
      SCOPED_TRACE("line " + std::to_string(f.line) + ": " + f.title + (form_is_task ? " (task)" : " (answer)"));
      EXPECT_FALSE(g.no_component);
      EXPECT_EQ(join(g.missing), "");
      EXPECT_EQ(join(g.extra), "");
      if (!r.deps.empty()) {
        EXPECT_EQ(g.equivalent, std::optional<bool>(true));
      }
    }
  }
}

// What the command line gives (--closure, --implies) and an answer's parts
// read by the problem's rules.
TEST(Forms, OptionsReadNamesAndDependenciesAsTheFileDoes) {
  const struct {
    const char* text;
    bool letters;
    const char* expected;  // read_names joined by ','
  } names[] = {
      {"A,B", false, "A,B"}, {"A, B", false, "A,B"},         {"{A,B}", false, "A,B"},
      {"A B", false, "A,B"}, {"$\\{A, B\\}$", false, "A,B"}, {"AB", true, "A,B"},
      {"AB", false, "AB"},   {"A\xC2\xA0, B", false, "A,B"}, {"N\xC3\xA9v, C\xC3\xADm", false, "N\xC3\xA9v,C\xC3\xADm"},
  };
  const struct {
    const char* text;
    bool letters;
    const char* expected;  // read_dependency as X->Y, or "none"
  } dependencies[] = {
      {"A->C", false, "A->C"},
      {"A -> C", false, "A->C"},
      {"A\xE2\x86\x92"
       "C",
       false, "A->C"},
      {"A \\to C", false, "A->C"},
      {"{A,B} -> {C}", false, "A,B->C"},
      {"A B -> C", false, "A,B->C"},
      {"A, B -> C", false, "A,B->C"},
      {"AB->C", true, "A,B->C"},
      {"AB->C", false, "AB->C"},
      {"A=>C", false, "A->C"},
      {"->C", false, "->C"},
      {" -> ", false, "->"},
      {"A->>B", false, "none"},
      {"A->B->C", false, "none"},
      {"A,B", false, "none"},
  };
  for (const auto& c : names) EXPECT_EQ(names_text(read_names(c.text, utf8_settings(c.letters))), c.expected) << c.text;
  for (const auto& c : dependencies) {
    const std::optional<fuggoseg> f = read_dependency(c.text, utf8_settings(c.letters));
    EXPECT_EQ(f ? names_text(f->X) + "->" + names_text(f->Y) : "none", c.expected) << c.text;
  }
}

// Every example of the documentation's notations table stands in the
// corpus, where it is read and checked.
TEST(Forms, TheDocumentedNotationsAreInTheCorpus) {
  std::string inputs;
  for (const Form& f : load_forms()) inputs += f.input + "\n";
  std::istringstream doc(file_text(MORVELIN_NOTATIONS_DOC));
  std::string line;
  int examples = 0;
  while (std::getline(doc, line)) {
    if (line.rfind("| ", 0) != 0) continue;
    // The third column: its `examples`, a ⏎ between two standing for a line end.
    std::size_t bar = line.find(" | ");
    bar = bar == std::string::npos ? bar : line.find(" | ", bar + 3);
    const std::size_t end = bar == std::string::npos ? bar : line.find(" | ", bar + 3);
    if (end == std::string::npos) continue;
    const std::string cell = line.substr(bar + 3, end - bar - 3);
    for (std::size_t at = cell.find('`'); at != std::string::npos;) {
      const std::size_t close = cell.find('`', at + 1);
      if (close == std::string::npos) break;
      std::string example = cell.substr(at + 1, close - at - 1);
      at = cell.find('`', close + 1);
      if (cell.compare(close + 1, 6, " \xE2\x8F\x8E `") == 0 && at != std::string::npos) {
        const std::size_t next = cell.find('`', at + 1);
        example += "\n" + cell.substr(at + 1, next - at - 1);
        at = cell.find('`', next + 1);
      }
      ++examples;
      EXPECT_NE(inputs.find(example), std::string::npos) << example;
    }
  }
  EXPECT_GT(examples, 30);
}

}  // namespace
}  // namespace morvelin
