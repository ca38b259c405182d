// The page's way into the checker: one call that takes the input file's
// bytes and the options, runs exactly what the console program runs, and
// answers in JSON with everything the page draws.
#include <emscripten/emscripten.h>

#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "chase.h"
#include "diagnostics.h"
#include "encoding.h"
#include "lossless_test.h"
#include "preservation.h"
#include "tableau_view.h"
#include "texts.h"
#include "transcript.h"

namespace morvelin::web {
namespace {

enum Flags {
  kTableau = 1,
  kCounterexample = 2,
  kPreservation = 4,
};

std::string json_string(const std::string& utf8) {
  std::string out = "\"";
  for (const char ch : utf8) {
    const auto c = static_cast<unsigned char>(ch);
    switch (ch) {
      case '"': out += "\\\""; break;
      case '\\': out += "\\\\"; break;
      case '\n': out += "\\n"; break;
      case '\r': out += "\\r"; break;
      case '\t': out += "\\t"; break;
      default:
        if (c < 0x20) {
          const char* hex = "0123456789abcdef";
          out += "\\u00";
          out += hex[c >> 4];
          out += hex[c & 15];
        } else {
          out += ch;
        }
    }
  }
  return out + "\"";
}

std::string base64(const std::string& bytes) {
  static const char* alphabet = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
  std::string out;
  std::size_t i = 0;
  for (; i + 2 < bytes.size(); i += 3) {
    const unsigned v = static_cast<unsigned char>(bytes[i]) << 16 |
                       static_cast<unsigned char>(bytes[i + 1]) << 8 | static_cast<unsigned char>(bytes[i + 2]);
    for (int k = 18; k >= 0; k -= 6) out += alphabet[(v >> k) & 63];
  }
  if (i < bytes.size()) {
    unsigned v = static_cast<unsigned char>(bytes[i]) << 16;
    if (i + 1 < bytes.size()) v |= static_cast<unsigned char>(bytes[i + 1]) << 8;
    out += alphabet[(v >> 18) & 63];
    out += alphabet[(v >> 12) & 63];
    out += i + 1 < bytes.size() ? alphabet[(v >> 6) & 63] : '=';
    out += '=';
  }
  return out;
}

// A JSON object written field by field.
class Json {
 public:
  Json& field(const char* name, const std::string& raw) {
    text_ += (text_.empty() ? "{" : ",") + json_string(name) + ":" + raw;
    return *this;
  }
  std::string done() const { return text_.empty() ? "{}" : text_ + "}"; }

 private:
  std::string text_;
};

template <typename T, typename Fn>
std::string array(const std::vector<T>& items, Fn&& each) {
  std::string out = "[";
  for (std::size_t i = 0; i < items.size(); ++i) out += (i > 0 ? "," : "") + each(items[i]);
  return out + "]";
}

std::string number(long long n) { return std::to_string(n); }
std::string boolean(bool b) { return b ? "true" : "false"; }

std::string tableau_json(const Schema& schema, const CellAt& cell) {
  std::string out = "[";
  for (std::size_t i = 0; i < schema.components.size(); ++i) {
    out += i > 0 ? ",[" : "[";
    for (std::size_t c = 0; c < schema.columns.size(); ++c)
      out += (c > 0 ? "," : "") + number(cell(schema.row_of[i], static_cast<int>(c)));
    out += "]";
  }
  return out + "]";
}

std::string check(std::string input, int flags) {
  Json json;
  const DecodedInput decoded = decode_input(input);
  if (decoded.error != DecodeError::kNone) {
    const char* reason =
        decoded.error == DecodeError::kUtf16OddLength ? text::kUtf16OddLength : text::kUtf16BrokenSurrogate;
    return json.field("error", json_string(cp1250_to_utf8(text::kInputUnreadable) + " (" +
                                           cp1250_to_utf8(reason) + ")"))
        .done();
  }
  const Encoding encoding = decoded.encoding;
  auto shown = [&](const std::string& bytes) { return json_string(convert(bytes, encoding, Encoding::kUtf8)); };

  // The report, exactly as the console program writes it.
  std::ostringstream report;
  std::ostream no_console(nullptr);
  Transcript transcript(no_console, TextEncoding{encoding, encoding}, report, TextEncoding{encoding, encoding});
  std::vector<std::string> warnings;
  WarningPrinter printer([&](const std::string& line) { warnings.push_back(line); },
                         TextEncoding{Encoding::kUtf8, encoding});
  std::string sql;
  RunOptions options;
  options.warn = std::ref(printer);
  options.input_encoding = encoding;
  options.show_tableau = (flags & kTableau) != 0;
  options.counterexample = (flags & kCounterexample) != 0;
  options.preservation = (flags & kPreservation) != 0;
  options.sql_script = &sql;
  // Read once: the report is written from this schema, and the page draws it.
  std::vector<std::string> components;
  std::vector<fuggoseg> deps;
  read_problem(input, transcript, options, components, deps);
  const Schema schema = build_schema(std::move(components), deps);
  const bool lossless = test_schema(schema, transcript, options);
  printer.summarize();
  transcript.verdict(lossless);
  json.field("lossless", boolean(lossless));
  json.field("encoding", json_string(encoding == Encoding::kUtf8 ? "utf-8" : "windows-1250"))
      .field("components", array(schema.components, shown))
      .field("columns", array(schema.columns, shown))
      .field("universe", number(static_cast<long long>(schema.universe_size)))
      .field("deps", array(schema.deps, [&](const Schema::Dependency& d) { return shown(dependency_text(schema, d)); }))
      .field("lhs", array(schema.deps, [&](const Schema::Dependency& d) {
               return array(d.lhs, [](int c) { return number(c); });
             }))
      .field("warnings", array(warnings, [](const std::string& w) { return json_string(w); }))
      .field("report", json_string(base64(report.str())))
      .field("sql", json_string(sql));

  const bool drawn = shown_cell_by_cell(schema);
  json.field("drawn", boolean(drawn));
  if (drawn) {
    const Tableau initial = initial_tableau(schema);
    Tableau final_tableau = initial;
    std::vector<Step> steps;
    chase_by_passes(schema, final_tableau, &steps);
    std::ostringstream lines;
    std::ostream no_report(nullptr);
    Transcript step_text(lines, TextEncoding{Encoding::kUtf8, encoding}, no_report, TextEncoding{});
    json.field("initial", tableau_json(schema, [&](int r, int c) { return initial[r][c]; }))
        .field("final", tableau_json(schema, [&](int r, int c) { return final_tableau[r][c]; }))
        .field("complete", number(distinguished_row(schema, final_tableau)))
        .field("steps", array(steps, [&](const Step& s) {
                 lines.str("");
                 write_step(step_text, schema, s);
                 std::string line = lines.str();
                 line.pop_back();  // the line end
                 return "{\"dep\":" + number(s.dep) + ",\"a\":" + number(s.a) + ",\"b\":" + number(s.b) +
                        ",\"column\":" + number(s.column) + ",\"from\":" + number(s.from) +
                        ",\"to\":" + number(s.to) + ",\"text\":" + json_string(line) + "}";
               }));
  }
  if ((flags & kPreservation) != 0) {
    json.field("preserved", array(preserved_dependencies(schema), [](bool p) { return boolean(p); }));
  }
  return json.done();
}

}  // namespace
}  // namespace morvelin::web

extern "C" {

// Checks the problem in `size` bytes at `data`; `flags` as in Flags. The
// answer stays valid until the next call.
EMSCRIPTEN_KEEPALIVE const char* morvelin_check(const char* data, int size, int flags) {
  static std::string answer;
  answer = morvelin::web::check(std::string(data, static_cast<std::size_t>(size)), flags);
  return answer.c_str();
}

}
