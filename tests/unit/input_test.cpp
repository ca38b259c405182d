/*
 * Checks, against tables of literal inputs, how one token is split into the two sides of a
 * dependency and how a whole problem text is read and echoed. The splitter test calls szetvalaszt
 * directly, while the reader tests go through read, which runs kinyer on a string and gathers both
 * output streams with the parsed lists. Name lists are flattened to one string before comparing,
 * so an empty side shows as nothing after its equals sign.
 */
#include "reading/input.h"

#include <gtest/gtest.h>

#include <sstream>

#include "test_text.h"

namespace morvelin {
namespace {

// A dependency as "X=names Y=names", names joined by '|'.
std::string show(const fuggoseg& f) { return "X=" + join(f.X) + " Y=" + join(f.Y); }

TEST(Splitter, CutsTokensAsTheRulesSay) {
  const struct {
    const char* token;
    const char* expected;
  } cases[] = {
      {"A,B->C,D", "X=A|B Y=C|D"},
      {"A->B", "X=A Y=B"},
      {"->B", "X= Y=B"},
      {"A->", "X=A Y="},
      {"->", "X= Y="},
      {"A-B->C", "X=A-B Y=C"},  // only "->" is an arrow: '-' belongs to the name
      {"A->B-C", "X=A Y=B-C"},  // on both sides
      {"E-mail->N", "X=E-mail Y=N"},
      {"A->B>C", "X=A Y=B>C"},  // and so does '>'
      {"A>B->C", "X=A>B Y=C"},
      {"A,,B->C,", "X=A|B Y=C"},
      {"A,B,C", "X=A|B Y=C"},  // no arrow: the last name lands in Y
      {"A,B,", "X=A|B Y="},
      {"A->B->C", "X=A Y=B->C"},  // the reader never hands over a second arrow
      {"\xE9"
       "A->\xF5",
       "X=\xE9"
       "A Y=\xF5"},
  };
  for (const auto& c : cases) {
    fuggoseg f;
    // Both sides start with a leftover name, so a row passes only if szetvalaszt replaces what
    // they held. For "->" both must end up empty, not "stale".
    f.X = {"stale"};
    f.Y = {"stale"};
    szetvalaszt(c.token, f.X, f.Y);
    EXPECT_EQ(show(f), c.expected) << "token " << c.token;
  }
}

struct Read {
  std::string console, report;
  std::vector<std::string> components;
  std::vector<fuggoseg> deps;
};

Read read(const std::string& input) {
  std::istringstream in(input);
  std::ostringstream console, report;
  Read r;
  kinyer(in, console, report, r.components, r.deps);
  r.console = console.str();
  r.report = report.str();
  return r;
}

TEST(Reader, EchoesComponentsThenAnEmptyLineThenDependencies) {
  const Read r = read("A,B B,C\n\tB->C A->B,C\n");
  EXPECT_EQ(r.console, "A,B\nB,C\n\nB->C\nA->B,C\n");
  EXPECT_EQ(r.report, r.console);
  EXPECT_EQ(join(r.components), "A,B|B,C");
  // Stops the test here on a wrong count, since the next two lines index into the vector.
  ASSERT_EQ(r.deps.size(), 2u);
  EXPECT_EQ(show(r.deps[0]), "X=B Y=C");
  EXPECT_EQ(show(r.deps[1]), "X=A Y=B|C");
}

// Position decides what a token without an arrow is. In "A->B C" the C comes after a dependency,
// so it is no component but a dependency with an empty left side. In "A,B A,B ->C" the second A,B
// is taken as the left side of the arrow after it on the same line, which leaves one component.
TEST(Reader, SplitsTokensAsTheFileLaysThemOut) {
  const struct {
    const char* input;
    const char* echo;
    const char* components;
    const char* deps;  // shown dependencies, joined by "; "
  } cases[] = {
      {"", "", "", ""},
      {" \r\n\t\v\f ", "", "", ""},
      {"A,B\nB,C", "A,B\nB,C\n", "A,B|B,C", ""},
      {"A,B B->C", "A,B\n\nB->C\n", "A,B", "X=B Y=C"},
      {"A,B B->C\n", "A,B\n\nB->C\n", "A,B", "X=B Y=C"},
      {"A->B C", "\nA->B\nC\n", "", "X=A Y=B; X= Y=C"},
      {"A -> B", "\nA -> B\n", "", "X=A Y=B"},
      {"A,B A,B ->C", "A,B\n\nA,B ->C\n", "A,B", "X=A|B Y=C"},
      // At the start of a line the arrow is the old empty left side.
      {"A,B A,B\n->C", "A,B\nA,B\n\n->C\n", "A,B|A,B", "X= Y=C"},
      {"A\r\nB->C\r\n", "A\n\nB->C\n", "A", "X=B Y=C"},
      {"A\x85"
       "B\xA0"
       "C->D",
       "\nA\x85"
       "B\xA0"
       "C->D\n",
       "",
       "X=A\x85"
       "B\xA0"
       "C Y=D"},
  };
  for (const auto& c : cases) {
    const Read r = read(c.input);
    std::string deps;
    for (const auto& f : r.deps) deps += (deps.empty() ? "" : "; ") + show(f);
    SCOPED_TRACE(c.input);
    EXPECT_EQ(r.console, c.echo);
    EXPECT_EQ(r.report, c.echo);
    EXPECT_EQ(join(r.components), c.components);
    EXPECT_EQ(deps, c.deps);
  }
}

TEST(Reader, KeepsNulBytesInsideTokens) {
  // The length is given because a string built from the bare literal would end at the first NUL
  // and hold only "A".
  const Read r = read(std::string("A\0B B\0->C", 9));
  ASSERT_EQ(r.components.size(), 1u);
  EXPECT_EQ(r.components[0], std::string("A\0B", 3));
  ASSERT_EQ(r.deps.size(), 1u);
  EXPECT_EQ(r.deps[0].X[0], std::string("B\0", 2));
}

TEST(Reader, ClassifiesWhitespaceByTheClassicSixBytesOnly) {
  // The counter is an int so that it can reach 256 and end the loop. Where char is signed, the
  // cast makes bytes from 128 up negative, and these must come out as not blank too.
  for (int byte = 0; byte < 256; ++byte) {
    const bool blank = byte == ' ' || (byte >= '\t' && byte <= '\r');
    EXPECT_EQ(is_blank(static_cast<char>(byte)), blank) << "byte " << byte;
  }
}

}  // namespace
}  // namespace morvelin
