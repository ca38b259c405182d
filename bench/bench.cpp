// Benchmarks the whole program on generated problems.
//
//   morvelin_bench              the problems of the performance targets
//   morvelin_bench --large      also 300,000 components
//   morvelin_bench generate random C A D SEED | chain N | broken-chain N | shared-key N | family N SEED
//                               writes one problem to stdout
//
// For each problem it prints the size, the verdict, the wall time and peak
// memory of a run of the built program (input file to report file, stdout to
// /dev/null), and, from a run of the chase alone in this process, its time,
// the number of cells whose class changed, and the bytes it held per cell
// it stored. A run of the program that takes longer than ten minutes is
// stopped and reported as such. Then the chases against the pass-by-pass
// one, the preservation test, and the closures, keys and covers.
#include <fcntl.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iostream>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "analyses/cover.h"
#include "analyses/keys.h"
#include "analyses/normal_forms.h"
#include "analyses/preservation.h"
#include "chase/chase.h"
#include "chase/fixpoint.h"
#include "chase/merging_chase.h"
#include "drivers/lossless_test.h"
#include "literal_chase.h"
#include "problems.h"
#include "reading/input.h"

// POSIX leaves this variable to be declared by the program that uses it. It is handed to
// posix_spawn so that each child inherits this process's environment unchanged.
extern char** environ;

namespace morvelin::bench {
namespace {

using Clock = std::chrono::steady_clock;

// The limit is compared with the elapsed wall time in the polling loop of spawn_and_wait, so a run
// may overshoot it by about one poll interval.
constexpr double kTimeLimit = 600;  // seconds per run of the program

// The steady clock never jumps when the system time is adjusted, so the difference of two readings
// cannot be negative. The result is in fractional seconds, and callers scale it to milliseconds or
// microseconds when printing.
double seconds_since(Clock::time_point start) { return std::chrono::duration<double>(Clock::now() - start).count(); }

// The defaults stand for a run that did not happen: spawn_and_wait returns them untouched when the
// spawn fails. A status of -1 cannot be mistaken for an exit code, because those lie between 0 and
// 255.
struct ProgramRun {
  double seconds = 0;
  double peak_mib = 0;
  int status = -1;
};

// Spawns `argv` with stdin and stdout on /dev/null and waits for it.
ProgramRun spawn_and_wait(std::vector<std::string> args) {
  // The file actions run in the child between the spawn and the start of the new program, so this
  // process keeps its own streams and can go on printing its table. They have to be destroyed on
  // both ways out of the function.
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
  posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
  posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);  // the warnings
  std::vector<char*> argv;
  // The pointers refer to the characters held in `args`, which was taken by value and is not
  // changed afterwards, so they stay valid until the spawn. The list must end in a null pointer,
  // which is how exec finds its length.
  for (auto& a : args) argv.push_back(a.data());
  argv.push_back(nullptr);
  ProgramRun run;
  const auto start = Clock::now();
  pid_t pid = 0;
  // posix_spawn does not search PATH, so the first argument must be a path to the program. It
  // returns an error number directly, and zero means that a child exists which must later be
  // waited for.
  if (posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ) != 0) {
    posix_spawn_file_actions_destroy(&actions);
    return run;
  }
  int status = 0;
  rusage usage{};
  // Give up on a run after kTimeLimit: the largest problems may take hours.
  while (wait4(pid, &status, WNOHANG, &usage) == 0) {
    // With WNOHANG, wait4 returns 0 while the child is still running and its pid once it has
    // ended, at which point status and usage are filled in.
    if (seconds_since(start) > kTimeLimit) {
      kill(pid, SIGKILL);
      // SIGKILL cannot be caught, so this blocking wait ends soon. It is still needed: it reaps
      // the child and fills in status and usage, which the loop has left unset until now.
      wait4(pid, &status, 0, &usage);
      break;
    }
    // Sleeping 2 ms between polls leaves the processor to the child. The price is resolution: a
    // measured time can be about 2 ms too long, which matters only for the smallest problems.
    usleep(2000);
  }
  run.seconds = seconds_since(start);
  // Linux gives ru_maxrss in KiB, so one division by 1024 yields MiB: 51200 becomes 50.0.
  run.peak_mib = static_cast<double>(usage.ru_maxrss) / 1024.0;
  // WEXITSTATUS has a meaning only after a normal exit. A child ended by a signal, including the
  // SIGKILL above, is recorded as -1.
  run.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  posix_spawn_file_actions_destroy(&actions);
  return run;
}

// Linux carries a parent's peak memory over into a child it spawns, so the
// program is spawned from a fresh, small copy of this benchmark, which
// reports the figures through a file.
ProgramRun run_program(const std::string& program, const std::vector<std::string>& args,
                       const std::filesystem::path& dir) {
  const std::string result = (dir / "run.result").string();
  // The link is resolved in the child before it becomes another program, when it still names this
  // benchmark, so no path to the benchmark has to be known. The main function recognises
  // --run-program and hands over to run_program_child, with the result file and the program next
  // in the list.
  std::vector<std::string> command = {"/proc/self/exe", "--run-program", result, program};
  command.insert(command.end(), args.begin(), args.end());
  // The returned figures describe the intermediate copy and not the program, so they are dropped.
  // What counts is read from the result file once that copy has ended.
  spawn_and_wait(command);
  ProgramRun run;
  // The three numbers are read in the order in which run_program_child writes them, separated by
  // blanks. A change to one side needs the same change to the other.
  std::ifstream(result) >> run.seconds >> run.peak_mib >> run.status;
  return run;
}

// argv: this program, --run-program, the result file, the program and its
// arguments.
int run_program_child(int argc, char** argv) {
  // The list starts at argv[3], the program's path, which becomes its argv[0], and runs to the
  // end, so the program's own options pass through unread.
  const ProgramRun run = spawn_and_wait(std::vector<std::string>(argv + 3, argv + argc));
  std::ofstream(argv[2]) << run.seconds << ' ' << run.peak_mib << ' ' << run.status << '\n';
  return 0;
}

// The text is produced only when `write` is called, so a table of problems costs almost nothing
// and the largest texts need not exist side by side.
struct Problem {
  std::string name;
  std::function<void(std::ostream&)> write;
};

// These two lists are what build_schema and literal_chase take. Keeping them lets both kinds of
// chase start from the same parsed input.
struct Parsed {
  std::vector<std::string> components;
  std::vector<fuggoseg> deps;
};

// Both output streams are the same throwaway buffer, so whatever the reader prints while parsing
// stays out of the benchmark's table.
Parsed parse(const std::string& text) {
  std::istringstream in(text);
  std::ostringstream sink;
  Parsed p;
  kinyer(in, sink, sink, p.components, p.deps);
  return p;
}

// The same text is used twice: once through a file by the whole program, and once parsed here to
// time the decision alone. That allows the two verdicts to be compared at the end of the row.
void measure(const std::string& program, const std::filesystem::path& dir, const Problem& problem) {
  std::ostringstream text;
  problem.write(text);
  const std::string input = (dir / (problem.name + ".txt")).string();
  // The stream is a temporary, destroyed at the end of the statement, so the file is flushed and
  // closed before the program is started on it. Binary mode keeps the bytes as generated.
  std::ofstream(input, std::ios::binary) << text.str();

  // Past the program's default input limit: the largest problem is 50 MB.
  const ProgramRun run = run_program(program, {"--max-input", "64", input, (dir / "report.txt").string()}, dir);
  std::ifstream report(dir / "report.txt", std::ios::binary);
  const std::string report_text((std::istreambuf_iterator<char>(report)), {});
  // The match begins after the accented letter, so it works whatever encoding the report uses for
  // it. The length test that follows is needed because the subtraction of sizes is unsigned and
  // would wrap on a shorter report.
  const std::string ending = "gmentes";  // of "Veszteségmentes"
  const bool lossless = report_text.size() >= ending.size() &&
                        report_text.compare(report_text.size() - ending.size(), ending.size(), ending) == 0;

  // Returning here also skips the decision in this process, which has no time limit and could run
  // on for as long as the program would have. The row then shows no verdict and no figures of the
  // chase.
  if (run.status != 0) {
    std::printf("%-22s  did not finish: %s after %.0f s, %.1f MiB\n", problem.name.c_str(),
                run.seconds > kTimeLimit ? "stopped" : "failed", run.seconds, run.peak_mib);
    std::fflush(stdout);
    return;
  }
  const Parsed parsed = parse(text.str());
  const Schema schema = build_schema(parsed.components, parsed.deps);
  // The clock starts after parsing and building the schema, and covers the construction of the
  // Fixpoint as well as its verdict. The column \"decide s\" can therefore be far below the wall
  // time of the whole run.
  const auto start = Clock::now();
  Fixpoint fixpoint(schema);
  const bool verdict = fixpoint.lossless();
  const double decide_seconds = seconds_since(start);
  const VerdictReport how = fixpoint.report();

  // Memory per stored cell, of the chase that decided.
  double bytes_per_cell = 0;
  // The chase is run a second time outside the timed stretch, only to ask it for its memory. The
  // branches are tried in order and the first that applies wins, even when the path column names
  // several stages. With none of them the figure stays 0.
  if (how.classes) {
    Chase chase(schema);
    chase.run();
    if (chase.stored_cells() > 0)
      bytes_per_cell = static_cast<double>(chase.memory_bytes()) / static_cast<double>(chase.stored_cells());
  } else if (how.merged) {
    // The merging chase takes the key analysis as an argument, so that is computed again here.
    // SIZE_MAX as the limit leaves the search in effect without one.
    const KeyAnalysis keys = find_keys(schema, SIZE_MAX);
    MergingChase merging(schema, keys);
    merging.run();
    if (merging.cells() > 0)
      bytes_per_cell = static_cast<double>(merging.memory_bytes()) / static_cast<double>(merging.cells());
  } else if (how.zero_pass) {
    // A bit per cell, every cell stored.
    bytes_per_cell = 1.0 / 8;
  }
  // Each stage that took part adds its word, with a plus sign before it unless it is the first:
  // merged and classes together give \"merge+classes\", classes alone gives \"classes\".
  std::string path = how.merged ? "merge" : "";
  if (how.closures) path += path.empty() ? "closures" : "+closures";
  if (how.grown) path += path.empty() ? "grown" : "+grown";
  if (how.zero_pass) path += path.empty() ? "bits" : "+bits";
  if (how.classes) path += path.empty() ? "classes" : "+classes";

  std::printf("%-24s %7zu %6zu %7zu  %-9s %8.3f %9.1f %9.3f  %-14s %7zu/%-7zu %7.2f%s\n", problem.name.c_str(),
              schema.row_count(), schema.universe_size, schema.deps.size(), verdict ? "lossless" : "lossy", run.seconds,
              run.peak_mib, decide_seconds, path.c_str(), how.keys, how.effective, bytes_per_cell,
              lossless != verdict ? "  (program disagrees!)" : "");
  // A row can take minutes, so it is flushed at once. Otherwise, with the output going to a file
  // or a pipe, finished rows would sit in the buffer while the next problem runs.
  std::fflush(stdout);
}

// Times `fn` over enough repetitions to last about `budget` seconds.
double time_per_call(const std::function<void()>& fn, double budget) {
  // The loop tests the clock after each call, so `fn` runs at least once and the division is never
  // by zero. With a budget of 0.5 s, a call of 2 s is made once, while one of 1 ms is made about
  // 500 times and averaged.
  int reps = 0;
  const auto start = Clock::now();
  do {
    fn();
    ++reps;
  } while (seconds_since(start) < budget);
  return seconds_since(start) / reps;
}

void compare_with_pass_by_pass() {
  std::ostringstream text;
  // The arguments are components, attributes, dependencies and seed, in the order the generate
  // command takes them. The fixed seed keeps the problem the same from run to run, and the heading
  // printed below repeats the first three figures by hand.
  write_random(text, 40, 30, 100, 40);
  const Parsed p = parse(text.str());
  const Schema schema = build_schema(p.components, p.deps);
  bool literal = false, fast = false;
  // This chase works on the parsed lists, while the other two use the schema built above, outside
  // their timing. It gets the larger budget of 2 s.
  const double literal_s = time_per_call([&] { literal = literal_chase(p.components, p.deps); }, 2.0);
  const double dense_s = time_per_call(
      [&] {
        // A new tableau is made for each repetition, since the passes work on it in place and a
        // second run over a finished one would have little left to do. Its construction is part of
        // the measured time.
        Tableau t = initial_tableau(schema);
        chase_by_passes(schema, t);
      },
      1.0);
  // The temporary Chase is built anew for each call, so its construction is timed too. The verdict
  // is kept to be compared with that of the map-of-maps chase.
  const double fast_s = time_per_call([&] { fast = Chase(schema).run(); }, 1.0);
  std::printf("\n40 components, 30 attributes, 100 dependencies (%s):\n", fast ? "lossless" : "lossy");
  std::printf("  map-of-maps pass-by-pass chase %10.3f ms\n", literal_s * 1e3);
  std::printf("  dense pass-by-pass chase       %10.3f ms\n", dense_s * 1e3);
  std::printf("  class-based chase              %10.3f ms  (%.0fx faster than map-of-maps, %.0fx than dense)%s\n",
              fast_s * 1e3, literal_s / fast_s, dense_s / fast_s, literal != fast ? "  (verdicts disagree!)" : "");
}

void time_preservation() {
  struct Case {
    const char* name;
    std::function<void(std::ostream&)> write;
  };
  const Case cases[] = {
      {"textbook, 5 components", [](std::ostream& o) { o << "A,D A,B B,E C,D,E A,E A->C B->C C->D D,E->C C,E->A"; }},
      {"textbook BCNF, 2 components", [](std::ostream& o) { o << "S,Z C,Z C,S->Z Z->C"; }},
      {"random 200x100x500", [](std::ostream& o) { write_random(o, 200, 100, 500, 5); }},
      {"random 1000x300x2000", [](std::ostream& o) { write_random(o, 1000, 300, 2000, 1); }},
      {"chain 5000", [](std::ostream& o) { write_reversed_chain(o, 5000, false); }},
  };
  std::printf("\ndependency preservation (-p), the test alone:\n");
  for (const Case& c : cases) {
    std::ostringstream text;
    c.write(text);
    const Parsed p = parse(text.str());
    const Schema schema = build_schema(p.components, p.deps);
    std::size_t preserved = 0;
    const double s = time_per_call(
        [&] {
          // Counting inside the timed function also makes use of the result, so the work cannot be
          // dropped as unneeded. The schema stays the same, so the count left by the last
          // repetition holds for the others.
          const std::vector<bool> result = preserved_dependencies(schema);
          preserved = static_cast<std::size_t>(std::count(result.begin(), result.end(), true));
        },
        0.5);
    std::printf("  %-30s %10.3f ms  (%zu of %zu preserved)\n", c.name, s * 1e3, preserved, schema.deps.size());
  }
}

// A schema of n names A1..An as one component, with n dependencies: a left
// side of 1, 2 or 3 random names (weights 50/35/15) and a right side of 1 or
// 2 others, then one from a random name for each name none mentions. Wide
// enough that a projection's subsets run past any budget.
void write_family(std::ostream& out, int n, unsigned seed) {
  // The remainder is taken straight from the generator, whose sequence the standard fixes, so a
  // seed gives the same family with any standard library. `pick` yields 1 to n.
  std::mt19937 rng(seed);
  auto pick = [&] { return static_cast<int>(rng() % static_cast<unsigned>(n)) + 1; };
  for (int i = 1; i <= n; ++i) out << (i > 1 ? "," : "") << 'A' << i;
  out << '\n';
  // Slot 0 stays unused so that names can index the list directly. `side` marks names as it writes
  // them out, which is how the last loop knows which ones no dependency has used.
  std::vector<char> mentioned(static_cast<std::size_t>(n) + 1, 0);
  auto side = [&](const std::vector<int>& names) {
    std::string text;
    for (const int a : names) {
      text += (text.empty() ? "A" : ",A") + std::to_string(a);
      mentioned[static_cast<std::size_t>(a)] = 1;
    }
    return text;
  };
  for (int d = 0; d < n; ++d) {
    const unsigned weight = rng() % 100;
    // The weight runs from 0 to 99: 0 to 49 gives one name, 50 to 84 two, and 85 to 99 three. A
    // weight of 60, for instance, means two names on the left.
    const int left = weight < 50 ? 1 : weight < 85 ? 2 : 3;
    std::vector<int> lhs, rhs;
    // Names already chosen are drawn again, here and for the right side, so a dependency never
    // repeats a name. Up to three on the left and two on the right must differ, so n has to be at
    // least 5 for the loops to be sure to end.
    while (static_cast<int>(lhs.size()) < left) {
      const int a = pick();
      if (std::find(lhs.begin(), lhs.end(), a) == lhs.end()) lhs.push_back(a);
    }
    const int right = 1 + static_cast<int>(rng() % 2);
    while (static_cast<int>(rhs.size()) < right) {
      const int a = pick();
      if (std::find(lhs.begin(), lhs.end(), a) == lhs.end() && std::find(rhs.begin(), rhs.end(), a) == rhs.end())
        rhs.push_back(a);
    }
    out << side(lhs) << "->" << side(rhs) << '\n';
  }
  for (int a = 1; a <= n; ++a) {
    if (mentioned[static_cast<std::size_t>(a)] != 0) continue;
    // Drawing again while the name equals `a` avoids a dependency such as A7->A7, which would say
    // nothing about A7.
    int from = pick();
    while (from == a) from = pick();
    out << 'A' << from << "->A" << a << '\n';
  }
}

// A_1,B_1,...: A_i->B_i and B_i->A_i for k pairs, which has 2^k keys.
void write_key_pairs(std::ostream& out, int k) {
  // For k = 2 this writes A0,B0,A1,B1 and the dependencies both ways within each pair. A key takes
  // one name from each pair, which gives A0A1, A0B1, B0A1 and B0B1, four keys.
  for (int i = 0; i < k; ++i) out << (i > 0 ? "," : "") << "A" << i << ",B" << i;
  out << '\n';
  for (int i = 0; i < k; ++i) out << "A" << i << "->B" << i << " B" << i << "->A" << i << '\n';
}

// The text and the parsed lists end with this function and only the schema is returned, so callers
// can time an analysis without holding or measuring the input it came from.
Schema schema_of(const std::function<void(std::ostream&)>& write) {
  std::ostringstream text;
  write(text);
  const Parsed p = parse(text.str());
  return build_schema(p.components, p.deps);
}

// Multivalued dependencies: a textbook-sized problem, which the chase that
// adds rows decides at the speed of a textbook run, and one whose tableau
// grows past the budget of rows (100000), where the run says it stopped.
void time_multivalued(const std::string& program, const std::filesystem::path& dir) {
  std::printf("\nmultivalued dependencies (the chase that adds rows), the whole program:\n");
  std::mt19937 rng(12);
  // The count is drawn once, in the loop's initialiser, and lies between 1 and `at_most`. The
  // names are letters from A to L and may repeat, so a list can hold fewer distinct names than its
  // count.
  auto names = [&](int at_most) {
    std::string out;
    for (int i = 0, n = 1 + static_cast<int>(rng() % static_cast<unsigned>(at_most)); i < n; ++i)
      out += (out.empty() ? "" : ",") + std::string(1, static_cast<char>('A' + rng() % 12));
    return out;
  };
  std::string textbook;
  for (int i = 0; i < 6; ++i) textbook += names(6) + "\n";
  // The sixth component takes up the names the others miss, so that every
  // name is held by some component.
  for (int i = 0; i < 12; ++i) {
    const char c = static_cast<char>('A' + i);
    // The last character is the newline of the sixth component, so the name goes in just before
    // it: \"C,D\\n\" becomes \"C,D,K\\n\". This must happen before the dependencies are appended,
    // or a name found only in one of them would count as held by a component.
    if (textbook.find(c) == std::string::npos) textbook.insert(textbook.size() - 1, std::string(",") + c);
  }
  for (int i = 0; i < 12; ++i) textbook += names(2) + "->>" + names(3) + "\n";
  // Eight components A_i,B_i and ->>A_i: every combination of the A
  // columns with each B pattern, 8^8 * 8 rows, none all a. The
  // decomposition is acyclic, so its join tree decides it at once; -t runs
  // the chase to its budget all the same. A join dependency (here one that
  // says nothing new) leaves the chase alone, and the run stops undecided.
  std::string budget;
  for (int i = 1; i <= 8; ++i) budget += "A" + std::to_string(i) + ",B" + std::to_string(i) + "\n";
  for (int i = 1; i <= 8; ++i) budget += "->>A" + std::to_string(i) + "\n";
  std::string with_join = budget + "*[";
  for (int i = 1; i <= 8; ++i) with_join += "A" + std::to_string(i) + ",B" + std::to_string(i) + ",";
  // The loop leaves a comma at the end, which becomes the separator of the parts. The result is
  // *[A1,B1,...,A8,B8;A1,B1]: the first part already holds every name, which is why the dependency
  // adds nothing.
  with_join.back() = ';';
  with_join += "A1,B1]\n";
  // The entries point to the strings above instead of copying them, and two of them share one
  // text. `steps` tells whether -t goes in front of the file name.
  const struct {
    const char* name;
    const std::string* text;
    bool steps;
  } problems[] = {
      {"12 names, 6 components, 12 X->>Y -t", &textbook, true},
      {"8 x (A_i,B_i), ->>A_i (join tree)", &budget, false},
      {"8 x (A_i,B_i), ->>A_i -t", &budget, true},
      {"the same with *[...] (budget)", &with_join, false},
  };
  for (const auto& p : problems) {
    const std::string file = (dir / "multivalued.txt").string();
    std::ofstream(file, std::ios::binary) << *p.text;
    std::vector<std::string> args = {file, (dir / "report.txt").string()};
    if (p.steps) args.insert(args.begin(), "-t");
    const ProgramRun run = run_program(program, args, dir);
    std::printf("  %-36s %8.3f s %9.1f MiB  exit %d%s\n", p.name, run.seconds, run.peak_mib, run.status,
                run.status == 3 ? " (stopped at the budget)" : "");
  }
}

void time_analyses(const std::string& program, const std::filesystem::path& dir) {
  std::printf("\ncandidate keys (-k), the search alone:\n");
  {
    const Schema schema = schema_of([](std::ostream& o) { write_random(o, 1000, 300, 2000, 1); });
    std::size_t keys = 0;
    // The limit of 1000 keys bounds the search on this random schema. The pairs below are searched
    // without such a limit, because there the number of keys is the point.
    const double s = time_per_call([&] { keys = candidate_keys(schema, 1000).keys.size(); }, 0.5);
    std::printf("  %-30s %10.3f ms  (%zu keys)\n", "random 1000x300x2000", s * 1e3, keys);
  }
  // The number of keys grows from 1,024 to 16,384 to 262,144. If the search does even work for
  // each key, the time per key stays nearly level while the total rises 16-fold at each step.
  for (const int k : {10, 14, 18}) {
    const Schema schema = schema_of([&](std::ostream& o) { write_key_pairs(o, k); });
    std::size_t keys = 0;
    const double s = time_per_call([&] { keys = candidate_keys(schema, SIZE_MAX).keys.size(); }, 0.5);
    std::printf("  %-30s %10.3f ms  (%zu keys, %.2f us a key)\n", ("2^k pairs, k = " + std::to_string(k)).c_str(),
                s * 1e3, keys, s * 1e6 / static_cast<double>(keys));
  }
  std::printf("\nminimal cover (-m), the cover alone:\n");
  const Problem covers[] = {
      {"random 1000x300x2000", [](std::ostream& o) { write_random(o, 1000, 300, 2000, 1); }},
      {"random 20000x2000x50000", [](std::ostream& o) { write_random(o, 20000, 2000, 50000, 2); }},
  };
  for (const Problem& c : covers) {
    const Schema schema = schema_of(c.write);
    std::size_t kept = 0;
    // Only the number of dependencies kept is taken out of the result. Set against the total, it
    // shows how much of the random set was redundant.
    const double s = time_per_call([&] { kept = minimal_cover(schema, false).kept.size(); }, 0.5);
    std::printf("  %-30s %10.3f ms  (%zu of %zu dependencies kept)\n", c.name.c_str(), s * 1e3, kept,
                schema.deps.size());
  }
  std::printf("\nnormal forms (-n) and decompositions (--3nf, --bcnf), the whole program:\n");
  // The names become file names here, so they are written with hyphens. Each problem's file is
  // written once and then read by three runs, one per option.
  const Problem nf_problems[] = {
      {"random-1000x300x2000", [](std::ostream& o) { write_random(o, 1000, 300, 2000, 1); }},
      {"random-20000x2000x50000", [](std::ostream& o) { write_random(o, 20000, 2000, 50000, 2); }},
      {"chain-3000", [](std::ostream& o) { write_reversed_chain(o, 3000, false); }},
      {"family-100", [](std::ostream& o) { write_family(o, 100, 1); }},
      {"family-300", [](std::ostream& o) { write_family(o, 300, 1); }},
  };
  for (const Problem& p : nf_problems) {
    std::ostringstream problem_text;
    p.write(problem_text);
    const std::string file = (dir / (p.name + ".txt")).string();
    std::ofstream(file, std::ios::binary) << problem_text.str();
    const std::string out = (dir / "decomposition.txt").string();
    // The first entry spells out its type so that the type of the whole list can be deduced; the
    // others are then converted to it. The decompositions take an output file after the option,
    // and the first word of each entry labels the row.
    for (const std::vector<std::string>& options : {std::vector<std::string>{"-n"}, {"--3nf", out}, {"--bcnf", out}}) {
      std::vector<std::string> args = options;
      args.push_back(file);
      args.push_back((dir / "report.txt").string());
      const ProgramRun run = run_program(program, args, dir);
      std::ifstream report(dir / "report.txt", std::ios::binary);
      const std::string text((std::istreambuf_iterator<char>(report)), {});
      // The accented letter is looked for as the single byte E1, not as a UTF-8 pair, so the
      // report has to be searched as raw bytes, just as it was read. The size printed beside it is
      // in bytes for the same reason.
      const bool stopped = text.find("meg\xE1llt") != std::string::npos;
      std::printf("  %-26s %-7s %8.3f s %9.1f MiB  report %8.1f KiB%s\n", p.name.c_str(), options[0].c_str(),
                  run.seconds, run.peak_mib, static_cast<double>(text.size()) / 1024,
                  stopped ? "  (stopped at the budget)" : "");
    }
  }
  std::printf("\none component of many names and no dependency, every section, the whole program:\n");
  for (const int names : {10000, 1000000}) {
    const std::string file = (dir / ("wide-" + std::to_string(names) + ".txt")).string();
    {
      // This stream has a name, so the surrounding block is what closes it. Without the block, the
      // runs below could start while the end of the line was still in the buffer.
      std::ofstream wide(file, std::ios::binary);
      for (int i = 0; i < names; ++i) wide << (i > 0 ? "," : "") << 'A' << i;
      wide << '\n';
    }
    const std::string out = (dir / "decomposition.txt").string();
    // The first entry is empty and gives a run with no option at all. That is why the row prints
    // \"(none)\" for it instead of reading its first word, which does not exist.
    for (const std::vector<std::string>& options : {std::vector<std::string>{},
                                                    {"-t"},
                                                    {"-c"},
                                                    {"-p"},
                                                    {"-k"},
                                                    {"-m"},
                                                    {"-n"},
                                                    {"--3nf", out},
                                                    {"--bcnf", out}}) {
      std::vector<std::string> args = options;
      args.push_back(file);
      args.push_back((dir / "report.txt").string());
      const ProgramRun run = run_program(program, args, dir);
      std::printf("  %8d names %-7s %8.3f s %9.1f MiB\n", names, options.empty() ? "(none)" : options[0].c_str(),
                  run.seconds, run.peak_mib);
    }
  }

  std::printf("\none component under a dense random dependency set (-n, the analysis alone, default budget):\n");
  for (const int names : {10, 20, 40}) {
    std::ostringstream dense;
    for (int i = 0; i < names; ++i) dense << (i > 0 ? "," : "") << "n" << i;
    dense << '\n';
    // The size serves as the seed too, so each of the three sets is fixed but differs from the
    // others. Two dependencies per name are written, and names may repeat within one.
    std::mt19937 rng(static_cast<unsigned>(names));
    std::uniform_int_distribution<int> name(0, names - 1);
    for (int i = 0; i < 2 * names; ++i) dense << 'n' << name(rng) << ",n" << name(rng) << "->n" << name(rng) << '\n';
    const Parsed parsed = parse(dense.str());
    const Schema schema = build_schema(parsed.components, parsed.deps);
    // The context is built once, before the clock starts, so only the calls to analyse are
    // measured. The input has a single component, so its columns are those of row 0.
    ProjectionContext context(schema);
    ComponentAnalysis a;
    const double s =
        time_per_call([&] { a = context.analyse(schema.row_columns[0], kDefaultSubsetBudget, 1000); }, 0.3);
    // The normal form is printed only when the analysis was completed. `a` holds the result of the
    // last repetition.
    std::printf("  %2d names, %3zu dependencies  %10.3f ms  %7zu left sides  %s\n", names, schema.deps.size(), s * 1e3,
                a.subsets, a.computed ? normal_form_name(a.form) : "stopped at the budget");
  }

  {
    // A class of 1,000 answers to one 30-name task.
    std::mt19937 rng(30);
    std::uniform_int_distribution<int> name(0, 29);
    std::ostringstream task;
    for (int i = 0; i < 30; ++i) task << (i > 0 ? "," : "") << attribute_name(i, 30);
    task << '\n';
    for (int i = 0; i < 40; ++i) task << attribute_name(name(rng), 30) << "->" << attribute_name(name(rng), 30) << '\n';
    const auto class_dir = dir / "class";
    // This creates the class directory as well as the one inside it, so both must come from this
    // call before the task file is written. The answers get a directory of their own because the
    // program is given that directory as a whole.
    std::filesystem::create_directories(class_dir / "answers");
    std::ofstream(class_dir / "task.txt", std::ios::binary) << task.str();
    // The same generator runs on from the task into the answers, so they differ from one another.
    // Each has six components of six draws from the 30 names, and a draw may repeat, so a
    // component can hold fewer than six.
    for (int a = 0; a < 1000; ++a) {
      std::ofstream answer(class_dir / "answers" / ("answer-" + std::to_string(a) + ".txt"), std::ios::binary);
      for (int c = 0; c < 6; ++c) {
        for (int k = 0; k < 6; ++k) answer << (k > 0 ? "," : "") << attribute_name(name(rng), 30);
        answer << '\n';
      }
    }
    const ProgramRun run = run_program(
        program, {"--grade", (class_dir / "task.txt").string(), "--require", "3nf", (class_dir / "answers").string()},
        dir);
    std::printf(
        "\ngrading (--grade, --require 3nf), the whole program:\n  1000 answers of a 30-name task %10.3f s %9.1f MiB\n",
        run.seconds, run.peak_mib);
    // One answer of 40,000 components sharing a name: the components
    // inside another are found without trying every pair.
    std::ofstream big(class_dir / "big.txt", std::ios::binary);
    for (int c = 1; c <= 40000; ++c) big << "A0,A" << c << '\n';
    // The stream stays in scope until the end of the block, so it is closed by hand; otherwise the
    // program could read the file without its last buffered lines.
    big.close();
    std::ofstream(class_dir / "big-task.txt", std::ios::binary) << "A0,A1\nA0->A1\n";
    const ProgramRun wide =
        run_program(program, {"--grade", (class_dir / "big-task.txt").string(), (class_dir / "big.txt").string()}, dir);
    std::printf("  one answer of 40000 components    %10.3f s %9.1f MiB\n", wide.seconds, wide.peak_mib);
    // Exercises are written one at a time: memory stays that of one.
    const ProgramRun exercises =
        run_program(program, {"--generate", "20000", "--seed", "1", (class_dir / "exercises").string()}, dir);
    std::printf(
        "\nexercises (--generate), the whole program:\n  20000 exercises, 7 questions each %10.3f s %9.1f MiB\n",
        exercises.seconds, exercises.peak_mib);
  }

  std::printf("\ndependency preservation (-p), the whole program:\n");
  const Problem preservation_problems[] = {
      {"random-20000x2000x50000", [](std::ostream& o) { write_random(o, 20000, 2000, 50000, 2); }},
      {"random-100000x10000x300000", [](std::ostream& o) { write_random(o, 100000, 10000, 300000, 3); }},
      {"chain-5000", [](std::ostream& o) { write_reversed_chain(o, 5000, false); }},
      // 20,000 names, hardly any dependency preserved: each would explain
      // where Z stopped.
      {"random-8000x20000x30000", [](std::ostream& o) { write_random(o, 8000, 20000, 30000, 7); }},
  };
  for (const Problem& p : preservation_problems) {
    std::ostringstream problem_text;
    p.write(problem_text);
    const std::string file = (dir / (p.name + ".txt")).string();
    std::ofstream(file, std::ios::binary) << problem_text.str();
    const ProgramRun run = run_program(program, {"-p", file, (dir / "report.txt").string()}, dir);
    std::printf("  %-28s %8.3f s %9.1f MiB\n", p.name.c_str(), run.seconds, run.peak_mib);
  }

  std::printf("\nattribute closure (--closure), the whole program on random 100000x10000x300000:\n");
  std::ostringstream text;
  write_random(text, 100000, 10000, 300000, 3);
  const std::string input = (dir / "closure.txt").string();
  std::ofstream(input, std::ios::binary) << text.str();
  const std::string report = (dir / "report.txt").string();
  const ProgramRun plain = run_program(program, {input, report}, dir);
  // Both runs read the same input and differ only in the option, so the ratio printed below shows
  // its cost: 1.05x would mean five percent more time.
  const ProgramRun closure = run_program(program, {"--closure", "a0000,a0001", input, report}, dir);
  std::printf("  %-30s %10.3f s\n  %-30s %10.3f s  (%.2fx)\n", "without --closure", plain.seconds,
              "with --closure a0000,a0001", closure.seconds, closure.seconds / plain.seconds);
}

// A row per problem: the whole program with `options` before the input,
// its size, time and peak memory.
template <std::size_t N>
void time_rows(const std::string& program, const std::filesystem::path& dir, const Problem (&problems)[N],
               const std::vector<std::string>& options) {
  // One file is overwritten for each problem, so the problem's name serves only as a label and may
  // contain spaces and commas. The array is taken by reference, which lets N follow from its
  // length.
  for (const Problem& p : problems) {
    std::ostringstream problem_text;
    p.write(problem_text);
    const std::string file = (dir / "rows.txt").string();
    std::ofstream(file, std::ios::binary) << problem_text.str();
    std::vector<std::string> args = options;
    args.push_back(file);
    args.push_back((dir / "report.txt").string());
    const ProgramRun run = run_program(program, args, dir);
    std::printf("  %-32s %7.1f KB %8.3f s %9.1f MiB\n", p.name.c_str(), problem_text.str().size() / 1024.0, run.seconds,
                run.peak_mib);
  }
}

// The reader on what people write, grown past a textbook: each must stay
// linear in its input.
void time_reading(const std::string& program, const std::filesystem::path& dir) {
  std::printf("\nreading notations, the whole program:\n");
  // Each entry makes one construct very long: nesting 100,000 deep, a single join dependency whose
  // parts a0,a1;a1,a2;... overlap in one name, a comment at the end of each line, and eight
  // dependencies to a line.
  const Problem problems[] = {
      {"100000 nested brackets",
       [](std::ostream& o) { o << std::string(100000, '(') << "A,B" << std::string(100000, ')') << "\nA->B\n"; }},
      {"join dependency, 166000 parts",
       [](std::ostream& o) {
         o << "a0,a1,a2\n*[";
         for (int i = 0; i < 166000; ++i) o << (i > 0 ? ";" : "") << 'a' << i << ",a" << i + 1;
         o << "]\n";
       }},
      {"LaTeX and comments, 1 MB",
       [](std::ostream& o) {
         o << "% a course's sheet\n";
         for (int i = 0; i < 20000; ++i) o << "$a" << i << " \\to a" << i + 1 << "$ % step " << i << "\n";
       }},
      {"lists on one line, 1 MB",
       [](std::ostream& o) {
         for (int i = 0; i < 40000; ++i) o << (i % 8 == 0 ? "\n" : ", ") << 'a' << i << " -> a" << i + 1;
         o << "\n";
       }},
  };
  time_rows(program, dir, problems, {"--max-rows", "10"});
}

// --4nf on problems that once took minutes: functional dependencies alone
// take the polynomial BCNF path.
void time_4nf(const std::string& program, const std::filesystem::path& dir) {
  std::printf("\n4NF decomposition (--4nf), the whole program:\n");
  const Problem problems[] = {
      {"reversed chain 1000", [](std::ostream& o) { write_reversed_chain(o, 1000, false); }},
      {"family 100", [](std::ostream& o) { write_family(o, 100, 1); }},
      {"one component of 100000 names",
       [](std::ostream& o) {
         for (int i = 0; i < 100000; ++i) o << (i > 0 ? "," : "") << 'a' << i;
         o << "\n";
       }},
  };
  // The output file belongs to the option and so comes before the input and the report, which
  // time_rows appends.
  time_rows(program, dir, problems, {"--4nf", (dir / "4nf-out.txt").string()});
}

// -t and -c on tableaux too large to show: the count of changed cells and
// the first all-a row within their budget of cell changes.
void time_large_tableaux(const std::string& program, const std::filesystem::path& dir) {
  // The chains are written in both directions, and each at two lengths a factor of three apart.
  // Linear growth would show as three times the time, quadratic growth as nine times.
  const Problem problems[] = {
      {"chain 10000", [](std::ostream& o) { write_reversed_chain(o, 10000, false); }},
      {"chain 30000", [](std::ostream& o) { write_reversed_chain(o, 30000, false); }},
      {"chain in order 10000", [](std::ostream& o) { write_forward_chain(o, 10000); }},
      {"chain in order 30000", [](std::ostream& o) { write_forward_chain(o, 30000); }},
  };
  for (const char* option : {"-t", "-c"}) {
    std::printf("\n%s on tableaux too large to show, the whole program:\n", option);
    time_rows(program, dir, problems, {option});
  }
  // --bcnf on long chains: each part split off is nearly the whole chain.
  std::printf("\n--bcnf on long chains, the whole program:\n");
  // The length is captured by value because the inner function is called later, from time_rows,
  // when this call has long returned. A length of 3 gives the four names a0 to a3 and the three
  // dependencies a0->a1, a1->a2 and a2->a3.
  auto one_component = [](int length) {
    return [length](std::ostream& o) {
      // Every name in one component, then the dependencies in order.
      for (int i = 0; i <= length; ++i) o << (i > 0 ? "," : "") << 'a' << i;
      o << "\n\n";
      for (int i = 0; i < length; ++i) o << 'a' << i << "->a" << i + 1 << '\n';
    };
  };
  const Problem chains[] = {
      {"one component of a chain 8000", one_component(8000)},
      {"one component of a chain 15000", one_component(15000)},
      {"one component of a chain 30000", one_component(30000)},
      {"chain 30000", [](std::ostream& o) { write_reversed_chain(o, 30000, false); }},
  };
  time_rows(program, dir, chains, {"--bcnf", (dir / "bcnf-out.txt").string()});
}

int generate(int argc, char** argv) {
  const std::string kind = argc > 2 ? argv[2] : "";
  // The numbers start at argv[3], after the kind. One that is missing counts as 0, and so does one
  // that atoi cannot read.
  auto number = [&](int i) { return argc > i ? std::atoi(argv[i]) : 0; };
  // A kind whose argument count falls short matches no branch and ends in the usage message. Here
  // all four numbers are needed, up to argv[6].
  if (kind == "random" && argc > 6) {
    write_random(std::cout, number(3), number(4), number(5), static_cast<unsigned>(number(6)));
  } else if (kind == "chain" || kind == "broken-chain") {
    write_reversed_chain(std::cout, number(3), kind == "broken-chain");
  } else if (kind == "shared-key") {
    write_shared_key(std::cout, number(3));
  } else if (kind == "outside-key") {
    write_outside_key(std::cout, number(3));
  } else if (kind == "family" && argc > 4) {
    write_family(std::cout, number(3), static_cast<unsigned>(number(4)));
  } else {
    // The message goes to stderr because stdout carries the generated problem, which is usually
    // redirected to a file.
    std::cerr
        << "usage: morvelin_bench generate random C A D SEED | chain N | broken-chain N | shared-key N | outside-key N"
           " | family N SEED\n";
    return 2;
  }
  return 0;
}

constexpr const char kUsage[] =
    "usage: morvelin_bench [--large]   run the built program on generated problems and print figures\n"
    "       morvelin_bench generate random C A D SEED | chain N | broken-chain N | shared-key N |\n"
    "                               outside-key N | family N SEED\n"
    "                                  write one problem to stdout\n";

int main(int argc, char** argv) {
  // These two modes come before the check of the argument count, which would refuse them for
  // having more than two arguments. They also return before the temporary directory is made, so a
  // copy started by run_program does not create one of its own.
  if (argc > 1 && std::strcmp(argv[1], "generate") == 0) return generate(argc, argv);
  if (argc > 3 && std::strcmp(argv[1], "--run-program") == 0) return run_program_child(argc, argv);
  const bool large = argc == 2 && std::strcmp(argv[1], "--large") == 0;
  if (argc > 2 || (argc == 2 && !large)) {
    // Asking for help prints the usage to stdout and succeeds. Any other unexpected argument
    // prints the same text to stderr and exits with 2.
    const bool help = std::strcmp(argv[1], "--help") == 0 || std::strcmp(argv[1], "-h") == 0;
    std::fputs(kUsage, help ? stdout : stderr);
    return help ? 0 : 2;
  }
  // The macro holds the path of the built program and has to be defined by the build.
  const std::string program = MORVELIN_PROGRAM;

  // The process number keeps two benchmarks running at once from overwriting each other's inputs
  // and reports. The directory is passed down to the functions that run the program, and removed
  // when all of them are done.
  const auto dir = std::filesystem::temp_directory_path() / ("morvelin-bench-" + std::to_string(getpid()));
  std::filesystem::create_directories(dir);

  std::vector<Problem> problems = {
      {"textbook-5", [](std::ostream& o) { o << "A,D A,B B,E C,D,E A,E A->C B->C C->D D,E->C C,E->A\n"; }},
      {"random-1000", [](std::ostream& o) { write_random(o, 1000, 300, 2000, 1); }},
      {"random-1000x1000x3000", [](std::ostream& o) { write_random(o, 1000, 1000, 3000, 4); }},
      {"chain-1000", [](std::ostream& o) { write_reversed_chain(o, 1000, false); }},
      {"broken-chain-1000", [](std::ostream& o) { write_reversed_chain(o, 1000, true); }},
      {"shared-key-2000", [](std::ostream& o) { write_shared_key(o, 2000); }},
      {"outside-key-2000", [](std::ostream& o) { write_outside_key(o, 2000); }},
      {"chain-5000", [](std::ostream& o) { write_reversed_chain(o, 5000, false); }},
      {"broken-chain-5000", [](std::ostream& o) { write_reversed_chain(o, 5000, true); }},
      {"random-20000", [](std::ostream& o) { write_random(o, 20000, 2000, 50000, 2); }},
      {"random-100000", [](std::ostream& o) { write_random(o, 100000, 10000, 300000, 3); }},
      {"sparse-20000x2000x5000", [](std::ostream& o) { write_random(o, 20000, 2000, 5000, 9); }},
      {"chain-40000", [](std::ostream& o) { write_reversed_chain(o, 40000, false); }},
      {"broken-chain-40000", [](std::ostream& o) { write_reversed_chain(o, 40000, true); }},
      {"chain-80000", [](std::ostream& o) { write_reversed_chain(o, 80000, false); }},
      {"broken-chain-80000", [](std::ostream& o) { write_reversed_chain(o, 80000, true); }},
      {"chain-200000", [](std::ostream& o) { write_reversed_chain(o, 200000, false); }},
      {"broken-chain-200000", [](std::ostream& o) { write_reversed_chain(o, 200000, true); }},
  };
  if (large) {
    problems.push_back({"random-300000", [](std::ostream& o) { write_random(o, 300000, 30000, 900000, 5); }});
    // The name also becomes the input file's name in measure. Its spaces and brackets need no
    // quoting, since the program is spawned directly with a list of arguments and no shell reads
    // them.
    problems.push_back({"random-530000 (50 MB)", [](std::ostream& o) { write_random(o, 530000, 53000, 1600000, 5); }});
  }

  // The widths follow the row format in measure: the 15 characters of \"keys/effective\" are two
  // numbers of 7 and the slash between them. A change to one needs the same change to the other.
  std::printf("%-24s %7s %6s %7s  %-9s %8s %9s %9s  %-14s %15s %7s\n", "problem", "rows", "attrs", "deps", "verdict",
              "wall s", "peak MiB", "decide s", "path", "keys/effective", "B/cell");
  for (const Problem& p : problems) measure(program, dir, p);
  compare_with_pass_by_pass();
  time_preservation();
  time_analyses(program, dir);
  time_multivalued(program, dir);
  time_reading(program, dir);
  time_4nf(program, dir);
  time_large_tableaux(program, dir);
  std::filesystem::remove_all(dir);
  return 0;
}

}  // namespace
}  // namespace morvelin::bench

// The function of the same name inside the namespace is an ordinary one. The program starts here,
// at global scope, and its exit code is passed on.
int main(int argc, char** argv) { return morvelin::bench::main(argc, argv); }
