// --latex: the document is well formed whatever the report holds, and it
// sets tableaux as tables and steps as numbered lists.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "base/latex.h"

namespace morvelin {
namespace {

// Empty when braces balance (escaped ones aside), math shifts pair up and
// every \begin meets its \end in order; otherwise what is wrong.
std::string fault(const std::string& doc) {
  // State of a single pass over the document: how many braces are open, whether a math shift is
  // open, and the environments entered but not yet left, innermost last.
  int depth = 0;
  bool math = false;
  std::vector<std::string> open;
  for (std::size_t i = 0; i < doc.size(); ++i) {
    const char c = doc[i];
    if (c == '\\') {
      const std::size_t name_end = doc.find_first_not_of("abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ", i + 1);
      // The name is the run of letters after the backslash, and it is empty when a symbol follows,
      // as in \{ or \$.
      const std::string name = doc.substr(i + 1, name_end - i - 1);
      if ((name == "begin" || name == "end") && doc[name_end] == '{') {
        const std::string env = doc.substr(name_end + 1, doc.find('}', name_end) - name_end - 1);
        if (name == "begin") {
          open.push_back(env);
        } else {
          // Only the innermost open environment may end, so \begin{a}\begin{b}\end{a} is reported
          // even though a is open.
          if (open.empty() || open.back() != env) return "\\end{" + env + "} without its \\begin";
          open.pop_back();
        }
      }
      if (name.empty()) ++i;  // \{ \} \$ \& \% \# \_ \\ : one character escaped
      // Only the backslash is consumed here. The letters and the {env} after them go through the
      // loop as ordinary characters, so the braces of \begin and \end count towards the balance
      // too.
      continue;
    }
    if (c == '{') ++depth;
    // Checked at each closing brace, because "}{" would come back to zero by the end and pass the
    // final test. The depth is lowered only when the character is a closing brace.
    if (c == '}' && --depth < 0) return "a } too many";
    if (c == '$') math = !math;
    // A bare & is not reported, since table rows use it between their cells.
    if ((c == '%' || c == '#' || c == '^' || c == '~') && !math) return std::string("a bare ") + c;
  }
  if (depth != 0) return "braces do not balance";
  if (math) return "a $ without its pair";
  if (!open.empty()) return "\\begin{" + open.back() + "} not closed";
  return {};
}

TEST(Latex, WellFormedWhateverTheReportHolds) {
  const std::string cases[] = {
      "A,B\nB,C\n\nB->C\n\nKezdeti tabl\xC3\xB3:\n    A  B  C\nA,B a  a  b1\nB,C b2 a  a\n\nVesztes\xC3\xA9gmentes\n",
      "Name_with%odd#chars&^~\\{}$|<>\n\n1. A->B (adott)\n2. B->>C (given)\n",
      "\xE4\xB8\xAD\xE6\x96\x87,\xF0\x9F\x98\x80\n\x80\xFF broken bytes\n",  // CJK, an emoji, broken UTF-8
      "first line\n[x],y\n\xE4\xB8\xAD after a line break\n",                // "[" would start \\'s optional argument
      "L\xC3\xA9p\xC3\xA9sek:\nA->C: 1. \xC3\xA9s 2. sor\n\n   \n  indented line\n",
      "",
  };
  for (const std::string& report : cases) {
    const std::string doc = latex_document(report, "morvelin: a_b.txt", "L\xC3\xA9p\xC3\xA9sek:");
    EXPECT_EQ(fault(doc), "") << doc;
    EXPECT_EQ(doc.find("\xF0\x9F"), std::string::npos) << "a character no plain font holds: " << doc;
    // The literal is two backslashes, a line end and a bracket. LaTeX looks past the line end for
    // the optional argument, and fault cannot see this because it does not track square brackets.
    EXPECT_EQ(doc.find("\\\\\n["), std::string::npos) << "a line break before [: " << doc;
  }
}

TEST(Latex, TableauIsATableAndStepsAreLists) {
  const std::string doc = latex_document(
      "Kezdeti tabl\xC3\xB3:\n    A  B\nA,B a  b1\n1.  a  a\n\nL\xC3\xA9p\xC3\xA9sek:\nA->B: x\nB->A: y\n\n"
      "1. A->B (adott)\n2. A,B->A (reflexivit\xC3\xA1s)\n",
      "t", "L\xC3\xA9p\xC3\xA9sek:");
  // The blank corner of the heading line becomes an empty first cell, and b1 becomes a subscript
  // in math. The row labelled "1." must stay a table row although it begins like a numbered line.
  EXPECT_NE(doc.find("\\begin{tabular}{l|cc}\n & A & B \\\\ \\hline\nA,B & a & $b_{1}$ \\\\\n1. & a & a \\\\\n"
                     "\\end{tabular}"),
            std::string::npos)
      << doc;
  // The lines below the heading given as the third argument carry no numbers of their own, so
  // plain items let the list count them.
  EXPECT_NE(doc.find("\\begin{enumerate}\n\\item A$\\to$B: x\n\\item B$\\to$A: y\n\\end{enumerate}"), std::string::npos)
      << doc;
  // A line that brings its own number keeps it as the item's label.
  EXPECT_NE(doc.find("\\item[2.] A,B$\\to$A (reflexivit\xC3\xA1s)"), std::string::npos) << doc;
}

}  // namespace
}  // namespace morvelin
