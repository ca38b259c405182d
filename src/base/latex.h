// --latex FILE: the report as a LaTeX document for the homework.
//
// The report's text (UTF-8) is read block by block: a block whose first
// line starts with blanks and whose other lines have one more word than it
// (a label and a symbol per column) is a tableau or a relation, set as a
// table; a run of lines that start "1. ", "2. ", ... is a numbered list,
// numbers kept, and so are the chase's steps; every other line stands as
// written. Arrows become \to (and
// ->> a double arrow), the characters TeX reads as commands are escaped,
// and a character past what a plain installation's fonts hold (Latin-1 and
// Latin Extended-A, the Hungarian quotes and dashes) is written as its
// code, [U+XXXX], so that the document always compiles.
#pragma once

#include <string>

namespace morvelin {

// `steps_heading`: the line after which the chase's steps come, one a line
// (a numbered list in the document).
std::string latex_document(const std::string& report_utf8, const std::string& title_utf8,
                           const std::string& steps_heading);

}  // namespace morvelin
