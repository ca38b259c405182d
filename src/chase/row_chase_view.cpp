/*
 * Turns a finished chase into text: the tableau before and after, the steps between, the outcome,
 * and separately a counterexample. Nothing is chased here; the code reads a RowChase and a Schema
 * and writes to a Transcript. RowTable measures labels and column widths over the initial and
 * final tableaux together, so its tables line up with each other. Row indexes are 0-based in the
 * data and printed 1-based. Past kStepListLimit rows or columns, counts take the place of steps
 * and final rows.
 */
#include "chase/row_chase_view.h"

#include <algorithm>

#include "base/texts.h"
#include "chase/tableau_view.h"
#include "problem/names.h"

namespace morvelin {

namespace {

// Rows are labelled by number, a row of the schema also by its component.
class RowTable {
 public:
  RowTable(const Schema& schema, const RowChase& chase, Encoding encoding)
      : schema_(schema), encoding_(encoding), order_(display_order(schema, false)) {
    text_of_.assign(schema.row_count(), "");
    // Several components may map to one row. Counting down lets the first of them write last, so
    // its text labels the row: row_of {0, 0, 1} gives row 0 the text of component 0.
    for (std::size_t i = schema.row_of.size(); i-- > 0;) text_of_[schema.row_of[i]] = schema.components[i];
    widths_.assign(schema.columns.size(), 1);
    // Both tableaux are measured, since an equalization can shorten a symbol: a b10 that became a
    // still needs width 3 in the initial table.
    for (std::size_t c = 0; c < widths_.size(); ++c) {
      widths_[c] = std::max<std::size_t>(1, character_count(schema.columns[c], encoding));
      for (const Tableau* t : {&chase.initial, &chase.rows})
        for (const auto& row : *t) widths_[c] = std::max(widths_[c], symbol_text(row[c]).size());
    }
    for (std::size_t r = 0; r < chase.rows.size(); ++r) label_ = std::max(label_, character_count(label(r), encoding));
  }

  void write(Transcript& out, const Tableau& rows, const std::vector<int>& which) const {
    std::string header(label_, ' ');
    for (const int c : order_) header += " " + padded(schema_.columns[c], widths_[c]);
    out.user(right_trimmed(header)).end_line();
    for (const int r : which) {
      std::string line = padded(label(static_cast<std::size_t>(r)), label_);
      for (const int c : order_) line += " " + padded(symbol_text(rows[r][c]), widths_[c]);
      out.user(right_trimmed(line)).end_line();
    }
  }

  // The all-a row, under a table written with the same widths.
  void write_all_a(Transcript& out) const {
    std::string header(label_, ' '), line(label_, ' ');
    for (const int c : display_order(schema_, true)) {
      header += " " + padded(schema_.columns[c], widths_[c]);
      line += " " + padded("a", widths_[c]);
    }
    out.user(right_trimmed(header)).end_line().user(right_trimmed(line)).end_line();
  }

 private:
  // Rows past the end of text_of_ were added by the chase and get a bare number: with two schema
  // rows, r = 2 gives `3.`, while r = 0 gives `1.` and the component's text.
  std::string label(std::size_t r) const {
    return std::to_string(r + 1) + "." + (r < text_of_.size() ? " " + text_of_[r] : "");
  }
  std::string padded(const std::string& text, std::size_t width) const {
    return morvelin::padded(text, width, encoding_);
  }

  const Schema& schema_;
  Encoding encoding_;
  std::vector<int> order_;
  std::vector<std::string> text_of_;
  std::vector<std::size_t> widths_;
  std::size_t label_ = 0;
};

// A merge is not followed to its last row: a row may equal one that itself merges later, so
// same_as {-1, 0, 1} prints `2. = 1., 3. = 2.`.
void write_same_rows(Transcript& out, const RowChase& chase) {
  std::string pairs;
  for (std::size_t r = 0; r < chase.same_as.size(); ++r)
    if (chase.same_as[r] >= 0)
      pairs +=
          (pairs.empty() ? "" : ", ") + std::to_string(r + 1) + ". = " + std::to_string(chase.same_as[r] + 1) + ".";
  if (!pairs.empty()) out.own(text::kSameRows).user(pairs).end_line();
}

void write_summary(Transcript& out, const RowChase& chase) {
  out.user(std::to_string(chase.rows.size()))
      .own(text::kRowsSummaryRows)
      .user(std::to_string(chase.steps.size()))
      .own(text::kRowsSummarySteps)
      .end_line();
}

void write_outcome(Transcript& out, const RowChase& chase) {
  if (chase.lossless()) {
    out.own(text::kAllARow).user(std::to_string(chase.all_a + 1) + ".").end_line();
  } else if (chase.stopped) {
    out.own(text::kRowsStoppedLead).user(std::to_string(chase.max_rows)).own(text::kRowsStoppedTail).end_line();
  } else {
    out.own(text::kNoAllARow).end_line();
  }
}

}  // namespace

bool shown_row_by_row(const Schema& schema, const RowChase& chase) {
  return chase.rows.size() <= kStepListLimit && schema.columns.size() <= kStepListLimit;
}

void write_row_step(Transcript& out, const Schema& schema, const RowStep& s) {
  switch (s.kind) {
    // Step is filled by position, so this order must match its fields. write_step ends the line
    // itself, hence the return past the shared end_line below.
    case RowStep::Kind::kEqualize:
      // As the chase of one row per component writes it, by row number.
      return write_step(out, schema, Step{s.dep, s.a, s.b, s.column, s.from, s.to});
    case RowStep::Kind::kMultivalued: {
      // A column on both sides agrees in rows a and b, so it is not named as taken from a; a
      // repeated one is named once. Left side {0} and right side {0, 2, 2} leave y = {2}.
      const Schema::Dependency& dep = schema.mvds[s.dep];
      std::vector<int> y;
      for (const int c : dep.rhs)
        if (std::find(dep.lhs.begin(), dep.lhs.end(), c) == dep.lhs.end() &&
            std::find(y.begin(), y.end(), c) == y.end())
          y.push_back(c);
      out.user(multivalued_text(schema, dep))
          .own(text::kNewRow)
          .user(std::to_string(s.row + 1))
          .own(text::kNewRowOpen)
          .user(names_text(schema, y) + ": " + std::to_string(s.a + 1))
          .own(text::kFromRow)
          .user("; ")
          .own(text::kRestFrom)
          .user(std::to_string(s.b + 1))
          .own(text::kFromRow)
          .user(")");
      break;
    }
    case RowStep::Kind::kJoin: {
      const auto& parts = schema.jds[s.dep];
      out.user(join_text(schema, parts)).own(text::kNewRow).user(std::to_string(s.row + 1)).own(text::kNewRowOpen);
      for (std::size_t p = 0; p < parts.size(); ++p) {
        out.user((p > 0 ? "; " : "") + names_text(schema, parts[p]) + ": " + std::to_string(s.sources[p] + 1))
            .own(text::kFromRow);
      }
      out.user(")");
      break;
    }
  }
  out.end_line();
}

std::vector<int> rows_in_use(const RowChase& chase) {
  std::vector<int> rows;
  for (std::size_t r = 0; r < chase.rows.size(); ++r)
    if (chase.same_as[r] < 0) rows.push_back(static_cast<int>(r));
  return rows;
}

bool write_row_chase(Transcript& out, const Schema& schema, const RowChase& chase) {
  const RowTable table(schema, chase, out.input_encoding());
  const bool shown = shown_row_by_row(schema, chase);
  std::vector<int> initial(chase.initial.size());
  for (std::size_t r = 0; r < initial.size(); ++r) initial[r] = static_cast<int>(r);
  out.end_line().own(text::kInitialTableau).end_line();
  // Tested on the initial size, not on `shown`: a chase that grows from 40 rows to 60 still draws
  // its start, though its steps and final rows are only counted.
  if (schema.columns.size() <= kStepListLimit && initial.size() <= kStepListLimit) {
    table.write(out, chase.initial, initial);
  } else {
    write_tableau_size(out, schema, text::kTableauSizeLead, text::kTableauSizeLimitTail);
  }
  out.end_line().own(text::kSteps).end_line();
  if (!shown) {
    write_summary(out, chase);
  } else if (chase.steps.empty()) {
    out.own(text::kNoSteps).end_line();
  } else {
    for (const RowStep& s : chase.steps) write_row_step(out, schema, s);
  }
  out.end_line().own(text::kFinalTableau).end_line();
  if (shown) {
    table.write(out, chase.rows, rows_in_use(chase));
    write_same_rows(out, chase);
  } else {
    write_summary(out, chase);
  }
  out.end_line();
  write_outcome(out, chase);
  // False covers both a lossy result and a stopped chase; decided() tells them apart.
  return chase.lossless();
}

void write_row_counterexample(Transcript& out, const Schema& schema, const RowChase& chase, bool above,
                              std::optional<bool> decided_otherwise) {
  out.end_line();
  if (chase.lossless()) {
    out.own(text::kNoCounterexample).own(text::kAllARow).user(std::to_string(chase.all_a + 1) + ".").end_line();
    return;
  }
  // Must come before the tableau is offered as a counterexample: a stopped chase has reached no
  // fixpoint, so its rows may still break a dependency. With no other verdict the question stays
  // open; a true one rules a counterexample out.
  if (chase.stopped) {
    // The join tree may have decided where the chase could not.
    if (!decided_otherwise)
      out.own(text::kCounterexampleUndecided);
    else if (*decided_otherwise)
      out.own(text::kNoCounterexample).own(text::kByJoinTree);
    else
      out.own(text::kCounterexampleNotReached);
    out.end_line();
    return;
  }
  out.own(text::kCounterexample).end_line();
  // Built from the same schema and chase as in write_row_chase, so the widths are equal and the
  // row of `a`s lines up even under the table printed there.
  const RowTable table(schema, chase, out.input_encoding());
  if (above) {
    out.own(text::kCounterexampleAbove).end_line();
  } else if (shown_row_by_row(schema, chase)) {
    table.write(out, chase.rows, rows_in_use(chase));
  } else {
    write_summary(out, chase);
  }
  out.own(text::kCounterexampleExplained).end_line();
  table.write_all_a(out);
}

}  // namespace morvelin
