#include "drivers/option_table.h"

#include <utility>

#include "analyses/keys.h"
#include "analyses/normal_forms.h"
#include "base/files.h"
#include "base/texts.h"
#include "chase/counterexample.h"
#include "chase/row_chase.h"
#include "teaching/exercises.h"

namespace morvelin {

constexpr std::array<Option, kOptionCount> kOptions = {{
    {OptionId::kTableau, "-t", "--tableau", OptionValue::kNone, nullptr, text::kHelpTableau},
    {OptionId::kCounterexample, "-c", "--counterexample", OptionValue::kNone, nullptr, text::kHelpCounterexample},
    {OptionId::kSql, nullptr, "--sql", OptionValue::kFile, text::kValueFile, text::kHelpSql,
     text::kSqlNotWritten},
    {OptionId::kSqlMaxCells, nullptr, "--sql-max-cells", OptionValue::kNumber, text::kValueNumber,
     text::kHelpSqlMaxCells, nullptr, kDefaultSqlMaxCells},
    {OptionId::kMaxRows, nullptr, "--max-rows", OptionValue::kNumber, text::kValueNumber, text::kHelpMaxRows,
     nullptr, kDefaultMaxRows},
    {OptionId::kPreservation, "-p", "--preservation", OptionValue::kNone, nullptr, text::kHelpPreservation},
    {OptionId::kClosure, nullptr, "--closure", OptionValue::kNames, text::kValueNames, text::kHelpClosure},
    {OptionId::kImplies, nullptr, "--implies", OptionValue::kDependency, text::kValueDependency, text::kHelpImplies},
    {OptionId::kEquivalent, nullptr, "--equivalent", OptionValue::kFile, text::kValueFile, text::kHelpEquivalent},
    {OptionId::kKeys, "-k", "--keys", OptionValue::kNone, nullptr, text::kHelpKeys},
    {OptionId::kMaxKeys, nullptr, "--max-keys", OptionValue::kNumber, text::kValueNumber, text::kHelpMaxKeys,
     nullptr, kDefaultMaxKeys},
    {OptionId::kCover, "-m", "--cover", OptionValue::kNone, nullptr, text::kHelpCover},
    {OptionId::kNormalForms, "-n", "--normal-forms", OptionValue::kNone, nullptr, text::kHelpNormalForms},
    {OptionId::kMaxSubsets, nullptr, "--max-subsets", OptionValue::kNumber, text::kValueNumber, text::kHelpMaxSubsets,
     nullptr, kDefaultSubsetBudget},
    {OptionId::k3nf, nullptr, "--3nf", OptionValue::kFile, text::kValueFile, text::kHelp3nf,
     text::kDecompositionWriteFailed},
    {OptionId::kBcnf, nullptr, "--bcnf", OptionValue::kFile, text::kValueFile, text::kHelpBcnf,
     text::kDecompositionWriteFailed},
    {OptionId::k4nf, nullptr, "--4nf", OptionValue::kFile, text::kValueFile, text::kHelp4nf,
     text::kDecompositionWriteFailed},
    // Written by the driver from every section's results.
    {OptionId::kJson, nullptr, "--json", OptionValue::kFile, text::kValueFile, text::kHelpJson,
     text::kJsonWriteFailed},
    {OptionId::kLatex, nullptr, "--latex", OptionValue::kFile, text::kValueFile, text::kHelpLatex,
     text::kLatexWriteFailed},
    // For teachers: grading answers, generating exercises (class_tools.h).
    {OptionId::kGrade, nullptr, "--grade", OptionValue::kFile, text::kValueTask, text::kHelpGrade},
    {OptionId::kRequire, nullptr, "--require", OptionValue::kForm, text::kValueForm, text::kHelpRequire},
    {OptionId::kFeedback, nullptr, "--feedback", OptionValue::kFile, text::kValueDir, text::kHelpFeedback},
    {OptionId::kGenerate, nullptr, "--generate", OptionValue::kNumber, text::kValueNumber, text::kHelpGenerate,
     nullptr, 1, 1, kMaxExercises},
    {OptionId::kSeed, nullptr, "--seed", OptionValue::kNumber, text::kValueNumber, text::kHelpSeed,
     nullptr, kDefaultSeed},
    {OptionId::kNames, nullptr, "--names", OptionValue::kNumber, text::kValueNumber, text::kHelpNames,
     nullptr, kDefaultExerciseNames,
     kMinExerciseNames, kMaxExerciseNames},
    {OptionId::kComponents, nullptr, "--components", OptionValue::kNumber, text::kValueNumber, text::kHelpComponents,
     nullptr,
     kDefaultExerciseComponents, kMinExerciseComponents, kMaxExerciseNames},
    {OptionId::kUtf8, nullptr, "--utf8", OptionValue::kNone, nullptr, text::kHelpUtf8},
    {OptionId::kLetters, nullptr, "--letters", OptionValue::kNone, nullptr, text::kHelpLetters},
    {OptionId::kMaxInput, nullptr, "--max-input", OptionValue::kNumber, text::kValueMegabytes, text::kHelpMaxInput,
     nullptr, kDefaultInputLimitMb},
    {OptionId::kLang, nullptr, "--lang", OptionValue::kLanguage, text::kValueLanguage, text::kHelpLang},
}};

// The rows stand in OptionId order, so that option() finds a row by its id.
constexpr bool in_order(const std::array<Option, kOptionCount>& rows) {
  for (std::size_t i = 0; i < rows.size(); ++i)
    if (static_cast<std::size_t>(rows[i].id) != i) return false;
  return true;
}
static_assert(in_order(kOptions), "kOptions must list the options in OptionId order");

std::string option_help() {
  constexpr std::size_t kColumn = 24;  // where the help texts start
  std::string out;
  for (const Option& row : kOptions) {
    std::string line = "  ";
    line += row.short_name != nullptr ? std::string(row.short_name) + ", " : "    ";
    line += row.long_name;
    if (row.value_name != nullptr) line += std::string(" ") + words(row.value_name);
    line += std::string(line.size() + 2 <= kColumn ? kColumn - line.size() : 2, ' ');
    std::string help = words(row.help);
    for (const auto& [name, value] : {std::pair{"{default}", row.default_value}, std::pair{"{least}", row.least},
                                      std::pair{"{most}", row.most}})
      if (const std::size_t at = help.find(name); at != std::string::npos)
        help.replace(at, std::string(name).size(), std::to_string(value));
    for (const char c : help) {
      line += c;
      if (c == '\n') line += std::string(kColumn, ' ');
    }
    out += line + '\n';
  }
  return out;
}

}  // namespace morvelin
