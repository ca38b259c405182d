/*
 * Turns what is known of a table into report lines: its heading, the dependencies found in it, a
 * verdict on each dependency of a schema, and whether a given row must be in it. Schema names are
 * converted to UTF-8 and looked up among the table's columns; a dependency with a name that is not
 * found is reported but not checked. Functional dependencies can be checked where the rows lie,
 * while the other kinds and the row question need the rows in memory, which has_rows loads on
 * first need. Table texts pass through as_input before printing.
 */
#include "tables/table_report.h"

#include <algorithm>
#include <cstring>
#include <tuple>

#include "base/encoding.h"
#include "base/texts.h"
#include "tables/csv.h"

namespace morvelin {
namespace {

// For texts taken from the table. Names and dependency texts that come from the schema are already
// in the input's encoding and are printed without it.
std::string as_input(const Transcript& out, const std::string& utf8) {
  return convert(utf8, Encoding::kUtf8, out.input_encoding());
}

// The columns of a side, or the names the table lacks.
bool columns_of(const TableInput& input, const Schema& schema, const std::vector<int>& side, Encoding encoding,
                Columns& out, std::vector<std::string>& unknown) {
  // Appends to `out`, and takes a column named twice once: the side A, B, A gives the places of A
  // and B.
  for (const int c : side) {
    const std::string& name = schema.columns[static_cast<std::size_t>(c)];
    // The schema spells names in the input's encoding and the table in UTF-8, so a name past ASCII
    // is found only after the conversion.
    const std::size_t at = input.table.column(convert(name, encoding, Encoding::kUtf8));
    if (at == std::string::npos) {
      // Keeps the schema's own spelling, ready to print, and holds a name once even when several
      // sides lack it.
      if (std::find(unknown.begin(), unknown.end(), name) == unknown.end()) unknown.push_back(name);
    } else if (std::find(out.begin(), out.end(), at) == out.end()) {
      out.push_back(at);
    }
  }
  // Judges all that `unknown` has gathered, earlier calls included, not just this side.
  return unknown.empty();
}

// Says which names the table lacks, when there are some.
bool all_known(Transcript& out, const std::vector<std::string>& unknown) {
  // The caller has already written the dependency and a colon, so the message completes that line;
  // when nothing is lacking, the line stays open for the verdict.
  if (unknown.empty()) return true;
  std::string names;
  for (const std::string& n : unknown) names += (names.empty() ? " " : ", ") + n;
  out.own(text::kCheckUnknownColumn).user(names).end_line();
  return false;
}

// The same; false, having named what the table lacks, when a name is not
// a column.
bool sides_of(Transcript& out, const TableInput& input, const Schema& schema, const Schema::Dependency& dep,
              Columns& lhs, Columns& rhs) {
  std::vector<std::string> unknown;
  dependency_columns(input, schema, dep, out.input_encoding(), lhs, rhs, unknown);
  return all_known(out, unknown);
}

// Whether a check that needs the rows has them; says so when not.
bool rows_for(Transcript& out, const TableInput& input) {
  // Asking may itself read the rows into the table, so after a true answer input.table can be
  // used.
  if (has_rows(input)) return true;
  out.own(text::kCheckNeedsRows).end_line();
  return false;
}

// "A=1, B=x" for the columns of a row (every column when `columns` is empty).
std::string values_text(const TableInput& input, const TableRow& row, const Columns& columns) {
  std::string out;
  // `row` is indexed by table column even when only some are printed, so it must be a full row of
  // value numbers.
  const std::size_t n = columns.empty() ? row.size() : columns.size();
  for (std::size_t i = 0; i < n; ++i) {
    const std::size_t c = columns.empty() ? i : columns[i];
    // A missing value's text is empty, so only the mark can tell it from a text that is really
    // empty.
    const bool missing = input.table.missing[c][row[c]] != 0;
    out += (i ? ", " : "") + input.table.columns[c] + "=" + (missing ? "NULL" : input.table.values[c][row[c]]);
  }
  return out;
}

// Keeps the order of `a` and appends what only `b` has: A, B joined with B, C gives A, B, C, so a
// printed row shows B once.
Columns joined(Columns a, const Columns& b) {
  for (const std::size_t c : b)
    if (std::find(a.begin(), a.end(), c) == a.end()) a.push_back(c);
  return a;
}

}  // namespace

// The columns of a dependency's two sides; the names the table lacks go
// to `unknown`.
void dependency_columns(const TableInput& input, const Schema& schema, const Schema::Dependency& dep, Encoding encoding,
                        Columns& lhs, Columns& rhs, std::vector<std::string>& unknown) {
  // Both sides report into the same `unknown`, so one test after the call is enough. When it is
  // not empty, `lhs` and `rhs` may be only partly filled.
  columns_of(input, schema, dep.lhs, encoding, lhs, unknown);
  columns_of(input, schema, dep.rhs, encoding, rhs, unknown);
}

std::string table_error_words(const TableError& e, const TextEncoding& encoding) {
  switch (e.kind) {
    case TableErrorKind::kRagged:
      return encoding(fill(words(text::kTableRagged), {{"{line}", std::to_string(e.line)},
                                                       {"{fields}", std::to_string(e.fields)},
                                                       {"{wanted}", std::to_string(e.wanted)}}));
    case TableErrorKind::kOpenQuote:
      return encoding(fill(words(text::kTableOpenQuote), {{"{line}", std::to_string(e.line)}}));
    case TableErrorKind::kNoHeader: return encoding(text::kTableEmpty);
    case TableErrorKind::kBadEncoding: return encoding(text::kTableBadEncoding);
    case TableErrorKind::kNoTable: return encoding(text::kTableNoTable) + " " + e.detail;
    case TableErrorKind::kManyTables: return encoding(text::kTableManyTables) + " " + e.detail;
    case TableErrorKind::kNotBuiltIn: return encoding(text::kTableNotBuiltIn);
    case TableErrorKind::kTooWide: return encoding(text::kTableTooWide);
    case TableErrorKind::kRowTooLong:
      return encoding(fill(words(text::kTableRowTooLong), {{"{line}", std::to_string(e.line)}}));
    case TableErrorKind::kUtf16TooLarge: return encoding(text::kTableUtf16TooLarge);
    case TableErrorKind::kDatabase: return e.detail;
    // The kinds not named above are read as system errors, so `cause` has to be an errno value
    // there.
    default: return std::strerror(e.cause);
  }
}

bool has_rows(const TableInput& input) {
  // The tests run left to right: rows already read are not loaded again, and an unset load_rows is
  // not called, which would throw. A failed load leaves rows_read false, so the next question
  // tries again.
  if (!input.rows_read && input.load_rows && input.load_rows(input.table)) input.rows_read = true;
  return input.rows_read;
}

void name_columns(TableInput& input) {
  // One NotationNames serves the whole table because it remembers the names it gave: of two
  // columns named A, the first stays A and the second becomes A_2.
  NotationNames notation;
  for (std::string& name : input.table.columns) {
    const std::string unique = notation(name);
    // Recorded before `name` is overwritten, since the pair needs the old spelling.
    if (unique != name) input.renamed.emplace_back(name, unique);
    name = unique;
  }
}

std::string problem_from_table(const TableInput& input) {
  const Table& t = input.table;
  std::string out;
  // Names are written as they stand, so name_columns has to come first: a comma inside a name
  // would read as two columns.
  for (std::size_t c = 0; c < t.columns.size(); ++c) out += (c ? "," : "") + t.columns[c];
  out += "\n";
  if (!input.found || input.found->fds.empty()) return out;
  out += "\n";
  const std::vector<FoundDependency>& fds = input.found->fds;
  // Takes one run of neighbours with the same left side at a time: A->B, A->C, B->C becomes A->B,C
  // and B->C. Only neighbours are joined, so equal left sides must stand together in `fds` to
  // share a line.
  for (std::size_t i = 0; i < fds.size();) {
    std::string lhs;
    // `lhs` is a set of columns as bits, bit c for column c: 5 is the first and the third. An
    // empty set writes nothing before the arrow.
    for (std::size_t c = 0; c < t.columns.size(); ++c)
      if (fds[i].lhs >> c & 1) lhs += (lhs.empty() ? "" : ",") + t.columns[c];
    std::string rhs;
    std::size_t j = i;
    for (; j < fds.size() && fds[j].lhs == fds[i].lhs; ++j) rhs += (rhs.empty() ? "" : ",") + t.columns[fds[j].rhs];
    out += lhs + "->" + rhs + "\n";
    i = j;
  }
  return out;
}

void write_table_heading(Transcript& out, const TableInput& input) {
  const Table& t = input.table;
  out.end_line();
  // The source is the user's text; the rest the program's words.
  const std::string line = fill(words(input.rows_read ? text::kTableHeading : text::kTableHeadingColumns),
                                {{"{rows}", std::to_string(t.rows)}, {"{columns}", std::to_string(t.columns.size())}});
  // No value was given for {source}, so it is still in the line and marks where to split; the 8 is
  // its length. Both phrases must contain it.
  const std::size_t at = line.find("{source}");
  out.own(line.substr(0, at)).user(as_input(out, t.source)).own(line.substr(at + 8)).end_line();
  for (const auto& [from, to] : input.renamed)
    out.own(text::kTableRenamed).user(" \"" + as_input(out, from) + "\" -> " + as_input(out, to)).end_line();
}

void write_discovery(Transcript& out, const TableInput& input, const Discovery& found) {
  const Table& t = input.table;
  out.end_line().own(fill(words(text::kDiscoverHeading), {{"{count}", std::to_string(found.fds.size())}})).end_line();
  // Repeats are the rows beyond the first of their kind: 10 rows of which 8 are distinct give 2.
  if (found.distinct_rows < t.rows)
    out.own(fill(words(text::kTableRepeated), {{"{repeats}", std::to_string(t.rows - found.distinct_rows)}}))
        .end_line();
  if (found.fds.empty()) out.own(text::kDiscoverNone).end_line();
  for (const FoundDependency& fd : found.fds) {
    std::string lhs;
    for (std::size_t c = 0; c < t.columns.size(); ++c)
      if (fd.lhs >> c & 1) lhs += (lhs.empty() ? "" : ",") + t.columns[c];
    out.user(as_input(out, lhs + "->" + t.columns[fd.rhs])).end_line();
  }
  // Written even when nothing was found, so that an empty list from a stopped search is not read
  // as a final answer.
  if (found.stopped)
    out.own(fill(words(text::kDiscoverStopped), {{"{checked}", std::to_string(found.candidates_checked)},
                                                 {"{size}", std::to_string(found.complete_size)}}))
        .end_line();
}

// When `results` is given, each dependency adds one entry in the order of printing: functional,
// multivalued, join. A schema without dependencies adds none.
void write_check(Transcript& out, const TableInput& input, const Schema& schema, std::size_t max_rows,
                 std::vector<CheckResult>* results) {
  const Encoding encoding = out.input_encoding();
  std::string written;  // the dependency being checked
  // Reads `written` by reference, so each loop has to set it to its own dependency before calling
  // this.
  const auto said = [&](CheckResult::Outcome outcome, std::size_t groups = 0) {
    if (results != nullptr) results->push_back({written, outcome, groups});
  };
  out.end_line().own(text::kCheckHeading).end_line();
  if (schema.deps.empty() && schema.mvds.empty() && schema.jds.empty()) {
    out.own(text::kCheckNothing).end_line();
    return;
  }
  // A reference, not a copy: rows that rows_for loads further down appear in this same table.
  const Table& t = input.table;
  // The functional dependencies in one go: where the rows are not read,
  // one pass over them (or one query each) serves them all.
  FdSides sides;
  std::vector<std::vector<std::string>> unknown(schema.deps.size());  // per dependency, the names the table lacks
  for (std::size_t i = 0; i < schema.deps.size(); ++i) {
    Columns lhs, rhs;
    dependency_columns(input, schema, schema.deps[i], encoding, lhs, rhs, unknown[i]);
    if (unknown[i].empty()) sides.emplace_back(std::move(lhs), std::move(rhs));
  }
  std::vector<FdCheck> checks;
  // When set, check_fds is used even if the rows have been read. It has to return one result for
  // each entry of `sides`, in the same order, because the loop below pairs them by position.
  if (input.check_fds) {
    checks = input.check_fds(sides);
  } else {
    for (const auto& [lhs, rhs] : sides) checks.push_back(check_fd(t, lhs, rhs));
  }
  // `at` counts only the dependencies that went into `sides`. If the second of three names a
  // column the table lacks, the third has i = 2 but at = 1.
  for (std::size_t i = 0, at = 0; i < schema.deps.size(); ++i) {
    const Schema::Dependency& dep = schema.deps[i];
    written = dependency_text(schema, dep);
    out.user(written + ": ");
    if (!all_known(out, unknown[i])) {
      said(CheckResult::kUnknownColumn);
      continue;
    }
    // Bound before `at` moves on in the next line, so that sides and result belong to the same
    // dependency.
    const auto& [lhs, rhs] = sides[at];
    const FdCheck& check = checks[at++];
    said(check.holds() ? CheckResult::kHolds : CheckResult::kFails, check.groups);
    if (check.holds()) {
      out.own(text::kCheckHolds).end_line();
      continue;
    }
    out.own(fill(words(text::kCheckFdFails), {{"{groups}", std::to_string(check.groups)}})).end_line();
    for (const std::string& example : check.examples) out.user("  " + as_input(out, example)).end_line();
    for (std::size_t p = 0; p < check.pairs.size(); ++p)
      for (const std::size_t side : {std::size_t{0}, std::size_t{1}}) {
        const std::size_t r = side == 0 ? check.pairs[p].first : check.pairs[p].second;
        out.user("  ").own(fill(words(text::kCheckRow), {{"{row}", std::to_string(r + 1)}}));
        // pair_texts is flat, two texts to a pair: the second row of pair 1 is at 2 * 1 + 1 = 3.
        // Where it has no text, the values come from memory. Testing rows_read instead of has_rows
        // keeps an example from starting a load; without rows, the row number stands alone.
        if (2 * p + side < check.pair_texts.size())
          out.user(" " + as_input(out, check.pair_texts[2 * p + side]));
        else if (input.rows_read)
          out.user(" " + as_input(out, values_text(input, row_of(t, r), joined(lhs, rhs))));
        out.end_line();
      }
  }
  for (const Schema::Dependency& dep : schema.mvds) {
    written = multivalued_text(schema, dep);
    out.user(written + ": ");
    Columns lhs, rhs;
    if (!sides_of(out, input, schema, dep, lhs, rhs)) {
      said(CheckResult::kUnknownColumn);
      continue;
    }
    // This check works on the table in memory, so without rows the verdict is undecided, not
    // failed.
    if (!rows_for(out, input)) {
      said(CheckResult::kUndecided);
      continue;
    }
    const MvdCheck check = check_mvd(t, lhs, rhs);
    said(check.holds ? CheckResult::kHolds : CheckResult::kFails);
    if (check.holds) {
      out.own(text::kCheckHolds).end_line();
      continue;
    }
    // Row numbers count from 0 in the check and from 1 in the report. The empty column list prints
    // the required row in full.
    out.own(fill(words(text::kCheckMvdFails),
                 {{"{first}", std::to_string(check.first + 1)}, {"{second}", std::to_string(check.second + 1)}}))
        .end_line()
        .user("  " + as_input(out, values_text(input, check.required, {})))
        .end_line();
  }
  for (const std::vector<std::vector<int>>& jd : schema.jds) {
    written = join_text(schema, jd);
    out.user(written + ": ");
    std::vector<Columns> parts(jd.size());
    // Shared by the components, so a single message names everything this join dependency lacks.
    std::vector<std::string> unknown;
    for (std::size_t i = 0; i < jd.size(); ++i) columns_of(input, schema, jd[i], encoding, parts[i], unknown);
    if (!all_known(out, unknown)) {
      said(CheckResult::kUnknownColumn);
      continue;
    }
    if (!rows_for(out, input)) {
      said(CheckResult::kUndecided);
      continue;
    }
    const JdCheck check = check_jd(t, parts, max_rows);
    // `decided` has to be tested first; `holds` counts only once the check has reached a decision.
    said(!check.decided ? CheckResult::kUndecided : check.holds ? CheckResult::kHolds : CheckResult::kFails);
    if (!check.decided)
      out.own(fill(words(text::kCheckUndecided), {{"{rows}", std::to_string(max_rows)}})).end_line();
    else if (check.holds)
      out.own(text::kCheckHolds).end_line();
    else
      out.own(text::kCheckJdFails)
          .end_line()
          .user("  " + as_input(out, values_text(input, check.extra, {})))
          .end_line();
  }
  // A streamed check has no engine name and adds no line.
  if (input.check_fds && !input.engine.empty()) out.own(text::kCheckInDatabase).user(" " + input.engine).end_line();
}

void write_row_answer(Transcript& out, const TableInput& input, const Schema& schema, const std::string& written,
                      std::size_t max_rows) {
  const Encoding encoding = out.input_encoding();
  // Valid UTF-8 is taken as it is and anything else as CP1250, so that the values end up in UTF-8
  // like the table's texts.
  const std::string row = valid_utf8(written) ? written : cp1250_to_utf8(written);
  out.end_line().own(text::kRowHeading).user(" " + as_input(out, row)).end_line();
  const Table& t = input.table;
  std::vector<std::string> values;
  // Splits at every comma, with no quoting, so a value cannot contain one. The text " 1 , x y,"
  // gives "1", "x y" and an empty value; an empty text gives one empty value.
  for (std::size_t start = 0;;) {
    const std::size_t comma = row.find(',', start);
    std::string v = row.substr(start, comma == std::string::npos ? std::string::npos : comma - start);
    const std::size_t first = v.find_first_not_of(' ');
    // Only spaces at the ends are cut. A piece without other characters is handled apart, since
    // `first` is npos there and substr would throw.
    values.push_back(first == std::string::npos ? std::string() : v.substr(first, v.find_last_not_of(' ') - first + 1));
    if (comma == std::string::npos) break;
    start = comma + 1;
  }
  // Tested before has_rows, so a row of the wrong length does not cause a load.
  if (values.size() != t.columns.size()) {
    out.own(fill(words(text::kRowWrongLength),
                 {{"{given}", std::to_string(values.size())}, {"{wanted}", std::to_string(t.columns.size())}}))
        .end_line();
    return;
  }
  // A dependency that names a column the table lacks says nothing of its
  // rows: it is left out, and said so.
  RowQuestion question;
  std::string left_out;
  auto leave_out = [&](const std::string& written) { left_out += (left_out.empty() ? " " : "; ") + written; };
  using Written = std::string (*)(const Dependencies&, const Dependencies::Dependency&);
  // The two kinds have the same shape and differ only in where they go and how they are written.
  // `Written` gives both text functions one type, which the braced list needs.
  for (const auto& [deps, into, written] : {std::tuple{&schema.deps, &question.fds, Written{&dependency_text}},
                                            std::tuple{&schema.mvds, &question.mvds, Written{&multivalued_text}}})
    for (const Schema::Dependency& dep : *deps) {
      Columns lhs, rhs;
      std::vector<std::string> unknown;
      dependency_columns(input, schema, dep, encoding, lhs, rhs, unknown);
      if (unknown.empty())
        into->emplace_back(std::move(lhs), std::move(rhs));
      else
        leave_out(written(schema, dep));
    }
  for (const std::vector<std::vector<int>>& jd : schema.jds) {
    std::vector<Columns> parts(jd.size());
    std::vector<std::string> unknown;
    for (std::size_t i = 0; i < jd.size(); ++i) columns_of(input, schema, jd[i], encoding, parts[i], unknown);
    // One unknown name leaves out the whole join dependency; dropping only that column would ask
    // about a different one.
    if (unknown.empty())
      question.jds.push_back(std::move(parts));
    else
      leave_out(join_text(schema, jd));
  }
  if (!left_out.empty()) out.own(text::kRowLeftOut).user(left_out).end_line();
  if (!has_rows(input)) return;
  const RowAnswer answer = must_contain(t, question, values, max_rows);
  // The order matters: `must` is read only when the answer is decided and no dependency is broken.
  if (!answer.decided) {
    out.own(fill(words(text::kRowUndecided), {{"{rows}", std::to_string(max_rows)}})).end_line();
  } else if (answer.broken_fd) {
    out.own(text::kRowBroken).user(" " + dependency_text(schema, schema.deps[*answer.broken_fd])).end_line();
    // These positions point into answer.chased, not into the table, so the rows are printed
    // without row numbers.
    for (const std::size_t r : {answer.broken_rows.first, answer.broken_rows.second})
      out.user("  " + as_input(out, values_text(input, answer.chased[r], {}))).end_line();
  } else {
    out.own(fill(words(answer.must ? text::kRowYes : text::kRowNo), {{"{rows}", std::to_string(answer.rows)}}))
        .end_line();
  }
}

}  // namespace morvelin
