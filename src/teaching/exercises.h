// Exercises with their answers, for a course platform: random problems
// that the same seed makes the same on every machine, each answered by the
// program's own sections, and all of them as Moodle XML questions.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "analyses/normal_forms.h"

namespace morvelin {

struct Exercise {
  std::string problem;  // a problem file: the decomposition, then the dependencies (ASCII)
  bool lossless = false;
  bool preserving = false;
  std::vector<std::string> keys;       // of the whole schema, each names joined by ',', in order
  std::string closure_of, closure;     // a closure asked for and the answer, names joined by ','
  NormalForm form = NormalForm::k1NF;  // the highest of the whole schema
  std::vector<std::string> cover;      // a minimal cover, "X->A" each
  // A set offered as a minimal cover, and whether it is one: the cover
  // itself, or one changed so that it is not (a dependency left out, a
  // name added on a left side, a redundant dependency added).
  std::vector<std::string> offered;
  bool offered_is_cover = true;
  std::vector<std::string> decomposition;  // a lossless, dependency preserving 3NF decomposition
};

// What --generate takes: names are the letters A to Z; components are at
// least 2 and at most as many as fit beside one another (none inside
// another: Sperner's bound, the largest binomial coefficient of the names)
// and at most 26.
inline constexpr int kMinExerciseNames = 2;
inline constexpr int kMaxExerciseNames = 26;
inline constexpr int kMinExerciseComponents = 2;
inline constexpr std::size_t kMaxExercises = 1000000;
// --seed, --names and --components when not given.
inline constexpr std::size_t kDefaultSeed = 1;
inline constexpr std::size_t kDefaultExerciseNames = 6;
inline constexpr std::size_t kDefaultExerciseComponents = 3;
int max_exercise_components(int names);

// Exercises over `names` names decomposed into `components` components,
// each with at most 4 keys so that the key question has one short answer,
// one at a time: a run of any length takes the memory of one. The yes-or-no
// questions are balanced: each exercise draws the answers it wants (lossless
// or not, preserving or not, the offered cover a cover or not), each as
// likely as the other, and takes the first random problem that gives them;
// where the parameters seldom allow one (most components of two names are
// lossy), it takes after kBalanceTries the first fit problem it met.
class ExerciseGenerator {
 public:
  // Tries a random problem may take before the generator gives up: some
  // parameters within the limits seldom give an exercise.
  static constexpr int kMaxTries = 20000;
  static constexpr int kBalanceTries = 400;

  ExerciseGenerator(std::uint64_t seed, int names, int components);
  // The next exercise, or nothing when kMaxTries random problems in a row
  // were not fit for one.
  std::optional<Exercise> next();

 private:
  std::uint64_t state_;
  int names_;
  int components_;
};

// `count` exercises from one seed, as the generator gives them.
std::vector<Exercise> generate_exercises(int count, std::uint64_t seed, int names, int components);

// The answers of one exercise, in Hungarian (UTF-8), as an answer file
// (answer_check.h) that --grade marks right in every part.
std::string exercise_answers(const Exercise& exercise);

// Moodle XML: the head, then per exercise (numbered from 1) its questions:
// multichoice on losslessness and on preservation, shortanswer on the keys
// and on a closure, multichoice on the normal form and on a cover offered,
// and an essay asking for a 3NF decomposition; then the tail.
std::string moodle_xml_head();
std::string moodle_questions(const Exercise& exercise, std::size_t number);
std::string moodle_xml_tail();

}  // namespace morvelin
