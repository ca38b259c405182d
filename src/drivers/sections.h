// What a run can write beside the verdict: one table, read by the option
// parser, by --help, by the run that writes the sections in order and by the
// web page. Adding an analysis is a unit of its own plus a row here.
#pragma once

#include <array>
#include <cstddef>
#include <functional>
#include <string>
#include <vector>

#include "base/encoding.h"
#include "base/transcript.h"
#include "problem/tableau.h"
#include "reading/diagnostics.h"

namespace morvelin {

class Fixpoint;
class Json;
struct ReadReport;

// The rows of kSections, in the order the run writes them.
enum class SectionId {
  kTableau,
  kCounterexample,
  kSql,
  kSqlMaxCells,
  kMaxRows,
  kPreservation,
  kClosure,
  kImplies,
  kEquivalent,
  kKeys,
  kMaxKeys,
  kCover,
  kNormalForms,
  kMaxSubsets,
  k3nf,
  kBcnf,
  k4nf,
  kJson,
  kLatex,
  kGrade,
  kRequire,
  kFeedback,
  kGenerate,
  kSeed,
  kNames,
  kComponents,
  kUtf8,
  kLetters,
  kMaxInput,
  kLang,
  kSectionIdCount,
};
inline constexpr std::size_t kSectionCount = static_cast<std::size_t>(SectionId::kSectionIdCount);

// What an option asks for: whether it was given and the values it came
// with, in command-line order.
struct SectionRequest {
  bool on = false;
  std::vector<std::string> values;
};
using SectionRequests = std::array<SectionRequest, kSectionCount>;
// What the sections that write a file (--sql, --3nf, --bcnf) put in it, by
// SectionId; left empty when there is nothing to write.
using SectionFiles = std::array<std::string, kSectionCount>;
// Each section's part of the JSON document (an object), by SectionId;
// empty for a section not asked for.
using SectionJson = std::array<std::string, kSectionCount>;

// The number an option was given (the last one), or `otherwise`.
inline std::size_t number_or(const SectionRequest& request, std::size_t otherwise) {
  return request.values.empty() ? otherwise : std::stoul(request.values.back());
}

struct RunOptions {
  WarningSink warn;           // told about suspicious input, if set
  Encoding input_encoding = Encoding::kWindows1250;  // for arrows past ASCII and the warnings
  SectionRequests sections;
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
  // Told, now and then, how long work is going (a line in Windows-1250).
  std::function<void(const std::string&)> progress;

  const SectionRequest& operator[](SectionId id) const { return sections[static_cast<std::size_t>(id)]; }
  SectionRequest& operator[](SectionId id) { return sections[static_cast<std::size_t>(id)]; }
  bool on(SectionId id) const { return (*this)[id].on; }
};

// Everything a section may read or write.
struct SectionContext {
  const Schema& schema;
  Transcript& out;
  Fixpoint& fixpoint;
  const RunOptions& options;
  const SectionRequest& request;
  std::string* file;  // this section's file, when it writes one and the caller takes it
  std::string* file_note;  // why it wrote none, when the caller asks
  Json* json;         // this section's JSON object, when the caller asked for JSON
};

enum class OptionValue {
  kNone,    // a switch
  kFile,    // a file name
  kNames,   // attribute names joined by ',' (may repeat)
  kNumber,  // a whole number of at least 1
  kForm,    // a normal form: bcnf, 3nf or 4nf
  kLanguage,  // a language: hu or en
  kDependency,  // a functional dependency X->Y
};

struct Section {
  SectionId id;
  const char* short_name;  // "-t", or nullptr
  const char* long_name;   // "--tableau"
  OptionValue value;
  const char* value_name;  // in --help, Windows-1250: "FÁJL"
  const char* help;        // Windows-1250; '\n' continues on the next help line, {default} is default_value
  const char* web_label;   // the page's label for it, Windows-1250; null when the page does not offer it
  // Writes the section; null for a setting that another section reads.
  void (*write)(SectionContext&);
  // For a section that writes a file: what stderr says when there is
  // nothing to write, and when writing failed.
  const char* file_empty = nullptr;
  const char* file_failed = nullptr;
  // A number's value when the option is not given (0: none).
  std::size_t default_value = 0;
};

// In SectionId order (checked where it is defined).
extern const std::array<Section, kSectionCount> kSections;

inline const Section& section(SectionId id) { return kSections[static_cast<std::size_t>(id)]; }

// The number an option was given, or its row's default.
template <typename Requests>
std::size_t setting(const Requests& options, SectionId id) {
  return number_or(options[id], section(id).default_value);
}

// The lines of --help that list the sections' options, each ending in '\n'.
std::string section_help();

// Writes every section `options` asks for, in table order.
void write_sections(const Schema& schema, Transcript& out, Fixpoint& fixpoint, const RunOptions& options);

}  // namespace morvelin
