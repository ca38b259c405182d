/*
 * Grades a written answer about a relational schema by working out the right results from the task
 * and comparing. split_answer cuts the text into parts at known headings, and check_parts sends
 * them to checks that share one view of the task's names and one set of closures under its
 * dependencies. Names become sorted column numbers early, so most comparisons are set operations
 * on closures. Findings go into PartCheck as notes; `right` stays empty when the text could not be
 * read or the computation reached no decision. Both entry points must be given the same encoding.
 */
#include "teaching/answer_check.h"

#include <algorithm>
#include <set>
#include <unordered_map>

#include "analyses/attribute_closure.h"
#include "analyses/fourth_normal_form.h"
#include "analyses/keys.h"
#include "analyses/normal_forms.h"
#include "analyses/preservation.h"
#include "base/set_ops.h"
#include "base/texts.h"
#include "chase/fixpoint.h"
#include "problem/closures.h"
#include "problem/names.h"
#include "reading/lexer.h"
#include "reading/notation.h"

namespace morvelin {

namespace {

// A heading as compared: UTF-8 without accents, lower case, blanks single.
std::string folded(const std::string& utf8) {
  std::string out;
  for (std::size_t i = 0; i < utf8.size(); ++i) {
    auto c = static_cast<unsigned char>(utf8[i]);
    // A two-byte sequence is decoded by hand: C3 A9 gives (3 << 6) | 0x29 = 0xE9, an 'e', and C5
    // 91 gives 0x151, an 'o'. The second byte is skipped here because the loop's own step covers
    // just the first. A code outside the table becomes '?', which occurs in no heading or answer
    // word, so such a text matches none.
    if (c >= 0xC0 && i + 1 < utf8.size()) {
      const unsigned code = ((c & 0x1Fu) << 6) | (static_cast<unsigned char>(utf8[i + 1]) & 0x3Fu);
      ++i;
      switch (code) {
        case 0xE1:
        case 0xC1: out += 'a'; break;
        case 0xE9:
        case 0xC9: out += 'e'; break;
        case 0xED:
        case 0xCD: out += 'i'; break;
        case 0xF3:
        case 0xD3:
        case 0xF6:
        case 0xD6:
        case 0x151:
        case 0x150: out += 'o'; break;
        case 0xFA:
        case 0xDA:
        case 0xFC:
        case 0xDC:
        case 0x171:
        case 0x170: out += 'u'; break;
        default: out += '?';
      }
      continue;
    }
    if (is_blank(static_cast<char>(c))) {
      // The test for an empty `out` drops leading blanks, and the loop after the scan removes a
      // trailing one: "  Candidate   Keys " becomes "candidate keys".
      if (!out.empty() && out.back() != ' ') out += ' ';
      continue;
    }
    out += static_cast<char>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c);
  }
  while (!out.empty() && out.back() == ' ') out.pop_back();
  return out;
}

// One accepted heading. `folded` has to be stored as folded() would return it, without accents and
// in lower case, because split_answer compares the two for equality; an entry with a capital or an
// accent would not match.
struct Heading {
  const char* folded;
  std::optional<AnswerPart> kind;  // none: the decomposition
};

// Hungarian as the exercises write it, and English.
constexpr Heading kHeadings[] = {
    {"felbontas", std::nullopt},
    {"decomposition", std::nullopt},
    {"lezart", AnswerPart::kClosure},
    {"closure", AnswerPart::kClosure},
    {"kulcsok", AnswerPart::kKeys},
    {"keys", AnswerPart::kKeys},
    {"candidate keys", AnswerPart::kKeys},
    {"minimalis fedes", AnswerPart::kCover},
    {"fedes", AnswerPart::kCover},
    {"minimal cover", AnswerPart::kCover},
    {"cover", AnswerPart::kCover},
    {"normalforma", AnswerPart::kNormalForm},
    {"normal form", AnswerPart::kNormalForm},
    {"a felbontas normalformaja", AnswerPart::kDecompositionForm},
    {"felbontas normalformaja", AnswerPart::kDecompositionForm},
    {"decomposition normal form", AnswerPart::kDecompositionForm},
    {"normal form of the decomposition", AnswerPart::kDecompositionForm},
    {"vesztesegmentes", AnswerPart::kLossless},
    {"lossless", AnswerPart::kLossless},
    {"lossless join", AnswerPart::kLossless},
    {"fuggosegorzo", AnswerPart::kPreserving},
    {"dependency preserving", AnswerPart::kPreserving},
    {"preserving", AnswerPart::kPreserving},
};

// Names as a student lists them, read as a problem's are: separated by
// commas, semicolons or blanks, brackets dropped.
std::vector<std::string> listed_names(std::string text, const ReadingSettings& reading) {
  // The text is taken by value because it is rewritten: turning ';' into ',' leaves read_names one
  // separator fewer to handle.
  std::replace(text.begin(), text.end(), ';', ',');
  return read_names(text, reading);
}

// The keys of a keys part: separated by ';', by "and" or "és", or each in
// its own brackets ("{A,C}, {B,D}"); under the single-letter convention
// also by commas ("AD, DE"); else as a decomposition is written, a key a
// token ("A,C B,D").
std::vector<std::vector<std::string>> listed_keys(const std::string& text, const ReadingSettings& reading) {
  // The blank put at each end lets a separating word match at the edges of the text, and the last
  // one also closes the final key in the single-letter scan below.
  std::string plain = " " + std::string(lex(text, reading.encoding, false).text()) + " ";
  // The words are matched with a blank on both sides, so a name such as "Band" is not cut. The
  // replacement " ; " keeps those blanks, which lets the next word match as well. "és" is listed
  // in its one-byte and its UTF-8 form, since the text may hold either.
  for (const char* word : {" and ", " AND ", " \xE9s ", " \xC3\xA9s ", " es "}) {
    for (std::size_t at = plain.find(word); at != std::string::npos; at = plain.find(word, at + 1))
      plain.replace(at, std::string_view(word).size(), " ; ");
  }
  std::vector<std::vector<std::string>> keys;
  // Pieces without a name are dropped here, so doubled separators, as between the brackets of
  // "{A,C}, {B,D}", make no empty keys.
  auto add = [&](std::string_view key) {
    std::vector<std::string> names = listed_names(std::string(key), reading);
    if (!names.empty()) keys.push_back(std::move(names));
  };
  // A semicolon, written or put in for "and", takes precedence over the other ways of separating.
  // Commas then stay inside a key: "A,C; B,D" gives the keys A,C and B,D.
  if (plain.find(';') != std::string::npos) {
    std::size_t start = 0;
    for (std::size_t end; (end = plain.find(';', start)) != std::string::npos; start = end + 1)
      add(std::string_view(plain).substr(start, end - start));
    add(std::string_view(plain).substr(start));
    return keys;
  }
  if (reading.single_letters) {
    // Letters gather in `one` until a comma, blank or bracket ends the key, so "AD, DE" yields
    // "AD" and "DE", and listed_names then splits each of them into its letters.
    std::string one;
    for (const char c : plain) {
      if (c == ',' || is_blank(c) || c == '{' || c == '}' || c == '(' || c == ')') {
        add(one);
        one.clear();
      } else {
        one += c;
      }
    }
    return keys;
  }
  // Reads the original text, not `plain`: the grouping into keys is left to the schema reader,
  // with each component taken as a key.
  for (const std::string& key : read_schema(text, &reading).components) add(key);
  return keys;
}

std::string trimmed(std::string_view text) {
  std::size_t b = 0, e = text.size();
  while (b < e && is_blank(text[b])) ++b;
  while (e > b && is_blank(text[e - 1])) --e;
  return std::string(text.substr(b, e - b));
}

// The task's names: its columns by name, and the universe a key must reach.
class TaskView {
 public:
  // The universe is the first `universe_size` columns, numbered from 0 and therefore already
  // sorted, as superkey() needs.
  TaskView(const Schema& task, const ReadingSettings& reading) : by_name_(task), reading_(reading) {
    for (std::size_t c = 0; c < task.universe_size; ++c) universe_.push_back(static_cast<int>(c));
  }

  // The columns of `names`, sorted and distinct; a name the task lacks goes
  // to `unknown`.
  std::vector<int> columns(const std::vector<std::string>& names, std::vector<std::string>& unknown) const {
    // The sorted, duplicate-free result is what std::includes, std::set_difference and the set of
    // seen keys rely on; lists that come from elsewhere must be sorted before they are compared
    // with it.
    return sorted_unique(by_name_.columns(join(names, ","), unknown, false));
  }

  const std::vector<int>& universe() const { return universe_; }
  const ReadingSettings& reading() const { return reading_; }
  // `closure` must be sorted. Columns beyond the universe do no harm, since the test is for
  // inclusion and not for equality.
  bool superkey(const std::vector<int>& closure) const {
    return std::includes(closure.begin(), closure.end(), universe_.begin(), universe_.end());
  }

 private:
  ColumnsByName by_name_;
  std::vector<int> universe_;
  ReadingSettings reading_;  // how the answer's names are read
};

// Subset test on two sorted lists; an empty `small` lies within every `large`.
bool within(const std::vector<int>& small, const std::vector<int>& large) {
  return std::includes(large.begin(), large.end(), small.begin(), small.end());
}

std::string closure_text(const Schema& task, const std::vector<int>& from, const std::vector<int>& closure) {
  return "{" + names_text(task, from) + "}+ = " + names_text(task, closure);
}

// In the closure, keys and cover checks this note alone rules out a right answer, because they
// accept a part only when it has no notes.
void note_unknown(PartCheck& check, const std::vector<std::string>& unknown) {
  if (unknown.empty()) return;
  check.notes.emplace_back(text::kAnsUnknownName, join(unknown, ","));
}

// Expects the form "{A}+ = A,B". What stands before the first '=' is the start set, the rest the
// claimed closure; with A -> B and B -> C, that answer is told that C is missing.
void check_closure(const Schema& task, const TaskView& view, DependencyClosures& under_task, const std::string& text,
                   PartCheck& check) {
  const std::size_t equals = text.find('=');
  if (equals == std::string::npos) {
    check.unreadable = true;
    check.notes.emplace_back(text::kAnsExpectClosure, trimmed(text));
    return;
  }
  std::string start = text.substr(0, equals);
  // The '+' of the closure sign is blanked so that it is not read as part of a name.
  std::replace(start.begin(), start.end(), '+', ' ');
  std::vector<std::string> unknown;
  const std::vector<int> from = view.columns(listed_names(start, view.reading()), unknown);
  const std::vector<int> given = view.columns(listed_names(text.substr(equals + 1), view.reading()), unknown);
  // Recorded before judging, so the result tells which closure was asked about even when the
  // answer is wrong.
  check.asked = names_text(task, from);
  note_unknown(check, unknown);
  const std::vector<int> closure = under_task.closure(from);
  std::vector<int> missing, extra;
  std::set_difference(closure.begin(), closure.end(), given.begin(), given.end(), std::back_inserter(missing));
  std::set_difference(given.begin(), given.end(), closure.begin(), closure.end(), std::back_inserter(extra));
  if (!missing.empty()) check.notes.emplace_back(text::kAnsClosureMissing, names_text(task, missing));
  if (!extra.empty()) check.notes.emplace_back(text::kAnsClosureExtra, names_text(task, extra));
  check.right = check.notes.empty();
}

// Works in two directions: each listed key is tested by closures to be a minimal superkey, then
// the task's own candidate keys are looked up among the listed ones. An empty list therefore fails
// by its missing keys.
void check_keys(const Schema& task, const TaskView& view, DependencyClosures& under_task, const std::string& text,
                PartCheck& check) {
  std::vector<std::string> unknown;
  std::vector<std::vector<int>> listed;
  for (const std::vector<std::string>& key : listed_keys(text, view.reading()))
    listed.push_back(view.columns(key, unknown));
  note_unknown(check, unknown);
  std::set<std::vector<int>> seen;
  for (const std::vector<int>& key : listed) {
    // A key of names the task lacks alone: said once, above, as unknown.
    if (key.empty()) continue;
    // A key enters `seen` before it is judged, so a repeated one gets the repetition note and is
    // not judged twice.
    if (!seen.insert(key).second) {
      check.notes.emplace_back(text::kAnsRepeated, names_text(task, key));
      continue;
    }
    const std::vector<int> closure = under_task.closure(key);
    if (!view.superkey(closure)) {
      check.notes.emplace_back(text::kAnsNotSuperkey, closure_text(task, key, closure));
      continue;
    }
    // Dropping one name at a time is enough: closures grow with their start set, so if some
    // smaller subset were a superkey, a subset with just one name less would be one too. The first
    // such subset is quoted as proof and ends the search.
    for (std::size_t i = 0; i < key.size(); ++i) {
      std::vector<int> smaller = key;
      smaller.erase(smaller.begin() + static_cast<std::ptrdiff_t>(i));
      if (view.superkey(under_task.closure(smaller))) {
        check.notes.emplace_back(text::kAnsNotMinimal, names_text(task, key) + " (" + names_text(task, smaller) + ")");
        break;
      }
    }
  }
  const CandidateKeys keys = candidate_keys(task, kDefaultMaxKeys);
  std::vector<std::vector<int>> sorted = keys.keys;
  sort_keys(task, sorted);
  for (std::vector<int>& key : sorted) {
    // Entries of `seen` are in column order, so the computed key must be as well, or the lookup
    // would report a listed key as missing.
    std::sort(key.begin(), key.end());
    if (seen.count(key) == 0) check.notes.emplace_back(text::kAnsKeyMissing, names_text(task, key));
  }
  // A note makes the answer wrong even when the key search was cut off at its limit. Without
  // notes, a cut-off search cannot show that the list is complete, so `right` stays empty.
  if (!check.notes.empty()) {
    check.right = false;
  } else if (keys.complete) {
    check.right = true;
  } else {
    check.notes.emplace_back(text::kAnsKeysIncomplete, "");
  }
}

void check_cover(const Schema& task, const TaskView& view, DependencyClosures& under_task, const std::string& text,
                 PartCheck& check) {
  const Schema written = read_schema(text, &view.reading());
  std::vector<std::string> unknown;
  std::vector<Schema::Dependency> cover;
  for (const Schema::Dependency& d : written.deps) {
    // The answer was read as a schema of its own, with its own column numbers. Each side goes back
    // to names and from there to the task's numbers; comparing the raw indices would mix two
    // numberings.
    auto side = [&](const std::vector<int>& columns) {
      std::vector<std::string> names;
      for (const int c : columns) names.push_back(written.columns[static_cast<std::size_t>(c)]);
      return view.columns(names, unknown);
    };
    cover.push_back({side(d.lhs), side(d.rhs)});
  }
  note_unknown(check, unknown);
  // Text that was read as components but holds no dependency is not a cover. A part with neither
  // goes on as an empty cover, which fails if the task has a dependency that is not trivial.
  if (cover.empty() && !written.components.empty()) {
    check.unreadable = true;
    check.notes.emplace_back(text::kAnsExpectCover, trimmed(text));
    return;
  }
  // Equivalent: each side implies the other.
  for (const Schema::Dependency& d : cover)
    if (!within(d.rhs, under_task.closure(d.lhs)))
      check.notes.emplace_back(text::kAnsNotFromTask, sides_text(task, d.lhs, d.rhs));
  DependencyClosures under_cover(task.columns.size(), cover);
  for (const Schema::Dependency& d : task.deps) {
    // The task's sides come as they were read, so they are sorted here before the subset test.
    std::vector<int> lhs = sorted_unique(d.lhs), rhs = sorted_unique(d.rhs);
    if (!within(rhs, under_cover.closure(lhs)))
      check.notes.emplace_back(text::kAnsTaskNotFromAnswer, sides_text(task, lhs, rhs));
  }
  // Minimal: one name on the right, nothing trivial, each dependency and
  // each name on a left side needed.
  for (std::size_t i = 0; i < cover.size(); ++i) {
    const Schema::Dependency& d = cover[i];
    // Each `continue` in this loop limits a dependency to one note about minimality, and the tests
    // that follow may count on a single name on the right.
    if (d.rhs.size() != 1) {
      check.notes.emplace_back(text::kAnsNotSingle, sides_text(task, d.lhs, d.rhs));
      continue;
    }
    if (within(d.rhs, d.lhs)) {
      check.notes.emplace_back(text::kAnsTrivial, sides_text(task, d.lhs, d.rhs));
      continue;
    }
    // Dependency i is switched off for one closure and must be switched on again before anything
    // else uses `under_cover`. In A -> B, B -> C, A -> C, the closure of A without the third still
    // holds C, so the third is redundant.
    under_cover.set(i, false);
    const std::vector<int> others = under_cover.closure(d.lhs);
    under_cover.set(i, true);
    if (within(d.rhs, others)) {
      check.notes.emplace_back(text::kAnsRedundantDep,
                               sides_text(task, d.lhs, d.rhs) + " (" + closure_text(task, d.lhs, others) + ")");
      continue;
    }
    // Here the dependency itself stays switched on. With A -> B and A,B -> C, dropping B leaves A,
    // whose closure A,B,C holds C, so B is reported as not needed.
    for (std::size_t k = 0; k < d.lhs.size() && d.lhs.size() > 1; ++k) {
      std::vector<int> smaller = d.lhs;
      smaller.erase(smaller.begin() + static_cast<std::ptrdiff_t>(k));
      const std::vector<int> closure = under_cover.closure(smaller);
      if (within(d.rhs, closure)) {
        check.notes.emplace_back(text::kAnsRedundantName, task.columns[static_cast<std::size_t>(d.lhs[k])] + ": " +
                                                              sides_text(task, d.lhs, d.rhs) + " (" +
                                                              closure_text(task, smaller, closure) + ")");
        break;
      }
    }
  }
  check.right = check.notes.empty();
}

// A normal form as students write it: "3NF", "3nf", "3. NF", "BCNF",
// "1. normálforma", "első normálforma", "harmadik normálforma",
// "third normal form", "Boyce-Codd normal form". `encoding`: the text's.
std::optional<NormalForm> form_named(const std::string& text, Encoding encoding) {
  // Blanks, dots and hyphens are left out so that spellings meet: "3. NF" becomes "3nf" and then
  // "3", "Boyce-Codd normal form" becomes "boycecodd", and "BCNF" becomes "bc".
  std::string compact;
  for (const char c : folded(convert(text, encoding, Encoding::kUtf8)))
    if (c != ' ' && c != '.' && c != '-') compact += c;
  // The words after the form's name, the longest first.
  std::string_view name = compact;
  bool named = false;
  // The strict size test leaves something before the tail, so "NF" alone names no form. A bare "3"
  // is refused too, because a tail is required.
  for (const std::string_view tail : {"normalforma", "normalform", "nf"})
    if (name.size() > tail.size() && name.substr(name.size() - tail.size()) == tail) {
      name.remove_suffix(tail.size());
      named = true;
      break;
    }
  if (!named) return std::nullopt;
  const struct {
    std::string_view written;
    NormalForm form;
  } kNames[] = {
      {"1", NormalForm::k1NF},        {"elso", NormalForm::k1NF},       {"first", NormalForm::k1NF},
      {"2", NormalForm::k2NF},        {"masodik", NormalForm::k2NF},    {"second", NormalForm::k2NF},
      {"3", NormalForm::k3NF},        {"harmadik", NormalForm::k3NF},   {"third", NormalForm::k3NF},
      {"bc", NormalForm::kBCNF},      {"boycecodd", NormalForm::kBCNF}, {"4", NormalForm::k4NF},
      {"negyedik", NormalForm::k4NF}, {"fourth", NormalForm::k4NF},
  };
  for (const auto& n : kNames)
    if (name == n.written) return n.form;
  return std::nullopt;
}

// The form an answer names; an unreadable one is noted as such.
std::optional<NormalForm> form_given(const std::string& text, Encoding encoding, PartCheck& check) {
  const std::optional<NormalForm> given = form_named(text, encoding);
  if (!given) {
    check.unreadable = true;
    check.notes.emplace_back(text::kAnsExpectForm, trimmed(text));
  }
  return given;
}

// Right when `given` is `form`, or 4NF where BCNF is 4NF as well (no
// multivalued or join dependency); else noted with `note`, the form and,
// below BCNF, `where` and the witness of `a`.
void judge_form(const Schema& task, NormalForm given, NormalForm form, const ComponentAnalysis& a,
                const std::string& where, const char* note, PartCheck& check) {
  // `form` is the computed one. A task in BCNF with plain dependencies accepts both "BCNF" and
  // "4NF"; once the task adds rows, the two are different answers and just the computed one is
  // right.
  check.right = given == form || (form == NormalForm::kBCNF && !task.adds_rows() && given == NormalForm::k4NF);
  if (*check.right) return;
  std::string why = normal_form_name(form);
  // Relies on NormalForm being ordered from weak to strong. From BCNF upwards no dependency is
  // quoted as witness.
  if (form < NormalForm::kBCNF) why += " (" + where + witness_text(task, a.witness()) + ")";
  check.notes.emplace_back(note, why);
}

void check_form(const Schema& task, const TaskView& view, std::size_t budget, const std::string& text,
                PartCheck& check) {
  const std::optional<NormalForm> given = form_given(text, view.reading().encoding, check);
  if (!given) return;
  ProjectionContext context(task);
  // The whole universe is analysed as if it were a single component, which gives the form of the
  // undecomposed relation.
  const ComponentAnalysis a = context.analyse(view.universe(), budget, kDefaultMaxKeys);
  if (!a.form_known()) {
    check.notes.emplace_back(text::kAnsFormUnknown, "");
    return;
  }
  NormalForm form = a.form;
  // The analysis is refined to 4NF just when the task adds rows. If that test is undecided, no
  // verdict is given, since BCNF and 4NF could not be told apart.
  if (form == NormalForm::kBCNF && task.adds_rows()) {
    const FourthNormalForm four = check_4nf(task, view.universe(), budget);
    if (!four.decided) {
      check.notes.emplace_back(text::kAnsFormUnknown, "");
      return;
    }
    if (four.in_4nf) form = NormalForm::k4NF;
  }
  judge_form(task, *given, form, a, "", text::kAnsFormIs, check);
}

// The decomposition's form is its weakest component's, as -n says it.
void check_decomposition_form(const Schema& task, std::size_t budget, const std::string& text, Encoding encoding,
                              PartCheck& check) {
  const std::optional<NormalForm> given = form_given(text, encoding, check);
  if (!given) return;
  ProjectionContext context(task);
  std::optional<ComponentAnalysis> weakest;
  for (std::size_t row = 0; row < task.row_count(); ++row) {
    ComponentAnalysis a = context.analyse(task.row_columns[row], budget, kDefaultMaxKeys);
    // One component of unknown form ends the check without a verdict, as it might be the weakest.
    if (!a.form_known()) {
      check.notes.emplace_back(text::kAnsDecompositionFormUnknown, "");
      return;
    }
    // The strict comparison keeps the first of equally weak components, so its names and witness
    // appear in the note.
    if (!weakest || a.form < weakest->form) weakest = std::move(a);
  }
  if (!weakest) return;
  judge_form(task, *given, weakest->form, *weakest, names_text(task, weakest->names) + ": ",
             text::kAnsDecompositionFormIs, check);
}

// Compares the whole text, not a word within it, so "yes, because ..." gives no value. The words
// are in folded form, and one pair of lists serves both the lossless and the preserving question.
std::optional<bool> yes_or_no(const std::string& text) {
  const std::string word = folded(trimmed(text));
  for (const char* yes : {"igen", "i", "yes", "y", "true", "vesztesegmentes", "fuggosegorzo", "lossless", "preserving"})
    if (word == yes) return true;
  for (const char* no : {"nem", "n", "no", "false", "veszteseges", "nem fuggosegorzo", "lossy", "not preserving"})
    if (word == no) return false;
  return std::nullopt;
}

void check_yes_no(const Schema& task, Encoding encoding, const std::string& text, PartCheck& check) {
  const std::optional<bool> given = yes_or_no(convert(text, encoding, Encoding::kUtf8));
  if (!given) {
    check.unreadable = true;
    check.notes.emplace_back(text::kAnsExpectYesNo, trimmed(text));
    return;
  }
  if (check.kind == AnswerPart::kLossless) {
    Fixpoint chase(task);
    const bool lossless = chase.lossless();
    // An undecided chase leaves the part without verdict or note; the value of `lossless` must not
    // be used in that case.
    if (!chase.decided()) return;
    check.right = *given == lossless;
    if (!*check.right) check.notes.emplace_back(lossless ? text::kAnsTaskLossless : text::kAnsTaskLossy, "");
    return;
  }
  const std::vector<bool> preserved = preserved_dependencies(task);
  std::vector<std::string> gone;
  // `preserved` runs parallel to `task.deps`, so index d finds the dependency to quote. An empty
  // `lost` then means that all are preserved.
  for (std::size_t d = 0; d < preserved.size(); ++d)
    if (!preserved[d]) gone.push_back(dependency_text(task, task.deps[d]));
  const std::string lost = join(gone, "; ");
  check.right = *given == lost.empty();
  if (!*check.right) check.notes.emplace_back(lost.empty() ? text::kAnsTaskPreserving : text::kAnsTaskLost, lost);
}

}  // namespace

// Goes line by line: a known heading opens a part, and lines up to the next one belong to it. Text
// before the first heading counts as decomposition, and a heading used twice gives two parts.
AnswerParts split_answer(const std::string& answer, Encoding encoding) {
  AnswerParts out;
  AnswerParts::Part* current = nullptr;
  bool in_decomposition = true;
  std::size_t at = 0;
  // `<=` lets the last line through when no newline ends it; `at` then becomes size + 1 and the
  // loop stops. An empty answer passes once and yields a single newline.
  while (at <= answer.size()) {
    std::size_t end = answer.find('\n', at);
    if (end == std::string::npos) end = answer.size();
    const std::string line = answer.substr(at, end - at);
    at = end + 1;
    std::string rest = line;
    // A colon alone makes no heading: "R1: A,B" stays whole in the current part, while "Kulcsok:
    // A,C" opens the keys part with " A,C" as its first line.
    if (const std::size_t colon = line.find(':'); colon != std::string::npos) {
      const std::string head = folded(convert(line.substr(0, colon), encoding, Encoding::kUtf8));
      const auto found =
          std::find_if(std::begin(kHeadings), std::end(kHeadings), [&](const Heading& h) { return head == h.folded; });
      if (found != std::end(kHeadings)) {
        rest = line.substr(colon + 1);
        in_decomposition = !found->kind.has_value();
        current = nullptr;
        if (in_decomposition) {
          out.decomposition_part = true;
        } else {
          out.parts.push_back({*found->kind, ""});
          // push_back may move the parts, so the pointer is taken anew after each one. It is null
          // just while `in_decomposition` holds, which the choice of `into` below depends on.
          current = &out.parts.back();
        }
      }
    }
    std::string& into = in_decomposition ? out.decomposition : current->text;
    into += rest;
    into += '\n';
  }
  return out;
}

// Returns one result per part, in the order of `parts`. `budget` limits the normal form analyses;
// the other checks do not receive it.
std::vector<PartCheck> check_parts(const Schema& task, Encoding encoding, const std::vector<AnswerParts::Part>& parts,
                                   std::size_t budget, bool single_letters) {
  ReadingSettings reading;
  reading.single_letters = single_letters;
  reading.encoding = encoding;
  const TaskView view(task, reading);
  DependencyClosures under_task(task.columns.size(), task.deps);
  std::vector<PartCheck> out;
  for (const AnswerParts::Part& part : parts) {
    PartCheck check;
    check.kind = part.kind;
    switch (part.kind) {
      case AnswerPart::kClosure: check_closure(task, view, under_task, part.text, check); break;
      case AnswerPart::kKeys: check_keys(task, view, under_task, part.text, check); break;
      case AnswerPart::kCover: check_cover(task, view, under_task, part.text, check); break;
      case AnswerPart::kNormalForm: check_form(task, view, budget, part.text, check); break;
      case AnswerPart::kDecompositionForm: check_decomposition_form(task, budget, part.text, encoding, check); break;
      case AnswerPart::kLossless:
      case AnswerPart::kPreserving: check_yes_no(task, encoding, part.text, check); break;
      case AnswerPart::kPartCount: break;
    }
    // Keeps the rule that an unreadable part carries no verdict, whatever a check may have set.
    if (check.unreadable) check.right.reset();
    out.push_back(std::move(check));
  }
  return out;
}

// Gives the label to show for a part, which is separate from the headings accepted on input;
// kPartCount is no part and gets an empty string.
const char* part_heading(AnswerPart kind) {
  switch (kind) {
    case AnswerPart::kClosure: return text::kPartClosure;
    case AnswerPart::kKeys: return text::kPartKeys;
    case AnswerPart::kCover: return text::kPartCover;
    case AnswerPart::kNormalForm: return text::kPartNormalForm;
    case AnswerPart::kLossless: return text::kLossless;
    case AnswerPart::kPreserving: return text::kPreserving;
    case AnswerPart::kDecompositionForm: return text::kPartDecompositionForm;
    case AnswerPart::kPartCount: break;
  }
  return "";
}

}  // namespace morvelin
