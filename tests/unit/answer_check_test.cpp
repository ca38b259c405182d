// A student's answer by parts: each part is held against the definitions on
// random problems, with right answers written otherwise than the program
// writes them and wrong ones of every kind.
#include <gtest/gtest.h>

#include <algorithm>
#include <random>

#include "analyses/cover.h"
#include "base/texts.h"
#include "problem/names.h"
#include "reading/notation.h"
#include "random_problem.h"
#include "reference.h"
#include "teaching/answer_check.h"
#include "teaching/grade.h"

namespace morvelin {
namespace {

using testing::implies;

// Checks how an answer is cut up, before any judging: what stays as the decomposition, and which
// parts are found in which order. The headings vary in accents, case, spacing, language and
// encoding.
TEST(AnswerParts, HeadingsReadWithoutAccentsOrCase) {
  const struct {
    std::string answer;
    Encoding encoding;
    const char* decomposition;  // with its line ends dropped
    const char* parts;          // a letter per part: c, k, f(cover), n, l, p, d(the decomposition's form)
  } cases[] = {
      {"A,B B,C\n", Encoding::kUtf8, "A,B B,C", ""},
      {"R1: A,B\nR2: B,C\n", Encoding::kUtf8, "R1: A,BR2: B,C", ""},  // a named component is no heading
      {"A,B\nKulcsok: A\nLez\xC3\xA1rt: {A}+ = A,B\n", Encoding::kUtf8, "A,B", "kc"},
      {"Lez\xE1rt: {A}+ = A\nMinim\xE1lis fed\xE9s: A->B\n", Encoding::kWindows1250, "", "cf"},
      {"KEYS: A\nminimal  cover:\nA->B\nB->C\nNormal form: 3NF\n", Encoding::kUtf8, "", "kfn"},
      {"A felbont\xC3\xA1s norm\xC3\xA1lform\xC3\xA1ja: 2NF\nDecomposition normal form: BCNF\n", Encoding::kUtf8, "",
       "dd"},
      {"Vesztesegmentes: igen\nFuggosegorzo: nem\nFelbontas: A,B; B,C\n", Encoding::kUtf8, "A,B; B,C", "lp"},
  };
  for (const auto& c : cases) {
    const AnswerParts parts = split_answer(c.answer, c.encoding);
    // Line ends are erased and not replaced, so two lines run together, as in "R1: A,BR2: B,C".
    // One leading space, left after a heading such as "Felbontas:", is dropped as well.
    std::string decomposition = parts.decomposition;
    decomposition.erase(std::remove(decomposition.begin(), decomposition.end(), '\n'), decomposition.end());
    if (!decomposition.empty() && decomposition[0] == ' ') decomposition.erase(0, 1);
    EXPECT_EQ(decomposition, std::string(c.decomposition)) << c.answer;
    std::string kinds;
    // The kind's numeric value picks the letter, so this string follows the order of the
    // AnswerPart enumerators. Reordering them, or adding one past the seventh, calls for a change
    // here.
    for (const auto& part : parts.parts) kinds += "ckfnlpd"[static_cast<int>(part.kind)];
    EXPECT_EQ(kinds, c.parts) << c.answer;
  }
  // A part's text is kept as written, from right after the colon up to the next heading. The line
  // "B->C" has no heading and so still belongs to the cover.
  EXPECT_EQ(split_answer("Fedes: A->B\nB->C\nKulcsok: A\n", Encoding::kUtf8).parts[0].text, " A->B\nB->C\n");
}

// The definition of a minimal cover of F: equivalent to F, one name on
// each right side, no dependency the others imply, no left name without
// which the dependency still follows.
bool minimal_cover_by_definition(const Schema& task, const std::vector<Schema::Dependency>& g) {
  const std::size_t columns = task.columns.size();
  for (const auto& d : g) {
    // This has to come first: it also turns away an empty right side, and the checks below read
    // rhs[0].
    if (d.rhs.size() != 1) return false;
    if (!implies(task.deps, columns, d.lhs, d.rhs[0])) return false;
  }
  // The other direction of equivalence: each name on a right side of the task must follow from g,
  // so a cover that lost something fails here.
  for (const auto& f : task.deps)
    for (const int y : f.rhs)
      if (!implies(g, columns, f.lhs, y)) return false;
  // Dependencies are left out by position, so of two equal ones each is implied by the other and
  // the answer is no cover. A->A fails as well, since A follows from A without it.
  for (std::size_t i = 0; i < g.size(); ++i) {
    std::vector<Schema::Dependency> others = g;
    others.erase(others.begin() + static_cast<std::ptrdiff_t>(i));
    if (implies(others, columns, g[i].lhs, g[i].rhs[0])) return false;
    for (std::size_t k = 0; k < g[i].lhs.size(); ++k) {
      std::vector<int> smaller = g[i].lhs;
      smaller.erase(smaller.begin() + static_cast<std::ptrdiff_t>(k));
      // The shorter left side is tried against all of g, the dependency itself included, as the
      // others may lead back to the name left out.
      if (implies(g, columns, smaller, g[i].rhs[0])) return false;
    }
  }
  return true;
}

// Writes a set in a random order with ", " between names, unlike the program's own form. The
// columns are taken by value, so the shuffle leaves the caller's set as it was.
std::string names_written(const Schema& s, std::vector<int> columns, std::mt19937& rng) {
  std::shuffle(columns.begin(), columns.end(), rng);
  std::string out;
  for (const int c : columns) out += (out.empty() ? "" : ", ") + s.columns[static_cast<std::size_t>(c)];
  return out;
}

// Checks one part alone and gives back its verdict. It also holds verdict and notes together: a
// wrong answer must have a note and a right one none. An answer without a verdict passes only if
// it has no note, so text meant to be unreadable does not belong here.
std::optional<bool> check_one(const Schema& task, AnswerPart kind, const std::string& text) {
  const std::vector<PartCheck> checks = check_parts(task, Encoding::kUtf8, {{kind, text}}, 100000);
  EXPECT_EQ(checks[0].right.value_or(true), checks[0].notes.empty()) << text;
  return checks[0].right;
}

// For each random problem, writes answers of three kinds and expects the checker's verdict to
// equal one worked out from the references. The altered answers can still be right by chance, so
// none is simply expected to be wrong.
TEST(AnswerParts, ClosuresKeysAndCoversAgreeWithTheDefinitions) {
  std::mt19937 rng(20261216);
  testing::RandomSettings settings;
  settings.names = 5;
  settings.min_components = 1;
  settings.wide_percent = 0;
  settings.outside_percent = 0;
  settings.empty_lhs_percent = 0;
  settings.max_lhs = 2;
  settings.max_rhs = 2;
  int wrong_covers = 0, right_covers = 0;
  for (int round = 0; round < 300; ++round) {
    const std::string problem = testing::random_problem(rng, settings).text();
    const Schema task = read_schema(problem);
    const int n = static_cast<int>(task.universe_size);
    // Keys are of the components' names; the reference takes every column.
    if (n == 0 || task.universe_size != task.columns.size()) continue;
    // Each name is taken with a chance of most in n, so most is the size to expect and not an
    // upper bound: with n = 5, pick(1) takes one name on average but can take none or all five.
    // The columns come out in ascending order.
    auto pick = [&](int most) {
      std::vector<int> set;
      for (int c = 0; c < n; ++c)
        if (static_cast<int>(rng() % static_cast<unsigned>(n)) < most) set.push_back(c);
      return set;
    };

    // A closure: its own, written otherwise, is right; any other set is not.
    const std::vector<int> start = pick(1);
    std::vector<char> marks(task.columns.size(), 0);
    for (const int c : start) marks[static_cast<std::size_t>(c)] = 1;
    marks = testing::closure_by_passes(task.deps, marks);
    std::vector<int> closure;
    for (std::size_t c = 0; c < marks.size(); ++c)
      if (marks[c]) closure.push_back(static_cast<int>(c));
    // The start set is written once, and both the right and the random closure are given for it.
    const std::string x = "{" + names_written(task, start, rng) + "}+ = ";
    EXPECT_EQ(check_one(task, AnswerPart::kClosure, x + names_written(task, closure, rng)), true);
    const std::vector<int> other = pick(3);
    // The random set may happen to be the closure. Both lists are ascending, so comparing them as
    // vectors compares the sets.
    EXPECT_EQ(check_one(task, AnswerPart::kClosure, x + names_written(task, other, rng)), other == closure);

    // Keys: every key, in any order, is right; a list missing one, with a
    // superkey that is not minimal, or a set that is no superkey, is not.
    const std::vector<std::vector<int>> keys = testing::keys_by_subsets(task);
    std::vector<std::vector<int>> listed = keys;
    // One value in four leaves the list as it is. The others drop a key, add a random set, or
    // widen the first key.
    switch (rng() % 4) {
      case 1:
        if (!listed.empty()) listed.erase(listed.begin() + static_cast<long>(rng() % listed.size()));
        break;
      case 2:
        // The added set may be no superkey, a superkey that is not minimal, or a key already
        // listed. In the last case the list is wrong only for the repeat.
        if (std::vector<int> set = pick(2); !set.empty()) listed.push_back(set);
        break;
      case 3:
        // A key of all n names has no name left to add. Otherwise the lowest missing one is added,
        // which leaves a superkey that is no longer minimal.
        if (!listed.empty() && static_cast<int>(listed[0].size()) < n) {
          std::vector<int> wider = listed[0];
          for (int c = 0; c < n; ++c)
            if (!std::count(wider.begin(), wider.end(), c)) {
              wider.push_back(c);
              break;
            }
          // Puts the new name in its place, since the comparison below needs the columns of each
          // key in ascending order.
          listed[0] = sorted_unique(wider);
        }
        break;
      default: break;
    }
    std::shuffle(listed.begin(), listed.end(), rng);
    std::string written;
    for (const auto& key : listed) written += (written.empty() ? "" : "; ") + names_written(task, key, rng);
    std::vector<std::vector<int>> a = listed, b = keys;
    std::sort(a.begin(), a.end());
    a.erase(std::unique(a.begin(), a.end()), a.end());
    std::sort(b.begin(), b.end());
    // The first test compares the sets of keys with repeats dropped, the second makes a repeat
    // wrong: for keys A and B, the list A, B, A gives a == b but has three entries where a has
    // two.
    const bool keys_right = a == b && a.size() == listed.size();
    // With the only key dropped there is nothing to write, and an empty text is not put to the
    // checker.
    if (!written.empty()) {
      EXPECT_EQ(check_one(task, AnswerPart::kKeys, written), keys_right) << problem << "\n" << written;
    }

    // Covers: the program's own, written otherwise, and random sets of
    // dependencies over the names, each judged as the definition does.
    std::vector<Schema::Dependency> cover;
    // Starts from the program's own cover, which goes in first and unchanged; three copies then
    // have a dependency dropped, one added or a left side widened, each by chance.
    const MinimalCover mc = minimal_cover(task, false);
    for (const int k : mc.kept) cover.push_back(mc.reduced[static_cast<std::size_t>(k)]);
    std::vector<std::vector<Schema::Dependency>> candidates = {cover};
    for (int extra = 0; extra < 3; ++extra) {
      std::vector<Schema::Dependency> g = cover;
      // The test for empty comes first, as the remainder by a size of zero would be undefined.
      if (!g.empty() && rng() % 2) g.erase(g.begin() + static_cast<long>(rng() % g.size()));
      if (rng() % 2) {
        std::vector<int> lhs = pick(2), rhs = pick(1);
        if (!lhs.empty() && !rhs.empty()) g.push_back({lhs, rhs});
      }
      if (!g.empty() && rng() % 2) {
        // Taken by reference, so the wider left side lands in g. The name drawn may already be
        // there; sorted_unique then removes the repeat and the dependency stays as it was.
        auto& d = g[rng() % g.size()];
        d.lhs.push_back(static_cast<int>(rng() % static_cast<unsigned>(n)));
        d.lhs = sorted_unique(d.lhs);
      }
      candidates.push_back(g);
    }
    for (std::vector<Schema::Dependency>& g : candidates) {
      std::shuffle(g.begin(), g.end(), rng);
      // The opening brace is already in the text, so a size above 1 means that a dependency has
      // been written and a separator is due.
      std::string text = "{";
      for (const auto& d : g)
        text +=
            (text.size() > 1 ? "; " : "") + names_written(task, d.lhs, rng) + " -> " + names_written(task, d.rhs, rng);
      text += "}";
      // A cover with no dependencies is handed in as empty text and not as a pair of braces.
      if (g.empty()) text = "";
      const bool by_definition = minimal_cover_by_definition(task, g);
      EXPECT_EQ(check_one(task, AnswerPart::kCover, text), by_definition) << problem << "\n" << text;
      (by_definition ? right_covers : wrong_covers)++;
    }
  }
  // Both kinds were met, many times.
  EXPECT_GT(right_covers, 100);
  EXPECT_GT(wrong_covers, 100);
}

TEST(AnswerParts, NormalFormAndYesNo) {
  // A is the only key, and C depends on it through B, which keeps the schema out of 3NF. The
  // components share B, and B->C makes B a key of the second, so the join is lossless.
  const Schema task = read_schema("A,B B,C A->B B->C");  // lossless, preserving; the schema is 2NF
  const struct {
    AnswerPart kind;
    const char* text;
    std::optional<bool> right;
    const char* note;  // the first note, or null
  } cases[] = {
      {AnswerPart::kNormalForm, " 2NF", true, nullptr},
      // As students write a form: numbered, spelled out, in either language.
      {AnswerPart::kNormalForm, "2. normálforma", true, nullptr},
      {AnswerPart::kNormalForm, "második normálforma", true, nullptr},
      {AnswerPart::kNormalForm, "second normal form", true, nullptr},
      {AnswerPart::kNormalForm, "2. NF", true, nullptr},
      {AnswerPart::kNormalForm, "első normálforma", false, text::kAnsFormIs},
      {AnswerPart::kNormalForm, "Boyce-Codd normal form", false, text::kAnsFormIs},
      {AnswerPart::kNormalForm, "normálforma", std::nullopt, text::kAnsExpectForm},
      {AnswerPart::kNormalForm, "3nf", false, text::kAnsFormIs},
      {AnswerPart::kNormalForm, "fifth", std::nullopt, text::kAnsExpectForm},
      {AnswerPart::kDecompositionForm, "bcnf", true, nullptr},  // both components are
      {AnswerPart::kDecompositionForm, "3NF", false, text::kAnsDecompositionFormIs},
      {AnswerPart::kLossless, "igen", true, nullptr},
      {AnswerPart::kLossless, "No", false, text::kAnsTaskLossless},
      {AnswerPart::kPreserving, "yes", true, nullptr},
      {AnswerPart::kPreserving, "talán", std::nullopt, text::kAnsExpectYesNo},
      {AnswerPart::kClosure, "A,B,C", std::nullopt, text::kAnsExpectClosure},
      {AnswerPart::kClosure, "{A}+ = A,B,C,Q", false, text::kAnsUnknownName},
      {AnswerPart::kKeys, "A; A", false, text::kAnsRepeated},
      {AnswerPart::kCover, "A->B; B->C; A->C", false, text::kAnsRedundantDep},
      {AnswerPart::kCover, "A->B,C; B->C", false, text::kAnsNotSingle},
      {AnswerPart::kCover, "A->B", false, text::kAnsTaskNotFromAnswer},
      {AnswerPart::kCover, "A->B; B->C; C->A", false, text::kAnsNotFromTask},
      {AnswerPart::kCover, "none", std::nullopt, text::kAnsExpectCover},
  };
  // A text that cannot be read as an answer of its kind gets no verdict, only a note on what was
  // expected. That is kept apart from false, which stands for an answer that was read and found
  // wrong.
  for (const auto& c : cases) {
    const PartCheck check = check_parts(task, Encoding::kUtf8, {{c.kind, c.text}}, 100000)[0];
    EXPECT_EQ(check.right, c.right) << c.text;
    // These are character pointers, so the comparison is by address: the note has to be the
    // constant from text:: itself, not a copy with the same words.
    EXPECT_EQ(check.notes.empty() ? nullptr : check.notes[0].first, c.note) << c.text;
  }
  // From A the first dependency gives B, and then A,B->C gives C, so B is not needed on the left.
  // The note's second half must name the extra name, its dependency and the closure that proves
  // it.
  const PartCheck extraneous =
      check_parts(read_schema("A,B,C A->B A,B->C"), Encoding::kUtf8, {{AnswerPart::kCover, "A->B; A,B->C"}}, 100000)[0];
  ASSERT_EQ(extraneous.notes.size(), 1u);
  EXPECT_EQ(extraneous.notes[0].first, text::kAnsRedundantName);
  EXPECT_EQ(extraneous.notes[0].second, "B: A,B->C ({A}+ = A,B,C)");
}

// Covers an answer made only of parts, one with a decomposition too, and one with neither.
TEST(AnswerParts, GradingCountsPartsBesideTheDecomposition) {
  const std::string task = "A,B,C A->B B->C";
  const Grade parts_only =
      grade_answer(task, Encoding::kUtf8, "Kulcsok: A\nLezárt: {B}+ = B\n", Encoding::kUtf8, std::nullopt, 100000);
  // An answer without a decomposition is not faulted for having no component as long as it holds
  // parts to grade.
  EXPECT_FALSE(parts_only.no_component);
  EXPECT_FALSE(parts_only.decomposition);
  // The key is right, since A gives B and B gives C, but the closure given leaves out C, so one of
  // two parts passes.
  EXPECT_EQ(parts_only.passed_of(), std::make_pair(1, 2));  // {B}+ is B,C
  const Grade both =
      grade_answer(task, Encoding::kUtf8, "A,B B,C\nNormalforma: 2NF\n", Encoding::kUtf8, std::nullopt, 100000);
  // The normal form is one of the six points; the others come from checking the decomposition, and
  // both go into one total.
  EXPECT_EQ(both.passed_of(), std::make_pair(6, 6));
  EXPECT_TRUE(grade_answer(task, Encoding::kUtf8, "\n", Encoding::kUtf8, std::nullopt, 100000).no_component);
  // The feedback has to name the closure that was wrong. The text looked for is plain ASCII, so
  // the check does not depend on how accented letters are encoded.
  EXPECT_NE(grade_feedback("x", parts_only, std::nullopt).find("{B}+: hib"), std::string::npos);
}

}  // namespace
}  // namespace morvelin

namespace morvelin {
namespace {

// Keys as students list them, under the single-letter convention and not:
// each way separates the same keys.
TEST(AnswerParts, KeysReadAsStudentsListThem) {
  // Keys: A,D; D,E; B,C,D... of R(A,B,C,D,E) under these: A->B, B->C, E->A.
  const std::string task = "ABCDE\nA->B\nB->C\nE->A\n";
  // The setting makes "ABCDE" five names and not one. It is used for reading the task only; how an
  // answer is read is told to check_parts separately.
  ReadingSettings letters;
  letters.single_letters = true;
  const Schema schema = read_schema(task, &letters);
  // D and E stand on no right side, so every key must hold both. From them E->A, A->B and B->C
  // give the rest, which makes D,E the only key.
  const struct {
    const char* text;
    bool letters;
  } cases[] = {
      {"DE", true},
      {"{D,E}", false},
      {"D,E", false},
  };
  for (const auto& c : cases) {
    // The last argument says whether the answer uses single letters. With it "DE" is the two names
    // D and E, and without it the names need a separator.
    const PartCheck check = check_parts(schema, Encoding::kUtf8, {{AnswerPart::kKeys, c.text}}, 100000, c.letters)[0];
    EXPECT_EQ(check.right, std::optional<bool>(true)) << c.text;
  }
  // Two keys read, the second no superkey: not one key of unknown names.
  for (const auto& [text, single_letters] : {std::pair{"DE, AD", true}, std::pair{"D,E and A,D", false},
                                             std::pair{"D,E; A,D", false}, std::pair{"{D,E}, {A,D}", false}}) {
    // The same two keys are written with each separator. {A,D}+ is A,B,C,D, without E, so the
    // second is no superkey.
    const PartCheck check =
        check_parts(schema, Encoding::kUtf8, {{AnswerPart::kKeys, text}}, 100000, single_letters)[0];
    // Exactly one note shows where the text was cut: D,E was accepted, and only the second key was
    // faulted.
    ASSERT_EQ(check.notes.size(), 1u) << text;
    EXPECT_EQ(check.notes[0].first, text::kAnsNotSuperkey) << text;
  }
}

}  // namespace
}  // namespace morvelin
