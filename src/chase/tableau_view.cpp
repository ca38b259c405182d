/*
 * Writes the tableau of the chase that keeps one row per component, with its steps and the row of
 * `a`s, and holds helpers that the view of the row-adding chase uses too. write_chase_walkthrough
 * drives it: initial cells come from the schema, final cells from the fixpoint, and start, steps,
 * end and outcome are printed in that order. Widths are stored by column index and applied in
 * display_order, so tables given the same widths line up. Above the listing limit, sizes and
 * counts replace tables and steps.
 */
#include "chase/tableau_view.h"

#include <algorithm>
#include <string>

#include "base/texts.h"
#include "chase/fixpoint.h"
#include "problem/names.h"

namespace morvelin {

std::string right_trimmed(std::string line) {
  // In a line of nothing but spaces find_last_not_of gives npos, and npos + 1 wraps to 0, so the
  // whole line is erased. `ab  ` finds index 1 and keeps two characters.
  line.erase(line.find_last_not_of(' ') + 1);
  return line;
}

std::string padded(const std::string& text, std::size_t width, Encoding encoding) {
  const std::size_t length = character_count(text, encoding);
  // The test keeps the unsigned difference from wrapping to a huge count; a text wider than
  // `width` comes back whole.
  return text + std::string(width > length ? width - length : 0, ' ');
}

namespace {

// Lines up the cells of one table: the components' texts first, then the
// columns, in characters of the input's encoding.
struct Layout {
  Encoding encoding;
  std::size_t label = 0;

  Layout(const Schema& schema, Encoding input) : encoding(input) {
    for (const auto& text : schema.components) label = std::max(label, character_count(text, encoding));
  }
  std::string padded(const std::string& text, std::size_t width) const {
    return morvelin::padded(text, width, encoding);
  }
  // The header line of the column names in `order`.
  std::string header(const Schema& schema, const std::vector<std::size_t>& widths,
                     const std::vector<int>& order) const {
    std::string line(label, ' ');
    for (const int c : order) line += " " + padded(schema.columns[c], widths[c]);
    return right_trimmed(line);
  }
};

}  // namespace

std::vector<std::size_t> column_widths(const Schema& schema, Encoding encoding, std::size_t min_width,
                                       const std::vector<CellAt>& tableaux) {
  std::vector<std::size_t> widths(schema.columns.size());
  for (std::size_t c = 0; c < widths.size(); ++c) {
    // min_width stands in for the symbols when `tableaux` is empty, as no cell is read then.
    widths[c] = std::max(character_count(schema.columns[c], encoding), min_width);
    for (const CellAt& cell : tableaux)
      for (std::size_t r = 0; r < schema.row_count(); ++r)
        widths[c] = std::max(widths[c], symbol_text(cell(static_cast<int>(r), static_cast<int>(c))).size());
  }
  return widths;
}

std::vector<int> display_order(const Schema& schema, bool universe_only) {
  std::vector<int> order(universe_only ? schema.universe_size : schema.columns.size());
  for (std::size_t c = 0; c < order.size(); ++c) order[c] = static_cast<int>(c);
  // Only the universe part is sorted; columns after it keep their index order at the end. With a
  // universe of 2 and columns B, A, X the order is {1, 0, 2}, and with universe_only {1, 0}: the
  // shared front puts the row of `a`s under the right columns.
  std::stable_sort(order.begin(), order.begin() + static_cast<std::ptrdiff_t>(schema.universe_size),
                   [&](int x, int y) { return natural_less(schema.columns[x], schema.columns[y]); });
  return order;
}

void write_tableau(Transcript& out, const Schema& schema, const std::vector<std::size_t>& widths, const CellAt& cell) {
  const Layout layout(schema, out.input_encoding());
  const std::vector<int> order = display_order(schema, false);
  out.user(layout.header(schema, widths, order)).end_line();
  // One line per component, not per row: components that share a row through row_of each print its
  // cells.
  for (std::size_t i = 0; i < schema.components.size(); ++i) {
    std::string line = layout.padded(schema.components[i], layout.label);
    for (const int c : order) line += " " + layout.padded(symbol_text(cell(schema.row_of[i], c)), widths[c]);
    out.user(right_trimmed(line)).end_line();
  }
}

void write_all_a_row(Transcript& out, const Schema& schema, const std::vector<std::size_t>& widths) {
  const Layout layout(schema, out.input_encoding());
  const std::vector<int> order = display_order(schema, true);
  out.user(layout.header(schema, widths, order)).end_line();
  std::string line(layout.label, ' ');
  for (const int c : order) line += " " + layout.padded("a", widths[c]);
  out.user(right_trimmed(line)).end_line();
}

void write_tableau_size(Transcript& out, const Schema& schema, const char* what, const char* limit_tail) {
  out.own(what)
      .user(std::to_string(schema.components.size()))
      .own(text::kCounterexampleSizeRows)
      .user(std::to_string(schema.columns.size()))
      .own(text::kCounterexampleSizeTail)
      .user(std::to_string(kStepListLimit))
      .own(limit_tail)
      .end_line();
}

// a and b are printed as numbers and not used as indexes, so a caller may pass component positions
// or row numbers. A change from 3 to 0 reads `b3 -> a`.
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

void write_distinguished_row(Transcript& out, const Schema& schema, int position) {
  // Tested ahead of the general negative case, so that a search not made is not reported as a row
  // not found.
  if (position == kAllARowNotSought) {
    out.own(fill(words(text::kAllARowNotSought), {{"{count}", std::to_string(kCellChangeBudget)}})).end_line();
    return;
  }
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
  const bool list_steps = shown_cell_by_cell(schema);

  // Small problems go through the pass-by-pass chase, whose order is the
  // one a student follows; large ones through the class-based chase, which
  // reaches the same final tableau.
  const Walk* walk = list_steps ? &fixpoint.walk() : nullptr;
  // Cells are computed, not stored: 0 where the row holds the column, else the row's one symbol.
  // row_columns[r] must be sorted for the binary search. A row with columns {0, 2} and symbol 1
  // reads a, b1, a.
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

  // Above the limit a tableau is sized, not shown: written whole it ran to
  // hundreds of megabytes on a chain of 5,000.
  out.end_line().own(text::kInitialTableau).end_line();
  if (list_steps) {
    write_tableau(out, schema, widths, initial_cell);
  } else {
    write_tableau_size(out, schema, text::kTableauSizeLead, text::kTableauSizeLimitTail);
  }
  out.end_line().own(text::kSteps).end_line();
  // walk is null when steps are not listed, so this test must stay ahead of the branches that read
  // it.
  if (!list_steps) {
    // An empty result is told as a count past kCellChangeBudget, not as zero changes.
    if (const std::optional<std::uint64_t> changes = fixpoint.cell_changes(kCellChangeBudget))
      out.user(std::to_string(*changes)).own(text::kStepsSummarized);
    else
      out.own(fill(words(text::kStepsPastBudget), {{"{count}", std::to_string(kCellChangeBudget)}}));
    out.user(std::to_string(kStepListLimit)).own(text::kStepsSummarizedTail).end_line();
  } else if (walk->steps.empty()) {
    out.own(text::kNoSteps).end_line();
  } else {
    for (const Step& s : walk->steps) write_step(out, schema, s);
  }
  out.end_line().own(text::kFinalTableau).end_line();
  if (list_steps) {
    write_tableau(out, schema, widths, final_cell);
  } else {
    write_tableau_size(out, schema, text::kTableauSizeLead, text::kTableauSizeLimitTail);
  }
  out.end_line();

  const int complete = fixpoint.first_all_a();
  write_distinguished_row(out, schema, complete);
  return complete != kNoAllARow;
}

}  // namespace morvelin
