/*
 * Feeds argument lists to parse_options and compares each result with an expected line of text.
 * show() flattens the parsed Options into that line: help and version first, then the options that
 * are on, then a missing value or an unknown option, and the files last. As the whole line is
 * compared, a flag or file too many fails a case just as one too few does.
 */
#include "drivers/options.h"

#include <gtest/gtest.h>

namespace morvelin {
namespace {

// Options as a short text: flags set, the unknown option, then the files.
std::string show(const Options& o) {
  std::string out;
  if (o.help) out += "help ";
  if (o.version) out += "version ";
  // The order of kOptions decides the order of the output, not the order typed: "-p -c -t" is
  // expected as "tableau counterexample preservation".
  for (const Option& s : kOptions) {
    const OptionRequest& r = o[s.id];
    if (!r.on) continue;
    // substr(2) cuts the two leading dashes, so long_name must start with them: "--sql" is shown
    // as "sql".
    out += std::string(s.long_name).substr(2);
    // Each stored value gets its own "=": two --closure options give "closure=A,B=C", while a
    // repeated --sql keeps one value.
    for (const std::string& v : r.values) out += "=" + v;
    out += " ";
  }
  // missing_value can hold the option and the refused value together, as in "--max-keys 0".
  // too_large is shown only along with it.
  if (!o.missing_value.empty()) out += "missing=" + o.missing_value + (o.too_large ? " (too large) " : " ");
  if (!o.unknown.empty()) out += "unknown=" + o.unknown + " ";
  out += "files:";
  for (const auto& f : o.files) out += " " + f;
  return out;
}

// What follows --max-keys decides where it goes. "0" and "-1" are numbers, so they are taken as
// the refused value; "x1" is not one and stays a file; "-k" is still read as an option.
TEST(Options, StandBeforeOrAfterTheFileNames) {
  const struct {
    std::vector<std::string> args;
    const char* expected;
  } cases[] = {
      {{}, "files:"},
      {{"in.txt", "out.txt"}, "files: in.txt out.txt"},
      {{"in.txt", "out.txt", "-t", "x"}, "tableau files: in.txt out.txt x"},  // never dropped
      {{"in.txt", "-k", "out.txt", "--3nf", "z.txt"}, "keys 3nf=z.txt files: in.txt out.txt"},
      {{"in.txt", "--", "-t"}, "files: in.txt -t"},
      {{"-t", "in.txt", "out.txt"}, "tableau files: in.txt out.txt"},
      {{"--tableau", "-h", "--version"}, "help version tableau files:"},
      {{"--", "-t", "out.txt"}, "files: -t out.txt"},
      {{"-", "out.txt"}, "files: - out.txt"},  // a lone dash is a name
      {{"-x", "--nope", "in.txt"}, "unknown=-x files: in.txt"},
      {{"--help=1"}, "unknown=--help=1 files:"},
      {{"-p", "-c", "-t", "in", "out"}, "tableau counterexample preservation files: in out"},
      {{"--preservation", "--counterexample", "in"}, "counterexample preservation files: in"},
      {{"--sql", "x.sql", "-c", "in", "out"}, "counterexample sql=x.sql files: in out"},
      {{"--sql", "a.sql", "--sql=b.sql", "in"}, "sql=b.sql files: in"},  // the last file counts
      {{"--closure", "A,B", "--closure=C", "-k", "-m", "in"}, "closure=A,B=C keys cover files: in"},
      {{"--max-keys", "5", "--max-keys=7", "in"}, "max-keys=7 files: in"},
      // A number out of range is the option's value, named in the message.
      {{"--max-keys", "0", "in"}, "missing=--max-keys 0 files: in"},
      {{"--max-keys", "-1", "in"}, "missing=--max-keys -1 files: in"},
      {{"--generate", "-1", "x"}, "missing=--generate -1 files: x"},
      {{"--max-keys=-1", "in"}, "missing=--max-keys -1 files: in"},
      {{"--max-keys", "-k", "in"}, "keys missing=--max-keys files: in"},
      {{"--max-keys", "x1", "in"}, "missing=--max-keys files: x1 in"},
      {{"--max-keys", "9999999999", "in"}, "missing=--max-keys 9999999999 (too large) files: in"},
      {{"--max-keys", "0000000000005", "in"}, "max-keys=0000000000005 files: in"},
      {{"--closure"}, "missing=--closure files:"},
      {{"--sql=-x.sql", "in"}, "sql=-x.sql files: in"},
      {{"--sql"}, "missing=--sql files:"},
      {{"--sql="}, "unknown=--sql= files:"},
      // Tables: a source, a dialect named or refused, a row's values.
      {{"--table", "t.csv", "--discover", "-k"}, "keys table=t.csv discover files:"},
      {{"--ddl", "d.sql", "--dialect", "postgresql", "p", "r"}, "ddl=d.sql dialect=postgresql files: p r"},
      {{"--dialect", "oracle", "p"}, "missing=--dialect files: oracle p"},
      {{"--row", "0,5,6", "--table", "t.csv", "p"}, "table=t.csv row=0,5,6 files: p"},
  };
  for (const auto& c : cases) {
    std::string joined;
    for (const auto& a : c.args) joined += a + " ";
    EXPECT_EQ(show(parse_options(c.args)), c.expected) << joined;
  }
}

}  // namespace
}  // namespace morvelin
