/*
 * Converts the report in one pass over its lines. At each position latex_document tries a blank
 * line, a table, the steps list, a numbered list and last a plain line; the first that fits writes
 * its LaTeX into the body and moves the index past every line it used. Report text reaches the
 * body through escaped, directly or by way of symbol, except the digits of subscripts and list
 * numbers.
 */
#include "base/latex.h"

#include <cctype>
#include <cstdint>
#include <cstdio>
#include <sstream>
#include <vector>

namespace morvelin {

namespace {

// One code point of UTF-8 at `at`, and how many bytes it took; a broken
// byte counts as itself.
std::uint32_t next_code_point(const std::string& s, std::size_t at, std::size_t& length) {
  const auto byte = [&](std::size_t k) { return static_cast<unsigned char>(s[k]); };
  const unsigned char lead = byte(at);
  length = lead < 0x80 ? 1 : lead < 0xE0 ? 2 : lead < 0xF0 ? 3 : 4;
  // Below 0xC0 is ASCII or a stray continuation byte. A sequence cut off by the end of the text
  // also counts as one byte, which keeps the loop below inside the string.
  if (lead < 0xC0 || at + length > s.size()) {
    length = 1;
    return lead;
  }
  // The mask drops the length bits of the lead byte. For C5 91 the length is 2 and the mask 0x1F,
  // so 5 shifted by six bits plus 0x11 gives U+0151.
  std::uint32_t code = lead & (0xFF >> (length + 1));
  for (std::size_t k = 1; k < length; ++k) {
    if ((byte(at + k) & 0xC0) != 0x80) {
      length = 1;
      return lead;
    }
    code = (code << 6) | (byte(at + k) & 0x3F);
  }
  return code;
}

// Characters a plain installation sets from UTF-8 input with T1 fonts.
bool printable(std::uint32_t code) {
  return (code >= 0xA0 && code <= 0x17F) || code == 0x2013 || code == 0x2014 || code == 0x201C || code == 0x201D ||
         code == 0x201E || code == 0x2026;
}

std::string escaped(const std::string& text) {
  std::string out;
  for (std::size_t i = 0; i < text.size();) {
    // The longer arrow is tested first; otherwise "->>" would come out as a single arrow followed
    // by a greater-than sign.
    if (text.compare(i, 3, "->>") == 0) {
      out += "$\\to\\!\\!\\to$";
      i += 3;
      continue;
    }
    if (text.compare(i, 2, "->") == 0) {
      out += "$\\to$";
      i += 2;
      continue;
    }
    std::size_t length = 1;
    const std::uint32_t code = next_code_point(text, i, length);
    switch (code) {
      // The empty braces end the command name, so that letters after it do not join it and a space
      // after it is not swallowed.
      case '\\': out += "\\textbackslash{}"; break;
      case '{':
      case '}':
      case '$':
      case '&':
      case '#':
      case '_':
      case '%':
        out += '\\';
        out += static_cast<char>(code);
        break;
      case '^': out += "\\textasciicircum{}"; break;
      case '~': out += "\\textasciitilde{}"; break;
      case '<': out += "\\textless{}"; break;
      case '>': out += "\\textgreater{}"; break;
      case '|': out += "\\textbar{}"; break;
      // After a line break "[" would start its optional argument.
      case '[': out += "{[}"; break;
      case ']': out += "{]}"; break;
      default:
        if (code >= 0x20 && code < 0x7F) {
          out += static_cast<char>(code);
        } else if (code >= 0x80 && printable(code)) {
          out += text.substr(i, length);
        } else if (code != '\r') {
          // Four UTF-8 bytes yield at most six hex digits, so the longest text is 14 characters
          // and the terminator.
          char buffer[16];
          std::snprintf(buffer, sizeof buffer, "{[}U+%04X{]}", static_cast<unsigned>(code));
          out += buffer;
        }
    }
    i += length;
  }
  return out;
}

std::vector<std::string> words_of(const std::string& line) {
  std::istringstream in(line);
  std::vector<std::string> out;
  for (std::string word; in >> word;) out.push_back(word);
  return out;
}

// "b12" as a subscripted symbol, "a" as it is.
std::string symbol(const std::string& word) {
  if (word.size() > 1 && word[0] == 'b' && word.find_first_not_of("0123456789", 1) == std::string::npos)
    return "$b_{" + word.substr(1) + "}$";
  return escaped(word);
}

bool numbered(const std::string& line) {
  std::size_t digits = 0;
  while (digits < line.size() && std::isdigit(static_cast<unsigned char>(line[digits]))) ++digits;
  // When the line is all digits, compare starts at its very end, which is allowed and simply does
  // not match.
  return digits > 0 && line.compare(digits, 2, ". ") == 0;
}

// The rows of a table starting at `from`: a header that starts with
// blanks, then rows of one more word (a label) or two (a row number and a
// component), or, starting with blanks, none (the row a join adds). Zero
// when there is none.
std::size_t table_rows(const std::vector<std::string>& lines, std::size_t from) {
  if (from >= lines.size() || lines[from].empty() || lines[from][0] != ' ') return 0;
  const std::size_t columns = words_of(lines[from]).size();
  if (columns == 0) return 0;
  // With the header "  A B" there are two columns: "x a b1" fits as a labelled row, "1. R a b1" as
  // a numbered one and "  a b1" as an unlabelled one. The first line of another shape ends the
  // table, and so does a blank line, which has no words.
  std::size_t k = from + 1;
  while (k < lines.size()) {
    const std::vector<std::string> w = words_of(lines[k]);
    const bool numbered_row = w.size() == columns + 2 && numbered(lines[k]);
    const bool unlabelled = w.size() == columns && !lines[k].empty() && lines[k][0] == ' ';  // the join's row
    if (w.size() != columns + 1 && !numbered_row && !unlabelled) break;
    ++k;
  }
  // The header is not counted, so a header with no rows gives zero and is set as ordinary text.
  return k - from - 1;
}

// Expects the row count table_rows gave for the same start: the indexing of w relies on each row
// having as many words as the header, or one or two more.
void write_table(std::string& out, const std::vector<std::string>& lines, std::size_t from, std::size_t rows) {
  const std::vector<std::string> header = words_of(lines[from]);
  out += "\\begin{tabular}{l|" + std::string(header.size(), 'c') + "}\n";
  for (const std::string& name : header) out += " & " + escaped(name);
  out += " \\\\ \\hline\n";
  for (std::size_t r = 1; r <= rows; ++r) {
    std::vector<std::string> w = words_of(lines[from + r]);
    std::string label = w.size() == header.size() ? std::string() : w[0];
    std::size_t first = w.size() == header.size() ? 0 : 1;
    // For "1. R a b1" under two columns the label becomes "1. R" and the cells start at word 2.
    if (w.size() == header.size() + 2) {
      label += " " + w[1];
      first = 2;
    }
    out += escaped(label);
    for (std::size_t c = first; c < w.size(); ++c) out += " & " + symbol(w[c]);
    out += " \\\\\n";
  }
  out += "\\end{tabular}\n\n";
}

}  // namespace

std::string latex_document(const std::string& report_utf8, const std::string& title_utf8,
                           const std::string& steps_heading) {
  std::vector<std::string> lines;
  std::istringstream in(report_utf8);
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  std::string body;
  bool in_paragraph = false;
  auto close_paragraph = [&] {
    if (in_paragraph) body += "\n\n";
    in_paragraph = false;
  };
  for (std::size_t i = 0; i < lines.size();) {
    const std::string& line = lines[i];
    if (line.find_first_not_of(' ') == std::string::npos) {
      close_paragraph();
      ++i;
      continue;
    }
    if (const std::size_t rows = table_rows(lines, i); rows > 0) {
      close_paragraph();
      write_table(body, lines, i, rows);
      i += rows + 1;
      continue;
    }
    // The next line must hold text at its first column, so the list gets at least one item; LaTeX
    // rejects an empty enumerate. If it starts with a blank or "(", the heading is set as a plain
    // line.
    if (line == steps_heading && i + 1 < lines.size() && !lines[i + 1].empty() && lines[i + 1][0] != ' ' &&
        lines[i + 1][0] != '(') {
      close_paragraph();
      body += escaped(line) + "\n\\begin{enumerate}\n";
      for (++i; i < lines.size() && lines[i].find_first_not_of(' ') != std::string::npos; ++i)
        body += "\\item " + escaped(lines[i]) + "\n";
      body += "\\end{enumerate}\n\n";
      continue;
    }
    if (numbered(line)) {
      close_paragraph();
      body += "\\begin{enumerate}\n";
      for (; i < lines.size() && numbered(lines[i]) && table_rows(lines, i) == 0; ++i) {
        // numbered has made sure that ". " follows the digits. For "12. abc" dot is 2: the label
        // is "12." and the text starts at 4. The explicit label keeps the report's number instead
        // of LaTeX's own count.
        const std::size_t dot = lines[i].find(". ");
        body += "\\item[" + lines[i].substr(0, dot + 1) + "] " + escaped(lines[i].substr(dot + 2)) + "\n";
      }
      body += "\\end{enumerate}\n\n";
      continue;
    }
    // Consecutive plain lines share one paragraph and are parted by forced breaks; the first line
    // gets none, as there is nothing before it to break.
    body += in_paragraph ? "\\\\\n" : "";
    const std::size_t indent = line.find_first_not_of(' ');
    // Two blanks make one em, rounded down, so four give 2em and a single one 0em. The starred
    // form is needed because TeX discards ordinary space at the start of a line.
    if (indent > 0) body += "\\hspace*{" + std::to_string(indent / 2) + "em}";
    body += escaped(line.substr(indent));
    in_paragraph = true;
    ++i;
  }
  // A report that ends in a plain line still has its paragraph open here.
  close_paragraph();
  return "\\documentclass[a4paper]{article}\n"
         "\\usepackage[utf8]{inputenc}\n"
         "\\usepackage[T1]{fontenc}\n"
         "\\setlength{\\parindent}{0pt}\n"
         "\\begin{document}\n"
         "\\section*{" +
         escaped(title_utf8) + "}\n\n" + body + "\\end{document}\n";
}

}  // namespace morvelin
