/*
 * Reads a problem from text or a stream and fills the caller's lists. The stream overloads load
 * the whole input and pass it on to the overload that fills a `Problem`, where the work is done.
 * There the notation reader parses everything first; after that the items are echoed to the
 * transcript and handed to the hook in input order, and the results are moved to the caller. A
 * reading error returns before any echo or change to the problem.
 */
#include "reading/input.h"

#include <istream>
#include <ostream>
#include <sstream>
#include <streambuf>

#include "reading/notation.h"

namespace morvelin {

bool has_arrow(std::string_view token) { return token.find("->") != std::string_view::npos; }

bool is_blank(char c) {
  switch (c) {
    case ' ':
    case '\t':
    case '\n':
    case '\v':
    case '\f':
    case '\r': return true;
    default: return false;
  }
}

// Scans once, collecting a name until a comma, the first arrow or the end. "A,B->C,D->E" gives X =
// {A, B} and Y = {C, D->E}, because after the first arrow '-' and '>' are ordinary characters.
void split_dependency(std::string_view token, std::vector<std::string>& X, std::vector<std::string>& Y) {
  X.clear();
  Y.clear();
  std::string name;
  bool right = false;
  auto flush_into = [&name](std::vector<std::string>& side) {
    // Empty names are dropped, so "A,,B->" gives X = {A, B} and an empty Y.
    if (!name.empty()) side.push_back(name);
    name.clear();
  };
  for (std::size_t p = 0; p < token.size(); ++p) {
    const char c = token[p];
    if (!right && c == '-' && p + 1 < token.size() && token[p + 1] == '>') {
      flush_into(X);
      right = true;
      ++p;
    } else if (c == ',') {
      flush_into(right ? Y : X);
    } else {
      name.push_back(c);
    }
  }
  // The last name goes to the right even if no arrow was met: "A,B" gives X = {A} and Y = {B}, as
  // the comma had already sent A to the left.
  flush_into(Y);
}

// The token comes by value: the caller's copy is never touched, whatever
// the splitting does. The splitting itself reads a view.
// cppcheck-suppress passedByValue
void szetvalaszt(std::string token, std::vector<std::string>& X, std::vector<std::string>& Y) {
  split_dependency(token, X, Y);
}

namespace {

// Collects the echo and hands it to the transcript in large pieces: one
// write per token would cost more than the reading.
class Echo {
 public:
  explicit Echo(Transcript& out) : out_(out) {}
  // Writes out what is left below the chunk size, so the transcript must outlive this object.
  ~Echo() { flush(); }
  void line(std::string_view token) {
    buffer_.append(token.data(), token.size());
    buffer_.push_back('\n');
    // The size is tested after the append, so a piece may exceed the chunk size but a line is
    // never split between two pieces.
    if (buffer_.size() >= kChunk) flush();
  }
  void empty_line() { buffer_.push_back('\n'); }
  void flush() {
    if (buffer_.empty()) return;
    out_.user(buffer_);
    buffer_.clear();
  }

 private:
  static constexpr std::size_t kChunk = 1 << 16;
  Transcript& out_;
  std::string buffer_;
};

// Moves `from` to the end of `to`: the whole list where `to` is empty, so
// that a large file's lists are not held twice.
template <typename T>
void append_moved(std::vector<T>& to, std::vector<T>& from) {
  if (to.empty()) {
    to.swap(from);
    return;
  }
  for (T& x : from) to.push_back(std::move(x));
}

}  // namespace

// Lends the two lists to a local `Problem` and takes them back afterwards. They return as they
// were if the input cannot be read. The other parts of the problem, such as the relation, are not
// passed on to the caller.
void kinyer(std::string_view input, Transcript& out, std::vector<std::string>& components, std::vector<fuggoseg>& deps,
            const TokenHook& on_token, ReadReport* report, const ReadingSettings* settings) {
  Problem problem;
  problem.components = std::move(components);
  problem.deps = std::move(deps);
  kinyer(input, out, problem, on_token, report, settings);
  components = std::move(problem.components);
  deps = std::move(problem.deps);
}

void kinyer(std::string_view input, Transcript& out, Problem& problem, const TokenHook& on_token, ReadReport* report,
            const ReadingSettings* settings) {
  std::vector<std::string>& components = problem.components;
  std::vector<fuggoseg>& deps = problem.deps;
  Reading reading = read_notation(input, settings != nullptr ? *settings : ReadingSettings{});
  if (reading.error) {
    if (report != nullptr) report->error = std::move(reading.error);
    return;
  }
  // `read_text` is given the whole reading, so the notes are made before its lists are moved out
  // below.
  if (report != nullptr)
    for (const Item& item : reading.items) {
      if (!item.noted) continue;
      std::string written = written_text(input, reading, item);
      if (item.spaced_multivalued) report->spaced_multivalued.push_back(written);
      const ReadNote::Kind kind = item.comment    ? ReadNote::Kind::kComment
                                  : item.relation ? ReadNote::Kind::kRelation
                                                  : ReadNote::Kind::kRead;
      report->notes.push_back({std::move(written), read_text(reading, item), kind});
    }
  // Whoever is told about the dependencies may look at every component.
  append_moved(components, reading.components);
  Echo echo(out);
  bool dependencies = false;
  for (const Item& item : reading.items) {
    // Tested before the flag is set, so the empty line comes once, ahead of the first dependency
    // item.
    if (item.dependency && !dependencies) echo.empty_line();
    dependencies = dependencies || item.dependency;
    std::string joined;
    // A single item in an input where nothing was replaced can be shown as a view into the input,
    // without a copy. Otherwise `joined` owns the text, and `shown` is valid until the end of this
    // pass; the echo copies it.
    const bool as_it_stands = item.single && reading.spans.empty();
    if (!as_it_stands) joined = written_text(input, reading, item);
    const std::string_view shown =
        as_it_stands ? input.substr(item.begin, item.end - item.begin) : std::string_view(joined);
    echo.line(shown);
    if (on_token) {
      for (std::size_t i = 0; i < item.components; ++i) on_token(shown, nullptr, false);
      // An item may stand for several dependencies, kept side by side in `reading.deps`: with a
      // first index of 4 and a count of 3 the hook gets 4, 5 and 6, each with the same written
      // text. The pointers lead into that list, so it must not be moved out before the loop ends.
      for (std::size_t i = 0; i < item.dependencies; ++i)
        on_token(shown, &reading.deps[item.first_dependency + i], item.arrow);
    }
  }
  // The report takes a copy because the next line moves the relation away. Unlike the lists, the
  // problem's relation is replaced, not appended to.
  if (report != nullptr) report->relation = reading.relation;
  problem.relation = std::move(reading.relation);
  append_moved(problem.mvds, reading.mvds);
  append_moved(problem.jds, reading.jds);
  append_moved(deps, reading.deps);
}

Schema read_schema(std::string_view text, const ReadingSettings* settings) {
  Problem problem;
  std::ostringstream no_echo;
  // The transcript wants two streams; one string stream serves as both and is thrown away.
  Transcript silent(no_echo, no_echo);
  kinyer(text, silent, problem, {}, nullptr, settings);
  return build_schema(std::move(problem));
}

std::string read_all(std::istream& inf) {
  std::string input;
  // Reads from the buffer directly, so blanks and line ends arrive untouched. A stream that has
  // already failed or ended gives an empty string.
  if (std::streambuf* buf = inf.rdbuf(); buf != nullptr && inf.good()) {
    char chunk[1 << 16];
    for (std::streamsize got; (got = buf->sgetn(chunk, sizeof chunk)) > 0;)
      input.append(chunk, static_cast<std::size_t>(got));
    // Reading through the buffer leaves the stream's state alone, so the end is marked by hand.
    inf.setstate(std::ios::eofbit);
  }
  return input;
}

void kinyer(std::istream& inf, Transcript& out, std::vector<std::string>& components, std::vector<fuggoseg>& deps,
            const TokenHook& on_token) {
  // The temporary string lives until the call returns, which is as long as the view is needed.
  kinyer(std::string_view(read_all(inf)), out, components, deps, on_token);
}

void kinyer(std::istream& inf, std::ostream& console, std::ostream& outf, std::vector<std::string>& components,
            std::vector<fuggoseg>& deps) {
  Transcript out(console, outf);
  kinyer(inf, out, components, deps);
}

}  // namespace morvelin
