#include "drivers/command.h"

#include <cerrno>
#include <cstring>
#include <chrono>
#include <fstream>
#include <iostream>
#include <memory>
#include <optional>
#include <tuple>
#include <string>
#include <vector>

#include "base/encoding.h"
#include "base/exit_status.h"
#include "base/files.h"
#include "base/interrupt.h"
#include "base/latex.h"
#include "base/platform.h"
#include "base/set_ops.h"
#include "base/texts.h"
#include "base/transcript.h"
#include "chase/fixpoint.h"
#include "drivers/class_tools.h"
#include "drivers/lossless_test.h"
#include "drivers/options.h"
#include "drivers/report_json.h"
#include "drivers/sections.h"
#include "reading/diagnostics.h"
#include "reading/input.h"
#include "reading/notation.h"
#include "tables/csv.h"
#include "tables/databases.h"
#include "tables/schema_input.h"
#include "tables/table_report.h"

namespace morvelin {
namespace {

// How text reaches a standard stream: a terminal in its own encoding; a
// file or a pipe, like the report, in `files`.
TextEncoding stream_encoding(int fd, Encoding input, Encoding files) {
  return TextEncoding{platform::terminal_encoding(fd).value_or(files), input, /*escape=*/true};
}

struct Console {
  TextEncoding out;         // standard output's
  TextEncoding err;         // standard error's
  bool interactive = true;  // may wait for a key at the end

  void error(const std::string& what, const std::string& subject, const std::string& reason) const {
    write_error(err, what, subject, reason);
  }
  void error(const char* what, const std::string& subject, const std::string& reason) const {
    write_error(err, what, subject, reason);
  }
  void error(const char* what, const std::string& subject, int cause) const { write_error(err, what, subject, cause); }
  void error(const std::string& what, const std::string& subject, int cause) const {
    write_error(err, what, subject, cause);
  }
  // "morvelin: what: source: why", a table's or a schema's source.
  void table_error(const char* what, const std::string& source, const TableError& error) const {
    std::cerr << "morvelin: " << err(what) << ": " << platform::display_name(source) << ": "
              << table_error_words(error, err) << std::endl;
  }
};

// Long work says how it goes on stderr: nothing in its first second, then
// at most a line a second.
class Progress {
 public:
  explicit Progress(TextEncoding encoding) : encoding_(encoding) {}
  void operator()(const std::string& line) {
    const auto now = std::chrono::steady_clock::now();
    if (now - started_ < std::chrono::seconds(1) || now - last_ < std::chrono::seconds(1)) return;
    last_ = now;
    interrupt::said();
    const double seconds = std::chrono::duration<double>(now - started_).count();
    std::cerr << "morvelin: " << encoding_(line) << " (" << static_cast<long>(seconds) << " s)" << std::endl;
  }

 private:
  TextEncoding encoding_;
  std::chrono::steady_clock::time_point started_ = std::chrono::steady_clock::now();
  std::chrono::steady_clock::time_point last_ = started_;
};

// How standard error speaks this run, for a word said from outside it
// (the memory ran out).
TextEncoding& said_on_stderr() {
  static TextEncoding encoding;
  return encoding;
}

// The answer to a command line that asks for no run (an option unknown or
// without its value, the help, the version), or nothing.
std::optional<int> answer_without_run(const Options& options, const Console& console) {
  if (!options.unknown.empty()) {
    console.error(text::kUnknownOption, options.unknown, 0);
    if (!options.suggestion.empty())
      std::cerr << "morvelin: " << console.err(text::kDidYouMean) << ' ' << options.suggestion << '?' << std::endl;
    std::cerr << "morvelin: " << console.err(text::kSeeHelp) << std::endl;
    return kExitUsageError;
  }
  if (!options.missing_value.empty()) {
    console.error(options.too_large                                  ? text::kNumberTooLarge
                  : options.missing_kind == OptionValue::kNumber     ? text::kMissingNumber
                  : options.missing_kind == OptionValue::kNames      ? text::kMissingNames
                  : options.missing_kind == OptionValue::kForm       ? text::kMissingForm
                  : options.missing_kind == OptionValue::kLanguage   ? text::kMissingLanguage
                  : options.missing_kind == OptionValue::kDialect    ? text::kMissingDialect
                  : options.missing_kind == OptionValue::kDependency ? text::kMissingDependency
                                                                     : text::kMissingValue,
                  options.missing_value, 0);
    std::cerr << "morvelin: " << console.err(text::kSeeHelp) << std::endl;
    return kExitUsageError;
  }
  if (options.help) {
    std::cout << console.out(text::kUsage) << "\n\n"
              << console.out(words(text::kHelpIntro) + option_help() + words(text::kHelpFixedOptions) +
                             words(text::kHelpExit))
              << '\n'
              << std::flush;
    return kExitSuccess;
  }
  if (options.version) {
    std::cout << "morvelin " MORVELIN_VERSION "\n" << std::flush;
    return kExitSuccess;
  }
  return std::nullopt;
}

// A problem file read whole within `limit_mb` and decoded; false, with the
// error on stderr under `what`, when it cannot be.
bool read_problem(const Console& console, std::size_t limit_mb, const std::string& name, const char* what,
                  std::string& bytes, DecodedInput& decoded) {
  int cause = 0;
  if (!read_file(name, bytes, cause, limit_mb * kMegabyte)) {
    if (cause == EFBIG)
      console.error(std::string(words(text::kInputTooLarge)) + ' ' + std::to_string(limit_mb) + " MB", name,
                    words(text::kInputTooLargeHint));
    else
      console.error(what, name, cause);
    return false;
  }
  decoded = decode_input(bytes);
  if (decoded.error == DecodeError::kNone) return true;
  console.error(what, name, utf16_error_text(decoded.error));
  return false;
}

// True when no file to be written is a file the run reads (the input, the
// problem of --equivalent) and no two are one file (under two spellings of
// its path, or through a link, too); else says which. "-" is the console.
bool outputs_apart(const Console& console, const std::vector<std::string>& read,
                   const std::vector<const std::string*>& written) {
  for (std::size_t i = 0; i < written.size(); ++i) {
    if (*written[i] == "-") continue;
    for (const std::string& name : read)
      if (same_file(name, *written[i])) {
        console.error(text::kSameFile, *written[i], 0);
        return false;
      }
    for (std::size_t j = 0; j < i; ++j)
      if (*written[i] == *written[j] || same_file(*written[j], *written[i])) {
        console.error(text::kSameOutput, *written[i], 0);
        return false;
      }
  }
  return true;
}

// The files a run writes besides the report: (the option that names it, name).
using SectionOutputs = std::vector<std::pair<const Option*, std::string>>;

// A run's outputs as one transaction: each is written whole beside its own
// name, and only when every one is complete are they put in place. Until
// then a failure, or a Ctrl-C, replaces none of them.
class Outputs {
 public:
  explicit Outputs(const Console& console) : console_(console) {}

  // Writes `content` beside `name`; false, having said why, on failure.
  bool add(const std::string& name, const std::string& content, const char* failed) {
    auto file = std::make_unique<OutputFile>(name);
    if (int cause = 0; !file->write(content, cause)) {
      console_.error(failed, name, cause);
      return false;
    }
    pending_.emplace_back(name, failed, std::move(file));
    return true;
  }
  // The report, already written and closed.
  void add(const std::string& name, OutputFile& file) { report_ = {name, &file}; }

  // Puts every output in place; false, having said which, when one cannot
  // be (the ones before it are in place already: a rename seldom fails).
  bool commit(std::vector<std::string>& unwritten) {
    int cause = 0;
    if (report_.second != nullptr && !report_.second->commit(cause)) {
      console_.error(text::kReportNotWritten, report_.first, cause);
      return false;
    }
    if (report_.second != nullptr) done(unwritten, report_.first);
    for (auto& [name, failed, file] : pending_) {
      if (!file->commit(cause)) {
        console_.error(failed, name, cause);
        return false;
      }
      done(unwritten, name);
    }
    return true;
  }

 private:
  void done(std::vector<std::string>& unwritten, const std::string& name) const {
    const auto at = std::find(unwritten.begin(), unwritten.end(), name);
    if (at != unwritten.end()) unwritten.erase(at);
    on_interrupt_unwritten(console_.err, unwritten);
  }

  const Console& console_;
  std::pair<std::string, OutputFile*> report_{{}, nullptr};
  std::vector<std::tuple<std::string, const char*, std::unique_ptr<OutputFile>>> pending_;
};

// Writes each section's file beside its name, or says why it has none;
// false, having said why, when one cannot be written. `refused` is set when
// a file asked for was not made for a reason of its own (a budget).
bool write_section_files(const Console& console, const SectionOutputs& outputs, const SectionFiles& files,
                         const SectionFiles& file_notes, std::vector<std::string>& unwritten, Outputs& pending,
                         bool& refused) {
  for (const auto& [row, name] : outputs) {
    const std::string& content = files[static_cast<std::size_t>(row->id)];
    if (const std::string& note = file_notes[static_cast<std::size_t>(row->id)]; content.empty() && !note.empty()) {
      console.error(note, name, 0);
      refused = true;
      unwritten.erase(std::find(unwritten.begin(), unwritten.end(), name));
    } else if (const Section* section = section_of(row->id); content.empty() && section != nullptr) {
      // An analysis that found nothing to write; the driver's own
      // documents (--json, --latex) are never empty.
      console.error(section->file_empty, name, 0);
      unwritten.erase(std::find(unwritten.begin(), unwritten.end(), name));
    } else if (!pending.add(name, content, row->file_failed)) {
      return false;
    }
  }
  return true;
}

// Says which outputs were not written, the old files kept.
void say_unwritten(const Console& console, const std::vector<std::string>& unwritten) {
  if (!unwritten.empty()) std::cerr << unwritten_line(console.err, text::kUnwrittenKept, unwritten) << std::endl;
}

// The problem and, for --equivalent, the problem to compare with, in the
// problem's encoding; false, having said why, when one cannot be read.
bool read_inputs(const Console& console, const Options& options, std::string& input, DecodedInput& decoded,
                 std::string& equivalent) {
  const std::size_t limit_mb = setting(options, OptionId::kMaxInput);
  if (!read_problem(console, limit_mb, options.files[0], text::kInputUnreadable, input, decoded)) return false;
  if (!options[OptionId::kEquivalent].on) return true;
  DecodedInput other;
  if (!read_problem(console, limit_mb, options[OptionId::kEquivalent].values.back(), text::kEquivalentUnreadable,
                    equivalent, other))
    return false;
  equivalent = convert(equivalent, other.encoding, decoded.encoding);
  return true;
}

// The rows of --table, from a CSV file or a database, their columns named
// as the problem can hold them; and, without a problem file, the
// dependencies found in them. False, having said why, when they cannot be.
bool read_table_input(const Console& console, const Options& options, bool make_problem, TableInput& input) {
  const std::string& source = options[OptionId::kTable].values.back();
  TableSettings settings;
  settings.nulls = options[OptionId::kNullsDistinct].on ? NullRule::kNeverEqual : NullRule::kEqual;
  if (options[OptionId::kTableName].on) settings.table = options[OptionId::kTableName].values.back();
  // Where only the checks read the rows, they are checked where they are:
  // a CSV file's streaming past, a database's by SQL when asked.
  const bool only_checks = !make_problem && !options[OptionId::kDiscover].on && !options[OptionId::kRow].on;
  settings.rows = !only_checks;
  settings.stream_csv_only = !options[OptionId::kInDatabase].on;
  // Kept by the checks that read the rows later, past this function.
  auto reading = std::make_shared<Progress>(console.err);
  settings.progress = [reading](std::size_t rows) {
    (*reading)(fill(words(text::kTableReadProgress), {{"{rows}", std::to_string(rows)}}));
  };
  TableError error;
  if (!read_table(source, settings, input, error)) {
    console.table_error(text::kTableUnreadable, source, error);
    return false;
  }
  name_columns(input);
  if (!make_problem) return true;
  if (input.table.columns.size() > kMaxDiscoveryColumns) {
    error.kind = TableErrorKind::kTooWide;
    console.table_error(text::kTableUnreadable, source, error);
    return false;
  }
  Progress progress(console.err);
  input.found = discover_dependencies(
      input.table, setting(options, OptionId::kMaxSubsets), [&](std::size_t size, std::size_t found) {
        progress(fill(words(text::kDiscoverProgress),
                      {{"{size}", std::to_string(size)}, {"{found}", std::to_string(found)}}));
      });
  return true;
}

// What a run hands back besides the report.
struct RunResults {
  SectionFiles files;       // the sections' files, and the driver's documents
  SectionFiles file_notes;  // why a section wrote no file
  SectionJson json;         // each section's part of --json
  std::vector<std::string> json_warnings;
  ReadReport reading;
  bool undecided = false;
  bool no_decomposition = false;
};

// The run's options from the command line's, with every output of the run
// going to `results` and every warning to `warnings`.
RunOptions wire_run(const Options& options, Encoding encoding, std::string equivalent, WarningPrinter& warnings,
                    const Console& console, RunResults& results) {
  RunOptions run;
  run.warn = std::ref(warnings);
  run.input_encoding = encoding;
  run.sections = options.sections;
  run.equivalent = std::move(equivalent);
  // Names on the command line, in the input's encoding, so that they meet
  // the input's names byte for byte.
  for (const OptionId id : {OptionId::kClosure, OptionId::kImplies})
    for (std::string& names : run[id].values) {
      std::string copy = names;
      const Encoding given = decode_input(copy).encoding;
      // An arrow that the input's encoding lacks (A→C into Windows-1250)
      // is read before the names are converted.
      if (id == OptionId::kImplies) {
        ReadingSettings reading;
        reading.encoding = given;
        if (const std::optional<std::string> asked = read_asked_dependency(names, reading)) names = *asked;
      }
      names = convert(names, given, encoding);
    }
  run.files = &results.files;
  run.file_notes = &results.file_notes;
  if (options[OptionId::kJson].on) {
    run.json = &results.json;
    run.warn = [&warnings, &results, encoding](const Warning& w) {
      warnings(w);
      results.json_warnings.push_back(format_warning(w, TextEncoding{Encoding::kUtf8, encoding}));
    };
  }
  run.progress = Progress(console.err);
  run.read_report = &results.reading;
  run.undecided = &results.undecided;
  run.no_decomposition = &results.no_decomposition;
  return run;
}

int finish(const Console& console, int status) {
  interrupt::working.store(nullptr);  // the work is done
  if (console.interactive) platform::pause_for_key(console.out);
  return status;
}

}  // namespace

std::string out_of_memory_line() { return "morvelin: " + said_on_stderr()(text::kOutOfMemory); }

int run_command(const std::vector<std::string>& args, bool interactive) {
  const Options options = parse_options(args);
  // Every word from here on in the language asked for.
  if (Language language;
      options[OptionId::kLang].on && language_named(options[OptionId::kLang].values.back(), language))
    set_language(language);
  // Files and pipes speak the locale's character set where it names one
  // (UTF-8 on most Linux systems), and the program's own bytes otherwise;
  // --utf8 asks for UTF-8 on every stream.
  const std::optional<Encoding> wanted =
      options[OptionId::kUtf8].on ? std::optional<Encoding>(Encoding::kUtf8) : platform::locale_encoding();
  const Encoding own = wanted.value_or(Encoding::kWindows1250);
  Console console{stream_encoding(1, Encoding::kWindows1250, own), stream_encoding(2, Encoding::kWindows1250, own),
                  interactive};
  said_on_stderr() = console.err;
  on_interrupt_unwritten(console.err, {});
  // Read by the heartbeat; gone (and the heartbeat quiet) when the run ends.
  const std::string working = "morvelin: " + console.err(text::kStillWorking);
  interrupt::working.store(working.c_str());
  struct Quiet {
    ~Quiet() { interrupt::working.store(nullptr); }
  } quiet;
  if (const std::optional<int> status = answer_without_run(options, console)) return *status;
  // The teacher's modes: batch work, no pause.
  if (options[OptionId::kGrade].on) return grade_class(options, console.err);
  if (options[OptionId::kGenerate].on) return generate_into(options, console.err);
  // With a table, the problem file may be left out (the table's own
  // dependencies are the problem) and the report too (the console).
  const bool with_table = options[OptionId::kTable].on;
  const bool with_schema = options[OptionId::kSchema].on;
  if (options.files.size() < 2 && !with_table && !with_schema) {
    std::cout << '\n' << console.out(text::kUsage) << '\n' << std::flush;
    return finish(console, kExitUsageError);
  }
  // Without a problem file the table or the schema makes the problem.
  const bool problem_made = (with_table || with_schema) && options.files.size() < 2;
  const bool problem_from_rows = problem_made && !with_schema;
  static const std::string kConsole = "-";
  const std::string& input_name =
      problem_made ? options[with_schema ? OptionId::kSchema : OptionId::kTable].values.back() : options.files[0];
  const std::string& report_name =
      problem_made ? (options.files.empty() ? kConsole : options.files[0]) : options.files[1];
  SectionOutputs outputs;
  for (const Option& row : kOptions)
    if (row.file_failed != nullptr && options[row.id].on) outputs.emplace_back(&row, options[row.id].values.back());
  const bool json = options[OptionId::kJson].on;

  std::string input, equivalent;
  DecodedInput decoded;
  TableInput table;
  if (with_table && !read_table_input(console, options, problem_from_rows, table))
    return finish(console, kExitFileError);
  Catalog catalog;
  if (with_schema) {
    TableError error;
    const std::string& source = options[OptionId::kSchema].values.back();
    if (!read_catalog(source, catalog, error)) {
      console.table_error(text::kSchemaUnreadable, source, error);
      return finish(console, kExitFileError);
    }
  }
  if (problem_made && !with_schema) {
    input = problem_from_table(table);
    decoded = decode_input(input);
  } else if (!problem_made && !read_inputs(console, options, input, decoded, equivalent)) {
    return finish(console, kExitFileError);
  }
  if (with_schema) {
    // The design's tables, then the dependencies of a problem file given
    // beside it.
    std::string made = problem_from_catalog(catalog);
    if (!problem_made) {
      const ReadingSettings reading = [&] {
        ReadingSettings r;
        r.encoding = decoded.encoding;
        r.single_letters = options[OptionId::kLetters].on;
        return r;
      }();
      const std::string added = dependencies_text(read_schema(input, &reading));
      if (!added.empty())
        made += (made.find("->") == std::string::npos ? "\n" : "") + convert(added, decoded.encoding, Encoding::kUtf8);
    }
    input = std::move(made);
    decoded = decode_input(input);
  }
  std::vector<const std::string*> written = {&report_name};
  for (const auto& output : outputs) written.push_back(&output.second);
  std::vector<std::string> read = {input_name};
  if (with_table) read.push_back(options[OptionId::kTable].values.back());
  if (with_schema) read.push_back(options[OptionId::kSchema].values.back());
  if (options[OptionId::kEquivalent].on) read.push_back(options[OptionId::kEquivalent].values.back());
  if (!outputs_apart(console, read, written)) return finish(console, kExitFileError);
  // "-" for the report: the console, which shows the transcript anyway.
  const bool report_to_console = report_name == "-";
  std::vector<std::string> unwritten;
  if (!report_to_console) unwritten.push_back(report_name);
  for (const auto& output : outputs) unwritten.push_back(output.second);
  on_interrupt_unwritten(console.err, unwritten);
  // The report stays as it was until every output is complete.
  OutputFile report_file(report_name);
  std::ofstream outf;
  if (int cause = 0; !report_to_console && !report_file.open(outf, cause, /*text=*/true)) {
    console.error(text::kReportNotCreated, report_name, cause);
    return finish(console, kExitFileError);
  }

  // From here on every output speaks the input's encoding, or its own.
  const Encoding output = wanted.value_or(decoded.encoding);
  console.out = stream_encoding(1, decoded.encoding, output);
  console.err = stream_encoding(2, decoded.encoding, output);
  said_on_stderr() = console.err;
  Transcript transcript(std::cout, console.out, outf, TextEncoding{output, decoded.encoding});
  WarningPrinter warnings([](const std::string& line) { std::cerr << line << '\n'; }, console.err);
  RunResults results;
  RunOptions run_options = wire_run(options, decoded.encoding, std::move(equivalent), warnings, console, results);
  if (with_table) run_options.table = &table;
  if (with_schema) run_options.catalog = &catalog;
  run_options.table_relation = problem_from_rows;
  SectionFiles& files = results.files;
  const bool& undecided = results.undecided;
  // --latex: the whole report as it is written, in UTF-8.
  std::string whole_report;
  if (options[OptionId::kLatex].on) transcript.set_tap(&whole_report);
  bool lossless = false;
  try {
    lossless = Vmentes(std::string_view(input), transcript, run_options, [&](const Schema& schema, Fixpoint& fixpoint) {
      if (json)
        files[static_cast<std::size_t>(OptionId::kJson)] =
            run_json(schema, fixpoint.lossless(), decoded.encoding, results.json_warnings, results.json,
                     fixpoint.decided(), !results.no_decomposition, problem_from_rows);
    });
  } catch (const TableFailure& failure) {
    // The table went wrong after it was read (a database gone, a file
    // changed): no answer stands on part of its rows, and no output is
    // replaced.
    outf.close();
    report_file.discard();
    std::cout << std::endl;
    console.table_error(text::kTableUnreadable, options[OptionId::kTable].values.back(), failure.error);
    say_unwritten(console, unwritten);
    return finish(console, kExitFileError);
  }
  if (results.reading.error) {
    outf.close();
    report_file.discard();
    std::cerr << "morvelin: " << console.err(text::kInputUnreadable) << ": " << platform::display_name(input_name)
              << ": " << format_read_error(*results.reading.error, console.err) << std::endl;
    return finish(console, kExitFileError);
  }
  warnings.summarize();
  std::cerr << std::flush;

  transcript.verdict(lossless, !undecided, !results.no_decomposition, problem_from_rows);
  if (options[OptionId::kLatex].on)
    files[static_cast<std::size_t>(OptionId::kLatex)] =
        latex_document(whole_report, "morvelin: " + convert(input_name, decoded.encoding, Encoding::kUtf8),
                       cp1250_to_utf8(text::kSteps));
  errno = 0;
  bool report_written = true;
  int report_cause = 0;
  if (!report_to_console) {
    outf.close();
    report_written = !outf.fail();
    report_cause = errno;
  }
  std::cout << '\n' << std::flush;

  Outputs pending(console);
  if (!report_written) {
    console.error(text::kReportNotWritten, report_name, report_cause);
    say_unwritten(console, unwritten);
    return finish(console, kExitFileError);
  }
  if (!report_to_console) pending.add(report_name, report_file);
  bool refused = false;
  if (!write_section_files(console, outputs, files, results.file_notes, unwritten, pending, refused) ||
      !pending.commit(unwritten)) {
    say_unwritten(console, unwritten);
    return finish(console, kExitFileError);
  }
  // A file asked for and refused at its budget: the others are written,
  // but the run did not give all it was asked for.
  if (refused) return finish(console, kExitFileError);
  if (std::cout.fail()) {
    console.error(text::kConsoleNotWritten, "stdout", 0);
    return kExitFileError;
  }
  return finish(console, undecided ? kExitUndecided : kExitSuccess);
}

}  // namespace morvelin
