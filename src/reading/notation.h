// How people write a problem, and how the program reads it.
//
// The file is whitespace-separated tokens, as it always was; a problem
// written that way (no blank inside a component or a dependency) reads as it
// always did. What people copy from a textbook or a slide is read too:
//
//   A -> C, A ->C, A-> C     one dependency: blanks around the arrow
//   A, B, C                  one component: a token ending in ',' goes on
//   B→C, B=>C, B–>C          arrows from a word processor: "->"
//   R(A,B,C)  R1 = {A,B}     a component with its name; the name is dropped
//   {A,B} -> {C}             braces around a side
//   F = {A->B, B->C}         several dependencies in one set
//   A->B; B->C               ';' separates
//   R(A,B,C,D) R1(A,B) ...   R, whose parts are named R1, R2, ..., is the
//                            relation decomposed, not a component
//   A->>B,C  A ↠ B  A →→ B   a multivalued dependency
//   *[A,B;B,C;A,C]           a join dependency: parts separated by ';'
//                            (also *(...), *{...}, and parts in brackets:
//                            *[{A,B},{B,C}])
//
// A unit of meaning is an item: a single token as a rule, several where
// blanks stand inside a written component or dependency. An item that is
// read otherwise than it is written carries a note, which the transcript
// shows beside the verdict. Where a text admits two readings, reading stops
// with an error that says so: the program never guesses.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "base/encoding.h"
#include "reading/input.h"
#include "reading/lexer.h"

namespace morvelin {

struct ReadingSettings {
  // The single-letter textbook convention: AB->C is A,B->C and ABC a
  // component of three names (a letter with the digits or primes after it).
  bool single_letters = false;
  Encoding encoding = Encoding::kWindows1250;  // for arrows past ASCII
};

enum class ReadErrorKind {
  kJoinDependency,      // *[...] that is no list of at least two parts
  kAmbiguous,           // two readings, `first` and `second`
  kChainedArrows,       // A->B->C: no name to split between the arrows
  kUnclosedBracket,     // '{', '(' or '[' never closed
  kUnopenedBracket,     // '}', ')' or ']' never opened
  kRelationNotCovered,  // the relation holds names no component holds (`first`)
  kOutsideRelation,     // components hold names the relation does not (`first`)
  kJoinNotCovering,     // a join dependency's parts leave out names (`first`)
  kAmbiguousLeftSide,   // "C B -> A" among components: C a component, or C,B->A (`first`, `second`)
};

struct ReadError {
  ReadErrorKind kind;
  std::string item;    // the text concerned, as written
  std::string first;   // a reading, or names
  std::string second;  // the other reading
};

// One item of the input. Offsets point into the input the reader was given.
// A large file holds millions, so the ranges take 32 bits: each entry of a
// list takes at least two bytes of input, and no input this program can
// hold in memory has 2^32 of them.
struct Item {
  std::size_t begin = 0;                                 // its first token's first byte
  std::size_t end = 0;                                   // one past its last token's last byte
  std::uint32_t first_component = 0, components = 0;     // its range in Reading::components
  std::uint32_t first_dependency = 0, dependencies = 0;  // its range in Reading::deps
  std::uint32_t first_multivalued = 0, multivalued = 0;  // its range in Reading::mvds
  std::uint32_t first_join = 0, joins = 0;               // its range in Reading::jds
  bool single = true;                                    // one token: its text is the input's bytes as they stand
  bool dependency = false;          // stands among the dependencies (from the first item with an arrow)
  bool arrow = false;               // holds an arrow; a dependency item without one is read the old way
  bool noted = false;               // read otherwise than written: the transcript says how
  bool relation = false;            // the relation decomposed, not a component
  bool spaced_multivalued = false;  // X ->> A, B: one dependency, which may be read as two
  bool comment = false;             // % ..., # ..., // ...: read as nothing
  bool decomposition = false;       // a set of components: {{A,B},{C,D}}, or {AB, CD} under --letters
  bool references = false;          // rho = {R1, R2}: the components named by their labels
};

struct Reading {
  std::vector<Item> items;
  std::vector<std::string> components;  // a plain token's text whole; others as A,B,C
  std::vector<fuggoseg> deps;
  std::vector<MultivaluedDependency> mvds;
  std::vector<JoinDependency> jds;
  std::vector<std::string> relation;  // the relation's names, when it is given
  std::optional<ReadError> error;     // set: nothing else is to be used
  std::vector<Lexed::Span> spans;     // where the lexer read otherwise than written
  // How an item reads where its lists do not say: (item, text).
  std::vector<std::pair<std::uint32_t, std::string>> read_as;
};

// How one noted item was read.
struct ReadNote {
  enum class Kind { kRead, kRelation, kComment };
  std::string written;  // the item as written
  std::string read;     // as read, in the plain notation (kRead)
  Kind kind = Kind::kRead;
};

// What kinyer tells its caller beyond the two lists.
struct ReadReport {
  // Items read otherwise than written.
  std::vector<ReadNote> notes;
  std::vector<std::string> relation;  // the relation decomposed, when the input names it (for the notes)
  // Items such as "A ->> B, C", as written: one dependency with two names
  // on the right, which a reader may take for two.
  std::vector<std::string> spaced_multivalued;
  std::optional<ReadError> error;  // set: nothing was echoed and the lists are empty
};

// True when the name, written in a plain problem file (components a line
// each, then X->Y), reads back as itself: it holds no blank, comma, arrow
// or look-alike, no byte of the notations, and does not start with '>'
// (which would make the arrow before it "->>").
bool reads_back(std::string_view name);

// Reads the whole input (decoded: Windows-1250 or UTF-8 bytes).
Reading read_notation(std::string_view input, const ReadingSettings& settings = {});

// The item as written: its tokens joined by one blank.
std::string written_text(std::string_view input, const Item& item);
std::string written_text(std::string_view input, const Reading& reading, const Item& item);

// What the command line and an answer's parts give, read by the same rules
// as the problem: a set of names ("A, B", "{A,B}", "A B", "AB" under the
// single-letter convention), and a functional dependency ("A -> C",
// "A→C", "{A} \to {C}"). A dependency is nullopt where the text is no one
// dependency (no arrow, several, or a multivalued one).
std::vector<std::string> read_names(std::string_view text, const ReadingSettings& settings = {});
std::optional<fuggoseg> read_dependency(std::string_view text, const ReadingSettings& settings = {});
// A multivalued dependency ("A ->> B", "A↠B"), or nullopt.
std::optional<MultivaluedDependency> read_multivalued(std::string_view text, const ReadingSettings& settings = {});
// Either kind as the plain text "X->Y" or "X->>Y", or nullopt.
std::optional<std::string> read_asked_dependency(std::string_view text, const ReadingSettings& settings = {});

// The item as read, in the plain notation: "A,B,C", "A->C", several joined
// by "; ". Empty for the relation.
std::string read_text(const Reading& reading, const Item& item);

}  // namespace morvelin
