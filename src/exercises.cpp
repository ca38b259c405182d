/*
 * Makes random exercises about decompositions and formats them as plain answers or as Moodle
 * questions. ExerciseGenerator::next draws a problem as text, reads it back with read_schema and
 * takes the answers from the program's own analyses. The generator's state runs on from call to
 * call, so the seed and the two sizes settle the whole series, and a change in the number or order
 * of draws gives other exercises for the same seed. Callers put moodle_xml_head and
 * moodle_xml_tail around the questions.
 */
#include "exercises.h"

#include <algorithm>

#include "encoding.h"
#include "fixpoint.h"
#include "keys.h"
#include "names.h"
#include "preservation.h"
#include "texts.h"

namespace morvelin {

namespace {

// splitmix64: the same numbers on every machine and compiler, which the
// standard library's distributions do not promise. Its state is the
// caller's, kept from one use to the next.
class Random {
 public:
  explicit Random(std::uint64_t& state) : state_(state) {}
  // The state moves on by a fixed odd step and the mixing works on a copy, so any seed will do, 0
  // included. The unsigned arithmetic is meant to wrap.
  std::uint64_t next() {
    std::uint64_t z = (state_ += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
  }
  // Gives 0 to n - 1, and n must be above 0.
  int below(int n) { return static_cast<int>(next() % static_cast<std::uint64_t>(n)); }

 private:
  std::uint64_t& state_;
};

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

// Keys are parted by "; " because commas already part the names within a key, as in "A,B; C".
std::string keys_answer(const Exercise& e) {
  std::string out;
  for (const std::string& key : e.keys) out += (out.empty() ? "" : "; ") + key;
  return out;
}

}  // namespace

// No component may contain another, and the largest such family of subsets of n names has C(n,
// n/2) members. For 4 names the loop gives 4, then 4 * 3 / 2 = 6; for 8 it gives 8, then 28, and
// the result is capped at 26.
int max_exercise_components(int names) {
  // C(n, n/2), computed until it passes 26.
  long long binomial = 1;
  for (int k = 1; k <= names / 2 && binomial <= kMaxExerciseNames; ++k) binomial = binomial * (names - k + 1) / k;
  return static_cast<int>(std::min<long long>(binomial, kMaxExerciseNames));
}

// components_ is clamped against names_ after that has been clamped, so names_ must be declared
// first in the class.
ExerciseGenerator::ExerciseGenerator(std::uint64_t seed, int names, int components)
    : state_(seed),
      names_(std::clamp(names, kMinExerciseNames, kMaxExerciseNames)),
      components_(std::clamp(components, kMinExerciseComponents, max_exercise_components(names_))) {}

std::vector<Exercise> generate_exercises(int count, std::uint64_t seed, int names, int components) {
  ExerciseGenerator generator(seed, names, components);
  std::vector<Exercise> out;
  // The result may be shorter than count, since the generator can run out of tries.
  while (static_cast<int>(out.size()) < count) {
    std::optional<Exercise> e = generator.next();
    if (!e) break;
    out.push_back(std::move(*e));
  }
  return out;
}

std::optional<Exercise> ExerciseGenerator::next() {
  const int names = names_;
  const int components = components_;
  // The stream of numbers goes on from one exercise to the next.
  Random random(state_);
  auto name = [](int i) { return std::string(1, static_cast<char>('A' + i)); };
  for (int tries = 0; tries < kMaxTries; ++tries) {
    // The decomposition: components of 2 or more names, every name in one.
    std::vector<std::vector<int>> parts(static_cast<std::size_t>(components));
    for (auto& part : parts) {
      // With 5 names the size is 2 to 4. A name may be drawn twice; the repeats are taken out
      // below.
      const int size = 2 + random.below(std::max(1, names - 2));
      for (int k = 0; k < size; ++k) part.push_back(random.below(names));
    }
    for (int n = 0; n < names; ++n) parts[static_cast<std::size_t>(random.below(components))].push_back(n);
    std::string text;
    for (auto& part : parts) {
      // unique removes only neighbours and std::includes below needs sorted ranges, so the sort
      // comes first.
      std::sort(part.begin(), part.end());
      part.erase(std::unique(part.begin(), part.end()), part.end());
      for (std::size_t k = 0; k < part.size(); ++k) text += (k > 0 ? "," : "") + name(part[k]);
      text += "\n";
    }
    const int deps = names - 1 + random.below(3);
    for (int d = 0; d < deps; ++d) {
      const int a = random.below(names);
      int b = random.below(names);
      const int y = random.below(names);
      // The left side gets one name or two: a = 2, b = 0, y = 1 gives "A,C->B", or "C->B" when the
      // coin falls to 0. The next line drops a dependency whose right side is on its left.
      if (b == a || random.below(2) == 0) b = a;
      if (y == a || y == b) continue;
      text += name(std::min(a, b)) + (a != b ? "," + name(std::max(a, b)) : "") + "->" + name(y) + "\n";
    }
    const Schema schema = read_schema(text);
    // Questions with one answer, and not the same answer every time.
    bool contained = false;
    // Rejects a part that lies within another; two equal parts are caught as well.
    for (std::size_t i = 0; i < parts.size(); ++i)
      for (std::size_t j = 0; j < parts.size(); ++j)
        contained = contained || (i != j && std::includes(parts[j].begin(), parts[j].end(), parts[i].begin(),
                                                          parts[i].end()));
    if (contained || schema.deps.empty()) continue;
    // A search that does not finish under the limit of 4 rejects the problem, because a partial
    // list of keys would be a wrong answer.
    const CandidateKeys keys = candidate_keys(schema, 4);
    if (!keys.complete) continue;
    Exercise e;
    e.problem = text;
    e.lossless = Fixpoint(schema).lossless();
    const std::vector<bool> preserved = preserved_dependencies(schema);
    e.preserving = std::all_of(preserved.begin(), preserved.end(), [](bool p) { return p; });
    std::vector<std::vector<int>> sorted_keys = keys.keys;
    sort_keys(schema, sorted_keys);
    for (const auto& key : sorted_keys) e.keys.push_back(names_text(schema, key));
    return e;
  }
  return std::nullopt;
}

std::string exercise_answers(const Exercise& e) {
  const std::string yes = cp1250_to_utf8(text::kExYes), no = cp1250_to_utf8(text::kExNo);
  return cp1250_to_utf8(text::kLossless) + ": " + (e.lossless ? yes : no) + "\n" + cp1250_to_utf8(text::kPreserving) +
         ": " + (e.preserving ? yes : no) + "\n" + cp1250_to_utf8(text::kKeysHeading) + " " + keys_answer(e) + "\n";
}

std::string moodle_xml_head() {
  return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<quiz>\n"
         "  <question type=\"category\">\n    <category><text>$course$/morvelin</text></category>\n  </question>\n";
}

std::string moodle_xml_tail() { return "</quiz>\n"; }

std::string moodle_questions(const Exercise& e, std::size_t index) {
  std::string xml;
  {
    const std::string number = std::to_string(index);
    // CDATA keeps the XML parser from decoding the text, but Moodle shows it as HTML, so the
    // arrow's ">" still has to be escaped.
    const std::string problem = "<p>" + cp1250_to_utf8(text::kExProblem) + "</p><pre>" +
                                xml_escaped(e.problem) + "</pre>";
    auto question = [&](const char* type, const std::string& title, const std::string& ask, const std::string& body) {
      xml += std::string("  <question type=\"") + type + "\">\n    <name><text>" + number + cp1250_to_utf8(text::kExNumber) + title +
             "</text></name>\n    <questiontext format=\"html\"><text><![CDATA[" + problem + "<p>" + ask +
             "</p>]]></text></questiontext>\n" + body + "  </question>\n";
    };
    auto choice = [](bool right, const std::string& yes, const std::string& no) {
      return "    <single>true</single>\n    <shuffleanswers>0</shuffleanswers>\n"
             "    <answer fraction=\"" + std::string(right ? "100" : "0") + "\"><text>" + yes + "</text></answer>\n"
             "    <answer fraction=\"" + std::string(right ? "0" : "100") + "\"><text>" + no + "</text></answer>\n";
    };
    question("multichoice", cp1250_to_utf8(text::kExLosslessTitle), cp1250_to_utf8(text::kExLosslessAsk),
             choice(e.lossless, cp1250_to_utf8(text::kLossless), cp1250_to_utf8(text::kLossy)));
    question("multichoice", cp1250_to_utf8(text::kExPreservationTitle), cp1250_to_utf8(text::kExPreservationAsk),
             choice(e.preserving, cp1250_to_utf8(text::kPreserving), cp1250_to_utf8(text::kNotPreserving)));
    // Moodle compares short answers as written: the answer as asked for,
    // with a blank after each comma, and with no blank at all, all right.
    const std::string asked = keys_answer(e);
    // From "A,B; C" these become "A, B; C" and "A,B;C".
    std::string spaced, compact;
    for (const char c : asked) {
      spaced += c == ',' ? std::string(", ") : std::string(1, c);
      if (c != ' ') compact += c;
    }
    std::string answers;
    // The search includes the tags, so an answer that is only part of another is not taken for a
    // repeat. The single key "C" gives the same text three times and is written once.
    for (const std::string& answer : {asked, spaced, compact})
      if (answers.find("<text>" + xml_escaped(answer) + "</text>") == std::string::npos)
        answers += "    <answer fraction=\"100\"><text>" + xml_escaped(answer) + "</text></answer>\n";
    question("shortanswer", cp1250_to_utf8(text::kExKeysTitle), cp1250_to_utf8(text::kExKeysAsk),
             "    <usecase>1</usecase>\n" + answers);
  }
  return xml;
}

}  // namespace morvelin
