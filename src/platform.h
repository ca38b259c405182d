// What differs between Windows and the Unix systems: terminals, the pause,
// file identity and opening files by name.
#pragma once

#include <fstream>
#include <string>

#include "console.h"

namespace morvelin::platform {

// The encoding the program's own texts should take on standard output
// (fd 1) or standard error (fd 2): UTF-8 on a terminal whose locale is
// UTF-8, the Windows-1250 bytes everywhere else.
TextEncoding text_encoding_for(int fd);

// Holds the console window open until a key is pressed. Only an interactive
// run (standard input and output both a terminal) waits; anywhere else this
// returns at once and prints nothing.
void pause_for_key(const TextEncoding& encoding);

// True when both names lead to one existing file, by file identity.
bool same_file(const std::string& a, const std::string& b);

// Opens a file by a command-line name, which is UTF-8 on Windows.
void open(std::ifstream& stream, const std::string& name, std::ios::openmode mode);
void open(std::ofstream& stream, const std::string& name, std::ios::openmode mode);

}  // namespace morvelin::platform
