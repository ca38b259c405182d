// What a run can write beside the verdict: the analyses, one row each,
// naming the option that asks for it. The run writes them in the table's
// order; the web page offers those with a label. Adding an analysis is a
// unit of its own plus a row here and its option's row.
#pragma once

#include <array>
#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "base/encoding.h"
#include "base/transcript.h"
#include "analyses/normal_forms.h"
#include "drivers/option_table.h"
#include "problem/tableau.h"
#include "reading/diagnostics.h"
#include "tables/schema_input.h"
#include "tables/table_report.h"

namespace morvelin {

class Fixpoint;
class Json;
struct ReadReport;

// What the sections that write a file (--sql, --3nf, --bcnf) put in it, by
// OptionId; left empty when there is nothing to write.
using SectionFiles = std::array<std::string, kOptionCount>;
// Each section's part of the JSON document (an object), by OptionId;
// empty for a section not asked for.
using SectionJson = std::array<std::string, kOptionCount>;

struct RunOptions {
  WarningSink warn;                                  // told about suspicious input, if set
  Encoding input_encoding = Encoding::kWindows1250;  // for arrows past ASCII and the warnings
  OptionRequests sections;
  // When set, receives what the file-writing sections asked for would
  // write (the SQL script only for a lossy decomposition with an attribute).
  SectionFiles* files = nullptr;
  // When set, receives why a file-writing section asked for wrote nothing,
  // where that is not the section's usual reason (Windows-1250).
  SectionFiles* file_notes = nullptr;
  // When set, receives each section's results as JSON.
  SectionJson* json = nullptr;
  // When set, told how the input was read: notes, the relation, an error.
  ReadReport* read_report = nullptr;
  // --equivalent's file, decoded into the input's encoding.
  std::string equivalent;
  // When set, told whether the chase stopped at its budget of rows before
  // it decided (the verdict returned is then no verdict).
  bool* undecided = nullptr;
  // When set, told whether the input held dependencies alone, read as the
  // relation of all their names because an analysis was asked for: there
  // is then no decomposition to judge.
  bool* no_decomposition = nullptr;
  // The rows of --table, when one was read; `table_relation` when the
  // problem is the table's relation and the dependencies found in it.
  const TableInput* table = nullptr;
  bool table_relation = false;
  // The catalogue of --schema, when the problem was made from one.
  const Catalog* catalog = nullptr;
  // Told, now and then, how long work is going (a line in Windows-1250).
  std::function<void(const std::string&)> progress;

  const OptionRequest& operator[](OptionId id) const { return sections[static_cast<std::size_t>(id)]; }
  OptionRequest& operator[](OptionId id) { return sections[static_cast<std::size_t>(id)]; }
  bool on(OptionId id) const { return (*this)[id].on; }
};

// True when a section about the dependencies and their relation is asked
// for (a closure, keys, a cover, normal forms, a normalization, ...), not
// one about a decomposition (the tableau, its counterexample, preservation).
bool relation_section_asked(const RunOptions& options);

// True when a section that reads the functional dependencies alone is
// asked for (keys, a cover, preservation, the forms below 4NF, ...).
bool functional_only_section_asked(const RunOptions& options);

// How the run reads the problem, and every text that names a part of it
// (--closure, --implies, --equivalent).
ReadingSettings reading_settings(const RunOptions& options);

// Everything a section may read or write.
struct SectionContext {
  const Schema& schema;
  Transcript& out;
  Fixpoint& fixpoint;
  const RunOptions& options;
  const OptionRequest& request;
  std::string* file;       // this section's file, when it writes one and the caller takes it
  std::string* file_note;  // why it wrote none, when the caller asks
  Json* json;              // this section's JSON object, when the caller asked for JSON
};

// What an analysis reads of the problem (options.def).
enum class Reads {
  kDecomposition,              // the tableau and what comes of it
  kDecompositionByFunctional,  // the decomposition, under the functional dependencies alone
  kRelationByFunctional,       // the relation, under the functional dependencies alone
  kRelation,                   // the relation, under every kind of dependency
  kTable,                      // the rows of a table (--table)
};

// A student's answer to an analysis on the page: a part under its heading
// in an answer file, or a decomposition that must reach a form.
struct Answer {
  const char* heading = nullptr;
  std::optional<NormalForm> form;
  bool offered = false;
  constexpr Answer() = default;
  constexpr Answer(const char* part_heading) : heading(part_heading), offered(true) {}  // NOLINT: a row's column
  constexpr Answer(NormalForm decomposition) : form(decomposition), offered(true) {}    // NOLINT: a row's column
};
inline constexpr Answer kNoAnswer{};

// An analysis a run writes when its option is given.
struct Section {
  OptionId option;
  const char* web_label;  // the page's label for it, Windows-1250; null when the page does not offer it
  void (*write)(SectionContext&);
  // For a section that writes a file: what stderr says when there is
  // nothing to write.
  const char* file_empty = nullptr;
  Reads reads = Reads::kDecomposition;
  Answer answer;  // what a student may answer to it on the page
};

// The rows, for a range-for: the table's length follows its rows.
struct SectionRows {
  const Section* first;
  const Section* last;
  const Section* begin() const { return first; }
  const Section* end() const { return last; }
};
// In the order the run writes them (the options' order).
extern const SectionRows kSections;

// The section an option asks for, or null for a setting or a mode.
const Section* section_of(OptionId id);

// Writes every section `options` asks for, in table order.
void write_sections(const Schema& schema, Transcript& out, Fixpoint& fixpoint, const RunOptions& options);

}  // namespace morvelin
