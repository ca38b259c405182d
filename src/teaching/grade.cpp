#include "teaching/grade.h"

#include <algorithm>
#include <set>
#include <string_view>

#include "analyses/fourth_normal_form.h"
#include "analyses/implication.h"
#include "analyses/keys.h"
#include "analyses/preservation.h"
#include "base/set_ops.h"
#include "base/texts.h"
#include "chase/fixpoint.h"
#include "chase/row_chase_view.h"
#include "problem/closures.h"
#include "problem/names.h"
#include "reading/input.h"
#include "reading/notation.h"

namespace morvelin {

namespace {}  // namespace

std::vector<std::optional<bool>> Grade::properties() const {
  if (!decomposition) return std::vector<std::optional<bool>>(7);
  return {missing.empty(), extra.empty(), contained.empty(), lossless, lost.empty(), forms_ok, equivalent};
}

std::pair<int, int> Grade::passed_of() const {
  int passed = 0, total = 0;
  auto count = [&](const std::optional<bool>& p) {
    if (!p) return;
    passed += *p ? 1 : 0;
    ++total;
  };
  for (const std::optional<bool>& p : properties()) count(p);
  for (const PartCheck& part : parts) count(part.right);
  return {passed, total};
}

Grade grade_answer(const std::string& task, Encoding task_encoding, std::string answer, Encoding answer_encoding,
                   std::optional<NormalForm> required, std::size_t budget, bool single_letters) {
  Grade g;
  g.encoding = task_encoding;
  answer = convert(answer, answer_encoding, task_encoding);
  ReadingSettings reading;
  reading.single_letters = single_letters;
  reading.encoding = task_encoding;
  const Schema task_schema = read_schema(task, &reading);
  const AnswerParts parts = split_answer(answer, task_encoding);
  g.parts = check_parts(task_schema, task_encoding, parts.parts, budget, single_letters);
  const Schema answer_schema = read_schema(parts.decomposition, &reading);
  if (answer_schema.components.empty()) {
    g.no_component = g.parts.empty();
    g.decomposition = false;
    return g;
  }
  std::set<std::string> task_names(
      task_schema.columns.begin(),
      task_schema.columns.begin() + static_cast<std::ptrdiff_t>(task_schema.universe_size));
  std::set<std::string> answer_names(
      answer_schema.columns.begin(),
      answer_schema.columns.begin() + static_cast<std::ptrdiff_t>(answer_schema.universe_size));
  for (const std::string& name : task_names)
    if (answer_names.count(name) == 0) g.missing.push_back(name);
  for (const std::string& name : answer_names)
    if (task_names.count(name) == 0) g.extra.push_back(name);
  // A join dependency speaks of the task's names only: over an answer with
  // names of its own it cannot be applied, and the join is not judged.
  const bool join_unjudged = !g.extra.empty() && !task_schema.jds.empty();
  g.join_unjudged = join_unjudged;
  Schema without_joins;
  if (join_unjudged) {
    without_joins = task_schema;
    without_joins.jds.clear();
  }
  const Schema& task_deps = join_unjudged ? without_joins : task_schema;
  // One problem: the answer's components, the task's dependencies, then
  // the answer's own (after, so the task's come first in the list).
  const std::size_t task_dep_count = task_schema.deps.size();
  const Schema both = combine_schemas(answer_schema.components, {&task_deps, &answer_schema});
  const Schema combined = combine_schemas(answer_schema.components, {&task_deps});
  // The same as a problem's text, for the JSON document of the run on it.
  for (const std::string& c : answer_schema.components) g.combined += c + "\n";
  g.combined += dependencies_text(task_deps);
  std::sort(g.missing.begin(), g.missing.end(), natural_less);
  std::sort(g.extra.begin(), g.extra.end(), natural_less);

  std::vector<std::vector<int>> held(combined.components.size());
  for (std::size_t i = 0; i < held.size(); ++i) held[i] = combined.row_columns[combined.row_of[i]];
  const std::vector<long> holder = held_by(held, combined.columns.size());
  for (std::size_t i = 0; i < holder.size(); ++i)
    if (holder[i] >= 0) g.contained.push_back(combined.components[i]);

  Fixpoint chase(combined);
  const bool lossless = chase.lossless();
  // Past the chase's row budget the answer is neither marked right nor wrong.
  if (chase.decided() && !join_unjudged) g.lossless = lossless;
  if (!lossless) {
    // Rows the chase added are rows of the counterexample too.
    g.rows = combined.adds_rows() ? rows_in_use(chase.rows()).size() : combined.components.size();
    g.columns = combined.universe_size;
  }
  const std::vector<bool> preserved = preserved_dependencies(combined);
  for (std::size_t d = 0; d < preserved.size(); ++d)
    if (!preserved[d]) g.lost.push_back(dependency_text(combined, combined.deps[d]));

  if (required) {
    ProjectionContext context(combined);
    g.forms_ok = true;
    for (std::size_t row = 0; row < combined.row_count() && *required == NormalForm::k4NF; ++row) {
      const FourthNormalForm four = check_4nf(combined, combined.row_columns[row], budget);
      if (four.decided && four.in_4nf) continue;
      g.forms_ok = false;
      g.below.push_back(names_text(combined, combined.row_columns[row]) + ": " +
                        (four.decided
                             ? std::string(words(text::kGradeNot)) + " 4NF (" + names_text(combined, four.lhs) + "->>" +
                                   names_text(combined, four.rhs) + ")"
                             : std::string("?")));
    }
    for (std::size_t row = 0; row < combined.row_count() && *required != NormalForm::k4NF; ++row) {
      const ComponentAnalysis a = context.analyse(combined.row_columns[row], budget, kDefaultMaxKeys);
      if (a.form_known() && a.form >= *required) continue;
      g.forms_ok = false;
      std::string line = names_text(combined, combined.row_columns[row]) + ": ";
      if (!a.form_known() && a.computed && a.not_bcnf && *required == NormalForm::kBCNF) {
        // Too many keys for 3NF, but BCNF is decided without them.
        line += std::string(words(text::kGradeNot)) + " BCNF (" + witness_text(combined, *a.not_bcnf) + ")";
      } else if (!a.form_known()) {
        line += "?";
      } else {
        // Below the form asked for, so below BCNF: the witness is there.
        line += std::string(normal_form_name(a.form)) + " (" + witness_text(combined, a.witness()) + ")";
      }
      g.below.push_back(line);
    }
  }

  if (!answer_schema.deps.empty() || answer_schema.adds_rows()) {
    const std::size_t total = both.deps.size();
    const auto theirs = first_not_implied(both, task_dep_count, total, 0, task_dep_count);
    const auto ours = first_not_implied(both, 0, task_dep_count, task_dep_count, total);
    g.equivalent = !theirs && !ours;
    if (theirs) {
      g.not_implied = dependency_text(both, both.deps[*theirs]);
    } else if (ours) {
      g.not_implied = dependency_text(both, both.deps[*ours]);
    }
  }
  return g;
}

std::string grade_csv_header() {
  // The UTF-8 mark makes spreadsheets (Excel above all) read the accented
  // names and reasons as UTF-8; LibreOffice and course platforms drop it.
  return "\xEF\xBB\xBF"
         "fajl,olvashato,nevek_megvannak,nincs_idegen_nev,nincs_tartalmazott,vesztesegmentes,fuggosegorzo,"
         "normalforma,fuggosegek_egyenertekuek,teljesitett,osszes,megjegyzes\r\n";
}

namespace {

// A cell as a spreadsheet takes it without running it: one that starts
// with '=', '+', '-', '@', a tab or a carriage return is a formula to
// Excel and LibreOffice, and gets a "'" before it (the OWASP advice for
// CSV injection); a control byte is written as \xHH. Then quoted where
// RFC 4180 asks.
std::string csv_field(const std::string& text) {
  std::string safe;
  if (!text.empty() && std::string_view("=+-@\t\r").find(text.front()) != std::string_view::npos) safe += '\'';
  for (const char c : text) {
    const auto b = static_cast<unsigned char>(c);
    if (b < 0x20 || b == 0x7F) {
      static const char kHex[] = "0123456789ABCDEF";
      safe += std::string("\\x") + kHex[b >> 4] + kHex[b & 15];
    } else {
      safe += c;
    }
  }
  if (safe.find_first_of(",\"") == std::string::npos) return safe;
  std::string out = "\"";
  for (const char c : safe) {
    if (c == '"') out += '"';
    out += c;
  }
  return out + "\"";
}

}  // namespace

std::string grade_csv_row(const std::string& file, const Grade* grade, const std::string& reason, int maximum) {
  std::string row = csv_field(file) + "," + (grade != nullptr ? "igen" : "nem");
  const std::vector<std::optional<bool>> properties =
      grade != nullptr ? grade->properties() : std::vector<std::optional<bool>>(7);
  for (const std::optional<bool>& p : properties) row += p ? (*p ? ",igen" : ",nem") : ",";
  auto [passed, total] = grade != nullptr ? grade->passed_of() : std::pair<int, int>{0, 0};
  // A spreadsheet divides by the maximum: an unreadable answer still has one.
  if (grade == nullptr) total = maximum;
  return row + "," + std::to_string(passed) + "," + std::to_string(total) + "," + csv_field(reason) + "\r\n";
}

std::string part_feedback(const PartCheck& part, Encoding encoding) {
  auto own = [](const char* words) { return cp1250_to_utf8(words); };
  auto named = [&](const std::string& names) { return convert(names, encoding, Encoding::kUtf8); };
  std::string out = own(part_heading(part.kind));
  if (part.kind == AnswerPart::kClosure) out += " {" + named(part.asked) + "}+";
  // These are judged against the task's decomposition, not the answer's
  // own: said, so that a student who split otherwise is not puzzled.
  if (part.kind == AnswerPart::kLossless || part.kind == AnswerPart::kPreserving ||
      part.kind == AnswerPart::kDecompositionForm)
    out += " " + own(text::kAnsOfTheTask);
  out += ": " + own(part.unreadable ? text::kAnsUnreadable
                    : !part.right   ? text::kAnsUndecided
                    : *part.right   ? text::kAnsRight
                                    : text::kAnsWrong);
  for (const auto& [lead, what] : part.notes) out += "; " + own(lead) + (what.empty() ? "" : " " + named(what));
  return out;
}

std::string unreadable_feedback(const std::string& file, const std::string& reason) {
  auto own = [](const char* words) { return cp1250_to_utf8(words); };
  return own(text::kFbTitle) + " " + file + "\n" + own(text::kFbUnreadable) + " " + reason + "\n" +
         own(text::kFbHandIn) + "\n";
}

std::string grade_feedback(const std::string& file, const Grade& g, std::optional<NormalForm> required) {
  auto own = [](const char* words) { return cp1250_to_utf8(words); };
  auto list = [&](const std::vector<std::string>& items) {
    return join(items, "; ", [&](const std::string& item) { return convert(item, g.encoding, Encoding::kUtf8); });
  };
  const auto [passed, total] = g.passed_of();
  std::string out = own(text::kFbTitle) + " " + file + "\n" + own(text::kFbPassed) + " " + std::to_string(passed) +
                    " / " + std::to_string(total) + "\n";
  if (!g.missing.empty()) out += own(text::kFbMissing) + " " + list(g.missing) + "\n";
  if (!g.extra.empty()) out += own(text::kFbExtra) + " " + list(g.extra) + "\n";
  if (!g.contained.empty()) out += own(text::kFbContained) + " " + list(g.contained) + "\n";
  if (g.decomposition && !g.lossless.has_value())
    out += own(g.join_unjudged ? text::kFbJoinUnjudged : text::kFbLosslessUndecided) + "\n";
  else if (g.lossless.has_value() && !*g.lossless)
    out += own(text::kFbLossyLead) + " " + std::to_string(g.rows) + " " + own(text::kFbLossyRows) + " " +
           std::to_string(g.columns) + " " + own(text::kFbLossyTail) + "\n";
  if (!g.lost.empty()) out += own(text::kFbNotPreserving) + " " + list(g.lost) + "\n";
  if (g.forms_ok && !*g.forms_ok)
    out += own(text::kFbBelowLead) + " " + normal_form_name(*required) + own(text::kFbBelowTail) + " " + list(g.below) +
           "\n";
  if (g.equivalent && !*g.equivalent) out += own(text::kFbNotEquivalent) + " " + list({g.not_implied}) + "\n";
  if (!g.parts.empty()) out += own(text::kFbParts) + "\n";
  for (const PartCheck& part : g.parts) out += "  " + part_feedback(part, g.encoding) + "\n";
  if (passed == total) out += own(text::kFbAllGood) + "\n";
  return out;
}

}  // namespace morvelin
