/*
 * Builds the JSON document of a finished run from the schema, the verdict, the warnings and the
 * sections' ready-made JSON. Column indexes are turned back into names, and problem text is
 * converted to UTF-8 on its way in. Some fields appear only when they apply, so a reader must
 * allow for their absence.
 */
#include "drivers/report_json.h"

#include "base/json.h"
#include "base/texts.h"
#include "base/transcript.h"
#include "problem/tableau.h"

namespace morvelin {

std::string sections_json(const SectionJson& sections) {
  Json parts;
  for (const Section& row : kSections) {
    const std::string& part = sections[static_cast<std::size_t>(row.option)];
    // An empty part leaves no field at all. The key is the long option without its two dashes, so
    // "--tableau" would give "tableau"; the part goes in as JSON already written, not as a string
    // to quote.
    if (!part.empty()) parts.field(std::string(option(row.option).long_name).substr(2).c_str(), part);
  }
  return parts.done();
}

std::string run_json(const Schema& schema, bool lossless, Encoding encoding, const std::vector<std::string>& warnings,
                     const SectionJson& sections, bool decided, bool decomposition, bool table) {
  // For text in the run's own encoding; the warnings bypass it because they arrive in UTF-8, and a
  // second conversion could garble them.
  auto text = [&](const std::string& bytes) { return json_string(convert(bytes, encoding, Encoding::kUtf8)); };
  auto names = [&](const std::vector<int>& columns) {
    return json_array(columns, [&](int c) { return text(schema.columns[c]); });
  };
  auto dependency = [&](const std::string& written, const Schema::Dependency& d) {
    return Json().field("text", text(written)).field("lhs", names(d.lhs)).field("rhs", names(d.rhs)).done();
  };
  // The columns hold the universe first and the other names after it: with five columns and a
  // universe_size of 3, three go here and two into `others`.
  std::vector<std::string> universe(schema.columns.begin(),
                                    schema.columns.begin() + static_cast<std::ptrdiff_t>(schema.universe_size));
  std::vector<std::string> others(schema.columns.begin() + static_cast<std::ptrdiff_t>(schema.universe_size),
                                  schema.columns.end());
  Json document;
  document.field("format", json_number(kJsonFormat))
      .field("encoding", json_string(encoding == Encoding::kUtf8 ? "utf-8" : "windows-1250"))
      .field("components", json_array(schema.components, text))
      .field("dependencies", json_array(schema.deps, [&](const Schema::Dependency& d) {
               return dependency(dependency_text(schema, d), d);
             }));
  // The other kinds only where the problem has them: a problem of
  // functional dependencies gets the document it always got.
  if (!schema.mvds.empty())
    document.field("multivalued", json_array(schema.mvds, [&](const Schema::Dependency& d) {
                     return dependency(multivalued_text(schema, d), d);
                   }));
  if (!schema.jds.empty())
    document.field(
        "joins", json_array(schema.jds, [&](const std::vector<std::vector<int>>& parts) {
          return Json().field("text", text(join_text(schema, parts))).field("parts", json_array(parts, names)).done();
        }));
  document.field("universe", json_array(universe, text))
      .field("other_names", json_array(others, text))
      .field("warnings", json_array(warnings, [](const std::string& w) { return json_string(w); }))
      .field("lossless", json_bool(lossless));
  // Written only when false, so a missing field means the chase reached its end.
  if (!decided) document.field("decided", json_bool(false));
  // The verdict's words are converted from Windows-1250 whatever `encoding` says, since that
  // describes the problem's text.
  return document.field("verdict", json_string(cp1250_to_utf8(verdict_words(lossless, decided, decomposition, table))))
             .field("sections", sections_json(sections))
             .done() +
         "\n";
}

}  // namespace morvelin
