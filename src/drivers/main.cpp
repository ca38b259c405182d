// morvelin: decides whether a decomposition is lossless (the tableau test).
//
//   morvelin [options] <inputfile> <outputfile>
//
// Echoes the problem and writes the verdict to the console and the report.
#include <iostream>
#include <new>

#include "base/exit_status.h"
#include "base/platform.h"
#include "drivers/command.h"

int main(int argc, char** argv) {
  // The transcript goes through std::cout only; unsynchronized it is buffered.
  // Someone watching a terminal sees each line as it is written.
  std::ios::sync_with_stdio(false);
  if (morvelin::platform::is_terminal(1)) std::cout << std::unitbuf;
  const morvelin::platform::ConsoleCodePage code_page;
  // A process's own: Ctrl-C and the heartbeat of a long run.
  morvelin::platform::catch_interrupt();
  const morvelin::platform::Heartbeat heartbeat;
  try {
    return morvelin::run_command(morvelin::platform::arguments(argc, argv));
  } catch (const std::bad_alloc&) {
    // Unwound to here, every output's temporary file is gone and the old
    // files are as they were.
    std::cout.flush();
    std::cerr << '\n' << morvelin::out_of_memory_line() << std::endl;
    return morvelin::kExitOutOfMemory;
  }
}
