#include "drivers/class_tools.h"

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <fstream>
#include <filesystem>
#include <iostream>
#include <string_view>
#include <system_error>
#include <unordered_set>

#include "base/exit_status.h"
#include "base/files.h"
#include "base/interrupt.h"
#include "base/platform.h"
#include "base/texts.h"
#include "chase/fixpoint.h"
#include "drivers/lossless_test.h"
#include "drivers/report_json.h"
#include "reading/notation.h"
#include "teaching/exercises.h"
#include "teaching/grade.h"

namespace morvelin {

namespace {

// A folder made if it is not there; false with the cause otherwise.
bool make_folder(const std::string& name, int& cause) {
  std::error_code ec;
  std::filesystem::create_directories(platform::path(name), ec);
  cause = ec ? ec.value() : 0;
  return !ec && std::filesystem::is_directory(platform::path(name), ec);
}

constexpr std::string_view kFeedbackSuffix = ".visszajelzes.txt";

std::string in_folder(const std::string& folder, const std::string& name) {
  return folder + (folder.empty() || folder.back() == '/' || folder.back() == '\\' ? "" : "/") + name;
}

bool is_feedback(const std::string& name) {
  return name.size() >= kFeedbackSuffix.size() &&
         name.compare(name.size() - kFeedbackSuffix.size(), kFeedbackSuffix.size(), kFeedbackSuffix) == 0;
}

// The answers named on the command line, a folder standing for the files
// below it, in its subfolders too (a course platform's download puts each
// student in a folder of its own), in name order. Links to folders are not
// followed, so a loop cannot hold the run; the program's own feedback files
// and the files its standard output and error go to are no answers.
// Each with the name its own outputs take after: the path under the folder
// given, or the file's own name. What is passed over inside a folder, other
// than the feedback files and the folders walked, is named on stderr; a
// folder that cannot be read sets `incomplete`, and the rest is graded.
std::vector<std::pair<std::string, std::string>> answer_files(const std::vector<std::string>& names,
                                                              const TextEncoding& err, bool& incomplete) {
  std::vector<std::pair<std::string, std::string>> out;
  auto own_output = [&](const std::string& file) {
    if (!platform::is_standard_output(file)) return false;
    write_error(err, text::kGradeSkipped, file, std::string(words(text::kGradeSkippedOwnOutput)));
    return true;
  };
  for (const std::string& name : names) {
    std::error_code ec;
    if (!std::filesystem::is_directory(platform::path(name), ec)) {
      if (!own_output(name)) out.emplace_back(name, platform::path(name).filename().u8string());
      continue;
    }
    std::vector<std::pair<std::string, std::string>> inside;
    const std::filesystem::path root = platform::path(name);
    // Folder by folder, so that one that cannot be read is said and passed.
    std::vector<std::filesystem::path> folders = {root};
    while (!folders.empty()) {
      const std::filesystem::path folder = folders.back();
      folders.pop_back();
      std::filesystem::directory_iterator it(folder, ec);
      if (ec) {
        write_error(err, text::kGradeSkipped, in_folder(name, folder.lexically_relative(root).generic_u8string()),
                    std::string(words(text::kGradeSkippedUnreadable)));
        incomplete = true;
        continue;
      }
      for (; !ec && it != std::filesystem::directory_iterator(); it.increment(ec)) {
        const std::string relative = it->path().lexically_relative(root).generic_u8string();
        std::error_code kind;
        const bool link = it->is_symlink(kind);
        if (!link && it->is_directory(kind)) {
          folders.push_back(it->path());
          continue;
        }
        if (!it->is_regular_file(kind)) {
          // The reason in the run's language: write_error takes it as it stands.
          write_error(err, text::kGradeSkipped, in_folder(name, relative),
                      std::string(words(!link                    ? text::kGradeSkippedSpecial
                                        : !it->exists(kind)      ? text::kGradeSkippedDangling
                                        : it->is_directory(kind) ? text::kGradeSkippedFolderLink
                                                                 : text::kGradeSkippedSpecial)));
          continue;
        }
        if (is_feedback(relative) || own_output(in_folder(name, relative))) continue;
        inside.emplace_back(in_folder(name, relative), relative);
      }
      if (ec) {
        write_error(err, text::kGradeSkipped, in_folder(name, folder.lexically_relative(root).generic_u8string()),
                    std::string(words(text::kGradeSkippedUnreadable)));
        incomplete = true;
      }
    }
    std::sort(inside.begin(), inside.end());
    out.insert(out.end(), inside.begin(), inside.end());
  }
  return out;
}

// The feedback file for the answer `stem`: its own name, unless a file of
// that name is there that this program did not write (a student's own,
// handed in under that name), which is never replaced: then the name with
// a number.
std::string feedback_name(const std::string& folder, const std::string& stem) {
  for (int n = 1;; ++n) {
    const std::string name =
        in_folder(folder, stem + (n == 1 ? "" : "-" + std::to_string(n)) + std::string(kFeedbackSuffix));
    std::error_code ec;
    if (!std::filesystem::exists(platform::path(name), ec)) return name;
    std::ifstream in(platform::path(name), std::ios::binary);
    std::string first;
    std::getline(in, first);
    // Written by this program in either language: its own to replace.
    for (const Language language : {Language::kHungarian, Language::kEnglish}) {
      const std::string title = cp1250_to_utf8(std::string(words(text::kFbTitle, language))) + " ";
      if (first.compare(0, title.size(), title) == 0) return name;
    }
  }
}

// A file name for an answer's own output: its path with the folders joined
// by '_', and a number where two answers would still meet.
std::string output_stem(const std::string& relative, std::unordered_set<std::string>& taken) {
  std::string base = relative;
  for (char& c : base)
    if (c == '/' || c == '\\' || c == ':') c = '_';
  std::string name = base;
  for (int n = 2; !taken.insert(name).second; ++n) name = base + "-" + std::to_string(n);
  return name;
}

// True when the folder `inner` is the folder `outer` or lies inside it;
// either may not exist yet.
bool inside(const std::string& inner, const std::string& outer) {
  std::error_code ec;
  if (!std::filesystem::is_directory(platform::path(outer), ec)) return false;
  const auto a = std::filesystem::weakly_canonical(platform::path(inner), ec);
  const auto b = std::filesystem::weakly_canonical(platform::path(outer), ec);
  if (ec) return false;
  const auto rest = a.lexically_relative(b);
  return !rest.empty() && *rest.begin() != "..";
}

// True for bytes a text file never holds: control bytes other than blanks.
bool looks_binary(const std::string& bytes) {
  return std::any_of(bytes.begin(), bytes.end(), [](char c) {
    const auto b = static_cast<unsigned char>(c);
    return (b < 0x20 && !is_blank(c)) || b == 0x7F;
  });
}

}  // namespace

int grade_class(const Options& options, const TextEncoding& err) {
  const std::string& task_name = options[OptionId::kGrade].values.back();
  std::string task;
  int cause = 0;
  if (!read_file(task_name, task, cause)) {
    write_error(err, text::kGradeTaskUnreadable, task_name, cause);
    return kExitFileError;
  }
  const DecodedInput task_decoded = decode_input(task);
  if (task_decoded.error != DecodeError::kNone) {
    write_error(err, text::kGradeTaskUnreadable, task_name, utf16_error_text(task_decoded.error));
    return kExitFileError;
  }
  const bool letters = options[OptionId::kLetters].on;
  ReadingSettings reading;
  reading.single_letters = letters;
  reading.encoding = task_decoded.encoding;
  if (const Schema task_schema = read_schema(task, &reading);
      task_schema.components.empty() || (task_schema.deps.empty() && !task_schema.adds_rows())) {
    write_error(err, text::kGradeTaskUnreadable, task_name, 0);
    std::cerr << "morvelin: " << err(text::kGradeTaskEmpty) << std::endl;
    return kExitFileError;
  }
  bool incomplete = false;  // something was not graded, or not written
  const auto answers = answer_files(options.files, err, incomplete);
  if (answers.empty()) {
    std::cerr << "morvelin: " << err(text::kGradeNoAnswer) << std::endl;
    return kExitUsageError;
  }
  std::optional<NormalForm> required;
  if (options[OptionId::kRequire].on) {
    const char first = options[OptionId::kRequire].values.back()[0];
    required = first == '3' ? NormalForm::k3NF : first == '4' ? NormalForm::k4NF : NormalForm::kBCNF;
  }
  const std::size_t budget = setting(options, OptionId::kMaxSubsets);
  const std::string feedback = options[OptionId::kFeedback].on ? options[OptionId::kFeedback].values.back() : "";
  const std::string json = options[OptionId::kJson].on ? options[OptionId::kJson].values.back() : "";
  // JSON documents inside a folder of answers would be read as answers by
  // the next run (feedback files are passed over by their name).
  for (const std::string& answer : options.files)
    if (!json.empty() && inside(json, answer)) {
      write_error(err, text::kGradeJsonAmongAnswers, json, 0);
      return kExitUsageError;
    }
  for (const std::string* folder : {&feedback, &json})
    if (!folder->empty() && !make_folder(*folder, cause)) {
      write_error(err, folder == &json ? text::kJsonWriteFailed : text::kGradeFeedbackNotWritten, *folder, cause);
      return kExitFileError;
    }

  const int maximum = 5 + (required ? 1 : 0);
  std::unordered_set<std::string> stems;
  platform::binary_stdout();
  std::cout << grade_csv_header() << std::flush;
  for (std::size_t i = 0; i < answers.size(); ++i) {
    const std::string& file = answers[i].first;
    std::string answer;
    std::string reason;
    if (!read_file(file, answer, cause)) {
      reason = cp1250_to_utf8(reason_text(cause));
    } else if (const DecodedInput decoded = decode_input(answer); decoded.error != DecodeError::kNone) {
      reason = cp1250_to_utf8(utf16_error_text(decoded.error));
    } else if (looks_binary(answer)) {
      reason = cp1250_to_utf8(text::kGradeNotText);
    } else if (const Grade grade =
                   grade_answer(task, task_decoded.encoding, answer, decoded.encoding, required, budget, letters);
               grade.no_component) {
      reason = cp1250_to_utf8(text::kGradeNoComponent);
    } else {
      std::cout << grade_csv_row(file, &grade, "") << std::flush;
      const std::string name = output_stem(answers[i].second, stems);
      if (!feedback.empty()) {
        const std::string written = feedback_name(feedback, name);
        if (!write_file(written, grade_feedback(file, grade, required), cause)) {
          write_error(err, text::kGradeFeedbackNotWritten, written, cause);
          incomplete = true;
        }
      }
      if (!json.empty()) {
        // The answer's components under the task's dependencies, with the
        // sections that grading looked at.
        RunOptions run;
        run[OptionId::kPreservation].on = true;
        run[OptionId::kCounterexample].on = true;
        run[OptionId::kNormalForms].on = required.has_value();
        run.input_encoding = task_decoded.encoding;
        SectionJson sections;
        run.json = &sections;
        std::ostream nowhere(nullptr);
        Transcript silent(nowhere, nowhere);
        std::string document;
        Vmentes(std::string_view(grade.combined), silent, run, [&](const Schema& schema, Fixpoint& fixpoint) {
          document = run_json(schema, fixpoint.lossless(), task_decoded.encoding, {}, sections, fixpoint.decided());
        });
        if (!write_file(in_folder(json, name + ".json"), document, cause)) {
          write_error(err, text::kJsonWriteFailed, in_folder(json, name + ".json"), cause);
          incomplete = true;
        }
      }
    }
    if (!reason.empty()) {
      std::cout << grade_csv_row(file, nullptr, reason, maximum) << std::flush;
      // The student who handed in the wrong file hears why, and what to
      // hand in instead.
      if (!feedback.empty()) {
        const std::string written = feedback_name(feedback, output_stem(answers[i].second, stems));
        if (!write_file(written, unreadable_feedback(file, reason), cause)) {
          write_error(err, text::kGradeFeedbackNotWritten, written, cause);
          incomplete = true;
        }
      }
    }
    if (answers.size() > 100 && (i + 1) % 100 == 0)
      std::cerr << "morvelin: " << err(text::kGradeProgress) << ' ' << i + 1 << '/' << answers.size() << std::endl;
  }
  std::cout.flush();
  if (std::cout.fail()) {
    std::cerr << "morvelin: " << err(text::kConsoleNotWritten) << ": stdout" << std::endl;
    return kExitFileError;
  }
  return incomplete ? kExitFileError : kExitSuccess;
}

int generate_into(const Options& options, const TextEncoding& err) {
  if (options.files.empty()) {
    std::cerr << "morvelin: " << err(text::kGenerateNoDir) << std::endl;
    return kExitUsageError;
  }
  const std::size_t count = setting(options, OptionId::kGenerate);
  const std::size_t names = setting(options, OptionId::kNames);
  const std::size_t components = setting(options, OptionId::kComponents);
  // Parameters that admit no exercise are refused with the limit that
  // would, before anything is written.
  auto refuse = [&](const char* option, const char* before, std::size_t limit, const char* after) {
    std::cerr << "morvelin: " << option << ": " << err(before) << ' ' << limit << ' ' << err(after) << std::endl;
    return kExitUsageError;
  };
  const Option &generate = option(OptionId::kGenerate), &named = option(OptionId::kNames),
               &parts = option(OptionId::kComponents);
  if (count > generate.most) return refuse("--generate", text::kGenerateMost, generate.most, text::kGenerateExercises);
  if (names < named.least) return refuse("--names", text::kGenerateLeast, named.least, text::kGenerateNames);
  if (names > named.most) return refuse("--names", text::kGenerateMost, named.most, text::kGenerateLetters);
  // Fewer names hold fewer distinct components than the row's most.
  const std::size_t most = static_cast<std::size_t>(max_exercise_components(static_cast<int>(names)));
  if (components < parts.least)
    return refuse("--components", text::kGenerateLeast, parts.least, text::kGenerateComponents);
  if (components > most)
    return refuse("--components", text::kGenerateMost, most,
                  most < parts.most ? text::kGenerateComponentsFit : text::kGenerateComponentsMost);

  const std::string& folder = options.files[0];
  int cause = 0;
  if (!make_folder(folder, cause)) {
    write_error(err, text::kGenerateNotWritten, folder, cause);
    return kExitFileError;
  }
  // One exercise at a time: its two files, then its questions appended to
  // moodle.xml, which is put in place when the last is written.
  const std::string xml_name = in_folder(folder, "moodle.xml");
  OutputFile xml_file(xml_name);
  std::ofstream xml;
  if (!xml_file.open(xml, cause)) {
    write_error(err, text::kGenerateNotWritten, xml_name, cause);
    return kExitFileError;
  }
  on_interrupt_unwritten(err, {xml_name});
  xml << moodle_xml_head();
  ExerciseGenerator generator(setting(options, OptionId::kSeed), static_cast<int>(names), static_cast<int>(components));
  const std::size_t width = std::to_string(count).size();
  auto last = std::chrono::steady_clock::now();
  for (std::size_t i = 0; i < count; ++i) {
    const std::optional<Exercise> exercise = generator.next();
    if (!exercise) {
      std::cerr << "morvelin: " << err(text::kGenerateNoExercise) << " (" << ExerciseGenerator::kMaxTries << ')'
                << std::endl;
      return kExitFileError;
    }
    std::string n = std::to_string(i + 1);
    n.insert(0, width - n.size(), '0');
    for (const auto& [name, content] : {std::pair{"feladat-" + n + ".txt", exercise->problem},
                                        std::pair{"feladat-" + n + ".megoldas.txt", exercise_answers(*exercise)}})
      if (!write_file(in_folder(folder, name), content, cause)) {
        write_error(err, text::kGenerateNotWritten, in_folder(folder, name), cause);
        return kExitFileError;
      }
    xml << moodle_questions(*exercise, i + 1);
    if (const auto now = std::chrono::steady_clock::now(); now - last >= std::chrono::seconds(1)) {
      last = now;
      interrupt::said();
      std::cerr << "morvelin: " << err(text::kGenerateProgress) << ' ' << i + 1 << '/' << count << std::endl;
    }
  }
  xml << moodle_xml_tail();
  errno = 0;
  xml.close();
  cause = errno;
  if (xml.fail() || !xml_file.commit(cause)) {
    write_error(err, text::kGenerateNotWritten, xml_name, cause);
    return kExitFileError;
  }
  on_interrupt_unwritten(err, {});
  return kExitSuccess;
}

}  // namespace morvelin
