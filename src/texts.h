// The program's own texts, as Windows-1250 bytes.
//
// These are the bytes that go to files and pipes unchanged; a console that
// expects another encoding gets them converted at the last moment (see
// console.h). Accented letters are spelled as escapes, each closed off with
// a string break so that a following letter is never read as a hex digit.
#pragma once

namespace morvelin::text {

inline constexpr const char kLossless[] = "Vesztes\xE9" "gmentes";
inline constexpr const char kLossy[] = "Vesztes\xE9" "ges";

inline constexpr const char kUsage[] =
    "Vesztes\xE9" "gmentess\xE9" "get eld\xF6" "nt\xF5" " program, "
    "haszn\xE1" "lata morvelin <inputfile> <outputfile>";

// What a Windows console prints for "PAUSE" in Hungarian; used where no
// command interpreter knows that command.
inline constexpr const char kPausePrompt[] =
    "A folytat\xE1" "shoz nyomjon meg egy billenty\xFB" "t . . .";

// Error messages: "morvelin: " + message + ": " + file name + " (" + reason + ")".
inline constexpr const char kInputUnreadable[] =
    "a bemeneti f\xE1" "jl nem olvashat\xF3";
inline constexpr const char kReportNotCreated[] =
    "a kimeneti f\xE1" "jl nem hozhat\xF3" " l\xE9" "tre";
inline constexpr const char kReportNotWritten[] =
    "a kimeneti f\xE1" "jl \xED" "r\xE1" "sa nem siker\xFC" "lt";
inline constexpr const char kSameFile[] =
    "a bemeneti \xE9" "s a kimeneti f\xE1" "jl ugyanaz, a bemenet \xE9" "rintetlen maradt";
inline constexpr const char kConsoleNotWritten[] =
    "a konzolra \xED" "r\xE1" "s nem siker\xFC" "lt";

// Reasons, after the file name.
inline constexpr const char kNoSuchFile[] = "nincs ilyen f\xE1" "jl vagy k\xF6" "nyvt\xE1" "r";
inline constexpr const char kAccessDenied[] = "hozz\xE1" "f\xE9" "r\xE9" "s megtagadva";
inline constexpr const char kIsDirectory[] = "ez egy k\xF6" "nyvt\xE1" "r, nem f\xE1" "jl";
inline constexpr const char kNotDirectory[] =
    "az \xFA" "tvonal egy eleme nem k\xF6" "nyvt\xE1" "r";
inline constexpr const char kDiskFull[] = "nincs t\xF6" "bb hely a lemezen";
inline constexpr const char kReadOnly[] = "csak olvashat\xF3" " f\xE1" "jlrendszer";
inline constexpr const char kInputOutputError[] = "bemeneti/kimeneti hiba";

}  // namespace morvelin::text
