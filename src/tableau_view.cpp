/*
 * Writes the chase as text: the initial tableau, the steps or just their number, the final
 * tableau, and the row of all a's if there is one. write_chase_walkthrough sets the order and
 * computes the column widths once, so both tableaux line up with each other. Cells come through a
 * CellAt callback taking a row and a column, which lets write_tableau print either state without
 * knowing where it is stored. Rows are counted from 0 in the code and from 1 in the text.
 */
#include "tableau_view.h"

#include <algorithm>
#include <string>

#include "fixpoint.h"
#include "texts.h"

namespace morvelin {

namespace {

// A line of nothing but blanks becomes empty: find_last_not_of gives npos, adding 1 wraps it to 0,
// and everything is erased.
std::string right_trimmed(std::string line) {
  line.erase(line.find_last_not_of(' ') + 1);
  return line;
}

// Lines up the cells of one table: the components' texts first, then the
// columns, in characters of the input's encoding.
struct Layout {
  Encoding encoding;
  // Width of the widest component text, found by the constructor; it stays 0 when there are no
  // components.
  std::size_t label = 0;

  Layout(const Schema& schema, Encoding input) : encoding(input) {
    for (const auto& text : schema.components) label = std::max(label, character_count(text, encoding));
  }
  std::string padded(const std::string& text, std::size_t width) const {
    // Counts characters, not bytes: an accented letter takes two bytes in UTF-8 and would
    // otherwise push the column out of line. Text wider than the column is kept whole, and the
    // comparison below keeps the unsigned subtraction from wrapping.
    const std::size_t length = character_count(text, encoding);
    return text + std::string(width > length ? width - length : 0, ' ');
  }
  // The header line of the first `columns` column names.
  std::string header(const Schema& schema, const std::vector<std::size_t>& widths,
                     std::size_t columns) const {
    // Blanks as wide as the label column put the first name above the first cell.
    std::string line(label, ' ');
    for (std::size_t c = 0; c < columns; ++c) line += " " + padded(schema.columns[c], widths[c]);
    return right_trimmed(line);
  }
};

}  // namespace

// A column is as wide as its name, min_width or the longest symbol in the given tableaux,
// whichever is greatest. With no tableaux the cells are not visited at all, which spares a large
// problem a pass over rows times columns.
std::vector<std::size_t> column_widths(const Schema& schema, Encoding encoding,
                                       std::size_t min_width, const std::vector<CellAt>& tableaux) {
  std::vector<std::size_t> widths(schema.columns.size());
  for (std::size_t c = 0; c < widths.size(); ++c) {
    widths[c] = std::max(character_count(schema.columns[c], encoding), min_width);
    for (const CellAt& cell : tableaux)
      for (std::size_t r = 0; r < schema.row_count(); ++r)
        widths[c] = std::max(widths[c], symbol_text(cell(static_cast<int>(r), static_cast<int>(c))).size());
  }
  return widths;
}

void write_tableau(Transcript& out, const Schema& schema, const std::vector<std::size_t>& widths,
                   const CellAt& cell) {
  const Layout layout(schema, out.input_encoding());
  out.user(layout.header(schema, widths, schema.columns.size())).end_line();
  // Prints a line per component, not per tableau row: row_of maps the component to its row, so
  // components that share a row each show the same cells under their own text.
  for (std::size_t i = 0; i < schema.components.size(); ++i) {
    std::string line = layout.padded(schema.components[i], layout.label);
    for (std::size_t c = 0; c < schema.columns.size(); ++c)
      line += " " + layout.padded(symbol_text(cell(schema.row_of[i], static_cast<int>(c))), widths[c]);
    out.user(right_trimmed(line)).end_line();
  }
}

// Covers only the first universe_size columns, whereas a tableau prints all of schema.columns. The
// widths must reach at least that far.
void write_all_a_row(Transcript& out, const Schema& schema, const std::vector<std::size_t>& widths) {
  const Layout layout(schema, out.input_encoding());
  out.user(layout.header(schema, widths, schema.universe_size)).end_line();
  std::string line(layout.label, ' ');
  for (std::size_t c = 0; c < schema.universe_size; ++c) line += " " + layout.padded("a", widths[c]);
  out.user(right_trimmed(line)).end_line();
}

// The two rows are shifted by one for the reader: a = 0 and b = 2 print as 1 and 3. The column is
// printed by name, and the symbols as old -> new.
void write_step(Transcript& out, const Schema& schema, const Step& s) {
  out.user(dependency_text(schema, schema.deps[s.dep]) + ": " + std::to_string(s.a + 1))
      .own(text::kStepRows)
      .user(std::to_string(s.b + 1))
      .own(text::kStepRow)
      .user(schema.columns[s.column])
      .own(text::kStepColumn)
      .user(symbol_text(s.from) + " -> " + symbol_text(s.to))
      .end_line();
}

// The position indexes the components, and a negative one means that no row is all a's. That case
// must return early, before the position is used as an index.
void write_distinguished_row(Transcript& out, const Schema& schema, int position) {
  if (position < 0) {
    out.own(text::kNoAllARow).end_line();
    return;
  }
  out.own(text::kAllARow)
      .user(std::to_string(position + 1))
      .own(text::kAllARowNumber)
      .user(schema.components[position] + ")")
      .end_line();
}

bool write_chase_walkthrough(const Schema& schema, Transcript& out, Fixpoint& fixpoint) {
  // This one choice settles both how the steps are shown and how the widths are found. The walk is
  // requested only when its steps will be listed.
  const bool list_steps = shown_cell_by_cell(schema);

  // Small problems go through the pass-by-pass chase, whose order is the
  // one a student follows; large ones through the class-based chase, which
  // reaches the same final tableau.
  const Walk* walk = list_steps ? &fixpoint.walk() : nullptr;
  // The initial tableau is computed on demand, not stored: 0 where the row holds the column, the
  // row's own symbol elsewhere. A row holding columns 0 and 2 with symbol 1 reads 0, 1, 0. The
  // binary search needs row_columns sorted in ascending order.
  const CellAt initial_cell = [&](int r, int c) {
    const auto& held = schema.row_columns[r];
    return std::binary_search(held.begin(), held.end(), c) ? 0 : schema.row_symbol[r];
  };
  const CellAt final_cell = fixpoint.cells();

  // A large tableau is sized by its largest symbol rather than cell by cell.
  const std::vector<std::size_t> widths =
      list_steps ? column_widths(schema, out.input_encoding(), 1, {initial_cell, final_cell})
                 : column_widths(schema, out.input_encoding(),
                                 symbol_text(static_cast<int>(schema.components.size())).size(), {});

  out.end_line().own(text::kInitialTableau).end_line();
  write_tableau(out, schema, widths, initial_cell);
  out.end_line().own(text::kSteps).end_line();
  // Must be tested before the steps are looked at, since walk is null when they are not listed;
  // the summary gives the number of cell changes and the limit instead.
  if (!list_steps) {
    out.user(std::to_string(fixpoint.cell_changes()))
        .own(text::kStepsSummarized)
        .user(std::to_string(kStepListLimit))
        .own(text::kStepsSummarizedTail)
        .end_line();
  } else if (walk->steps.empty()) {
    out.own(text::kNoSteps).end_line();
  } else {
    for (const Step& s : walk->steps) write_step(out, schema, s);
  }
  out.end_line().own(text::kFinalTableau).end_line();
  write_tableau(out, schema, widths, final_cell);
  out.end_line();

  const int complete = fixpoint.first_all_a();
  write_distinguished_row(out, schema, complete);
  // True exactly when a row of all a's was found.
  return complete >= 0;
}

}  // namespace morvelin
