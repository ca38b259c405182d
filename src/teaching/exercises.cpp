/*
 * Makes random decomposition problems, works out their answers with the analysis code and writes
 * them as an answer file or as Moodle XML questions. A problem is built as text, read back through
 * read_schema like a problem file, and dropped if it does not suit an exercise; one that suits
 * gets its answers stored in an Exercise, which the text functions only read. All randomness comes
 * from one 64-bit state in the generator, so the number and order of the draws decide what a seed
 * gives: an added, removed or moved draw changes the exercises that follow. For a whole quiz the
 * caller writes the head, the questions of the exercises, then the tail.
 */
#include "teaching/exercises.h"

#include <algorithm>

#include "analyses/decompose.h"
#include "analyses/keys.h"
#include "analyses/preservation.h"
#include "base/encoding.h"
#include "base/set_ops.h"
#include "base/texts.h"
#include "chase/fixpoint.h"
#include "problem/names.h"
#include "reading/input.h"
#include "teaching/answer_check.h"

namespace morvelin {

namespace {

// splitmix64: the same numbers on every machine and compiler, which the
// standard library's distributions do not promise. Its state is the
// caller's, kept from one use to the next.
class Random {
 public:
  explicit Random(std::uint64_t& state) : state_(state) {}
  std::uint64_t next() {
    std::uint64_t z = (state_ += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
  }
  // Gives 0 to n - 1. n must be positive, since zero would divide by zero; callers with a computed
  // range have to see to that.
  int below(int n) { return static_cast<int>(next() % static_cast<std::uint64_t>(n)); }

 private:
  std::uint64_t& state_;
};

// Works byte by byte in one pass, so the '&' of an entity just written is not escaped again, and
// UTF-8 sequences pass through unchanged.
std::string xml_escaped(const std::string& text) {
  std::string out;
  for (const char c : text) {
    switch (c) {
      case '<': out += "&lt;"; break;
      case '>': out += "&gt;"; break;
      case '&': out += "&amp;"; break;
      case '"': out += "&quot;"; break;
      default: out += c;
    }
  }
  return out;
}

std::string keys_answer(const Exercise& e) { return join(e.keys, "; "); }

}  // namespace

int max_exercise_components(int names) {
  // C(n, n/2), computed until it passes 26.
  long long binomial = 1;
  // Multiplying before dividing keeps the division exact: after step k the value is C(names, k).
  // For 6 names it runs 6, 15, 20 and the limit is 20; for 7 it runs 6 + 1 = 7, 21, 35, stops
  // there and is cut to 26. The early stop also keeps the product far from overflow.
  for (int k = 1; k <= names / 2 && binomial <= kMaxExerciseNames; ++k) binomial = binomial * (names - k + 1) / k;
  return static_cast<int>(std::min<long long>(binomial, kMaxExerciseNames));
}

// The limit for components is computed from the clamped names_, so names_ must stay declared
// before components_: members are initialised in the order of declaration. With at least 2 names
// the limit is at least 2, which keeps the bounds of the second clamp in order.
ExerciseGenerator::ExerciseGenerator(std::uint64_t seed, int names, int components)
    : state_(seed),
      names_(std::clamp(names, kMinExerciseNames, kMaxExerciseNames)),
      components_(std::clamp(components, kMinExerciseComponents, max_exercise_components(names_))) {}

std::vector<Exercise> generate_exercises(int count, std::uint64_t seed, int names, int components) {
  ExerciseGenerator generator(seed, names, components);
  std::vector<Exercise> out;
  while (static_cast<int>(out.size()) < count) {
    std::optional<Exercise> e = generator.next();
    // The result can be shorter than count, when the generator finds no fit problem within its
    // tries.
    if (!e) break;
    out.push_back(std::move(*e));
  }
  return out;
}

namespace {

// A start whose closure is more than itself where one is found in a few
// draws: one name or two.
void ask_closure(const Schema& schema, ProjectionContext& context, Random& random, Exercise& e) {
  const int names = static_cast<int>(schema.universe_size);
  std::vector<int> start, closure;
  for (int draw = 0; draw < 8; ++draw) {
    start = {random.below(names)};
    if (random.below(2) == 0) start.push_back(random.below(names));
    // The second name may repeat the first, and the start then shrinks to one name. If none of the
    // 8 draws gains anything, the last start stays, with a closure equal to itself.
    start = sorted_unique(start);
    closure = context.closure(start);
    if (closure.size() > start.size()) break;
  }
  e.closure_of = names_text(schema, start);
  e.closure = names_text(schema, closure);
}

// The cover, or a set made from it that is not a minimal cover: a
// dependency left out (each of a minimal cover is needed), a name added on
// a left side (it is extraneous, or the set is no longer equivalent), or a
// dependency the others imply.
void offer_cover(const Schema& schema, ProjectionContext& context, bool want_cover, Random& random, Exercise& e) {
  const MinimalCover& cover = context.whole_cover();
  std::vector<Schema::Dependency> deps;
  for (const int k : cover.kept) deps.push_back(cover.reduced[static_cast<std::size_t>(k)]);
  auto text = [&](const Schema::Dependency& d) { return sides_text(schema, d.lhs, d.rhs); };
  for (const Schema::Dependency& d : deps) e.cover.push_back(text(d));
  e.offered = e.cover;
  e.offered_is_cover = true;
  // The unchanged cover is already stored as the offer, so each way out from here on leaves a
  // consistent exercise. Without dependencies there is nothing to change.
  if (want_cover || deps.empty()) return;
  std::vector<Schema::Dependency> changed = deps;
  const std::size_t at = static_cast<std::size_t>(random.below(static_cast<int>(deps.size())));
  const int names = static_cast<int>(schema.universe_size);
  // A change that cannot be made falls through to the next: adding a left-side name fails if the
  // name is already in the dependency, adding an implied dependency fails if the closure brings
  // nothing new, and leaving one out can be done whenever deps is not empty.
  switch (random.below(3)) {
    case 1: {
      const int added = random.below(names);
      if (std::find(changed[at].lhs.begin(), changed[at].lhs.end(), added) == changed[at].lhs.end() &&
          added != changed[at].rhs[0]) {
        changed[at].lhs.push_back(added);
        changed[at].lhs = sorted_unique(changed[at].lhs);
        break;
      }
      [[fallthrough]];
    }
    case 2: {
      const std::vector<int> lhs = sorted_unique(changed[at].lhs);
      const std::vector<int> reached = context.closure(lhs);
      // Ends as the last reached name that is not on the left side and that no dependency with
      // this same left side gives yet. With A->B; B->C and A->B picked, the closure of A brings B
      // and C; B is already given, so A->C is added, which the other two imply.
      int extra = -1;
      for (const int c : reached) {
        const bool there = std::any_of(changed.begin(), changed.end(), [&](const Schema::Dependency& d) {
          return sorted_unique(d.lhs) == lhs && d.rhs[0] == c;
        });
        if (!there && !std::binary_search(lhs.begin(), lhs.end(), c)) extra = c;
      }
      if (extra >= 0) {
        changed.push_back({lhs, {extra}});
        break;
      }
      [[fallthrough]];
    }
    default: changed.erase(changed.begin() + static_cast<std::ptrdiff_t>(at));
  }
  std::vector<std::string> offered;
  for (const Schema::Dependency& d : changed) offered.push_back(text(d));
  // Checked as a student's answer would be, so that "no" is the truth.
  const std::vector<PartCheck> check =
      check_parts(schema, Encoding::kUtf8, {{AnswerPart::kCover, join(offered, "; ")}}, kDefaultSubsetBudget);
  // Only a definite "wrong" replaces the offer. If the changed set is still a minimal cover, or
  // the check could not decide, the true cover stays, so want_cover == false is a wish and not a
  // promise.
  if (check[0].right && !*check[0].right) {
    e.offered = std::move(offered);
    e.offered_is_cover = false;
  }
}

}  // namespace

// Draws whole problems and rejects those that do not fit, with cheap tests on the parts before the
// analyses. Random works on state_ by reference, so rejected problems advance the stream too and
// the next call goes on after them.
std::optional<Exercise> ExerciseGenerator::next() {
  const int names = names_;
  const int components = components_;
  // The stream of numbers goes on from one exercise to the next.
  Random random(state_);
  // Holds for 0 to 25 only, A to Z, which is why kMaxExerciseNames cannot simply be raised.
  auto name = [](int i) { return std::string(1, static_cast<char>('A' + i)); };
  // Drawn once, outside the loop: drawn anew for each try, the wishes would favour whichever
  // answers random problems give more often.
  const bool want_lossless = random.below(2) == 0;
  const bool want_preserving = random.below(2) == 0;
  const bool want_cover = random.below(2) == 0;
  std::optional<Exercise> fallback;
  for (int tries = 0; tries < kMaxTries; ++tries) {
    // Without a fallback the search goes on to kMaxTries; with one it ends at kBalanceTries, even
    // if the wished answers never came up.
    if (fallback && tries >= kBalanceTries) break;
    // The decomposition: components of 2 or more names, every name in one.
    std::vector<std::vector<int>> parts(static_cast<std::size_t>(components));
    for (auto& part : parts) {
      // size counts draws, and repeated names merge later. For 6 names it is 2 to 5; max keeps the
      // range positive when there are only 2 names.
      const int size = 2 + random.below(std::max(1, names - 2));
      for (int k = 0; k < size; ++k) part.push_back(random.below(names));
    }
    // Puts each name into some component, so that none is missing from the decomposition.
    for (int n = 0; n < names; ++n) parts[static_cast<std::size_t>(random.below(components))].push_back(n);
    std::string text;
    for (auto& part : parts) {
      // The order matters beyond the text: std::includes below needs sorted ranges.
      part = sorted_unique(std::move(part));
      for (std::size_t k = 0; k < part.size(); ++k) text += (k > 0 ? "," : "") + name(part[k]);
      text += "\n";
    }
    const int deps = names - 1 + random.below(3);
    for (int d = 0; d < deps; ++d) {
      const int a = random.below(names);
      int b = random.below(names);
      const int y = random.below(names);
      // The left side has one name if both draws agree or the coin says so. The coin is tossed
      // only when they differ, so swapping the two conditions would shift the stream.
      if (b == a || random.below(2) == 0) b = a;
      // A trivial dependency is skipped and not redrawn, so a problem may have fewer than deps
      // dependencies, or none.
      if (y == a || y == b) continue;
      // The smaller letter comes first: a = 3, b = 1, y = 0 is written as B,D->A.
      text += name(std::min(a, b)) + (a != b ? "," + name(std::max(a, b)) : "") + "->" + name(y) + "\n";
    }
    // Questions with one answer, and not the same answer every time; what
    // the parts alone rule out is ruled out before the text is read.
    bool contained = false;
    // Equal components include each other, so duplicates are rejected here as well.
    for (std::size_t i = 0; i < parts.size(); ++i)
      for (std::size_t j = 0; j < parts.size(); ++j)
        contained =
            contained || (i != j && std::includes(parts[j].begin(), parts[j].end(), parts[i].begin(), parts[i].end()));
    if (contained) continue;
    const Schema schema = read_schema(text);
    if (schema.deps.empty()) continue;
    Exercise e;
    e.problem = text;
    e.lossless = Fixpoint(schema).lossless();
    const std::vector<bool> preserved = preserved_dependencies(schema);
    e.preserving = all_preserved(preserved);
    const bool wanted = e.lossless == want_lossless && e.preserving == want_preserving;
    // A problem with other answers than wished is of use only as the first fallback; once there is
    // one, the costlier key and normal form analyses are spared.
    if (!wanted && fallback) continue;
    const CandidateKeys keys = candidate_keys(schema, 4);
    if (!keys.complete) continue;
    // All columns taken as one component, so that the component analysis gives the normal form of
    // the whole schema.
    std::vector<int> every(schema.universe_size);
    for (std::size_t c = 0; c < every.size(); ++c) every[c] = static_cast<int>(c);
    ProjectionContext context(schema);
    const ComponentAnalysis whole = context.analyse(every, kDefaultSubsetBudget, kDefaultMaxKeys);
    if (!whole.form_known()) continue;
    e.form = whole.form;
    std::vector<std::vector<int>> sorted_keys = keys.keys;
    sort_keys(schema, sorted_keys);
    for (const auto& key : sorted_keys) e.keys.push_back(names_text(schema, key));
    // This and offer_cover draw from the same stream, so their order is part of what a seed means.
    ask_closure(schema, context, random, e);
    offer_cover(schema, context, want_cover, random, e);
    for (const std::vector<int>& component :
         synthesize_3nf(schema, context, kDefaultSubsetBudget, kDefaultMaxKeys).components)
      e.decomposition.push_back(names_text(schema, component));
    if (wanted) return e;
    // Reached at most once per call, since later unwished problems are skipped above.
    fallback = std::move(e);
  }
  return fallback;
}

std::string exercise_answers(const Exercise& e) {
  const std::string yes = cp1250_to_utf8(text::kExYes), no = cp1250_to_utf8(text::kExNo);
  auto part = [](const char* heading, const std::string& answer) {
    return cp1250_to_utf8(heading) + ": " + answer + "\n";
  };
  // The keys line does not go through part, which would put a colon of its own after the heading.
  return part(text::kLossless, e.lossless ? yes : no) + part(text::kPreserving, e.preserving ? yes : no) +
         cp1250_to_utf8(text::kKeysHeading) + " " + keys_answer(e) + "\n" +
         part(text::kPartClosure, "{" + e.closure_of + "}+ = " + e.closure) +
         part(text::kPartNormalForm, normal_form_name(e.form)) + part(text::kPartCover, join(e.cover, "; ")) +
         part(text::kPartDecomposition, join(e.decomposition, "; "));
}

// Moodle files the questions that follow under this category; $course$ is its placeholder for the
// course imported into.
std::string moodle_xml_head() {
  return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<quiz>\n"
         "  <question type=\"category\">\n    <category><text>$course$/morvelin</text></category>\n  </question>\n";
}

std::string moodle_xml_tail() { return "</quiz>\n"; }

std::string moodle_questions(const Exercise& e, std::size_t index) {
  std::string xml;
  const std::string yes = cp1250_to_utf8(text::kExYes), no = cp1250_to_utf8(text::kExNo);
  {
    const std::string number = std::to_string(index);
    // The text goes into a CDATA section as HTML, where XML leaves entities alone. The escaping is
    // thus for the HTML: the '>' of "->" arrives as an entity, and the problem cannot close the
    // section with "]]>".
    const std::string problem =
        "<p>" + cp1250_to_utf8(text::kExProblem) + "</p><pre>" + xml_escaped(e.problem) + "</pre>";
    // ask is placed between <p> and </p>, so a caller that adds a block of its own closes the
    // paragraph first and leaves one open at the end, as the closure and cover questions do.
    auto question = [&](const char* type, const std::string& title, const std::string& ask, const std::string& body) {
      xml += std::string("  <question type=\"") + type + "\">\n    <name><text>" + number +
             cp1250_to_utf8(text::kExNumber) + title +
             "</text></name>\n    <questiontext format=\"html\"><text><![CDATA[" + problem + "<p>" + ask +
             "</p>]]></text></questiontext>\n" + body + "  </question>\n";
    };
    // Exactly one of the two answers gets 100, and shuffling is off so that yes stays first.
    auto choice = [](bool right, const std::string& yes, const std::string& no) {
      return "    <single>true</single>\n    <shuffleanswers>0</shuffleanswers>\n"
             "    <answer fraction=\"" +
             std::string(right ? "100" : "0") + "\"><text>" + yes +
             "</text></answer>\n"
             "    <answer fraction=\"" +
             std::string(right ? "0" : "100") + "\"><text>" + no + "</text></answer>\n";
    };
    question("multichoice", cp1250_to_utf8(text::kExLosslessTitle), cp1250_to_utf8(text::kExLosslessAsk),
             choice(e.lossless, cp1250_to_utf8(text::kLossless), cp1250_to_utf8(text::kLossy)));
    question("multichoice", cp1250_to_utf8(text::kExPreservationTitle), cp1250_to_utf8(text::kExPreservationAsk),
             choice(e.preserving, cp1250_to_utf8(text::kPreserving), cp1250_to_utf8(text::kNotPreserving)));
    // Moodle compares short answers as written: the answer as asked for,
    // with a blank after each comma, and with no blank at all, all right.
    auto short_answers = [](const std::string& asked) {
      // For "A,C; B,D" these become "A, C; B, D" and "A,C;B,D".
      std::string spaced, compact;
      for (const char c : asked) {
        spaced += c == ',' ? std::string(", ") : std::string(1, c);
        if (c != ' ') compact += c;
      }
      std::string answers = "    <usecase>1</usecase>\n";
      for (const std::string& answer : {asked, spaced, compact})
        if (answers.find("<text>" + xml_escaped(answer) + "</text>") == std::string::npos)
          answers += "    <answer fraction=\"100\"><text>" + xml_escaped(answer) + "</text></answer>\n";
      return answers;
    };
    question("shortanswer", cp1250_to_utf8(text::kExKeysTitle), cp1250_to_utf8(text::kExKeysAsk),
             short_answers(keys_answer(e)));
    question("shortanswer", cp1250_to_utf8(text::kExClosureTitle),
             cp1250_to_utf8(text::kExClosureAsk) + "</p><p>{" + xml_escaped(e.closure_of) + "}+ = ?",
             short_answers(e.closure));
    std::string forms = "    <single>true</single>\n    <shuffleanswers>0</shuffleanswers>\n";
    // The choice equal to e.form is the right one; a form outside these four would leave the
    // question without a right answer.
    for (const NormalForm f : {NormalForm::k1NF, NormalForm::k2NF, NormalForm::k3NF, NormalForm::kBCNF})
      forms += "    <answer fraction=\"" + std::string(f == e.form ? "100" : "0") + "\"><text>" + normal_form_name(f) +
               "</text></answer>\n";
    question("multichoice", cp1250_to_utf8(text::kExFormTitle), cp1250_to_utf8(text::kExFormAsk), forms);
    question("multichoice", cp1250_to_utf8(text::kExCoverTitle),
             cp1250_to_utf8(text::kExCoverAsk) + "</p><pre>" + xml_escaped(join(e.offered, "\n")) + "</pre><p>",
             choice(e.offered_is_cover, yes, no));
    // Many decompositions can be right, so this one is left to a person to grade; the generated
    // one appears only in the notes for graders.
    question("essay", cp1250_to_utf8(text::kExDecompositionTitle), cp1250_to_utf8(text::kExDecompositionAsk),
             "    <responseformat>plain</responseformat>\n    <responsefieldlines>6</responsefieldlines>\n"
             "    <graderinfo format=\"html\"><text><![CDATA[<p>" +
                 cp1250_to_utf8(text::kExDecompositionInfo) + "</p><pre>" + xml_escaped(join(e.decomposition, "\n")) +
                 "</pre>]]></text></graderinfo>\n");
  }
  return xml;
}

}  // namespace morvelin
