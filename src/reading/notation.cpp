#include "reading/notation.h"

#include <algorithm>
#include <optional>
#include <unordered_set>

#include "base/set_ops.h"

namespace morvelin {

namespace {

constexpr std::string_view kArrow = "->";
constexpr std::string_view kMultivaluedArrow = "->>";

bool starts_with(std::string_view s, std::string_view p) { return s.substr(0, p.size()) == p; }
bool ends_with(std::string_view s, std::string_view p) {
  return s.size() >= p.size() && s.substr(s.size() - p.size()) == p;
}
bool is_open(char c) { return c == '{' || c == '(' || c == '['; }
bool is_close(char c) { return c == '}' || c == ')' || c == ']'; }
bool is_bracket(char c) { return is_open(c) || is_close(c); }

// The empty set, for an empty side: ∅ U+2205.
constexpr std::string_view kEmptySet = "\xE2\x88\x85";

// A token: where it stands, and whether a line break comes before it.
struct Token {
  std::size_t begin, end;
  bool line_start;        // a line break before it, or the input's first token
  std::string_view text;  // the lexer's plain text
  bool arrow = false;     // holds "->"
  bool plain = true;      // the old reading takes it as it stands
  bool bare = false;      // one name: no comma, arrow, bracket or other notation
};

// One pass over a token's bytes for what most tokens are: plain, with one
// arrow at most. `as_written`: the lexer left it as it stands.
void shape(Token& t, bool as_written) {
  bool comma = false;
  t.plain = as_written;
  for (std::size_t i = 0; i < t.text.size(); ++i) {
    switch (const char c = t.text[i]) {
      case ';':
      case '{':
      case '}':
      case '(':
      case ')':
      case '[':
      case ']':
      case ':':
      case '=': t.plain = false; break;
      case ',': comma = true; break;
      case '-':
        if (i + 1 < t.text.size() && t.text[i + 1] == '>') {
          // A second arrow, or ->>, is not the old reading's.
          if (t.arrow || (i + 2 < t.text.size() && t.text[i + 2] == '>')) t.plain = false;
          t.arrow = true;
          ++i;
        }
        break;
      default:
        if (static_cast<unsigned char>(c) == 0xE2 && t.text.compare(i, kEmptySet.size(), kEmptySet) == 0)
          t.plain = false;
    }
  }
  if (t.text.size() > 1 && t.text[0] == '*') t.plain = false;  // a join dependency
  t.bare = t.plain && !t.arrow && !comma;
}

// The running state of the item being glued together.
struct Glue {
  std::vector<Token> tokens;
  int depth = 0;       // brackets open at its end
  bool arrow = false;  // an arrow outside brackets
  bool unopened = false;
  // Pieces of names after the last arrow that a blank separates: two or
  // more, and a further arrow has a place to cut ("A -> B, C -> D").
  std::size_t pieces_after_arrow = 0;
  // Tokens of one bare name each at its start, glued into a left side
  // ("A B -> C"); zero when it does not start with one.
  std::size_t bare_run = 0;
};

// Whether a name follows the arrow at `at` (the "->" or "->>" of `s`).
bool text_after_arrow(std::string_view s, std::size_t at) {
  at += 2;
  if (at < s.size() && s[at] == '>') ++at;
  return at < s.size();
}

// Updates depth, arrow and the pieces after it over one more token.
void take(Glue& g, const Token& t) {
  const bool was_bare_run = g.tokens.size() == g.bare_run;
  g.tokens.push_back(t);
  if (t.bare && was_bare_run) ++g.bare_run;
  if (t.plain) {  // no bracket: one arrow at most, outside brackets at this depth
    if (t.arrow && g.depth == 0) {
      g.arrow = true;
      g.pieces_after_arrow = text_after_arrow(t.text, t.text.find(kArrow)) ? 1 : 0;
    } else if (g.arrow) {
      ++g.pieces_after_arrow;
    }
    return;
  }
  const std::string_view s = t.text;
  std::size_t last_arrow = std::string_view::npos;
  for (std::size_t i = 0; i < s.size(); ++i) {
    if (is_open(s[i])) {
      ++g.depth;
    } else if (is_close(s[i])) {
      if (--g.depth < 0) g.unopened = true;
    } else if (g.depth == 0 && s[i] == '-' && i + 1 < s.size() && s[i + 1] == '>') {
      g.arrow = true;
      last_arrow = i;
    }
  }
  if (last_arrow != std::string_view::npos)
    g.pieces_after_arrow = text_after_arrow(s, last_arrow) ? 1 : 0;
  else if (g.arrow)
    ++g.pieces_after_arrow;
}

bool bare_name(std::string_view s) {
  return !s.empty() && s.find_first_of(",;{}()[]=:") == std::string_view::npos &&
         s.find(kArrow) == std::string_view::npos;
}

// Whether token t goes on the item being glued. `left_side`: t is a bare
// name and after it, on its line, only bare names stand before a token
// that starts with an arrow.
bool joins(const Glue& g, const Token& t, bool left_side) {
  if (g.depth > 0) return true;
  const Token& last_token = g.tokens.back();
  const std::string_view last = last_token.text;
  const std::string_view s = t.text;
  const bool t_arrow = t.arrow;
  if (ends_with(last, kArrow) || ends_with(last, kMultivaluedArrow)) return !t_arrow;
  // Names a blank separates on one line: a left side before its arrow
  // ("A B -> C"), a right side after an arrow that stands apart
  // ("A -> B C"). A dependency written as one token ("A->B C") is the old
  // reading's, and so is a line of components ("A B C").
  if (t.bare && !t.line_start) {
    if (left_side && !g.arrow && last_token.bare) return true;
    if (g.arrow && g.tokens.size() > 1) return true;
  }
  // A blank after a comma: the next name goes on, when it is one name (or
  // the left side of a dependency is), on the same line. "A,B, B,C" stays
  // two components, as an old file meant it.
  if (last.back() == ',' || s.front() == ',') {
    if (t.line_start || (g.arrow && t_arrow)) return false;
    std::string_view rest = s;
    while (!rest.empty() && rest.front() == ',') rest.remove_prefix(1);
    while (!rest.empty() && rest.back() == ',') rest.remove_suffix(1);
    if (rest.substr(0, rest.find(kArrow)).find(',') != std::string_view::npos) return false;
    // "B,C, A->B" is an old file's component and a dependency; "A, B->C"
    // one dependency.
    return !t_arrow || last.substr(0, last.size() - 1).find(',') == std::string_view::npos;
  }
  if (last.back() == '=' || (last.back() == ':' && last.size() > 1)) return !g.arrow;
  // A dependency's arrow at the start of a line is its own: an old file
  // writes ->C for a dependency with an empty left side. After a list of
  // dependencies ("A -> B, C -> D") the arrow goes on: the names between
  // two arrows are cut where the blank stands.
  if (starts_with(s, kArrow)) return !t.line_start && (!g.arrow || g.pieces_after_arrow >= 2);
  if (s == "=" || s == ":") return !g.arrow;
  if (s.front() == '(' && g.tokens.size() == 1 && bare_name(last) && !t.line_start) return true;
  return false;
}

// Splits at the separators outside brackets (";" between items, "->"
// between the sides of dependencies).
std::vector<std::string_view> split_outside(std::string_view s, std::string_view separator) {
  std::vector<std::string_view> parts;
  int depth = 0;
  std::size_t start = 0;
  for (std::size_t i = 0; i < s.size(); ++i) {
    if (is_open(s[i])) ++depth;
    if (is_close(s[i])) --depth;
    if (depth == 0 && s.compare(i, separator.size(), separator) == 0) {
      parts.push_back(s.substr(start, i - start));
      start = i + separator.size();
      i = start - 1;
    }
  }
  parts.push_back(s.substr(start));
  return parts;
}

std::string joined(const std::vector<std::string>& names) { return join(names, ","); }

std::string_view trim(std::string_view s) {
  while (!s.empty() && (s.front() == ' ' || s.front() == ',')) s.remove_prefix(1);
  while (!s.empty() && (s.back() == ' ' || s.back() == ',')) s.remove_suffix(1);
  return s;
}

// The position of the bracket that closes the one at `open`, or npos.
std::size_t closing(std::string_view s, std::size_t open) {
  int depth = 0;
  for (std::size_t i = open; i < s.size(); ++i) {
    if (is_open(s[i])) ++depth;
    if (is_close(s[i]) && --depth == 0) return i;
  }
  return std::string_view::npos;
}

// Takes a name off the front, "R1 =", "R1:" or "R1(...)" spanning the rest.
std::string_view strip_label(std::string_view& s) {
  std::size_t n = 0;
  while (n < s.size() && s[n] != ' ' && std::string_view(",;{}()[]=:").find(s[n]) == std::string_view::npos) ++n;
  if (n == 0 || s.substr(0, n).find(kArrow) != std::string_view::npos) return {};
  const std::string_view name = s.substr(0, n);
  std::size_t at = n;
  while (at < s.size() && s[at] == ' ') ++at;
  if (at < s.size() && (s[at] == '=' || s[at] == ':') && s.substr(at, 2) != "=>") {
    const std::string_view rest = trim(s.substr(at + 1));
    if (rest.empty()) return {};
    s = rest;
    return name;
  }
  if (at < s.size() && s[at] == '(' && closing(s, at) == s.size() - 1) {
    s = s.substr(at);
    return name;
  }
  return {};
}

// The inside of brackets that wrap the whole text.
std::string_view unwrap(std::string_view s) {
  if (s.size() < 2 || !is_open(s.front())) return s;
  // Where each bracket closes, found in one pass: peeling one layer at a
  // time and looking for its end anew would take a time square in the
  // depth ("((((A,B))))" a hundred thousand deep).
  std::vector<std::size_t> open, closes(s.size(), std::string_view::npos);
  for (std::size_t i = 0; i < s.size(); ++i) {
    if (is_open(s[i])) open.push_back(i);
    if (is_close(s[i]) && !open.empty()) {
      closes[open.back()] = i;
      open.pop_back();
    }
  }
  std::size_t begin = 0, end = s.size();  // the text is s[begin, end)
  auto skip = [&](std::size_t& b, std::size_t& e) {
    while (b < e && (s[b] == ' ' || s[b] == ',')) ++b;
    while (e > b && (s[e - 1] == ' ' || s[e - 1] == ',')) --e;
  };
  while (end - begin >= 2 && is_open(s[begin]) && closes[begin] == end - 1) {
    ++begin;
    --end;
    skip(begin, end);
  }
  return s.substr(begin, end - begin);
}

// A name of the single-letter convention: one letter (one UTF-8 sequence)
// with the digits, primes and underscores after it.
void split_letters(std::string_view name, std::vector<std::string>& out) {
  std::size_t i = 0;
  while (i < name.size()) {
    std::size_t j = i + 1;
    while (j < name.size() && (static_cast<unsigned char>(name[j]) & 0xC0) == 0x80) ++j;
    while (j < name.size() && ((name[j] >= '0' && name[j] <= '9') || name[j] == '\'' || name[j] == '_')) ++j;
    out.emplace_back(name.substr(i, j - i));
    i = j;
  }
}

// The elements of a set's inside: each in its own brackets, or a run of
// name bytes; commas and blanks between them.
std::vector<std::string_view> set_elements(std::string_view inside) {
  std::vector<std::string_view> out;
  for (std::size_t at = 0; at < inside.size();) {
    if (inside[at] == ',' || inside[at] == ' ') {
      ++at;
      continue;
    }
    std::size_t end = at;
    if (is_open(inside[at])) {
      end = closing(inside, at);
      if (end == std::string_view::npos) return {};
      ++end;
    } else {
      while (end < inside.size() && inside[end] != ',' && inside[end] != ' ' && !is_bracket(inside[end])) ++end;
      if (end == at) return {};
    }
    out.push_back(inside.substr(at, end - at));
    at = end;
  }
  return out;
}

bool wrapped(std::string_view s) { return s.size() >= 2 && is_open(s.front()) && closing(s, 0) == s.size() - 1; }

class ItemParser {
 public:
  using Labels = std::vector<std::pair<std::string, std::size_t>>;
  ItemParser(const ReadingSettings& settings, Reading& reading, const Labels& labels)
      : settings_(settings), reading_(reading), labels_(labels) {}

  // A set whose elements are components: {{A,B}, {C,D}}; under the
  // single-letter convention {AB, CD}; or components named by their labels,
  // rho = {R1, R2}. False for anything else: {A,B} is one component.
  bool set_of_components(std::string_view segment, std::string_view label, std::string_view inside, Item& item) {
    if (inside.size() == segment.size() && label.empty()) return false;  // no brackets and no label
    if (split_outside(inside, kArrow).size() > 1) return false;
    const std::vector<std::string_view> elements = set_elements(inside);
    if (elements.size() < 2) return false;
    if (std::all_of(elements.begin(), elements.end(), wrapped)) {
      for (const std::string_view element : elements) {
        std::vector<std::string> all;
        names(unwrap(element), all);
        reading_.components.push_back(joined(all));
      }
      item.decomposition = true;
      return true;
    }
    if (std::any_of(elements.begin(), elements.end(), wrapped)) return false;
    if (!label.empty() && std::all_of(elements.begin(), elements.end(), [&](std::string_view e) {
          return std::any_of(labels_.begin(), labels_.end(), [&](const auto& l) { return l.first == e; });
        })) {
      std::string named;
      for (const std::string_view e : elements) named += (named.empty() ? "" : "; ") + std::string(e);
      reading_.read_as.emplace_back(static_cast<std::uint32_t>(reading_.items.size()), std::move(named));
      item.references = true;
      return true;
    }
    if (!settings_.single_letters) return false;
    std::vector<std::vector<std::string>> letters(elements.size());
    bool several = false;
    for (std::size_t i = 0; i < elements.size(); ++i) {
      split_letters(elements[i], letters[i]);
      several = several || letters[i].size() > 1;
    }
    if (!several) return false;
    for (const std::vector<std::string>& component : letters) reading_.components.push_back(joined(component));
    item.decomposition = true;
    return true;
  }

  // The names of one side or one component; `blank_after` (when given) is
  // told, per name, whether a blank stood between it and the next.
  void names(std::string_view s, std::vector<std::string>& out, std::vector<bool>* blank_after = nullptr) const {
    std::size_t i = 0;
    while (i < s.size()) {
      while (i < s.size() && (s[i] == ',' || s[i] == ' ' || is_bracket(s[i]))) {
        if (s[i] == ' ' && blank_after != nullptr && !blank_after->empty()) blank_after->back() = true;
        ++i;
      }
      std::size_t j = i;
      while (j < s.size() && s[j] != ',' && s[j] != ' ' && !is_bracket(s[j])) ++j;
      if (j > i && s.substr(i, j - i) != kEmptySet) {
        if (settings_.single_letters) {
          const std::size_t before = out.size();
          split_letters(s.substr(i, j - i), out);
          if (blank_after != nullptr) blank_after->resize(blank_after->size() + out.size() - before, false);
        } else {
          out.emplace_back(s.substr(i, j - i));
          if (blank_after != nullptr) blank_after->push_back(false);
        }
      }
      i = j;
    }
  }

  // Dependencies from the sides of a piece with at least one arrow outside
  // brackets. Between two arrows the names are cut where a blank stood, or
  // between the only two; anything else has two readings and is refused.
  bool dependencies(const std::vector<std::string_view>& sides, std::string_view item) {
    std::vector<std::vector<std::string>> names_of(sides.size());
    std::vector<std::size_t> cut(sides.size());  // how many names of side k stay on the right of arrow k
    bool ambiguous = false;
    for (std::size_t k = 0; k < sides.size(); ++k) {
      std::vector<bool> blank;
      names(sides[k], names_of[k], &blank);
      cut[k] = names_of[k].size();
      if (k == 0 || k + 1 == sides.size()) continue;
      if (names_of[k].size() < 2) {
        reading_.error = ReadError{ReadErrorKind::kChainedArrows, std::string(item), {}, {}};
        return false;
      }
      if (std::count(blank.begin(), blank.end() - 1, true) == 1) {
        cut[k] = static_cast<std::size_t>(std::find(blank.begin(), blank.end(), true) - blank.begin()) + 1;
      } else if (names_of[k].size() == 2) {
        cut[k] = 1;
      } else {
        ambiguous = true;
      }
    }
    if (!ambiguous) {
      set(names_of, cut, reading_.deps);
      return true;
    }
    // The two readings shown: after the first name between two arrows, or
    // before the last.
    std::string readings[2];
    for (int way = 0; way < 2; ++way) {
      for (std::size_t k = 1; k + 1 < sides.size(); ++k) cut[k] = way == 0 ? 1 : names_of[k].size() - 1;
      std::vector<fuggoseg> deps;
      set(names_of, cut, deps);
      for (const fuggoseg& f : deps)
        readings[way] += (readings[way].empty() ? "" : "; ") + joined(f.X) + "->" + joined(f.Y);
    }
    reading_.error = ReadError{ReadErrorKind::kAmbiguous, std::string(item), readings[0], readings[1]};
    return false;
  }

  // The dependencies the sides give with side k cut after cut[k] names.
  static void set(const std::vector<std::vector<std::string>>& names_of, const std::vector<std::size_t>& cut,
                  std::vector<fuggoseg>& deps) {
    std::vector<std::string> left = names_of[0];
    for (std::size_t k = 1; k < names_of.size(); ++k) {
      const auto at = names_of[k].begin() + static_cast<std::ptrdiff_t>(cut[k]);
      fuggoseg& f = deps.emplace_back();
      f.X = std::move(left);
      f.Y.assign(names_of[k].begin(), at);
      left.assign(at, names_of[k].end());
    }
  }

  // A join dependency *[...]: its parts, separated by ';' or each in
  // brackets. Fewer than two parts, or an empty one, is refused.
  bool join_dependency(std::string_view segment, std::string_view written) {
    const std::string_view inside = trim(segment.substr(2, segment.size() - 3));
    std::vector<std::string_view> parts = split_outside(inside, ";");
    if (parts.size() == 1 && !inside.empty() && is_open(inside.front())) {
      // *[{A,B},{B,C}]: each part in its own brackets.
      parts.clear();
      for (std::size_t at = 0; at < inside.size();) {
        if (inside[at] == ',' || inside[at] == ' ') {
          ++at;
          continue;
        }
        const std::size_t end = is_open(inside[at]) ? closing(inside, at) : std::string_view::npos;
        if (end == std::string_view::npos) {
          parts.clear();
          break;
        }
        parts.push_back(inside.substr(at, end + 1 - at));
        at = end + 1;
      }
    }
    JoinDependency jd;
    for (const std::string_view part : parts) {
      std::vector<std::string> names_of_part;
      names(unwrap(trim(part)), names_of_part);
      if (names_of_part.empty() || part.find(kArrow) != std::string_view::npos) {
        jd.parts.clear();
        break;
      }
      jd.parts.push_back(std::move(names_of_part));
    }
    if (jd.parts.size() < 2) {
      reading_.error = ReadError{ReadErrorKind::kJoinDependency, std::string(written), {}, {}};
      return false;
    }
    reading_.jds.push_back(std::move(jd));
    return true;
  }

  // A multivalued dependency X->>Y: one arrow, and no other.
  bool multivalued(std::string_view piece, std::string_view written) {
    const std::vector<std::string_view> sides = split_outside(piece, kMultivaluedArrow);
    if (sides.size() != 2 || split_outside(sides[0], kArrow).size() > 1 || split_outside(sides[1], kArrow).size() > 1) {
      reading_.error = ReadError{ReadErrorKind::kChainedArrows, std::string(written), {}, {}};
      return false;
    }
    MultivaluedDependency& m = reading_.mvds.emplace_back();
    names(sides[0], m.X);
    names(sides[1], m.Y);
    return true;
  }

  // Reads one item's text (arrows plain, tokens joined by a blank). Returns
  // the label of a lone component, if it had one.
  std::string_view item(std::string_view text, std::string_view written, Item& item) {
    std::string_view label;
    std::size_t segments = 0;
    for (std::string_view segment : split_outside(text, ";")) {
      segment = trim(segment);
      if (segment.empty()) continue;
      ++segments;
      if (segment.size() >= 3 && segment[0] == '*' && is_open(segment[1]) &&
          closing(segment, 1) == segment.size() - 1) {
        item.arrow = true;
        if (!join_dependency(segment, written)) return {};
        continue;
      }
      label = strip_label(segment);
      const std::string_view inside = unwrap(segment);
      if (set_of_components(segment, label, inside, item)) {
        label = {};
        continue;
      }
      for (std::string_view piece : split_outside(inside, ";")) {
        piece = trim(piece);
        if (piece.empty()) continue;
        if (split_outside(piece, kMultivaluedArrow).size() > 1) {
          item.arrow = true;
          if (!multivalued(piece, written)) return {};
          const MultivaluedDependency& m = reading_.mvds.back();
          item.spaced_multivalued =
              item.spaced_multivalued || (m.Y.size() > 1 && piece.find(", ") != std::string_view::npos);
          continue;
        }
        const std::vector<std::string_view> sides = split_outside(piece, kArrow);
        if (sides.size() > 1) {
          item.arrow = true;
          if (!dependencies(sides, written)) return {};
        } else if (item.dependency && label.empty() && inside.size() == segment.size()) {
          // Among the dependencies a plain text without an arrow reads the
          // old way: its last name on the right.
          fuggoseg& f = reading_.deps.emplace_back();
          std::vector<std::string> all;
          names(piece, all);
          if (!all.empty()) {
            f.Y.push_back(std::move(all.back()));
            all.pop_back();
          }
          f.X = std::move(all);
        } else {
          std::vector<std::string> all;
          names(piece, all);
          reading_.components.push_back(joined(all));
        }
      }
    }
    return segments == 1 ? label : std::string_view{};
  }

 private:
  const ReadingSettings& settings_;
  Reading& reading_;
  const Labels& labels_;  // the items read so far that are one component with a label
};

// Splits each name into its letters, in place; true when one had several.
bool split_into_letters(std::vector<std::string>& names) {
  std::vector<std::string> split;
  for (const std::string& name : names) split_letters(name, split);
  const bool changed = split.size() != names.size();
  names = std::move(split);
  return changed;
}

// A label "R" with "R1", "R_2", ... beside it names the relation.
bool names_a_part(std::string_view whole, std::string_view part) {
  if (part.size() <= whole.size() || part.substr(0, whole.size()) != whole) return false;
  std::string_view rest = part.substr(whole.size());
  if (rest.front() == '_') rest.remove_prefix(1);
  return !rest.empty() && std::all_of(rest.begin(), rest.end(), [](char c) { return c >= '0' && c <= '9'; });
}

// The relation decomposed: a component labelled R beside R1, R2, ...; or,
// beside a set of components (rho = {AB, CD}), the one labelled component.
void find_relation(Reading& reading, const std::vector<std::pair<std::string, std::size_t>>& labels,
                   std::string_view input, bool decomposition) {
  for (const auto& [label, index] : labels) {
    const bool whole = std::any_of(labels.begin(), labels.end(),
                                   [&, &label = label](const auto& other) { return names_a_part(label, other.first); });
    if (!whole && !(decomposition && labels.size() == 1)) continue;
    Item& item = reading.items[index];
    std::string& text = reading.components[item.first_component];
    for_each_name(text, [&](std::string_view name) { reading.relation.emplace_back(name); });
    reading.components.erase(reading.components.begin() + static_cast<std::ptrdiff_t>(item.first_component));
    item.components = 0;
    item.relation = true;
    for (std::size_t i = index + 1; i < reading.items.size(); ++i) --reading.items[i].first_component;
    std::unordered_set<std::string_view> in_relation(reading.relation.begin(), reading.relation.end());
    std::unordered_set<std::string_view> in_components;
    std::vector<std::string> outside, uncovered;
    for (const std::string& component : reading.components)
      for_each_name(component, [&](std::string_view name) {
        if (in_components.insert(name).second && in_relation.count(name) == 0) outside.emplace_back(name);
      });
    for (const std::string& name : reading.relation)
      if (in_components.count(name) == 0) uncovered.push_back(name);
    if (!uncovered.empty())
      reading.error =
          ReadError{ReadErrorKind::kRelationNotCovered, written_text(input, reading, item), joined(uncovered), {}};
    else if (!outside.empty())
      reading.error =
          ReadError{ReadErrorKind::kOutsideRelation, written_text(input, reading, item), joined(outside), {}};
    return;
  }
}

// A join dependency speaks of the whole relation: its parts must hold every
// name the problem uses, or it would be an embedded one, which the chase
// cannot apply without making symbols.
void check_joins_cover(Reading& reading, std::string_view input) {
  std::vector<std::string> all;
  std::unordered_set<std::string_view> seen;
  auto add = [&](std::string_view name) {
    if (seen.insert(name).second) all.emplace_back(name);
  };
  for (const std::string& component : reading.components) for_each_name(component, add);
  auto add_sides = [&](const auto& dependencies) {
    for (const auto& d : dependencies)
      for (const auto* side : {&d.X, &d.Y})
        for (const std::string& name : *side) add(name);
  };
  add_sides(reading.deps);
  add_sides(reading.mvds);
  for (const JoinDependency& j : reading.jds)
    for (const auto& part : j.parts)
      for (const std::string& name : part) add(name);
  for (const Item& item : reading.items)
    for (std::size_t k = 0; k < item.joins; ++k) {
      const JoinDependency& j = reading.jds[item.first_join + k];
      std::unordered_set<std::string_view> held;
      for (const auto& part : j.parts) held.insert(part.begin(), part.end());
      std::vector<std::string> missing;
      for (const std::string& name : all)
        if (held.count(name) == 0) missing.push_back(name);
      if (missing.empty()) continue;
      reading.error =
          ReadError{ReadErrorKind::kJoinNotCovering, written_text(input, reading, item), joined(missing), {}};
      return;
    }
}

}  // namespace

bool reads_back(std::string_view name) {
  if (name.empty() || name.front() == '>' || name.find(kArrow) != std::string_view::npos) return false;
  if (std::any_of(name.begin(), name.end(), [](char c) { return is_blank(c) || c == ','; })) return false;
  if (name.find_first_of(";{}()[]=:") != std::string_view::npos) return false;
  if (name.find(kEmptySet) != std::string_view::npos) return false;
  // Whatever the file's encoding turns out to be, the lexer leaves it as it
  // stands where a written file puts it: after a blank (a comment), before
  // a comma ("\," is a LaTeX blank) and around an arrow.
  const std::string n(name);
  const std::string line = " " + n + "," + n + "->" + n + "\n";
  return lex(line, Encoding::kUtf8).spans.empty() && lex(line, Encoding::kWindows1250).spans.empty();
}

std::string written_text(std::string_view input, const Item& item) {
  static const std::vector<Lexed::Span> kNone;
  if (item.single) return std::string(input.substr(item.begin, item.end - item.begin));
  return written_span(input, kNone, item.begin, item.end);
}

std::string written_text(std::string_view input, const Reading& reading, const Item& item) {
  // A comment as it stands: the lexer reads all of it as a blank.
  if (item.comment) return written_text(input, item);
  if (item.single) {
    const auto [begin, end] = written_range(reading.spans, item.begin, item.end);
    return std::string(input.substr(begin, end - begin));
  }
  return written_span(input, reading.spans, item.begin, item.end);
}

std::string read_text(const Reading& reading, const Item& item) {
  if (item.references) {
    const auto index = static_cast<std::uint32_t>(&item - reading.items.data());
    for (const auto& [at, text] : reading.read_as)
      if (at == index) return text;
  }
  std::string out;
  for (std::size_t i = 0; i < item.components; ++i)
    out += (out.empty() ? "" : "; ") + reading.components[item.first_component + i];
  for (std::size_t i = 0; i < item.dependencies; ++i) {
    const fuggoseg& f = reading.deps[item.first_dependency + i];
    out += (out.empty() ? "" : "; ") + joined(f.X) + "->" + joined(f.Y);
  }
  for (std::size_t i = 0; i < item.multivalued; ++i) {
    const MultivaluedDependency& m = reading.mvds[item.first_multivalued + i];
    out += (out.empty() ? "" : "; ") + joined(m.X) + "->>" + joined(m.Y);
  }
  for (std::size_t i = 0; i < item.joins; ++i) {
    std::string parts;
    for (const std::vector<std::string>& part : reading.jds[item.first_join + i].parts)
      parts += (parts.empty() ? "" : ";") + joined(part);
    out += (out.empty() ? "" : "; ") + std::string("*[") + parts + "]";
  }
  return out;
}

Reading read_notation(std::string_view input, const ReadingSettings& settings) {
  Reading reading;
  const Lexed lexed = lex(input, settings.encoding);
  const std::string_view plain = lexed.text();
  reading.spans = lexed.spans;
  std::vector<std::pair<std::string, std::size_t>> labels;
  ItemParser parser(settings, reading, labels);
  bool dependencies = false;
  bool decomposition = false;

  auto start_item = [&](std::size_t begin, std::size_t end) {
    Item item;
    item.begin = begin;
    item.end = end;
    item.first_component = static_cast<std::uint32_t>(reading.components.size());
    item.first_dependency = static_cast<std::uint32_t>(reading.deps.size());
    item.first_multivalued = static_cast<std::uint32_t>(reading.mvds.size());
    item.first_join = static_cast<std::uint32_t>(reading.jds.size());
    return item;
  };

  // "C B -> A" among the components: C may be a component of its own.
  auto left_side_ambiguous = [&](const Glue& g, const Item& item) {
    if (g.bare_run < 2 || g.tokens.front().line_start || item.dependencies == 0) return false;
    const fuggoseg& f = reading.deps[item.first_dependency];
    if (f.X.size() < 2) return false;
    std::string first;
    for (std::size_t i = 0; i + 1 < f.X.size(); ++i) first += f.X[i] + "; ";
    first += f.X.back() + "->" + joined(f.Y);
    reading.error = ReadError{ReadErrorKind::kAmbiguousLeftSide, written_text(input, reading, item), first,
                              joined(f.X) + "->" + joined(f.Y)};
    return true;
  };

  auto finish = [&](Glue& g) {
    Item item = start_item(g.tokens.front().begin, g.tokens.back().end);
    item.single = g.tokens.size() == 1;
    const std::string_view first = g.tokens.front().text;
    if (g.unopened || g.depth > 0) {
      reading.error = ReadError{g.unopened ? ReadErrorKind::kUnopenedBracket : ReadErrorKind::kUnclosedBracket,
                                written_text(input, reading, item),
                                {},
                                {}};
      return;
    }
    const bool letters = settings.single_letters;
    if (item.single && g.tokens.front().plain) {
      // The old reading, byte for byte.
      item.arrow = g.arrow;
      dependencies = dependencies || g.arrow;
      item.dependency = dependencies;
      if (dependencies) {
        fuggoseg& f = reading.deps.emplace_back();
        split_dependency(first, f.X, f.Y);
        if (letters) {
          const bool left = split_into_letters(f.X);
          item.noted = split_into_letters(f.Y) || left;
        }
      } else if (letters) {
        std::vector<std::string> names;
        for_each_name(first, [&](std::string_view name) { names.emplace_back(name); });
        item.noted = split_into_letters(names);
        reading.components.push_back(item.noted ? joined(names) : std::string(first));
      } else {
        reading.components.emplace_back(first);
      }
    } else {
      std::string text;
      for (const Token& t : g.tokens) {
        if (!text.empty()) text += ' ';
        text += t.text;
      }
      item.noted = true;
      const bool among_components = !dependencies;
      dependencies = dependencies || g.arrow;
      item.dependency = dependencies;
      const std::string written = written_text(input, reading, item);
      const std::string_view label = parser.item(text, written, item);
      if (reading.error) return;
      item.dependencies = static_cast<std::uint32_t>(reading.deps.size() - item.first_dependency);
      if (among_components && left_side_ambiguous(g, item)) return;
      dependencies = dependencies || item.arrow;
      item.dependency = dependencies;
      decomposition = decomposition || item.decomposition;
      if (!label.empty() && reading.components.size() == item.first_component + 1)
        labels.emplace_back(std::string(label), reading.items.size());
    }
    item.components = static_cast<std::uint32_t>(reading.components.size() - item.first_component);
    item.dependencies = static_cast<std::uint32_t>(reading.deps.size() - item.first_dependency);
    item.multivalued = static_cast<std::uint32_t>(reading.mvds.size() - item.first_multivalued);
    item.joins = static_cast<std::uint32_t>(reading.jds.size() - item.first_join);
    // X->>Y and *[...] go past the old reading as they stand; read as
    // written, they need no note.
    if (item.noted && (item.multivalued > 0 || item.joins > 0))
      item.noted = read_text(reading, item) != written_text(input, reading, item);
    reading.items.push_back(item);
  };

  // An item is one token or more: room for one per token is never too
  // little, and spares the copies of a growing list (twice its size at
  // once, for a file of millions of items). Room not used is never touched.
  std::size_t tokens = 0;
  for (std::size_t i = 0; i < plain.size(); ++i)
    tokens += !is_blank(plain[i]) && (i == 0 || is_blank(plain[i - 1])) ? 1 : 0;
  reading.items.reserve(tokens + lexed.spans.size());

  auto token_at = [&](std::size_t begin, bool line_start) {
    Token t{begin, begin, line_start, {}};
    while (t.end < plain.size() && !is_blank(plain[t.end])) ++t.end;
    t.text = plain.substr(t.begin, t.end - t.begin);
    // A blank the lexer made beside the token changes where it ends: the
    // old reading would have read on.
    shape(t, lexed.as_written(t.begin == 0 ? 0 : t.begin - 1, std::min(t.end + 1, plain.size())));
    return t;
  };
  // Whether, after `from` on its line, bare names lead to a token that
  // starts with an arrow. One answer serves a whole run of names.
  std::size_t looked_until = 0;
  bool arrow_ahead = false;
  auto arrow_follows = [&](std::size_t from) {
    if (from < looked_until) return arrow_ahead;
    std::size_t p = from;
    for (;;) {
      while (p < plain.size() && plain[p] != '\n' && is_blank(plain[p])) ++p;
      if (p == plain.size() || plain[p] == '\n') {
        arrow_ahead = false;
        break;
      }
      const Token u = token_at(p, false);
      p = u.end;
      if (u.bare) continue;
      // The arrow stands apart: "A B -> C"; "A B ->C" is the old reading's
      // component A and dependency B->C.
      arrow_ahead = u.text == kArrow || u.text == kMultivaluedArrow;
      break;
    }
    looked_until = p;
    return arrow_ahead;
  };
  auto span = lexed.spans.begin();  // the first span not yet passed

  Glue glue;
  auto close_glue = [&] {
    if (glue.tokens.empty()) return;
    finish(glue);
    glue = Glue{std::move(glue.tokens)};
    glue.tokens.clear();  // keeps its buffer: one allocation for the whole input
  };
  // Read as nothing: a comment, or a blank the lexer made of what the plain
  // reading took for a token ("$", "\,"). Noted as an item of its own.
  auto nothing_item = [&](std::size_t begin, std::size_t end) {
    Item item = start_item(begin, end);
    item.comment = item.noted = true;
    item.single = false;
    item.dependency = dependencies;
    reading.items.push_back(item);
  };
  std::size_t at = 0;
  bool line_start = true;
  // A blank the lexer made stood between the last token and this one: the
  // plain reading may have had a token there. The next item is noted.
  bool dropped = false;
  std::size_t dropped_at = 0;
  while (!reading.error) {
    for (; at < plain.size() && is_blank(plain[at]); ++at) {
      if (plain[at] == '\n') line_start = true;
      while (span != lexed.spans.end() && span->end <= at) ++span;
      if (span == lexed.spans.end() || span->begin != at) continue;
      if (span->kind == Lexed::Kind::kBlank && !dropped) {
        dropped = true;
        dropped_at = at;
      }
      if (span->kind != Lexed::Kind::kComment) continue;
      // A comment between items is an item of its own: echoed, and noted
      // as read as nothing. Inside brackets it is part of the item.
      if (glue.depth == 0) {
        close_glue();
        if (reading.error) break;
        nothing_item(span->begin, span->end);
        // What the lexer blanked before it is noted with it.
        dropped = false;
      }
      at = span->end - 1;
    }
    if (reading.error || at == plain.size()) break;
    Token t = token_at(at, line_start);
    t.plain = t.plain && !dropped;
    dropped = false;
    at = t.end;
    line_start = false;
    if (!glue.tokens.empty() && !joins(glue, t, t.bare && arrow_follows(t.end))) close_glue();
    take(glue, t);
  }
  if (dropped && !reading.error) {
    if (!glue.tokens.empty())
      glue.tokens.back().plain = false;
    else
      nothing_item(dropped_at, plain.size());
  }
  if (!reading.error) close_glue();
  if (!reading.error && !labels.empty()) find_relation(reading, labels, input, decomposition);
  if (!reading.error && !reading.jds.empty()) check_joins_cover(reading, input);
  return reading;
}

namespace {

// A phrase's plain text, every blank one ' ' as in an item's text.
std::string phrase(std::string_view text, const ReadingSettings& settings) {
  std::string plain(lex(text, settings.encoding, false).text());
  std::replace_if(plain.begin(), plain.end(), is_blank, ' ');
  return plain;
}

// The names of a phrase's plain text, as an item's are read.
std::vector<std::string> phrase_names(std::string_view plain, const ReadingSettings& settings) {
  Reading unused;
  const ItemParser::Labels no_labels;
  std::vector<std::string> out;
  ItemParser(settings, unused, no_labels).names(plain, out);
  return out;
}

// A dependency of either kind from the texts of its two sides.
template <typename Dependency>
Dependency from_sides(const std::vector<std::string_view>& sides, const ReadingSettings& settings) {
  return Dependency{phrase_names(sides[0], settings), phrase_names(sides[1], settings)};
}

}  // namespace

std::vector<std::string> read_names(std::string_view text, const ReadingSettings& settings) {
  return phrase_names(phrase(text, settings), settings);
}

std::optional<fuggoseg> read_dependency(std::string_view text, const ReadingSettings& settings) {
  const std::string plain = phrase(text, settings);
  if (split_outside(plain, kMultivaluedArrow).size() > 1) return std::nullopt;
  const std::vector<std::string_view> sides = split_outside(plain, kArrow);
  if (sides.size() != 2) return std::nullopt;
  return from_sides<fuggoseg>(sides, settings);
}

std::optional<MultivaluedDependency> read_multivalued(std::string_view text, const ReadingSettings& settings) {
  const std::string plain = phrase(text, settings);
  const std::vector<std::string_view> sides = split_outside(plain, kMultivaluedArrow);
  if (sides.size() != 2 || split_outside(sides[0], kArrow).size() > 1 || split_outside(sides[1], kArrow).size() > 1)
    return std::nullopt;
  return from_sides<MultivaluedDependency>(sides, settings);
}

std::optional<std::string> read_asked_dependency(std::string_view text, const ReadingSettings& settings) {
  if (const std::optional<fuggoseg> f = read_dependency(text, settings)) return joined(f->X) + "->" + joined(f->Y);
  if (const std::optional<MultivaluedDependency> m = read_multivalued(text, settings))
    return joined(m->X) + "->>" + joined(m->Y);
  return std::nullopt;
}

}  // namespace morvelin
