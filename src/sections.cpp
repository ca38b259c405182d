/*
 * Turns the chosen options into parts of the transcript, driven by one table that holds the
 * options' names, value kinds, help texts, page bits and writers. write_sections walks the table,
 * packs the schema, transcript, fixpoint and request into a SectionContext for a row that is on,
 * and calls that row's writer; section_help walks the same table for the help text. The writers
 * share one Fixpoint and mostly hand the work to the analysis modules. Rows without a writer are
 * settings, which other writers look up through setting(). A SectionId serves directly as an
 * index, so the table's order must follow the ids.
 */
#include "sections.h"

#include <cassert>
#include <string>

#include "attribute_closure.h"
#include "counterexample.h"
#include "cover.h"
#include "decompose.h"
#include "fixpoint.h"
#include "keys.h"
#include "normal_forms.h"
#include "preservation.h"
#include "tableau_view.h"
#include "texts.h"

namespace morvelin {

namespace {

// The page's bits, fixed: a link or a script may keep them.
enum WebFlag {
  // Distinct powers of two, so one number can hold several: 1 + 16 = 17 stands for the tableau and
  // the keys. Table rows with no place on the page carry 0.
  kWebTableauFlag = 1,
  kWebCounterexampleFlag = 2,
  kWebPreservationFlag = 4,
  kWebClosureFlag = 8,
  kWebKeysFlag = 16,
  kWebCoverFlag = 32,
  kWebNormalFormsFlag = 64,
  kWeb3nfFlag = 128,
  kWebBcnfFlag = 256,
};

inline constexpr std::size_t kDefaultMaxKeys = 1000;

void write_tableau_section(SectionContext& s) { write_chase_walkthrough(s.schema, s.out, s.fixpoint); }

// The fixpoint's verdict picks the form: a lossless join passes the position of the row of all a's
// and no cells, a lossy one passes -1 and a reader for the final tableau's cells.
void write_counterexample_section(SectionContext& s) {
  if (s.fixpoint.lossless()) {
    write_counterexample(s.out, s.schema, s.fixpoint.first_all_a(), {});
  } else {
    write_counterexample(s.out, s.schema, -1, s.fixpoint.cells());
  }
}

void write_sql(SectionContext& s) {
  // The file pointer is null when the caller gave no place for files. With a lossless join or an
  // empty universe the string is left as the caller had it, not cleared.
  if (s.file != nullptr && !s.fixpoint.lossless() && s.schema.universe_size > 0)
    *s.file = counterexample_sql(s.schema, s.fixpoint.cells(), s.out.input_encoding());
}

void write_preservation_section(SectionContext& s) { write_preservation(s.out, s.schema); }

void write_closure_section(SectionContext& s) {
  // The option may be repeated: one closure is written per value, in the order given.
  for (const std::string& names : s.request.values) write_closure(s.out, s.schema, names, s.options.warn);
}

// The number a setting was given, or its default.
std::size_t setting(const RunOptions& options, SectionId id, std::size_t otherwise) {
  const SectionRequest& r = options[id];
  // The last value wins, so {"5", "20"} gives 20. std::stoul throws on text that does not begin
  // with a number or does not fit, so values must have been checked before they get here.
  return r.values.empty() ? otherwise : std::stoul(r.values.back());
}

void write_keys_section(SectionContext& s) {
  const std::size_t limit = setting(s.options, SectionId::kMaxKeys, kDefaultMaxKeys);
  // Stays empty unless the caller wants progress. The lambda holds the context by reference, so it
  // must not be kept beyond this call.
  std::function<void(std::size_t)> progress;
  if (s.options.progress) {
    progress = [&](std::size_t found) {
      s.options.progress(std::string(text::kKeySearchProgress) + " " + std::to_string(found) + " " +
                         text::kKeySearchProgressTail);
    };
  }
  write_keys(s.out, s.schema, limit, progress);
}

void write_cover_section(SectionContext& s) { write_cover(s.out, s.schema, kStepListLimit); }

void write_normal_forms_section(SectionContext& s) {
  write_normal_forms(s.out, s.schema, setting(s.options, SectionId::kMaxSubsets, kDefaultSubsetBudget),
                     setting(s.options, SectionId::kMaxKeys, kDefaultMaxKeys), s.options.progress);
}

// Shared by the 3NF and BCNF sections, which differ in the algorithm called and in the flag passed
// on to the writer.
void write_decomposition_section(SectionContext& s, bool bcnf) {
  const std::size_t budget = setting(s.options, SectionId::kMaxSubsets, kDefaultSubsetBudget);
  const std::size_t max_keys = setting(s.options, SectionId::kMaxKeys, kDefaultMaxKeys);
  const Decomposition d =
      bcnf ? decompose_bcnf(s.schema, budget, max_keys) : synthesize_3nf(s.schema, budget, max_keys);
  // The text stays empty when the decomposition is incomplete or when unwritable_name finds a name
  // (an index of 0 or more). The name check runs only on a complete decomposition.
  const std::string text =
      d.complete && unwritable_name(s.schema, d) < 0 ? decomposition_text(s.schema, d) : std::string();
  write_decomposition(s.out, s.schema, d, text, bcnf);
  // Assigned even when empty, so here an empty string is what tells that there is no decomposition
  // text. This differs from the SQL script, which is assigned only when there is one.
  if (s.file != nullptr) *s.file = text;
}

void write_3nf_section(SectionContext& s) { write_decomposition_section(s, false); }
void write_bcnf_section(SectionContext& s) { write_decomposition_section(s, true); }

}  // namespace

// The row order does three jobs: it must match the SectionId values, it is the order of the help,
// and it is the order in which sections appear in the transcript. A new row therefore goes in at
// the same place as its id.
const std::array<Section, kSectionCount> kSections = {{
    {SectionId::kTableau, "-t", "--tableau", OptionValue::kNone, nullptr, text::kHelpTableau,
     kWebTableauFlag, text::kWebTableau, write_tableau_section},
    {SectionId::kCounterexample, "-c", "--counterexample", OptionValue::kNone, nullptr,
     text::kHelpCounterexample, kWebCounterexampleFlag, text::kWebCounterexample, write_counterexample_section},
    {SectionId::kSql, nullptr, "--sql", OptionValue::kFile, text::kValueFile, text::kHelpSql, 0, nullptr,
     write_sql, text::kNoSqlScript, text::kSqlNotWritten},
    {SectionId::kPreservation, "-p", "--preservation", OptionValue::kNone, nullptr, text::kHelpPreservation,
     kWebPreservationFlag, text::kWebPreservation, write_preservation_section},
    {SectionId::kClosure, nullptr, "--closure", OptionValue::kNames, text::kValueNames, text::kHelpClosure,
     kWebClosureFlag, text::kWebClosure, write_closure_section},
    {SectionId::kKeys, "-k", "--keys", OptionValue::kNone, nullptr, text::kHelpKeys, kWebKeysFlag,
     text::kWebKeys, write_keys_section},
    {SectionId::kMaxKeys, nullptr, "--max-keys", OptionValue::kNumber, text::kValueNumber, text::kHelpMaxKeys,
     0, nullptr, nullptr},
    {SectionId::kCover, "-m", "--cover", OptionValue::kNone, nullptr, text::kHelpCover, kWebCoverFlag,
     text::kWebCover, write_cover_section},
    {SectionId::kNormalForms, "-n", "--normal-forms", OptionValue::kNone, nullptr, text::kHelpNormalForms,
     kWebNormalFormsFlag, text::kWebNormalForms, write_normal_forms_section},
    {SectionId::kMaxSubsets, nullptr, "--max-subsets", OptionValue::kNumber, text::kValueNumber,
     text::kHelpMaxSubsets, 0, nullptr, nullptr},
    {SectionId::k3nf, nullptr, "--3nf", OptionValue::kFile, text::kValueFile, text::kHelp3nf, kWeb3nfFlag,
     text::kWeb3nf, write_3nf_section, text::kDecompositionNotWritten, text::kDecompositionWriteFailed},
    {SectionId::kBcnf, nullptr, "--bcnf", OptionValue::kFile, text::kValueFile, text::kHelpBcnf, kWebBcnfFlag,
     text::kWebBcnf, write_bcnf_section, text::kDecompositionNotWritten, text::kDecompositionWriteFailed},
}};

const Section& section(SectionId id) {
  const Section& row = kSections[static_cast<std::size_t>(id)];
  // Catches a row out of step with the enum, but only in builds that keep assertions; with NDEBUG
  // the wrong row would be returned unnoticed.
  assert(row.id == id);
  return row;
}

std::string section_help() {
  constexpr std::size_t kColumn = 24;  // where the help texts start
  std::string out;
  for (const Section& row : kSections) {
    std::string line = "  ";
    // Four blanks stand in for "-t, ", so the long names line up whether or not there is a short
    // one.
    line += row.short_name != nullptr ? std::string(row.short_name) + ", " : "    ";
    line += row.long_name;
    if (row.value_name != nullptr) line += std::string(" ") + row.value_name;
    // "  -t, --tableau" has 15 characters and gets 9 blanks to reach 24. From 23 characters on,
    // the help text follows after two blanks instead, past the column.
    line += std::string(line.size() + 2 <= kColumn ? kColumn - line.size() : 2, ' ');
    for (const char* c = row.help; *c != '\0'; ++c) {
      line += *c;
      // A line break inside a help text is followed by a full indent, so the continuation starts
      // at the help column too.
      if (*c == '\n') line += std::string(kColumn, ' ');
    }
    out += line + '\n';
  }
  return out;
}

void write_sections(const Schema& schema, Transcript& out, Fixpoint& fixpoint, const RunOptions& options) {
  for (const Section& row : kSections) {
    const SectionRequest& request = options[row.id];
    // Settings have no writer and are passed over even when given; they act only through the
    // sections that read them.
    if (!request.on || row.write == nullptr) continue;
    if (options.section_started) options.section_started(row.id);
    // The slot is found by id, like the row itself, so a writer can fill only its own section's
    // file.
    std::string* file = options.files != nullptr ? &(*options.files)[static_cast<std::size_t>(row.id)] : nullptr;
    SectionContext context{schema, out, fixpoint, options, request, file};
    row.write(context);
  }
}

}  // namespace morvelin
