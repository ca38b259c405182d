// A student's answer in parts, one per question of an exercise, each
// checked by the properties that make an answer right, never by comparing
// it with the program's own answer: covers and keys may be written in any
// order, and a cover other than ours may be just as right.
//
// An answer file is a decomposition (its components, with or without
// dependencies, as any problem file) followed by, or instead of, parts. A
// part starts on a line with its heading and a colon; its text runs to the
// next heading:
//
//   Lezárt: {A,B}+ = A,B,C,D       the closure of A,B
//   Kulcsok: A,C; B,D              every candidate key of the whole schema
//   Minimális fedés: A->B; B->C    a minimal cover of the dependencies
//   Normálforma: 3NF               the highest form of the whole schema
//   A felbontás normálformája: 2NF the weakest form of the task's components
//   Veszteségmentes: igen          is the task's decomposition lossless
//   Függőségőrző: nem              is it dependency preserving
//   Felbontás: A,B; B,C            a decomposition of one's own
//
// Headings are read without accents and case (`Fedes`, `Minimal cover`,
// `Keys` are the same parts); the text before the first heading is the
// decomposition, as an answer without parts always was.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "base/encoding.h"
#include "problem/tableau.h"

namespace morvelin {

enum class AnswerPart { kClosure, kKeys, kCover, kNormalForm, kLossless, kPreserving, kDecompositionForm, kPartCount };

struct AnswerParts {
  std::string decomposition;        // the text before the first heading and every decomposition part
  bool decomposition_part = false;  // a "Felbontás:" heading was there
  struct Part {
    AnswerPart kind;
    std::string text;  // after the colon, up to the next heading
  };
  std::vector<Part> parts;  // in the order written
};

// `answer` in `encoding`; the texts keep it.
AnswerParts split_answer(const std::string& answer, Encoding encoding);

// What one part is worth.
struct PartCheck {
  AnswerPart kind;
  std::string asked;          // the closure's start as written, else empty
  std::optional<bool> right;  // none: unreadable, or the program could not decide within its budget
  bool unreadable = false;
  // What is wrong, each a text of the catalogue and what it names (names in
  // the task's encoding), in the order found.
  std::vector<std::pair<const char*, std::string>> notes;
};

// Checks each part against the task: closures, keys and the normal form
// are of the task's whole schema (every name); lossless, preserving and the
// decomposition's normal form (its weakest component's) of the task's
// decomposition. The parts' texts are in `encoding`, the task's.
// `budget` bounds the subsets a normal form may examine.
// Names are read as the problem's are, under the single-letter convention
// when `single_letters` is set.
std::vector<PartCheck> check_parts(const Schema& task, Encoding encoding, const std::vector<AnswerParts::Part>& parts,
                                   std::size_t budget, bool single_letters = false);

// The heading a part is written under, from the catalogue.
const char* part_heading(AnswerPart kind);

}  // namespace morvelin
