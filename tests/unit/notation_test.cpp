#include "reading/notation.h"

#include <gtest/gtest.h>

#include "test_text.h"

namespace morvelin {
namespace {

// The problem read, as "components / dependencies", names joined by ','
// and entries by ' ', then "!" before each noted item; or "error N".
std::string read_as(const std::string& input, bool letters = false) {
  ReadingSettings settings;
  settings.single_letters = letters;
  settings.encoding = Encoding::kUtf8;
  const Reading r = read_notation(input, settings);
  if (r.error) return "error " + std::to_string(static_cast<int>(r.error->kind));
  std::string out;
  for (const std::string& c : r.components) out += (out.empty() ? "" : " ") + c;
  out += " /";
  for (const fuggoseg& f : r.deps) {
    std::string x, y;
    for (const auto& n : f.X) x += (x.empty() ? "" : ",") + n;
    for (const auto& n : f.Y) y += (y.empty() ? "" : ",") + n;
    out += " " + x + "->" + y;
  }
  auto names = [](const std::vector<std::string>& side) {
    std::string joined;
    for (const auto& n : side) joined += (joined.empty() ? "" : ",") + n;
    return joined;
  };
  for (const MultivaluedDependency& m : r.mvds) out += " " + names(m.X) + "->>" + names(m.Y);
  for (const JoinDependency& j : r.jds) {
    out += " *";
    for (const auto& part : j.parts) out += "[" + names(part) + "]";
  }
  if (!r.relation.empty()) out += " R=" + join(r.relation);
  for (const Item& item : r.items)
    if (item.noted) out += " !" + written_text(input, item);
  return out;
}

// The notations the documentation lists, each with how it reads.
TEST(Notation, ReadsWhatTextbooksWrite) {
  const struct {
    const char* input;
    const char* expected;
  } cases[] = {
      // The plain form reads as it always did, with nothing noted.
      {"A,B B,C B->C", "A,B B,C / B->C"},
      {"A,,B A->B,", "A,,B / A->B"},
      {"A,B B,C\n->C", "A,B B,C / ->C"},
      // Blanks around the arrow.
      {"A,B B,C A -> C", "A,B B,C / A->C !A -> C"},
      {"A,B B,C A ->C", "A,B B,C / A->C !A ->C"},
      {"A,B B,C A-> C", "A,B B,C / A->C !A-> C"},
      {"A,B B,C A,B -> C,D", "A,B B,C / A,B->C,D !A,B -> C,D"},
      // Blanks after commas, in components and on both sides.
      {"A, B, C A, D -> B, C", "A,B,C / A,D->B,C !A, B, C !A, D -> B, C"},
      {"A,B A, B->C", "A,B / A,B->C !A, B->C"},
      {"A ,B", "A,B / !A ,B"},
      // A hyphen is part of a name on both sides.
      {"N,E-mail,K E-mail->N,K", "N,E-mail,K / E-mail->N,K"},
      // Arrows from a word processor.
      {"A,B B,C A\xE2\x86\x92"
       "C",
       "A,B B,C / A->C !A\xE2\x86\x92"
       "C"},
      {"A,B B,C A \xE2\x86\x92 C", "A,B B,C / A->C !A \xE2\x86\x92 C"},
      {"A,B B,C A=>C", "A,B B,C / A->C !A=>C"},
      // Named components, sets and braces.
      {"R1(A,B) R2(B,C)", "A,B B,C / !R1(A,B) !R2(B,C)"},
      {"R1 = {A, B} R2={B,C}", "A,B B,C / !R1 = {A, B} !R2={B,C}"},
      {"R1: A,B R2: B,C", "A,B B,C / !R1: A,B !R2: B,C"},
      {"A,B B,C {A,B} -> {C}", "A,B B,C / A,B->C !{A,B} -> {C}"},
      {"A,B B,C F = {A->B, B->C}", "A,B B,C / A->B B->C !F = {A->B, B->C}"},
      {"A,B B,C F={A->B,B->C}", "A,B B,C / A->B B->C !F={A->B,B->C}"},
      {"A,B B,C {A->B,C, D->E}", "A,B B,C / A->B,C D->E !{A->B,C, D->E}"},
      {"A,B B,C A->B; B->C", "A,B B,C / A->B B->C !A->B;"},
      {"A,B;B,C A->B;B->C", "A,B B,C / A->B B->C !A,B;B,C !A->B;B->C"},
      {"A,B B,C A->B, B->C", "A,B B,C / A->B B->C"},
      {"A,B B,C ∅->C", "A,B B,C / ->C !∅->C"},
      // An old file's trailing commas and empty left sides.
      {"A,B, B,C B->C", "A,B, B,C / B->C"},
      {"A,B,\nB,C", "A,B, B,C /"},
      // The relation decomposed, named R beside R1, R2, ...
      {"R(A,B,C) R1(A,B) R2(B,C) B->C", "A,B B,C / B->C R=A|B|C !R(A,B,C) !R1(A,B) !R2(B,C)"},
      {"R(A,B,C) R_1(A,B) R_2(B,C)", "A,B B,C / R=A|B|C !R(A,B,C) !R_1(A,B) !R_2(B,C)"},
      {"R(A,B,C) S(A,B)", "A,B,C A,B / !R(A,B,C) !S(A,B)"},
      // After the dependencies a named component is still a component.
      {"A->B R1(A,B)", "A,B / A->B !R1(A,B)"},
  };
  for (const auto& c : cases) EXPECT_EQ(read_as(c.input), c.expected) << c.input;
}

TEST(Notation, ReadsSingleLettersOnlyWhenAsked) {
  const struct {
    const char* input;
    const char* expected;
  } cases[] = {
      {"AB BC B->C", "A,B B,C / B->C !AB !BC"},
      {"A,B BC AB->C", "A,B B,C / A,B->C !BC !AB->C"},
      {"A1B2 B2C A1->B2", "A1,B2 B2,C / A1->B2 !A1B2 !B2C"},
      {"A,B B,C", "A,B B,C /"},
      {"AB -> C", " / A,B->C !AB -> C"},
  };
  for (const auto& c : cases) EXPECT_EQ(read_as(c.input, true), c.expected) << c.input;
  EXPECT_EQ(read_as("AB BC B->C"), "AB BC / B->C");
}

TEST(Notation, RefusesWhatItCannotReadOneWay) {
  const struct {
    const char* input;
    ReadErrorKind kind;
  } cases[] = {
      {"A,B *[A,B]", ReadErrorKind::kJoinDependency},
      {"A,B *[A,B;]", ReadErrorKind::kJoinDependency},
      {"A,B B,C *[A->B;B,C]", ReadErrorKind::kJoinDependency},
      {"A,B,C *[A,B;B]", ReadErrorKind::kJoinNotCovering},
      {"A,B B,C A->D *[A,B;B,C]", ReadErrorKind::kJoinNotCovering},
      {"A,B A->>B->C", ReadErrorKind::kChainedArrows},
      {"A,B A->>B->>C", ReadErrorKind::kChainedArrows},
      {"A,B {A->B,C,D->E}", ReadErrorKind::kAmbiguous},
      {"A,B A->B->C", ReadErrorKind::kChainedArrows},
      {"A,B {A,B", ReadErrorKind::kUnclosedBracket},
      {"A,B A,B}", ReadErrorKind::kUnopenedBracket},
      {"R(A,B,C,D) R1(A,B) R2(B,C)", ReadErrorKind::kRelationNotCovered},
      {"R(A,B) R1(A,B) R2(B,C)", ReadErrorKind::kOutsideRelation},
  };
  for (const auto& c : cases)
    EXPECT_EQ(read_as(c.input), "error " + std::to_string(static_cast<int>(c.kind))) << c.input;
}

// Multivalued dependencies in the notations a course writes them, and join
// dependencies with their parts; each reads as one item, echoed as written.
TEST(Notation, ReadsMultivaluedAndJoinDependencies) {
  const struct {
    const char* input;
    const char* expected;
  } cases[] = {
      {"A,B,C A->>B", "A,B,C / A->>B"},
      {"A,B,C A,B->>C", "A,B,C / A,B->>C"},
      {"A,B,C A ->> B, C", "A,B,C / A->>B,C !A ->> B, C"},
      {"A,B,C A\xE2\x86\xA0"
       "B",
       "A,B,C / A->>B !A\xE2\x86\xA0"
       "B"},
      {"A,B,C A\xE2\x86\x92\xE2\x86\x92"
       "B",
       "A,B,C / A->>B !A\xE2\x86\x92\xE2\x86\x92"
       "B"},
      {"A,B,C A->B A->>C", "A,B,C / A->B A->>C"},
      {"A,B B,C *[A,B;B,C]", "A,B B,C / *[A,B][B,C]"},
      {"A,B B,C *[A,B; B,C]", "A,B B,C / *[A,B][B,C] !*[A,B; B,C]"},
      {"A,B B,C *[{A,B},{B,C}]", "A,B B,C / *[A,B][B,C] !*[{A,B},{B,C}]"},
      {"A,B B,C *(A,B;B,C;A,C)", "A,B B,C / *[A,B][B,C][A,C] !*(A,B;B,C;A,C)"},
      // A join dependency may come first: it starts the dependencies.
      {"A,B B,C *[A,B;B,C] B->C", "A,B B,C / B->C *[A,B][B,C]"},
  };
  for (const auto& c : cases) EXPECT_EQ(read_as(c.input), c.expected) << c.input;
}

TEST(Notation, ShowsBothReadingsOfAnAmbiguousSet) {
  const Reading r = read_notation("A,B {A->B,C,D->E}");
  ASSERT_TRUE(r.error);
  EXPECT_EQ(r.error->item, "{A->B,C,D->E}");
  EXPECT_EQ(r.error->first, "A->B; C,D->E");
  EXPECT_EQ(r.error->second, "A->B,C; D->E");
}

// What the program writes for a decomposition must read back: a name
// reads_back accepts keeps itself as a component and on either side.
TEST(Notation, NamesThatReadBackStayThemselves) {
  const char* names[] = {"A",
                         "E-mail",
                         "A-",
                         "B>C",
                         "N\xC3\xA9v",
                         "x:y",
                         "f(x)",
                         "a=b",
                         "a;b",
                         "{a}",
                         "a\\",
                         "\\to",
                         "a$b",
                         "#a",
                         "a#b",
                         ">A",
                         "A\xE2\x86\x92"
                         "B",
                         "a=>b",
                         "*[A"};
  for (const std::string name : names) {
    const Reading r = read_notation("A," + name + "," + name + "\nA->" + name + "\n" + name + "->A\n");
    const bool kept = !r.error && r.components.size() == 1 && r.components[0] == "A," + name + "," + name &&
                      r.deps.size() == 2 && r.deps[0].Y == std::vector<std::string>{name} &&
                      r.deps[1].X == std::vector<std::string>{name};
    EXPECT_EQ(reads_back(name), kept) << name;
  }
}

}  // namespace
}  // namespace morvelin
