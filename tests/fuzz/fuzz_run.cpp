// libFuzzer target: whole runs of the program, as a user starts them. The
// first two bytes pick the options (each a switch or an option with a file
// or a value), the rest is the input file. Each run happens in a scratch
// folder holding the input and an old report. Aborts when the run
//  - ends with a status other than 0 or 1,
//  - changes the input,
//  - leaves a file that is neither the input (or a table) nor an output it
//    was named, or a temporary file,
//  - leaves an output half written: the report either the old one or ending
//    in the verdict; the SQL script ending in its query; the JSON document
//    closed; a decomposition ending in a line end.
#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>
#include <vector>

#include <unistd.h>

#include "drivers/command.h"

namespace {

namespace fs = std::filesystem;

void check(bool ok) {
  if (!ok) std::abort();
}

std::string read(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

bool ends_with(const std::string& s, const std::string& tail) {
  return s.size() >= tail.size() && s.compare(s.size() - tail.size(), tail.size(), tail) == 0;
}

struct Choice {
  std::vector<std::string> args;
  const char* output;  // the file it names, or nullptr
};

// Budgets small enough that a run stays short.
const Choice kChoices[] = {
    {{"-t"}, nullptr},
    {{"-c"}, nullptr},
    {{"-p"}, nullptr},
    {{"-k", "--max-keys", "3"}, nullptr},
    {{"-m"}, nullptr},
    {{"-n", "--max-subsets", "40"}, nullptr},
    {{"--closure", "A,B"}, nullptr},
    {{"--sql", "x.sql", "--sql-max-cells", "400"}, "x.sql"},
    {{"--json", "j.json"}, "j.json"},
    {{"--3nf", "n3.txt"}, "n3.txt"},
    {{"--bcnf", "bc.txt", "--max-subsets", "40"}, "bc.txt"},
    {{"--letters"}, nullptr},
    {{"--utf8"}, nullptr},
    {{"--3nf", "./report.txt"}, "report.txt"},  // one file under two names: refused
    {{"--max-input", "1"}, nullptr},
};

const fs::path& scratch() {
  static const fs::path dir = fs::temp_directory_path() / ("morvelin-fuzz-run-" + std::to_string(getpid()));
  return dir;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size < 2) return 0;
  const unsigned picks = data[0] | (data[1] << 8);
  const std::string input(reinterpret_cast<const char*>(data) + 2, size - 2);

  const fs::path& dir = scratch();
  fs::remove_all(dir);
  fs::create_directories(dir);
  std::ofstream(dir / "input.txt", std::ios::binary) << input;
  const std::string old_report = "old report";
  std::ofstream(dir / "report.txt", std::ios::binary) << old_report;

  std::vector<std::string> args;
  std::vector<std::string> outputs = {"input.txt", "report.txt"};
  for (std::size_t i = 0; i < std::size(kChoices); ++i) {
    if ((picks >> i & 1u) == 0) continue;
    for (const std::string& a : kChoices[i].args)
      args.push_back(a.find('.') != std::string::npos ? (dir / a).string() : a);
    if (kChoices[i].output != nullptr) outputs.push_back(kChoices[i].output);
  }
  // The last bit: a run with a table. A table of its own, the problem's
  // dependencies checked on its rows and a design written; or the input
  // read as the table as well, its dependencies searched for.
  if (picks >> 15 & 1u) {
    const bool own_table = input.size() % 2 == 0;
    std::ofstream(dir / "t.csv", std::ios::binary)
        << (own_table ? std::string("A,B,C,D\n1,x,,4\n1,x,3,4\n2,\"y,z\",3,\n2,w,3,5\n") : input);
    outputs.push_back("t.csv");
    outputs.push_back("d.sql");
    for (const std::string& a :
         {std::string("--table"), (dir / "t.csv").string(), std::string(own_table ? "--check" : "--discover"),
          std::string("--ddl"), (dir / "d.sql").string()})
      args.push_back(a);
  }
  args.push_back((dir / "input.txt").string());
  args.push_back((dir / "report.txt").string());

  // The transcript and the messages go nowhere; what matters is on disk.
  std::ostringstream out, err;
  auto* const saved_out = std::cout.rdbuf(out.rdbuf());
  auto* const saved_err = std::cerr.rdbuf(err.rdbuf());
  const int status = morvelin::run_command(args, /*interactive=*/false);
  std::cout.rdbuf(saved_out);
  std::cerr.rdbuf(saved_err);
  std::cout.clear();

  // 3: a multivalued or join dependency's chase stopped at its row budget.
  check(status == 0 || status == 1 || status == 3);
  check(read(dir / "input.txt") == input);
  for (const auto& entry : fs::directory_iterator(dir)) {
    const std::string name = entry.path().filename().string();
    check(std::find(outputs.begin(), outputs.end(), name) != outputs.end());
  }
  const std::string report = read(dir / "report.txt");
  // The verdict's last letters are ASCII in every encoding; "Eldöntetlen"
  // where the chase stopped.
  const bool undecided = ends_with(report, "tlen");
  // A file of dependencies alone, asked about, has no decomposition to judge.
  const bool no_decomposition = ends_with(report, "lnak") || ends_with(report, "names");
  check(report == old_report || ends_with(report, "gmentes") || ends_with(report, "ges") || undecided ||
        no_decomposition);
  check(status != 3 || undecided);
  check(status == 1 || report != old_report);
  if (fs::exists(dir / "x.sql")) check(ends_with(read(dir / "x.sql"), ";\n"));
  if (fs::exists(dir / "d.sql")) check(ends_with(read(dir / "d.sql"), "\n"));
  if (fs::exists(dir / "j.json")) check(ends_with(read(dir / "j.json"), "}\n") || ends_with(read(dir / "j.json"), "}"));
  for (const char* decomposition : {"n3.txt", "bc.txt"})
    if (fs::exists(dir / decomposition)) check(ends_with(read(dir / decomposition), "\n"));
  return 0;
}
