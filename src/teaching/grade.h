// Grading a student's decomposition by its properties, never by its text.
//
// The task is a problem file: the schema's names (one component holding
// all of them, or the teacher's own decomposition) and the dependencies. An
// answer is a decomposition, with or without dependencies, and parts that
// answer the exercise's other questions (answer_check.h). Its components
// are tested under the task's dependencies: the names it misses or adds,
// components inside another, lossless, dependency preserving, each
// component's normal form against the form asked for, and, when the answer
// lists dependencies, whether they are equivalent to the task's.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

#include "analyses/normal_forms.h"
#include "base/encoding.h"
#include "problem/tableau.h"
#include "teaching/answer_check.h"

namespace morvelin {

struct Grade {
  std::vector<std::string> missing;            // task names no component holds
  std::vector<std::string> extra;              // names the task does not have
  std::vector<std::string> contained;          // components inside another (or repeated)
  std::optional<bool> lossless;                // none: the chase stopped at its row budget,
  bool join_unjudged = false;                  // or the task's join dependency cannot apply
  std::size_t rows = 0, columns = 0;           // the counterexample's size, when lossy
  std::vector<std::string> lost;               // the task's dependencies not preserved
  std::optional<bool> forms_ok;                // with a required form
  std::vector<std::string> below;              // "A,B: 2NF (B->C)" per component below it
  std::optional<bool> equivalent;              // when the answer lists dependencies
  std::string not_implied;                     // a dependency one side does not imply
  std::string combined;                        // the answer's components under the task's dependencies, as a problem
  Encoding encoding = Encoding::kWindows1250;  // of the names above: the task's
  bool no_component = false;                   // the answer holds neither a component nor a part: nothing else is set
  bool decomposition = true;                   // false: the answer gives parts only, no decomposition to judge
  std::vector<PartCheck> parts;                // the answer's other parts, checked

  // The properties, in CSV order: nothing missing, nothing extra, nothing
  // contained, lossless, preserving, forms, equivalent; nothing for one
  // that does not apply.
  std::vector<std::optional<bool>> properties() const;
  // Properties and parts judged, and those of them met.
  std::pair<int, int> passed_of() const;
};

// `task` read with the encoding `task_encoding`; `answer` decoded, in
// `answer_encoding`. Names are compared in the task's encoding. Both are
// read under the single-letter convention when `single_letters` is set.
Grade grade_answer(const std::string& task, Encoding task_encoding, std::string answer, Encoding answer_encoding,
                   std::optional<NormalForm> required, std::size_t budget, bool single_letters = false);

// The CSV header and one row (RFC 4180: quoted where needed, CRLF), in
// UTF-8. An unreadable answer gets `reason` and no properties.
std::string grade_csv_header();
// An unreadable answer (`grade` null) earns 0 of `maximum`.
std::string grade_csv_row(const std::string& file, const Grade* grade, const std::string& reason, int maximum = 0);

// One part's line of the feedback, in the run's language, UTF-8: its
// heading, whether it is right, and what is wrong and why; names come in
// `encoding`.
std::string part_feedback(const PartCheck& part, Encoding encoding);

// The feedback for one answer, in the run's language, UTF-8: each failed
// property and its witness, then a line per part.
std::string grade_feedback(const std::string& file, const Grade& grade, std::optional<NormalForm> required);

// The feedback for an answer that could not be graded: why (`reason`,
// UTF-8), and what to hand in.
std::string unreadable_feedback(const std::string& file, const std::string& reason);

}  // namespace morvelin
