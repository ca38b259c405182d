// Grading by properties, and generated exercises whose answers the
// program's own sections give again.
#include <gtest/gtest.h>

#include <algorithm>

#include "analyses/keys.h"
#include "analyses/preservation.h"
#include "base/language.h"
#include "chase/fixpoint.h"
#include "problem/names.h"
#include "reading/input.h"
#include "teaching/exercises.h"
#include "teaching/grade.h"

namespace morvelin {
namespace {

// The properties as a short text: + passed, - failed, . does not apply.
std::string marks(const Grade& g) {
  std::string out;
  for (const std::optional<bool>& p : g.properties()) out += !p ? '.' : *p ? '+' : '-';
  return out;
}

TEST(Grade, JudgesPropertiesNotText) {
  const std::string task = "A,B,C,D A->B B->C C,D->A";
  const struct {
    const char* answer;
    std::optional<NormalForm> required;
    const char* expected;  // missing, extra, contained, lossless, preserving, forms, equivalent
  } cases[] = {
      {"A,B B,C A,C,D", std::nullopt, "+++++.."},
      {"A,B A,C,D", std::nullopt, "++++-.."},      // B->C is lost
      {"D,C,A A,B B,C", std::nullopt, "+++++.."},  // the same set, written otherwise
      {"A,B C,D", std::nullopt, "+++--.."},
      {"A,B A,B,C,D", std::nullopt, "++-++.."},
      {"A,B,C,D,E", std::nullopt, "+-+++.."},
      {"A,B,C", std::nullopt, "-+++-.."},               // lossless over its own names, which lack D
      {"A,B B,C A,C,D", NormalForm::kBCNF, "+++++-."},  // A,C,D: C,D->A and A->C, A no superkey
      {"A,B B,C A,C,D", NormalForm::k3NF, "++++++."},
      {"A,B B,C A,C,D B->A", std::nullopt, "+++++.-"},
      {"A,B B,C A,C,D C,D->A A->B B->C", std::nullopt, "+++++.+"},
      {"A,B B,C A,C,D A->C C,D->A A->B B->C", std::nullopt, "+++++.+"},  // A->C implied: still equivalent
  };
  for (const auto& c : cases) {
    const Grade g = grade_answer(task, Encoding::kWindows1250, c.answer, Encoding::kWindows1250, c.required, 100000);
    EXPECT_EQ(marks(g), c.expected) << c.answer;
  }
}

// Multivalued and join dependencies of the task go into the chase of each
// answer and into the 4NF asked for.
TEST(Grade, TaskWithMultivaluedAndJoinDependencies) {
  const struct {
    const char* task;
    const char* answer;
    std::optional<NormalForm> required;
    const char* expected;
  } cases[] = {
      {"A,B,C,D A->B B->>C", "A,C A,B,D", std::nullopt, "+++++.."},  // lossless only through B->>C
      {"A,B,C,D A->B B->>C", "A,B C,D", std::nullopt, "+++-+.."},
      {"A,B,C,D A->B B->>C", "A,C A,B,D", NormalForm::k4NF, "+++++-."},  // A,B,D: A->B, A no superkey
      {"A,B,C,D A->B B->>C", "A,B B,C A,D", NormalForm::k4NF, "++++++."},
      {"A,B,C,D A->B B->>C", "A,B B,C A,D", NormalForm::kBCNF, "++++++."},
      {"A,B,C *[A,B;B,C;A,C]", "A,B B,C A,C", std::nullopt, "+++++.."},
      {"A,B,C *[A,B;B,C;A,C]", "A,B B,C", std::nullopt, "+++-+.."},        // the join of three parts does not give two
      {"A,B,C *[A,B;B,C;A,C]", "A,B B,C,E A,C", std::nullopt, "+-+.+.."},  // E: the join cannot apply
  };
  for (const auto& c : cases) {
    const Grade g = grade_answer(c.task, Encoding::kWindows1250, c.answer, Encoding::kWindows1250, c.required, 100000);
    EXPECT_EQ(marks(g), c.expected) << c.task << " / " << c.answer;
  }
  const Grade below = grade_answer("A,B,C,D A->B B->>C", Encoding::kWindows1250, "A,C A,B,D", Encoding::kWindows1250,
                                   NormalForm::k4NF, 100000);
  ASSERT_EQ(below.below.size(), 1u);
  EXPECT_EQ(below.below[0], "A,B,D: nem 4NF (A->>B)");
}

TEST(Grade, FeedbackSpeaksTheRunsLanguage) {
  set_language(Language::kEnglish);
  const Grade g = grade_answer("A,B,C,D A->B B->>C", Encoding::kWindows1250, "A,C A,B,D", Encoding::kWindows1250,
                               NormalForm::k4NF, 100000);
  const std::string feedback = grade_feedback("a.txt", g, NormalForm::k4NF);
  set_language(Language::kHungarian);
  EXPECT_EQ(feedback, "Grading: a.txt\nProperties met: 5 / 6\nNot every component is 4NF: A,B,D: not 4NF (A->>B)\n");
}

TEST(Exercises, AnswersSpeakTheRunsLanguage) {
  Exercise e;
  e.lossless = true;
  e.preserving = false;
  e.keys = {"A", "B,C"};
  e.closure_of = "A";
  e.closure = "A,B";
  e.form = NormalForm::k3NF;
  e.cover = {"A->B", "B,C->A"};
  e.decomposition = {"A,B", "A,B,C"};
  const std::string hungarian = exercise_answers(e);
  set_language(Language::kEnglish);
  const std::string english = exercise_answers(e);
  const std::string question = moodle_questions(e, 1);
  set_language(Language::kHungarian);
  EXPECT_EQ(hungarian,
            "Vesztes\xC3\xA9gmentes: igen\nF\xC3\xBCgg\xC5\x91s\xC3\xA9g\xC5\x91rz\xC5\x91: nem\nKulcsok: A; B,C\n"
            "Lez\xC3\xA1rt: {A}+ = A,B\nNorm\xC3\xA1lforma: 3NF\nMinim\xC3\xA1lis fed\xC3\xA9s: A->B; B,C->A\n"
            "Felbont\xC3\xA1s: A,B; A,B,C\n");
  EXPECT_EQ(english,
            "Lossless: yes\nDependency preserving: no\nCandidate keys: A; B,C\nClosure: {A}+ = A,B\n"
            "Normal form: 3NF\nMinimal cover: A->B; B,C->A\nDecomposition: A,B; A,B,C\n");
  EXPECT_NE(question.find("<name><text>1. exercise: candidate keys</text></name>"), std::string::npos);
  // A key written with blanks, or none, is right too.
  for (const char* answer : {"<text>A; B,C</text>", "<text>A; B, C</text>", "<text>A;B,C</text>"})
    EXPECT_NE(question.find(std::string("<answer fraction=\"100\">") + answer), std::string::npos) << answer;
}

TEST(Grade, AnswerInAnotherEncodingMeetsTheTaskNames) {
  const std::string task = "N\xE9v,Kor Kor->N\xE9v";  // Windows-1250
  const Grade g = grade_answer(task, Encoding::kWindows1250, "N\xC3\xA9v,Kor", Encoding::kUtf8, std::nullopt, 100000);
  EXPECT_EQ(marks(g), "+++++..");
}

TEST(Grade, CsvQuotesWhatNeedsIt) {
  EXPECT_EQ(grade_csv_row("a,\"b\".txt", nullptr, "x"), "\"a,\"\"b\"\".txt\",nem,,,,,,,,0,0,x\r\n");
  EXPECT_EQ(grade_csv_row("a.txt", nullptr, "x", 5), "a.txt,nem,,,,,,,,0,5,x\r\n");
}

TEST(Exercises, AnswersAreThoseOfTheProgramAndTheSeedDecides) {
  const std::vector<Exercise> exercises = generate_exercises(40, 7, 6, 3);
  ASSERT_EQ(exercises.size(), 40u);
  int lossless = 0, preserving = 0;
  for (const Exercise& e : exercises) {
    const Schema schema = read_schema(e.problem);
    ASSERT_EQ(schema.universe_size, 6u) << e.problem;
    ASSERT_EQ(schema.components.size(), 3u) << e.problem;
    ASSERT_EQ(Fixpoint(schema).lossless(), e.lossless) << e.problem;
    const std::vector<bool> preserved = preserved_dependencies(schema);
    ASSERT_EQ(std::all_of(preserved.begin(), preserved.end(), [](bool p) { return p; }), e.preserving);
    const CandidateKeys keys = candidate_keys(schema, 100);
    ASSERT_TRUE(keys.complete);
    std::vector<std::string> texts;
    for (const auto& key : keys.keys) texts.push_back(names_text(schema, key));
    std::vector<std::string> expected = e.keys;
    std::sort(texts.begin(), texts.end());
    std::sort(expected.begin(), expected.end());
    ASSERT_EQ(texts, expected) << e.problem;
    lossless += e.lossless;
    preserving += e.preserving;
  }
  // Both answers come up: the questions are not all the same.
  EXPECT_GT(lossless, 0);
  EXPECT_LT(lossless, 40);
  EXPECT_GT(preserving, 0);
  EXPECT_LT(preserving, 40);
  // The answer file is an answer that grading marks right in every part,
  // and the cover offered is a minimal cover exactly when it says so.
  for (const Exercise& e : exercises) {
    const Grade g =
        grade_answer(e.problem, Encoding::kUtf8, exercise_answers(e), Encoding::kUtf8, std::nullopt, 100000);
    EXPECT_EQ(g.passed_of(), std::make_pair(11, 11)) << e.problem << exercise_answers(e);
    std::string offered;
    for (const std::string& d : e.offered) offered += d + "\n";
    const PartCheck check =
        check_parts(read_schema(e.problem), Encoding::kUtf8, {{AnswerPart::kCover, offered}}, 100000)[0];
    EXPECT_EQ(check.right, e.offered_is_cover) << e.problem << offered;
  }
  const std::vector<Exercise> again = generate_exercises(40, 7, 6, 3);
  const std::vector<Exercise> other = generate_exercises(40, 8, 6, 3);
  EXPECT_TRUE(std::equal(again.begin(), again.end(), exercises.begin(),
                         [](const Exercise& a, const Exercise& b) { return a.problem == b.problem; }));
  EXPECT_FALSE(std::equal(other.begin(), other.end(), exercises.begin(),
                          [](const Exercise& a, const Exercise& b) { return a.problem == b.problem; }));
}

TEST(Exercises, YesAndNoAreEquallyLikely) {
  // Left to chance, most random decompositions are lossy and lose a
  // dependency: 104 of 200 were "no" twice.
  const std::vector<Exercise> exercises = generate_exercises(200, 3, 6, 3);
  ASSERT_EQ(exercises.size(), 200u);
  int lossy = 0, not_preserving = 0, both = 0, not_cover = 0;
  for (const Exercise& e : exercises) {
    lossy += !e.lossless;
    not_preserving += !e.preserving;
    both += !e.lossless && !e.preserving;
    not_cover += !e.offered_is_cover;
  }
  for (const int no : {lossy, not_preserving, not_cover}) {
    EXPECT_GT(no, 70);
    EXPECT_LT(no, 130);
  }
  EXPECT_LT(both, 70);
}

}  // namespace
}  // namespace morvelin
