// Runs the built program on a pseudo-terminal, as a person at a Linux
// terminal would: the program's own texts follow the terminal's character
// set, echoed tokens stay as read, and the run ends without waiting for a
// key (the pause is a Windows console's).
#include <poll.h>
#include <pty.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace {

struct TerminalRun {
  std::string screen;  // what the terminal received (line ends as CR LF)
  int status = -1;
};

// Runs the program with `args` in `dir` under the locale `locale`, presses
// `key` once `cue` has appeared on the screen, and collects the screen
// until the program ends.
TerminalRun run_on_terminal(const std::filesystem::path& dir, const std::vector<std::string>& args, const char* locale,
                            const std::string& key = "x", const std::string& cue = "never shown") {
  TerminalRun run;
  int master = -1;
  const pid_t pid = forkpty(&master, nullptr, nullptr, nullptr);
  if (pid == 0) {
    if (chdir(dir.c_str()) != 0) _exit(126);
    setenv("LC_ALL", locale, 1);
    std::vector<std::string> words = {MORVELIN_PROGRAM};
    words.insert(words.end(), args.begin(), args.end());
    std::vector<char*> argv;
    for (auto& w : words) argv.push_back(w.data());
    argv.push_back(nullptr);
    execv(argv[0], argv.data());
    _exit(127);
  }
  if (pid < 0) return run;
  bool pressed = false;
  for (;;) {
    pollfd p{master, POLLIN, 0};
    if (poll(&p, 1, 10000) <= 0) break;  // nothing for ten seconds: give up
    char buffer[4096];
    const ssize_t got = read(master, buffer, sizeof buffer);
    if (got <= 0) break;  // the terminal closed with the program
    run.screen.append(buffer, static_cast<std::size_t>(got));
    if (!pressed && run.screen.find(cue) != std::string::npos) {
      pressed = write(master, key.data(), key.size()) == static_cast<ssize_t>(key.size());
    }
  }
  int status = 0;
  waitpid(pid, &status, 0);
  close(master);
  run.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  return run;
}

class Terminal : public ::testing::Test {
 protected:
  void SetUp() override {
    dir_ = std::filesystem::temp_directory_path() / ("morvelin-terminal-" + std::to_string(getpid()) + "-" +
                                                     ::testing::UnitTest::GetInstance()->current_test_info()->name());
    std::filesystem::create_directories(dir_);
    std::ofstream(dir_ / "input.txt", std::ios::binary) << "N\xE9v,B B,C B->C\n";
  }
  void TearDown() override { std::filesystem::remove_all(dir_); }

  std::string report() const {
    std::ifstream in(dir_ / "report.txt", std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), {});
  }

  std::filesystem::path dir_;
};

TEST_F(Terminal, Utf8TerminalShowsTheTextsInUtf8AndEndsWithoutWaiting) {
  // No key is pressed: the run must end by itself.
  const TerminalRun run = run_on_terminal(dir_, {"input.txt", "report.txt"}, "C.UTF-8");
  EXPECT_EQ(run.status, 0);
  EXPECT_NE(run.screen.find("N\xC3\xA9v,B\r\n"), std::string::npos) << "names shown as letters";
  EXPECT_NE(run.screen.find("\r\nVesztes\xC3\xA9gmentes\r\n"), std::string::npos) << run.screen;
  EXPECT_EQ(run.screen.find(". . ."), std::string::npos) << run.screen;
  // Under a UTF-8 locale the report speaks UTF-8 too, names and texts.
  EXPECT_EQ(report(), "N\xC3\xA9v,B\nB,C\n\nB->C\n\nVesztes\xC3\xA9gmentes");
}

TEST_F(Terminal, OtherTerminalsGetTheWindows1250Bytes) {
  const TerminalRun run = run_on_terminal(dir_, {"input.txt", "report.txt"}, "C");
  EXPECT_EQ(run.status, 0);
  EXPECT_NE(run.screen.find("\r\nVesztes\xE9gmentes\r\n"), std::string::npos) << run.screen;
}

TEST_F(Terminal, AUtf8InputIsShownInTheTerminalsWindows1250) {
  std::ofstream(dir_ / "input.txt", std::ios::binary) << "N\xC3\xA9v,B B,C B->C\n";
  const TerminalRun run = run_on_terminal(dir_, {"input.txt", "report.txt"}, "C");
  EXPECT_NE(run.screen.find("N\xE9v,B\r\n"), std::string::npos) << run.screen;
  EXPECT_EQ(report(), "N\xC3\xA9v,B\nB,C\n\nB->C\n\nVesztes\xC3\xA9gmentes");
}

// Ctrl-C pressed during a long search: status 130, the line that says so,
// the old report as it was, and no temporary file left.
TEST_F(Terminal, CtrlCLeavesTheOldReportAndNoHalfFile) {
  {
    // 2^22 keys: a search that runs for seconds, saying how far it got.
    std::ofstream problem(dir_ / "keys.txt", std::ios::binary);
    for (int i = 0; i < 22; ++i) problem << (i > 0 ? "," : "") << 'A' << i << ",B" << i;
    problem << '\n';
    for (int i = 0; i < 22; ++i) problem << 'A' << i << "->B" << i << " B" << i << "->A" << i << '\n';
  }
  std::ofstream(dir_ / "report.txt", std::ios::binary) << "old";
  const TerminalRun run = run_on_terminal(
      dir_, {"-k", "--max-keys", "999999999", "--sql", "x.sql", "keys.txt", "report.txt"}, "C.UTF-8", "\x03", "(1 s)");
  EXPECT_EQ(run.status, 130) << run.screen;
  EXPECT_NE(run.screen.find("megszak\xC3\xADtva; nem \xC3\xADr\xC3\xB3"
                            "dott ki (a r\xC3\xA9gi f\xC3\xA1jl "
                            "v\xC3\xA1ltozatlan): report.txt, x.sql"),
            std::string::npos)
      << run.screen;
  EXPECT_EQ(report(), "old");
  for (const auto& entry : std::filesystem::directory_iterator(dir_))
    EXPECT_EQ(entry.path().extension(), ".txt") << entry.path();
}

TEST_F(Terminal, UsageEndsWithoutWaitingToo) {
  const TerminalRun run = run_on_terminal(dir_, {}, "C.UTF-8");
  EXPECT_EQ(run.status, 2);
  EXPECT_NE(run.screen.find("Vesztes\xC3\xA9gmentess\xC3\xA9get eld\xC3\xB6nt\xC5\x91 program"), std::string::npos)
      << run.screen;
  EXPECT_EQ(run.screen.find(". . ."), std::string::npos) << run.screen;
}

}  // namespace
