// libFuzzer target: the reader alone, the door every problem comes in by.
// Arbitrary bytes through the decoder, the lexer and the grammar, under
// the single-letter convention and not. Aborts when
//  - an item's span leaves the input or items overlap,
//  - an input read without a note (and without a multivalued or join
//    dependency) gives another problem than the plain reading,
//  - a problem the reader gave, written the plain way (a component a line,
//    then X->Y), reads back as another problem,
//  - a phrase of the command line (--closure, --implies) reads differently
//    from the same text read as a dependency of a problem.
#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "base/encoding.h"
#include "reading/input.h"
#include "reading/notation.h"
#include "reference.h"

namespace {

void check(bool ok) {
  if (!ok) std::abort();
}

using namespace morvelin;

bool same_dependencies(const std::vector<fuggoseg>& a, const std::vector<fuggoseg>& b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i)
    if (a[i].X != b[i].X || a[i].Y != b[i].Y) return false;
  return true;
}

void check_spans(const std::string& input, const Reading& reading) {
  std::size_t end = 0;
  for (const Item& item : reading.items) {
    check(item.begin >= end && item.begin <= item.end && item.end <= input.size());
    end = item.end;
  }
}

// The problem written the plain way reads back as itself, where every name
// would (a name the writers of decompositions refuse is left out here too).
void check_round_trip(const Reading& reading, Encoding encoding) {
  if (!reading.mvds.empty() || !reading.jds.empty() || !reading.relation.empty()) return;
  std::string plain;
  for (const std::string& component : reading.components) {
    bool fine = !component.empty();
    for_each_name(component, [&](std::string_view name) { fine = fine && reads_back(name); });
    if (!fine) return;
    plain += component + "\n";
  }
  for (const fuggoseg& f : reading.deps) {
    for (const auto* side : {&f.X, &f.Y})
      for (const std::string& name : *side)
        if (!reads_back(name)) return;
    std::string x, y;
    for (const std::string& name : f.X) x += (x.empty() ? "" : ",") + name;
    for (const std::string& name : f.Y) y += (y.empty() ? "" : ",") + name;
    // A dependency with nothing on either side has no plain writing that
    // stays one item after a component on its line.
    if (x.empty() && y.empty()) return;
    plain += x + "->" + y + "\n";
  }
  ReadingSettings settings;
  settings.encoding = encoding;
  const Reading again = read_notation(plain, settings);
  check(!again.error);
  check(again.components == reading.components);
  check(same_dependencies(again.deps, reading.deps));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::string bytes(reinterpret_cast<const char*>(data), size);
  const DecodedInput decoded = decode_input(bytes);
  if (decoded.error != DecodeError::kNone) return 0;
  for (const bool letters : {false, true}) {
    ReadingSettings settings;
    settings.encoding = decoded.encoding;
    settings.single_letters = letters;
    const Reading reading = read_notation(bytes, settings);
    if (reading.error) continue;
    check_spans(bytes, reading);
    if (letters) continue;
    const bool noted = std::any_of(reading.items.begin(), reading.items.end(), [](const Item& i) { return i.noted; });
    if (!noted && reading.mvds.empty() && reading.jds.empty()) {
      const testing::LiteralReading literal = testing::literal_reading(bytes);
      check(reading.components == literal.components);
      check(same_dependencies(reading.deps, literal.deps));
    }
    check_round_trip(reading, decoded.encoding);
  }
  // A dependency given on the command line, names, commas and blanks
  // around one arrow, reads as the same text does among a problem's
  // dependencies, when it reads as one there. (The notations of sets,
  // labels and comments belong to a file.)
  const bool phrase = bytes.find_first_of(";{}()[]=:*$\\%#/") == std::string::npos;
  if (const std::optional<fuggoseg> asked = phrase ? read_dependency(bytes) : std::nullopt) {
    const Reading as_problem = read_notation(bytes);
    if (!as_problem.error && as_problem.deps.size() == 1 && as_problem.components.empty() && as_problem.mvds.empty() &&
        as_problem.jds.empty())
      check(as_problem.deps[0].X == asked->X && as_problem.deps[0].Y == asked->Y);
  }
  return 0;
}
