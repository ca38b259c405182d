// Exercises with their answers, for a course platform: random problems
// that the same seed makes the same on every machine, each answered by the
// program's own sections, and all of them as Moodle XML questions.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace morvelin {

struct Exercise {
  std::string problem;  // a problem file: the decomposition, then the dependencies (ASCII)
  bool lossless = false;
  bool preserving = false;
  std::vector<std::string> keys;  // of the whole schema, each names joined by ',', in order
};

// `count` exercises over `names` names (A, B, ...; 2 to 26) decomposed into
// `components` components (2 or more), each with at most 4 keys so that the
// key question has one short answer.
std::vector<Exercise> generate_exercises(int count, std::uint64_t seed, int names, int components);

// The answers of one exercise, in Hungarian (UTF-8).
std::string exercise_answers(const Exercise& exercise);

// Every exercise as Moodle XML: per exercise a multichoice question on
// losslessness, one on preservation and a shortanswer one on the keys.
std::string moodle_xml(const std::vector<Exercise>& exercises);

}  // namespace morvelin
