#include "sections.h"

#include <cassert>
#include <string>

#include "attribute_closure.h"
#include "counterexample.h"
#include "cover.h"
#include "fixpoint.h"
#include "keys.h"
#include "preservation.h"
#include "tableau_view.h"
#include "texts.h"

namespace morvelin {

namespace {

// The page's bits, fixed: a link or a script may keep them.
enum WebFlag {
  kWebTableauFlag = 1,
  kWebCounterexampleFlag = 2,
  kWebPreservationFlag = 4,
  kWebClosureFlag = 8,
  kWebKeysFlag = 16,
  kWebCoverFlag = 32,
};

inline constexpr std::size_t kDefaultMaxKeys = 1000;

void write_tableau_section(SectionContext& s) { write_chase_walkthrough(s.schema, s.out, s.fixpoint); }

void write_counterexample_section(SectionContext& s) {
  if (s.fixpoint.lossless()) {
    write_counterexample(s.out, s.schema, s.fixpoint.first_all_a(), {});
  } else {
    write_counterexample(s.out, s.schema, -1, s.fixpoint.cells());
  }
}

void write_sql(SectionContext& s) {
  if (s.options.sql_script != nullptr && !s.fixpoint.lossless() && s.schema.universe_size > 0)
    *s.options.sql_script = counterexample_sql(s.schema, s.fixpoint.cells(), s.out.input_encoding());
}

void write_preservation_section(SectionContext& s) { write_preservation(s.out, s.schema); }

void write_closure_section(SectionContext& s) {
  for (const std::string& names : s.request.values) write_closure(s.out, s.schema, names, s.options.warn);
}

void write_keys_section(SectionContext& s) {
  std::size_t limit = kDefaultMaxKeys;
  if (const SectionRequest& max = s.options[SectionId::kMaxKeys]; !max.values.empty())
    limit = std::stoul(max.values.back());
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

}  // namespace

const std::array<Section, kSectionCount> kSections = {{
    {SectionId::kTableau, "-t", "--tableau", OptionValue::kNone, nullptr, text::kHelpTableau,
     kWebTableauFlag, text::kWebTableau, write_tableau_section},
    {SectionId::kCounterexample, "-c", "--counterexample", OptionValue::kNone, nullptr,
     text::kHelpCounterexample, kWebCounterexampleFlag, text::kWebCounterexample, write_counterexample_section},
    {SectionId::kSql, nullptr, "--sql", OptionValue::kFile, text::kValueFile, text::kHelpSql, 0, nullptr,
     write_sql},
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
}};

const Section& section(SectionId id) {
  const Section& row = kSections[static_cast<std::size_t>(id)];
  assert(row.id == id);
  return row;
}

std::string section_help() {
  constexpr std::size_t kColumn = 24;  // where the help texts start
  std::string out;
  for (const Section& row : kSections) {
    std::string line = "  ";
    line += row.short_name != nullptr ? std::string(row.short_name) + ", " : "    ";
    line += row.long_name;
    if (row.value_name != nullptr) line += std::string(" ") + row.value_name;
    line += std::string(line.size() + 2 <= kColumn ? kColumn - line.size() : 2, ' ');
    for (const char* c = row.help; *c != '\0'; ++c) {
      line += *c;
      if (*c == '\n') line += std::string(kColumn, ' ');
    }
    out += line + '\n';
  }
  return out;
}

void write_sections(const Schema& schema, Transcript& out, Fixpoint& fixpoint, const RunOptions& options) {
  for (const Section& row : kSections) {
    const SectionRequest& request = options[row.id];
    if (!request.on || row.write == nullptr) continue;
    if (options.section_started) options.section_started(row.id);
    SectionContext context{schema, out, fixpoint, options, request};
    row.write(context);
  }
}

}  // namespace morvelin
