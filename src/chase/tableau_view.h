// The tableau and the chase's steps as a student draws them: `a` for the
// distinguished symbol, `b<k>` for symbol k, one line per component.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "base/transcript.h"
#include "chase/passes.h"
#include "problem/tableau.h"

namespace morvelin {

class Fixpoint;

// Whether a tableau of the schema is small enough to show cell by cell.
inline bool shown_cell_by_cell(const Schema& schema) {
  return schema.components.size() <= kStepListLimit && schema.columns.size() <= kStepListLimit;
}

// Writes the initial tableau, the chase's steps (counted above the limit)
// and the final tableau, asking `fixpoint` for them. Returns whether some
// row ends all `a`.
bool write_chase_walkthrough(const Schema& schema, Transcript& out, Fixpoint& fixpoint);

// A line without its trailing blanks.
std::string right_trimmed(std::string line);

// `text` with blanks after it up to `width` characters of `encoding`.
std::string padded(const std::string& text, std::size_t width, Encoding encoding);

// Writes a tableau: a header line of column names, then one line per
// component, its text and one cell per column. Columns are padded to
// `widths` characters (at least), counted in the input's encoding.
void write_tableau(Transcript& out, const Schema& schema, const std::vector<std::size_t>& widths, const CellAt& cell);

// The widths write_tableau needs so that every column name fits, every cell
// of the tableaux given, and at least `min_width` characters.
std::vector<std::size_t> column_widths(const Schema& schema, Encoding encoding, std::size_t min_width,
                                       const std::vector<CellAt>& tableaux);

// Writes one step of the chase as a line: "B->C: 1. és 2. sor, C oszlop: b1 -> a".
void write_step(Transcript& out, const Schema& schema, const Step& step);

// Writes "Csupa a sor: <n>. sor (<component>)" or "Nincs csupa a sor.".
void write_distinguished_row(Transcript& out, const Schema& schema, int position);

// Writes the universe's column names and, below them, `a` in every one,
// lined up with a tableau written with the same widths.
void write_all_a_row(Transcript& out, const Schema& schema, const std::vector<std::size_t>& widths);

// The order in which tableaux show their columns: the universe's names as
// a student orders them (A2 before A10), then the names only dependencies use.
std::vector<int> display_order(const Schema& schema, bool universe_only);

// "<what><n> sorból és <m> oszlopból áll; 50<limit_tail>": a tableau or a
// relation too large to show.
void write_tableau_size(Transcript& out, const Schema& schema, const char* what, const char* limit_tail);

}  // namespace morvelin
