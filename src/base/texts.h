// The program's own texts, as Windows-1250 bytes.
//
// These are the bytes that go to files and pipes unchanged; a console that
// expects another encoding gets them converted at the last moment (see
// encoding.h). Accented letters are spelled as escapes, each closed off with
// a string break so that a following letter is never read as a hex digit.
#pragma once

// The texts keep the layout they are written in: a literal split where a
// hex escape would swallow the letter after it stays on its line.
// clang-format off
namespace morvelin::text {

// An inline constexpr array, so the including sources share one object. The byte E9 is é in
// Windows-1250, which makes this 15 bytes and sizeof 16 with the closing NUL. In UTF-8 the same
// word takes 16 bytes, so a length measured here doesn't hold after conversion.
inline constexpr const char kLossless[] = "Vesztes\xE9" "gmentes";
// Shares its first nine bytes, "Veszteség", with kLossless. Code or a test that tells the two
// verdicts apart has to compare beyond that prefix.
inline constexpr const char kLossy[] = "Vesztes\xE9" "ges";

// Adjacent literals are joined with nothing between them, so the comma and space at the end of the
// first source line are what separate "program" from "használata". There is no newline at the end;
// whoever prints the line adds it.
inline constexpr const char kUsage[] =
    "Vesztes\xE9" "gmentess\xE9" "get eld\xF6" "nt\xF5" " program, "
    "haszn\xE1" "lata morvelin <inputfile> <outputfile>";

// What -h and --help print after the usage line: the intro, a line or more
// per section (from the table of sections), these options, the exit codes.
inline constexpr const char kHelpIntro[] =
    "Haszn\xE1" "lat: morvelin [kapcsol\xF3" "k] <bemeneti f\xE1" "jl> <kimeneti f\xE1" "jl>\n"
    "\n"
    "Eld\xF6" "nti, hogy egy rel\xE1" "ci\xF3" "s\xE9" "ma felbont\xE1" "sa vesztes\xE9" "gmentes-e a megadott\n"
    "funkcion\xE1" "lis f\xFC" "gg\xF5" "s\xE9" "gekre n\xE9" "zve (tabl\xF3" "m\xF3" "dszer, chase), \xE9" "s a bemenet\n"
    "visszhangja ut\xE1" "n a d\xF6" "nt\xE9" "st a konzolra \xE9" "s a kimeneti f\xE1" "jlba is ki\xED" "rja.\n"
    "\n"
    "A bemeneti f\xE1" "jl szavait sz\xF3" "k\xF6" "z, tabul\xE1" "tor vagy sort\xF6" "r\xE9" "s v\xE1" "lasztja el. El\xF5" "bb\n"
    "a felbont\xE1" "s komponensei j\xF6" "nnek, mindegyik az attrib\xFA" "tumai vessz\xF5" "vel\n"
    "elv\xE1" "lasztva (A,B,C), ut\xE1" "na a f\xFC" "gg\xF5" "s\xE9" "gek bal oldal->jobb oldal alakban\n"
    "(A,B->C). Az els\xF5" " \"->\"-t tartalmaz\xF3" " sz\xF3" "t\xF3" "l kezdve minden sz\xF3" " f\xFC" "gg\xF5" "s\xE9" "g.\n"
    "A tank\xF6" "nyvek \xED" "r\xE1" "sm\xF3" "djait is \xE9" "rti (A -> C, A, B, C, R1(A,B),\n"
    "F = {A->B, B->C}); ha valamit m\xE1" "sk\xE9" "nt olvas, mint ahogy \xED" "rva van, a d\xF6" "nt\xE9" "s\n"
    "f\xF6" "l\xF6" "tt megmondja, hogyan (r\xE9" "szletek: docs/notations.md).\n"
    "\n"
    "Kapcsol\xF3" "k (a f\xE1" "jlnevek el\xF5" "tt vagy ut\xE1" "n):\n";
// The descriptions start after 24 characters on each of the three lines: "-h, --help" is indented
// by 2, takes 10 and is padded by 12. An accented letter is one byte in Windows-1250, so padding
// counted in bytes stays aligned here but wouldn't in UTF-8.
inline constexpr const char kHelpFixedOptions[] =
    "  -h, --help            ez a s\xFA" "g\xF3" "\n"
    "      --version         a program neve \xE9" "s verzi\xF3" "ja\n"
    "  --                    a kapcsol\xF3" "k v\xE9" "ge (k\xF6" "t\xF5" "jellel kezd\xF5" "d\xF5" " f\xE1" "jln\xE9" "vhez)\n";
// Opens with a newline because the options before it already end their last line; the two together
// give one blank line. Code 0 means that a decision was reached, whichever way it went, while 3
// means undecided at the row limit. The numbers are plain words here and have to match what the
// program returns.
inline constexpr const char kHelpExit[] =
    "\n"
    "Kil\xE9" "p\xE9" "si k\xF3" "d: 0, ha megsz\xFC" "letett a d\xF6" "nt\xE9" "s; 1 f\xE1" "jlhiba eset\xE9" "n;\n"
    "2 hib\xE1" "s parancssor eset\xE9" "n; 3, ha a chase a sorkorl\xE1tn\xE1l meg\xE1llt, \xE9s a\n"
    "vesztes\xE9gmentess\xE9g nem d\xF5lt el (--max-rows); 4, ha elfogyott a mem\xF3ria.";

inline constexpr const char kUnknownOption[] = "ismeretlen kapcsol\xF3";
// "Did you mean:" ends at the colon without a space, so the code that appends the suggestion
// supplies the gap.
inline constexpr const char kDidYouMean[] = "erre gondolt:";
inline constexpr const char kSeeHelp[] = "s\xFA" "g\xF3" ": morvelin --help";

// What a Windows console prints for "PAUSE" in Hungarian; used where no
// command interpreter knows that command.
inline constexpr const char kPausePrompt[] =
    "A folytat\xE1" "shoz nyomjon meg egy billenty\xFB" "t . . .";

// Error messages: "morvelin: " + message + ": " + file name + " (" + reason + ")".
inline constexpr const char kStillWorking[] = "m\xE9g dolgozom";
// The bare word for an interrupted run. It makes no statement about output files, unlike
// kInterruptedUnwritten, which also promises that the old file is unchanged.
inline constexpr const char kInterrupted[] = "megszak\xEDtva";
// "(about the task's decomposition)", with its parentheses included. It marks a judgement as being
// about the decomposition in the task, not one given in the answer.
inline constexpr const char kAnsOfTheTask[] = "(a feladat felbont\xE1s\xE1r\xF3l)";
// Promises that none of the outputs was written and that the old files are unchanged. It's true
// only on a path where memory ran out before the first output file was replaced, so a change in
// the order of writing can make it false.
inline constexpr const char kOutOfMemory[] = "elfogyott a mem\xF3ria; egyik kimenet sem \xEDr\xF3" "dott ki (a r\xE9gi f\xE1jlok v\xE1ltozatlanok)";
inline constexpr const char kUnwrittenKept[] = "nem \xED" "r\xF3" "dott ki (a r\xE9gi f\xE1jl v\xE1ltozatlan)";
// Byte for byte this is kInterrupted, then "; ", then kUnwrittenKept. Keep the three in step when
// one is reworded, or the same event will be described in two ways.
inline constexpr const char kInterruptedUnwritten[] = "megszak\xEDtva; nem \xED" "r\xF3" "dott ki (a r\xE9gi f\xE1jl v\xE1ltozatlan)";
// Has no colon or full stop, because the message format adds the punctuation. With kNoSuchFile as
// the reason, a line reads "morvelin: a bemeneti fájl nem olvasható: x.txt (nincs ilyen fájl vagy
// könyvtár)".
inline constexpr const char kInputUnreadable[] =
    "a bemeneti f\xE1" "jl nem olvashat\xF3";
inline constexpr const char kReportNotCreated[] =
    "a kimeneti f\xE1" "jl nem hozhat\xF3" " l\xE9" "tre";
inline constexpr const char kReportNotWritten[] =
    "a kimeneti f\xE1" "jl \xED" "r\xE1" "sa nem siker\xFC" "lt";
// Says that the input was left untouched, which holds only if the two names are compared before
// the output is opened for writing. Opening with truncation first would already have emptied the
// input.
inline constexpr const char kSameFile[] =
    "a bemeneti \xE9" "s a kimeneti f\xE1" "jl ugyanaz, a bemenet \xE9" "rintetlen maradt";
// "Nothing was written" covers both outputs, so all the names must have been compared before the
// first of them is written.
inline constexpr const char kSameOutput[] = "k\xE9" "t kimenet ugyanabba a f\xE1" "jlba ker\xFC" "lne, semmi sem \xED" "r\xF3" "dott ki";
inline constexpr const char kConsoleNotWritten[] =
    "a konzolra \xED" "r\xE1" "s nem siker\xFC" "lt";

// Reasons, after the file name.
inline constexpr const char kNoSuchFile[] = "nincs ilyen f\xE1" "jl vagy k\xF6" "nyvt\xE1" "r";
// The reasons go inside the parentheses of an error message, hence the lower-case start and the
// missing full stop.
inline constexpr const char kAccessDenied[] = "hozz\xE1" "f\xE9" "r\xE9" "s megtagadva";
inline constexpr const char kIsDirectory[] = "ez egy k\xF6" "nyvt\xE1" "r, nem f\xE1" "jl";
// An earlier element of the path isn't a directory, for example x.txt in x.txt/out. kIsDirectory
// is the opposite case, where the name itself is a directory but a file was wanted.
inline constexpr const char kNotDirectory[] =
    "az \xFA" "tvonal egy eleme nem k\xF6" "nyvt\xE1" "r";
inline constexpr const char kDiskFull[] = "nincs t\xF6" "bb hely a lemezen";
inline constexpr const char kReadOnly[] = "csak olvashat\xF3" " f\xE1" "jlrendszer";
inline constexpr const char kInputOutputError[] = "bemeneti/kimeneti hiba";
// UTF-16 is built of two-byte units, so an odd number of bytes can't be whole text: 7 bytes are 3
// units and a byte left over.
inline constexpr const char kUtf16OddLength[] =
    "hib\xE1" "s UTF-16 sz\xF6" "veg: p\xE1" "ratlan sz\xE1" "m\xFA" " b\xE1" "jt";
// A character above U+FFFF takes two units, a high surrogate (D800 to DBFF) followed by a low one
// (DC00 to DFFF). Either of them without its partner has no meaning, and this is the reason given
// then.
inline constexpr const char kUtf16BrokenSurrogate[] =
    "hib\xE1" "s UTF-16 sz\xF6" "veg: p\xE1" "r n\xE9" "lk\xFC" "li helyettes\xED" "t\xF5" " k\xF3" "d";

// The tableau and the chase, shown with -t.
inline constexpr const char kInitialTableau[] = "Kezdeti tabl\xF3" ":";
inline constexpr const char kSteps[] = "L\xE9" "p\xE9" "sek:";
// Stands in place of the list when the chase equated nothing, so that the heading "Lépések:" isn't
// followed by silence.
inline constexpr const char kNoSteps[] = "(nincs egyenl\xF5" "s\xED" "t\xE9" "s)";
// "<n> cella változott; <limit> sornál ...": the limit is kStepListLimit.
inline constexpr const char kStepsSummarized[] = " cella v\xE1" "ltozott; ";
// Begins with a space because the limit goes right before it. With 12 changed cells and a limit of
// 50 the line reads "12 cella változott; 50 sornál vagy oszlopnál nagyobb tablónál a lépések nem
// jelennek meg egyenként".
inline constexpr const char kStepsSummarizedTail[] =
    " sorn\xE1" "l vagy oszlopn\xE1" "l nagyobb tabl\xF3" "n\xE1" "l "
    "a l\xE9" "p\xE9" "sek nem jelennek meg egyenk\xE9" "nt";
inline constexpr const char kFinalTableau[] = "V\xE9" "gs\xF5" " tabl\xF3" ":";
inline constexpr const char kStepRows[] = ". \xE9" "s ";           // "1. és 2. sor"
// The dot belongs to the number, since Hungarian writes ordinals as "2.". Rows 1 and 2 with column
// B are put together as "1" + ". és " + "2" + ". sor, " + "B" + " oszlop: ", giving "1. és 2. sor,
// B oszlop: ".
inline constexpr const char kStepRow[] = ". sor, ";
inline constexpr const char kStepColumn[] = " oszlop: ";
// A row made up of distinguished symbols is what proves a decomposition lossless in the tableau
// test, so this line carries the evidence for the verdict.
inline constexpr const char kAllARow[] = "Csupa a sor: ";
// Opens a parenthesis that the constant doesn't close. The code that lists the row's contents
// after it has to add the closing one.
inline constexpr const char kAllARowNumber[] = ". sor (";
inline constexpr const char kNoAllARow[] = "Nincs csupa a sor.";

// Dependency preservation, shown with -p.
inline constexpr const char kPreservation[] = "F\xFC" "gg\xF5" "s\xE9" "g\xF5" "rz\xE9" "s:";
// Starts with a colon because the dependency is written immediately before it, as in "A->B:
// megőrződik". kNotPreserved is built the same way, so the two can be swapped freely.
inline constexpr const char kPreserved[] = ": meg\xF5" "rz\xF5" "dik";
inline constexpr const char kNotPreserved[] = ": nem \xF5" "rz\xF5" "dik meg";
// The verdict for the whole decomposition, in contrast to kPreserved, which speaks of a single
// dependency. One lost dependency is enough for the negative form.
inline constexpr const char kPreserving[] = "F\xFC" "gg\xF5" "s\xE9" "g\xF5" "rz\xF5";
inline constexpr const char kNotPreserving[] = "Nem f\xFC" "gg\xF5" "s\xE9" "g\xF5" "rz\xF5";

// The counterexample, shown with -c.
inline constexpr const char kCounterexample[] = "Ellenp\xE9" "lda:";
// Explains why the relation counts as a proof: it satisfies the dependencies, yet joining its
// projections yields a row it doesn't contain. The colon at the end announces that row, so it has
// to be printed directly below.
inline constexpr const char kCounterexampleExplained[] =
    "Ez a rel\xE1" "ci\xF3" " minden f\xFC" "gg\xF5" "s\xE9" "get teljes\xED" "t, de a komponensekre vett "
    "vet\xFC" "leteinek term\xE9" "szetes \xF6" "sszekapcsol\xE1" "sa tartalmazza az al\xE1" "bbi sort, "
    "amely nincs benne:";
// First piece of a sentence split around its numbers. With 60 rows, 8 columns and a limit of 50 it
// reads "Az ellenpélda 60 sorból és 8 oszlopból áll; 50 sornál vagy oszlopnál nagyobb reláció nem
// jelenik meg."
inline constexpr const char kCounterexampleSize[] = "Az ellenp\xE9" "lda ";
inline constexpr const char kCounterexampleSizeRows[] = " sorb\xF3" "l \xE9" "s ";
inline constexpr const char kCounterexampleSizeTail[] = " oszlopb\xF3" "l \xE1" "ll; ";
inline constexpr const char kCounterexampleSizeLimitTail[] =
    " sorn\xE1" "l vagy oszlopn\xE1" "l nagyobb rel\xE1" "ci\xF3" " nem jelenik meg.";
// The space after the full stop leaves room for a further sentence on the same line.
inline constexpr const char kNoCounterexample[] = "Nincs ellenp\xE9" "lda, a felbont\xE1" "s vesztes\xE9" "gmentes. ";
// Lower case and without a full stop, as fits a message after the program's name. It covers a
// lossless result, where an SQL script was asked for but there are no rows to put into it.
inline constexpr const char kNoSqlScript[] =
    "nincs ellenp\xE9" "lda (a felbont\xE1" "s vesztes\xE9" "gmentes), az SQL-szkript nem k\xE9" "sz\xFC" "lt el";
// "az SQL-szkript nem készült el: az ellenpélda R sorból és C oszlopból
// állna (N cella, legfeljebb M MB), a korlát L cella (--sql-max-cells N)"
inline constexpr const char kSqlTooLarge[] = "az SQL-szkript nem k\xE9sz\xFClt el: az ellenp\xE9lda ";
// Opens the parenthesis that kSqlTooLargeLimit closes, so the pieces between them can't be dropped
// singly. The number after it is rows times columns: 2000 rows and 30 columns make 60000 cells.
// The words " sorból és " before the column count are those of kCounterexampleSizeRows.
inline constexpr const char kSqlTooLargeCells[] = " oszlopb\xF3l \xE1llna (";
inline constexpr const char kSqlTooLargeBytes[] = " cella, a szkript legfeljebb ";
inline constexpr const char kSqlTooLargeLimit[] = " MB), a korl\xE1t ";
// Names the option that raises the limit. The N is the letter shown to the reader, not a place for
// a value, unlike {default} in the help texts.
inline constexpr const char kSqlTooLargeHint[] = " cella (nagyobb korl\xE1t: --sql-max-cells N)";
// {default} is replaced by the actual value when the help is printed, so the braces and the word
// must survive rewording. The newline splits the description for its column, and the second line
// carries no indentation of its own. The byte D7 is the multiplication sign.
inline constexpr const char kHelpSqlMaxCells[] =
    "az --sql ellenp\xE9ld\xE1j\xE1nak legnagyobb m\xE9rete cell\xE1" "ban\n(sor \xD7 oszlop; alap\xE9rt\xE9k: {default})";
inline constexpr const char kSqlNotWritten[] = "az SQL-szkript nem \xED" "rhat\xF3" " ki";
// Goes at the top of an SQL script, so its three lines each begin with "--". If the text is
// wrapped again, a new line needs its own dashes, or the words would be taken for a statement. The
// newline at the end keeps the first statement out of the comment.
inline constexpr const char kSqlHeader[] = "-- morvelin: ellenp\xE9lda. A rel\xE1" "ci\xF3 minden f\xFCgg\xF5s\xE9get teljes\xEDt, de a komponensekre\n-- vett vet\xFCleteinek term\xE9szetes \xF6sszekapcsol\xE1sa olyan sort is tartalmaz, amely nincs\n-- benne: az utols\xF3 lek\xE9rdez\xE9s ezeket a sorokat adja, k\xF6zt\xFCk a csupa a sort.\n";
// For an option that takes a file name and got nothing. Options with another kind of value have
// texts of their own, such as kMissingNumber and kMissingNames.
inline constexpr const char kMissingValue[] = "a kapcsol\xF3" "hoz f\xE1" "jln\xE9" "v kell";

// Warnings on standard error: "morvelin: " + kWarning + the text, with
// tokens and names between the Hungarian quotation marks \x84 and \x94.
inline constexpr const char kWarning[] = "figyelmeztet\xE9" "s: ";
// Byte 84 is the low opening quote and 94 the high closing one in Windows-1250. In ISO 8859-2 the
// same bytes are control codes, so a wrong choice of encoding shows up here although most
// Hungarian letters would still look right.
inline constexpr const char kOpenQuote[] = "\x84";
inline constexpr const char kCloseQuote[] = "\x94";
// Hungarian uses "a" before a consonant and "az" before a vowel sound. The quoted token isn't
// known in advance, so "a(z)" stands for both.
inline constexpr const char kNoArrowLead[] = "a(z) ";
inline constexpr const char kNoArrowTail[] = " f\xFC" "gg\xF5" "s\xE9" "gben nincs \x84->\x94";
inline constexpr const char kUnknownNameLead[] = "a(z) ";
// Opens a parenthesis that kUnknownNameTail closes, so the three pieces belong together: a(z) „D”
// név (a(z) „A->D” függőségben) egyik komponensben sem szerepel.
inline constexpr const char kUnknownNameMiddle[] = " n\xE9" "v (a(z) ";
inline constexpr const char kUnknownNameTail[] =
    " f\xFC" "gg\xF5" "s\xE9" "gben) egyik komponensben sem szerepel";
// Complete in itself for input that holds no component. If there is a first word to quote,
// kNoComponentFirst, the word and kNoComponentFirstTail continue it: "a bemenetben nincs
// komponens: már az első szó („A->B”) függőség".
inline constexpr const char kNoComponent[] = "a bemenetben nincs komponens";
inline constexpr const char kNoComponentFirst[] = ": m\xE1" "r az els\xF5" " sz\xF3" " (";
inline constexpr const char kNoComponentFirstTail[] = ") f\xFC" "gg\xF5" "s\xE9" "g";
// The leading full stop ends the sentence before it, which is why the warning texts themselves
// have none.
inline constexpr const char kReadAs[] = ". A program \xED" "gy olvasta: ";
inline constexpr const char kReadComponent[] = " komponens";
inline constexpr const char kReadDependency[] = " f\xFC" "gg\xF5" "s\xE9" "g, bal oldala ";
inline constexpr const char kReadRight[] = ", jobb oldala ";
// Written in place of the names when a side is empty. For "->B" the reading is then "függőség, bal
// oldala üres, jobb oldala B", where a blank would look like a slip in the output.
inline constexpr const char kReadEmpty[] = "\xFC" "res";
// Two rows trivially agree on an empty set of names, so a dependency with an empty left side
// forces its right side to be equal in the whole relation. That can turn a lossy verdict into a
// lossless one, hence the warning.
inline constexpr const char kEmptyLeftMeaning[] = "; \xFCres bal oldal\xFA f\xFCgg\xF5s\xE9g minden sorp\xE1rra \xE9rv\xE9nyes, \xEDgy a d\xF6nt\xE9st is befoly\xE1solhatja";
// An empty right side demands nothing and is satisfied by any relation, so such a dependency can't
// affect the result.
inline constexpr const char kEmptyRightTail[] = " f\xFCgg\xF5s\xE9g jobb oldala \xFCres, ez\xE9rt semmit sem mond";
// How the reader took what is written in a textbook notation: beside the
// verdict, "„A -> C” olvasva: A->C" (the quotes are \x84 and \x94).
inline constexpr const char kNoteMiddle[] = " olvasva: ";
// In a notation such as R(A,B,C) the list names the relation being decomposed. Counting it as a
// component would make the decomposition trivially lossless, since one component would hold the
// whole schema.
inline constexpr const char kNoteRelation[] = "a felbontott rel\xE1" "ci\xF3" ", nem komponens: ";
// Why an input cannot be read: after the file name, "„item”" and the reason.
inline constexpr const char kJoinDependency[] = " \xF6sszekapcsol\xE1si f\xFCgg\xF5s\xE9g nem olvashat\xF3: legal\xE1" "bb k\xE9t nem \xFCres r\xE9sz kell, pontosvessz\xF5vel elv\xE1lasztva (*[A,B;B,C])";
// The item comes before the leading space, then the two readings with kAmbiguousOr between them,
// and then one of two endings. kAmbiguousLeftTail and kAmbiguousTail both start with a semicolon
// and tell the user how to write it unambiguously.
inline constexpr const char kAmbiguousLead[] = " k\xE9" "tf\xE9" "lek\xE9" "ppen olvashat\xF3" ": ";
inline constexpr const char kAmbiguousOr[] = " vagy ";
inline constexpr const char kAmbiguousLeftTail[] =
    "; a bal oldal neveit \xEDrja vessz\xF5vel, a komponenst k\xFCl\xF6n sorba";
// With dependencies alone there is nothing to judge for loss, and the answers then speak of one
// relation holding all the names that occur. kNoDecompositionTable is the counterpart for a task
// that was found in a table.
inline constexpr const char kNoDecomposition[] =
    "Nincs meg\xEDt\xE9lend\xF5 felbont\xE1s: a f\xE1jlban csak f\xFCgg\xF5s\xE9gek vannak, a v\xE1laszok az \xF6sszes nev\xFCkb\xF5l \xE1ll\xF3 rel\xE1" "ci\xF3r\xF3l sz\xF3lnak";
inline constexpr const char kNoteComment[] = "megjegyz\xE9s";
// The cure for two dependencies that run together: a space between them. kAmbiguousLeftTail is for
// the case where the names of a left side could be mistaken for a component.
inline constexpr const char kAmbiguousTail[] = "; tegyen sz\xF3" "k\xF6" "zt a k\xE9" "t f\xFC" "gg\xF5" "s\xE9" "g k\xF6" "z\xE9";
inline constexpr const char kChainedArrows[] = " k\xE9" "t nyilat tartalmaz egy f\xFC" "gg\xF5" "s\xE9" "gben; \xED" "rja k\xFC" "l\xF6" "n a f\xFC" "gg\xF5" "s\xE9" "geket (A->B B->C)";
inline constexpr const char kUnclosedBracket[] = " z\xE1" "r\xF3" "jele nincs bez\xE1" "rva";
inline constexpr const char kUnopenedBracket[] = " olyan z\xE1" "r\xF3" "jelet z\xE1" "r be, amelyet nem nyitott ki";
// One of two directions in comparing the relation with its components. For R(A,B,C) with
// components A,B and A,D, this text lists C, which no component contains, and kOutsideRelation
// lists D, which the relation lacks.
inline constexpr const char kRelationNotCovered[] = " a felbontott rel\xE1" "ci\xF3" ", de ezeket az attrib\xFA" "tumait egyik komponens sem tartalmazza: ";
inline constexpr const char kOutsideRelation[] = " a felbontott rel\xE1" "ci\xF3" ", de a komponensekben ezek is szerepelnek, a rel\xE1" "ci\xF3" "ban nem: ";
// The doubled backslash prints a single one, so the user sees \xHH literally. With one backslash
// the compiler would look for hex digits, and H isn't one.
inline constexpr const char kControlInNameTail[] =
    " n\xE9vben vez\xE9rl\xF5karakter \xE1ll (\\xHH alakban l\xE1tszik, az SQL-szkriptben is)";
// Puts the quoted sign between bytes 84 and 94 itself, so it needs no help from kOpenQuote. It
// says that ">" was kept as part of the name and not read as an arrow.
inline constexpr const char kGreaterInNameTail[] = " n\xE9" "vben \x84" ">\x94" " \xE1" "ll: a n\xE9" "v r\xE9" "sze, nem ny\xED" "l";
inline constexpr const char kHelpLetters[] = "egybet\xFB" "s attrib\xFA" "tumnevek, ahogy a tank\xF6" "nyvek \xED" "rj\xE1" "k: AB->C\njelent\xE9" "se A,B->C, az ABC komponens h\xE1" "rom attrib\xFA" "tum";
// Without a byte order mark the order has to be inferred: the bytes 41 00 are "A" if the low byte
// comes first and U+4100 otherwise. The warning lets the user see that a guess was involved.
inline constexpr const char kUtf16NoMark[] = "UTF-16 k\xF3" "dol\xE1" "s\xFA" ", b\xE1" "jtsorrend-jel n\xE9" "lk\xFC" "l";
// The number of withheld warnings goes before the leading space. It keeps a long run of similar
// warnings from passing as complete.
inline constexpr const char kMoreWarnings[] = " tov\xE1" "bbi hasonl\xF3" " figyelmeztet\xE9" "s elhagyva";

// Options and the sections they add.
inline constexpr const char kHelpTableau[] = "a tabl\xF3 \xE9s a chase l\xE9p\xE9sei is megjelennek";
// Lines are broken by hand to fit the help's description column. The first has 55 characters,
// which with a column starting after 24, as in kHelpFixedOptions, ends at 79. Count again after a
// change, with an escape as one character.
inline constexpr const char kHelpCounterexample[] = "vesztes\xE9ges felbont\xE1sn\xE1l ellenp\xE9lda: egy rel\xE1" "ci\xF3, amely\nminden f\xFCgg\xF5s\xE9get teljes\xEDt, de a vet\xFCleteinek\n\xF6sszekapcsol\xE1sa t\xF6" "bb sort ad";
inline constexpr const char kHelpSql[] = "az ellenp\xE9lda SQL-szkriptk\xE9nt a F\xC1JL-ba (b\xE1rmely\nSQL-adatb\xE1zis futtathatja)";
inline constexpr const char kHelpPreservation[] = "f\xFCgg\xF5s\xE9g\xF5rz\xE9s: melyik f\xFCgg\xF5s\xE9g k\xF6vetkezik a\nkomponensekre vett vet\xFCleteikb\xF5l";
inline constexpr const char kHelpClosure[] = "a NEVEK lez\xE1rtja a f\xFCgg\xF5s\xE9gekre n\xE9zve, l\xE9p\xE9senk\xE9nt\n(t\xF6" "bbsz\xF6r is megadhat\xF3: --closure A,B --closure C)";
inline constexpr const char kHelpKeys[] = "a s\xE9ma \xF6sszes kulcsa, els\xF5" "dleges \xE9s nem els\xF5" "dleges\nattrib\xFAtumai";
inline constexpr const char kHelpMaxKeys[] = "a kulcskeres\xE9s ennyi kulcs ut\xE1n meg\xE1ll (alap\xE9rt\xE9k: {default})";
// States that the result isn't unique and that the order of the input decides, because two correct
// minimal covers of the same dependencies can differ and a user may compare this one with a
// textbook's.
inline constexpr const char kHelpCover[] = "minim\xE1lis fed\xE9s l\xE9p\xE9senk\xE9nt (a jobb oldalak felbont\xE1sa,\na f\xF6l\xF6sleges attrib\xFAtumok \xE9s f\xFCgg\xF5s\xE9gek elhagy\xE1sa) \xE9s\nkanonikus alakja; nem egy\xE9rtelm\xFB: a bemenet sorrendje\nd\xF6nti el, melyik egyen\xE9rt\xE9k\xFB f\xFCgg\xF5s\xE9g vagy\nattrib\xFAtum marad";
inline constexpr const char kValueFile[] = "F\xC1JL";
inline constexpr const char kValueNames[] = "NEVEK";
inline constexpr const char kValueNumber[] = "N";
inline constexpr const char kValueMegabytes[] = "MB";
// Tells the user that a larger file isn't read at all, so the size has to be checked before the
// contents are loaded.
inline constexpr const char kHelpMaxInput[] =
    "a bemenet legnagyobb m\xE9rete megab\xE1jtban (alap\xE9rt\xE9k: {default});\negy nagyobb f\xE1jlt a program nem olvas be";
// "morvelin: " + kInputTooLarge + " N MB: " + file name + " (" + kInputTooLargeHint + ")"
inline constexpr const char kInputTooLarge[] = "a bemeneti f\xE1jl nagyobb, mint";
// Fills the place in the message where other errors have their reason. N is literal here, while
// the number in the message itself is the limit in force.
inline constexpr const char kInputTooLargeHint[] = "nagyobb korl\xE1t: --max-input N";
inline constexpr const char kFileTooLarge[] = "t\xFAl nagy f\xE1jl";
// From here to kWebClosure the labels are short and start in lower case; they name what a switch
// adds and leave out the option's explanation.
inline constexpr const char kWebTableau[] = "tabl\xF3 a jegyz\xF5k\xF6nyvben";
inline constexpr const char kWebCounterexample[] = "ellenp\xE9lda";
inline constexpr const char kWebPreservation[] = "f\xFCgg\xF5s\xE9g\xF5rz\xE9s";
inline constexpr const char kWebKeys[] = "kulcsok";
inline constexpr const char kWebCover[] = "minim\xE1lis fed\xE9s";
inline constexpr const char kWebClosure[] = "lez\xE1rt";
// Zero is refused as well as text that isn't a number: the wording asks for a whole number of 1 or
// more.
inline constexpr const char kMissingNumber[] = "a kapcsol\xF3hoz 1 vagy nagyobb eg\xE9sz sz\xE1m kell";
// Nine digits are the most accepted. 999999999 is below 2147483647, so a value that passes fits a
// signed 32-bit integer, while 1000000000 already gets this message.
inline constexpr const char kNumberTooLarge[] = "a kapcsol\xF3 \xE9rt\xE9ke t\xFAl nagy, legfeljebb 999999999 lehet";
inline constexpr const char kMissingNames[] = "a kapcsol\xF3hoz attrib\xFAtumnevek kellenek (A,B)";
inline constexpr const char kClosureHeading[] = "Lez\xE1rt:";
// The closure equals the set it started from. With A->B given, the closure of C is C, since no
// left side is contained in it.
inline constexpr const char kClosureNoStep[] = "(egyik f\xFCgg\xF5s\xE9g sem b\xF5v\xEDti)";
inline constexpr const char kUnknownClosureNameTail[] = "n\xE9v (a --closure kapcsol\xF3" "ban) sem komponensben, sem f\xFCgg\xF5s\xE9gben nem szerepel";
inline constexpr const char kKeysHeading[] = "Kulcsok:";
inline constexpr const char kKeysCount[] = "Kulcsok sz\xE1ma:";
// The count goes between this and kKeysMoreTail, and neither has a space at the joint, so the
// joining code adds both.
inline constexpr const char kKeysMoreLead[] = "A keres\xE9s az els\xF5";
// Claims that further keys exist. If a schema has exactly as many keys as the limit, reaching the
// limit alone doesn't justify it; the search must know of one more.
inline constexpr const char kKeysMoreTail[] = "kulcs ut\xE1n meg\xE1llt; enn\xE9l t\xF6" "bb kulcs van (--max-keys N emeli a korl\xE1tot).";
// A name on no right side can't be derived from others, so it belongs to every key. With A->B and
// B->C in A,B,C that is A, whose closure is already the whole schema, which makes it the single
// key.
inline constexpr const char kKeysCore[] = "Jobb oldalon nem szerepl\xF5 nevek (minden kulcsban benne vannak):";
// A name that occurs on right sides but on no left side helps to derive nothing else, so dropping
// it from a superkey loses nothing. With A->B and B->C that is C.
inline constexpr const char kKeysNever[] = "Jobb oldalon igen, bal oldalon nem szerepl\xF5 nevek (egyik kulcsban sincsenek):";
// Candidates start from the names that are in every key and are extended by the remaining ones,
// smaller sets first. Going by size matters: a set that contains a key already found can't be
// minimal, so it needn't be tried.
inline constexpr const char kKeysCandidates[] = "Jel\xF6ltek: a minden kulcsban l\xE9v\xF5 nevek a t\xF6" "bbiekkel b\xF5v\xEDtve, kevesebb n\xE9vvel kezdve (egy kulcs b\xF5v\xEDt\xE9se nem jel\xF6lt):";
inline constexpr const char kKeysIsKey[] = "kulcs";
inline constexpr const char kKeysIsNotKey[] = "nem kulcs";
inline constexpr const char kKeysCandidatesMore[] = "tov\xE1" "bbi jel\xF6lt, a l\xE9p\xE9sek itt nem jelennek meg egyenk\xE9nt";
// The number of candidates doubles with each undecided name: 20 of them give 1048576 sets. The
// Lucchesi and Osborn method derives new keys from known ones and the dependencies, without trying
// all the subsets.
inline constexpr const char kKeysCandidatesSkipped[] = "A jel\xF6ltek t\xFAl sokan vannak a felsorol\xE1shoz; a keres\xE9s Lucchesi \xE9s Osborn m\xF3" "dszer\xE9vel megy.";
// Leaving out one name at a time is enough to show minimality. Closures only grow with their set,
// so if a much smaller subset were a superkey, some set with just one name less would be one too.
inline constexpr const char kKeysMinimal[] = "minim\xE1lis, mert egy nev\xE9t elhagyva a lez\xE1rt nem tartalmaz minden nevet:";
inline constexpr const char kKeysMinimalMore[] = "tov\xE1" "bbi kulcs minimalit\xE1sa nem jelenik meg";
inline constexpr const char kKeysStepsTooWide[] = " n\xE9vn\xE9l nagyobb s\xE9m\xE1n\xE1l a jel\xF6ltek \xE9s a minimalit\xE1s nem jelennek meg egyenk\xE9nt.";
inline constexpr const char kPrime[] = "Els\xF5" "dleges attrib\xFAtumok:";
inline constexpr const char kNonPrime[] = "Nem els\xF5" "dleges attrib\xFAtumok:";
// A name in some found key is known to be prime, but calling a name non-prime takes the full list
// of keys. When the search stopped early the division can't be given, and this sentence replaces
// both lists.
inline constexpr const char kPrimeUnknown[] = "Az els\xF5" "dleges attrib\xFAtumok csak az \xF6sszes kulcs ismeret\xE9" "ben adhat\xF3k meg.";
inline constexpr const char kNone[] = "(nincs)";
// Says that the set itself has no elements, whereas kNone says there is nothing to list. The
// difference matters for keys: an empty key is a real answer, the absence of keys isn't.
inline constexpr const char kEmptySet[] = "(\xFCres halmaz)";
// Start of a progress line, with the running count between it and kKeySearchProgressTail, as in
// "kulcskeresés: 1200 kulcs eddig".
inline constexpr const char kKeySearchProgress[] = "kulcskeres\xE9s:";
inline constexpr const char kKeySearchProgressTail[] = "kulcs eddig";
inline constexpr const char kCoverHeading[] = "Minim\xE1lis fed\xE9s:";
// The step numbers 1, 2 and 3 are written into this text, kCoverExtraneous and kCoverRedundant.
// kCoverNotUniqueRedundant refers to step 3 by number, so it has to follow if the steps are
// renumbered.
inline constexpr const char kCoverSplit[] = "1. A jobb oldalak felbont\xE1sa:";
// For a dependency such as A,B->A, which holds in any relation because its right side lies within
// its left side.
inline constexpr const char kCoverDroppedTrivial[] = ": elhagyva, a jobb oldala a bal oldal\xE1" "ban van";
inline constexpr const char kCoverDroppedEmpty[] = ": elhagyva, \xFCres a jobb oldala";
// Only part of the right side goes here: A->A,B loses A and leaves A->B. If the whole right side
// were repeated, kCoverDroppedTrivial would fit instead.
inline constexpr const char kCoverDroppedNames[] = "elhagyva (a bal oldalon is szerepel);";
inline constexpr const char kCoverNoChange[] = "(nincs v\xE1ltoz\xE1s)";
inline constexpr const char kCoverExtraneous[] = "2. F\xF6l\xF6sleges attrib\xFAtumok a bal oldalakon:";
// A left-side name is superfluous if the closure of the other names still contains the right side.
// In A,B->C with A->C also given, the closure of A contains C, so B can go.
inline constexpr const char kCoverExtraneousName[] = "f\xF6l\xF6sleges, mert";
inline constexpr const char kCoverRedundant[] = "3. F\xF6l\xF6sleges f\xFCgg\xF5s\xE9gek:";
// The reason is a closure computed without the dependency itself. For A->C beside A->B and B->C,
// the closure of A from the other two is A,B,C and contains C. Leaving A->C in during the test
// would make it prove itself.
inline constexpr const char kCoverRedundantBecause[] = ": elhagyhat\xF3, mert a t\xF6" "bbib\xF5l";
inline constexpr const char kCoverContains[] = "tartalmazza:";
inline constexpr const char kCoverResult[] = "Eredm\xE9ny:";
// Merges dependencies with the same left side: A->B and A->C become A->B,C. The minimal cover
// keeps them apart because its right sides are single names.
inline constexpr const char kCoverCanonical[] = "Kanonikus alak (azonos bal oldalak \xF6sszevonva):";
// The opposite outcome of the test behind kCoverRedundantBecause: without this dependency its
// right side can no longer be reached, so it stays.
inline constexpr const char kCoverNeeded[] = ": sz\xFCks\xE9ges, mert a t\xF6" "bbib\xF5l";
inline constexpr const char kCoverDuplicate[] = ": elhagyhat\xF3, mert k\xE9tszer szerepel";
inline constexpr const char kCoverUnique[] = "A minim\xE1lis fed\xE9s egy\xE9rtelm\xFB: m\xE1s sorrendben is ugyanez ad\xF3" "dna.";
// Finding a second way to reduce a left side isn't yet a proof of a second cover. The other way
// may end in the same dependencies, and this text covers that outcome.
inline constexpr const char kCoverSameOtherWay[] = "Egy bal oldal t\xF6" "bbf\xE9lek\xE9ppen is minim\xE1liss\xE1 tehet\xF5, de a m\xE1sik m\xF3" "don is ez a fed\xE9s ad\xF3" "dik.";
inline constexpr const char kCoverNotUniqueLeft[] = "A minim\xE1lis fed\xE9s nem egy\xE9rtelm\xFB: egy bal oldal m\xE1sk\xE9pp is minim\xE1liss\xE1 tehet\xF5, \xE9s akkor ez a fed\xE9s ad\xF3" "dik:";
// Shows another cover as evidence. With A->B, B->A, A->C and B->C, either of the last two can be
// dropped, but not both, so the order in which step 3 tries them decides which one remains.
inline constexpr const char kCoverNotUniqueRedundant[] = "A minim\xE1lis fed\xE9s nem egy\xE9rtelm\xFB: m\xE1s sorrendben a 3. l\xE9p\xE9s ezt a fed\xE9st adja:";
// Uniqueness wasn't examined because of the size of the task. It must stay distinct from
// kCoverNotUnique, which asserts that another cover exists.
inline constexpr const char kCoverUniqueUnknown[] = "A fed\xE9s egy\xE9rtelm\xFBs\xE9g\xE9t ekkora feladatn\xE1l a program nem vizsg\xE1lja; itt a bemenet sorrendje d\xF6nt\xF6tt.";
inline constexpr const char kCoverNotUnique[] = "A minim\xE1lis fed\xE9s nem egy\xE9rtelm\xFB: itt a bemenet sorrendje d\xF6nt\xF6tt.";

// Normal forms and decompositions.
inline constexpr const char kHelpNormalForms[] = "minden komponensre a r\xE1 vet\xEDtett f\xFCgg\xF5s\xE9gek minim\xE1lis\nfed\xE9se, a kulcsai \xE9s a norm\xE1lform\xE1ja (BCNF, 3NF, 2NF,\n1NF); ha nem BCNF, a f\xFCgg\xF5s\xE9g, amely a magasabbat\nmegs\xE9rti";
// The limit exists because projecting dependencies onto a component may mean trying its subsets as
// left sides, and n names have 2 to the power n of them.
inline constexpr const char kHelpMaxSubsets[] = "egy komponens vet\xFClet\xE9hez legfeljebb ennyi bal oldalt\nvizsg\xE1l (alap\xE9rt\xE9k: {default})";
inline constexpr const char kHelp3nf[] = "3NF-felbont\xE1s szint\xE9zissel a F\xC1JL-ba (feladatf\xE1jlk\xE9nt),\na program saj\xE1t ellen\xF5rz\xE9s\xE9vel";
// Mentions lost dependencies because a lossless BCNF decomposition can't always keep them all. The
// 3NF synthesis keeps them, so kHelp3nf has no such remark.
inline constexpr const char kHelpBcnf[] = "BCNF-felbont\xE1s a F\xC1JL-ba (feladatf\xE1jlk\xE9nt), a program\nsaj\xE1t ellen\xF5rz\xE9s\xE9vel \xE9s az elvesz\xF5 f\xFCgg\xF5s\xE9gekkel";
inline constexpr const char kWeb3nf[] = "3NF-felbont\xE1s";
inline constexpr const char kWebBcnf[] = "BCNF-felbont\xE1s";
inline constexpr const char kWebNormalForms[] = "norm\xE1lform\xE1k";
inline constexpr const char kNormalFormsHeading[] = "Norm\xE1lform\xE1k:";
inline constexpr const char kNfDependencies[] = "f\xFCgg\xF5s\xE9gek:";
inline constexpr const char kNfKeys[] = "kulcsok:";
inline constexpr const char kNfForm[] = "norm\xE1lforma:";
inline constexpr const char kNfNot[] = "; nem";
// The reason for failing BCNF, where the left side of each non-trivial dependency has to be a
// superkey.
inline constexpr const char kNfNotSuperkey[] = "nem szuperkulcs";
// The additional reason for failing 3NF, which tolerates a left side that isn't a superkey as long
// as the name on the right belongs to some key.
inline constexpr const char kNfNotPrime[] = "nem els\xF5" "dleges attrib\xFAtum";
inline constexpr const char kNfPartOfKeyLead[] = "a(z)";
// The reason for failing 2NF. In A,B,C with key A,B and the dependency B->C, the name C depends on
// B alone, which is a proper part of the key.
inline constexpr const char kNfPartOfKeyTail[] = "kulcs val\xF3" "di r\xE9sze";
inline constexpr const char kNfNotComputedLead[] = "a vet\xFClet nem k\xE9sz\xFClt el:";
// Follows the number of left sides examined and names the option that raises the limit. No normal
// form is given, because dependencies not yet found could still violate it.
inline constexpr const char kNfNotComputedTail[] = "bal oldal vizsg\xE1lata ut\xE1n a keres\xE9s meg\xE1llt (--max-subsets N emeli a korl\xE1tot), ez\xE9rt a norm\xE1lforma nem \xE1llap\xEDthat\xF3 meg";
// BCNF asks whether a left side is a superkey, and one closure answers that. The full list of keys
// is needed only to tell prime names from the others, which is why an incomplete list still allows
// a BCNF verdict.
inline constexpr const char kNfKeysIncompleteBcnf[] =
    "a kulcsok sz\xE1ma a --max-keys korl\xE1t f\xF6l\xF6tt van; a BCNF eld\xF6nt\xE9s\xE9hez nem kell minden kulcs";
inline constexpr const char kNfLowerUndecidedSubsets[] =
    "; a 3NF \xE9s a 2NF a --max-subsets korl\xE1ton bel\xFCl nem d\xF6nthet\xF5 el";
inline constexpr const char kNfFormNot[] = "norm\xE1lforma: nem";
// 3NF and 2NF both rest on knowing the prime names, so a key search that was cut short leaves them
// open. kNfLowerUndecidedSubsets is the same outcome with --max-subsets as the limit.
inline constexpr const char kNfLowerUndecided[] =
    "; a 3NF \xE9s a 2NF a --max-keys korl\xE1ton bel\xFCl nem d\xF6nthet\xF5 el (az els\xF5" "dleges attrib\xFAtumokhoz minden kulcs kell)";
inline constexpr const char kNfWhole[] = "A felbont\xE1s norm\xE1lform\xE1ja:";
// A decomposition is as good as its weakest component: BCNF, 3NF and BCNF together give 3NF. Hence
// the wording that its components reach at least this form.
inline constexpr const char kNfWholeTail[] = "(minden komponense legal\xE1" "bb ennyi)";
// One component of unknown form is enough for this answer, since it might be the weakest.
inline constexpr const char kNfWholeUnknown[] = "A felbont\xE1s norm\xE1lform\xE1ja nem \xE1llap\xEDthat\xF3 meg: egy komponens\xE9 nem ismert.";
inline constexpr const char kNfProgress[] = "norm\xE1lform\xE1k:";
inline constexpr const char kNfProgressTail[] = "komponens k\xE9sz";
inline constexpr const char k3nfHeading[] = "3NF-felbont\xE1s (szint\xE9zis):";
inline constexpr const char kBcnfHeading[] = "BCNF-felbont\xE1s:";
inline constexpr const char kDecompositionFile[] = "A feladatf\xE1jl:";
inline constexpr const char kDecompositionSplit[] = "bont\xE1s:";
inline constexpr const char kDecompositionLossless[] = "Vesztes\xE9gmentes: igen";
// The text itself calls this outcome an error in the program: the constructions used are lossless
// by theorem, so a negative result of the check points to a defect and not to a property of the
// task.
inline constexpr const char kDecompositionLossy[] = "Vesztes\xE9gmentes: NEM (hiba a programban)";
inline constexpr const char kDecompositionPreserving[] = "F\xFCgg\xF5s\xE9g\xF5rz\xF5: igen";
inline constexpr const char kDecompositionLost[] = "F\xFCgg\xF5s\xE9g\xF5rz\xF5: nem, elv\xE9sz:";
// If no component of the synthesis contains a key, one is added, since otherwise the join could be
// lossy. For A->B and C->D the parts are A,B and C,D, and the key A,C becomes a third component.
inline constexpr const char kDecompositionKeyAdded[] = "kulcs hozz\xE1" "adva:";
inline constexpr const char k3nfParts[] = "F\xFCgg\xF5s\xE9genk\xE9nt egy komponens (a kanonikus fed\xE9s bal \xE9s jobb oldala):";
// Leaves its parenthesis open for the name of the containing component; the code that writes the
// name must close it.
inline constexpr const char kContainedIn[] = " (benne van: ";
// A->B and B->A both produce the component A,B. The earlier one stays, so repeated components
// don't appear in the result.
inline constexpr const char kDecompositionTwin[] = "elhagyva (egy kor\xE1" "bbi f\xFCgg\xF5s\xE9g ugyanezt a komponenst adta, az marad):";
inline constexpr const char kWithinPart[] = " a r\xE9szben";
inline constexpr const char kSplitsCounted[] = " bont\xE1s; ";
inline constexpr const char kSplitsCountedTail[] = " n\xE9vn\xE9l vagy bont\xE1sn\xE1l nagyobb felbont\xE1sn\xE1l a bont\xE1sok nem jelennek meg egyenk\xE9nt.";
inline constexpr const char kDecompositionContained[] = "elhagyva (egy m\xE1sik komponens r\xE9sze):";
// Like kNfNotComputedTail, this continues after the number of left sides, but the form is known
// all the same: the method that made the part guarantees BCNF. kNfNotComputedBySynthesis is the
// weaker case, where the theorem gives at least 3NF.
inline constexpr const char kNfNotComputedByMethod[] =
    "bal oldal vizsg\xE1lata ut\xE1n a keres\xE9s meg\xE1llt, de a r\xE9sz a m\xF3" "dszer szerint BCNF-ben van";
inline constexpr const char kNfNotComputedBySynthesis[] =
    "bal oldal vizsg\xE1lata ut\xE1n a keres\xE9s meg\xE1llt, de a szint\xE9zis t\xE9tele szerint legal\xE1" "bb 3NF";
inline constexpr const char kNfAtLeast3nf[] = " legal\xE1" "bb 3NF (a BCNF a --max-subsets korl\xE1ton bel\xFCl nem d\xF6nthet\xF5 el)";
// "S: a vetülete nem készült el a korláton belül, ezért Tsou és Fischer ..."
inline constexpr const char kDecompositionByMethod[] =
    "vet\xFClete nem k\xE9sz\xFClt el a korl\xE1ton bel\xFCl, ez\xE9rt Tsou \xE9s Fischer polinomi\xE1lis m\xF3" "dszer\xE9vel "
    "bontva (vet\xFClet n\xE9lk\xFCl; minden r\xE9sze BCNF, a bont\xE1s vesztes\xE9gmentes):";
// A split needs the projection of the component to find a violation, so the work can't go on
// without it. What exists at that point isn't claimed to be BCNF.
inline constexpr const char kDecompositionStopped[] = "A bont\xE1s meg\xE1llt: egy komponens vet\xFClete nem k\xE9sz\xFClt el a korl\xE1ton bel\xFCl.";

// There was no decomposition to write, so no file was produced. kDecompositionWriteFailed is for a
// finished result that couldn't be stored.
inline constexpr const char kDecompositionNotWritten[] = "a felbont\xE1s nem k\xE9sz\xFClt el, a f\xE1jl nem \xEDr\xF3" "dott ki";
inline constexpr const char kDecompositionWriteFailed[] = "a felbont\xE1s nem \xEDrhat\xF3 ki";
// Ends with the opening quote, and kDecompositionUnwritableTail starts with the closing one. The
// name goes in bare; adding kOpenQuote and kCloseQuote would double the marks.
inline constexpr const char kDecompositionUnwritableLead[] = "A felbont\xE1s nem \xEDrhat\xF3 feladatf\xE1jlba: a(z) \x84";
inline constexpr const char kDecompositionUnwritableTail[] =
    "\x94" " n\xE9" "v a feladatf\xE1" "jlban nem olvashat\xF3" " vissza \xF6" "nmagak\xE9" "nt (z\xE1" "r\xF3"
    "jel, =, :, ; vagy ny\xED" "lra hasonl\xED" "t\xF3" " jel \xE1" "ll benne, vagy >-vel kezd\xF5" "dik).";
// JSON is UTF-8 whatever the encoding of the report. Together with --grade the value is a folder
// instead of a file, so the same option has two meanings.
inline constexpr const char kHelpJson[] =
    "minden eredm\xE9ny JSON-dokumentumk\xE9nt a F\xC1JL-ba (UTF-8;\nmez\xF5i: docs/json.md); --grade mellett egy mappa";
inline constexpr const char kHelpLatex[] = "a jegyz\xF5k\xF6nyv LaTeX-dokumentumk\xE9nt a F\xC1JL-ba (a tabl\xF3k\nt\xE1" "bl\xE1zatk\xE9nt, a l\xE9p\xE9sek sz\xE1mozott listak\xE9nt)";
inline constexpr const char kLatexWriteFailed[] = "a LaTeX-dokumentum nem \xEDrhat\xF3 ki";
inline constexpr const char kJsonWriteFailed[] = "a JSON-dokumentum nem \xEDrhat\xF3 ki";
inline constexpr const char kTableauSizeLead[] = "A tabl\xF3 ";
// The limit goes before the leading space. The words of kCounterexampleSizeRows and
// kCounterexampleSizeTail fit between kTableauSizeLead and this piece: "A tabló 60 sorból és 8
// oszlopból áll; 50 sornál vagy oszlopnál nagyobb tabló nem jelenik meg cellánként."
inline constexpr const char kTableauSizeLimitTail[] =
    " sorn\xE1" "l vagy oszlopn\xE1" "l nagyobb tabl\xF3 nem jelenik meg cell\xE1nk\xE9nt.";
// "Above" is true only if the final tableau has already been printed in the same report. The same
// goes for kNoCounterexampleAbove; without the tableau the self-contained texts are the ones to
// use.
inline constexpr const char kCounterexampleAbove[] = "a fenti v\xE9gs\xF5 tabl\xF3, soronk\xE9nt egy sorral.";
inline constexpr const char kNoCounterexampleAbove[] =
    "Nincs ellenp\xE9lda, a felbont\xE1s vesztes\xE9gmentes: a csupa a sor a fenti v\xE9gs\xF5 tabl\xF3" "ban van.";
inline constexpr const char kHelpUtf8[] = "a jegyz\xF5k\xF6nyv \xE9s az \xE1tir\xE1ny\xEDtott kimenet UTF-8\nk\xF3" "dol\xE1s\xFA, b\xE1rmi a bemenet k\xF3" "dol\xE1sa";
inline constexpr const char kProjectionsHeading[] = "Vet\xFCletek (a komponensre vet\xEDtett f\xFCgg\xF5s\xE9gek minim\xE1lis fed\xE9se):";
inline constexpr const char kProjectionNotMade[] = "a vet\xFClet nem k\xE9sz\xFClt el a --max-subsets korl\xE1ton bel\xFCl";
inline constexpr const char kPreservationUntraced[] = " tov\xE1" "bbi f\xFCgg\xF5s\xE9g nem \xF5rz\xF5" "dik meg; ";
// The limit before this text counts twice. It is the number of names above which the shortening
// applies, and "az első ennyinél" refers back to it as the number of dependencies still shown in
// detail.
inline constexpr const char kPreservationUntracedTail[] = " n\xE9vn\xE9l nagyobb s\xE9m\xE1n\xE1l csak az els\xF5 ennyin\xE9l jelenik meg, hol \xE1llt meg Z.";
// Z is the growing set of the preservation test, which avoids computing projections. It starts as
// the left side and gains what its part inside a component determines there. With components A,B
// and B,C and the dependencies A->B and B->C, Z goes from A to A,B to A,B,C, so A->C is preserved.
inline constexpr const char kPreservationStep[] = ": Z b\xF5v\xFCl:";
inline constexpr const char kPreservationStopped[] = "Z itt meg\xE1llt:";
// Followed by the names of the right side that Z didn't reach. They are the reason for the loss,
// and there must be at least one when this line is printed.
inline constexpr const char kPreservationLacks[] = "; hi\xE1nyzik bel\xF5le:";
inline constexpr const char kSplitAnd[] = "\xE9s";

// Grading and exercises.
inline constexpr const char kHelpGrade[] = "\xE9rt\xE9kel\xE9s: a megadott v\xE1laszf\xE1jlokat (vagy mapp\xE1kat)\na FELADAT s\xE9m\xE1ja \xE9s f\xFCgg\xF5s\xE9gei szerint, tulajdons\xE1gonk\xE9nt\n\xE9rt\xE9keli; CSV a szabv\xE1nyos kimenetre";
inline constexpr const char kHelpRequire[] = "\xE9rt\xE9kel\xE9sn\xE9l megk\xF6vetelt norm\xE1lforma: bcnf, 3nf vagy 4nf";
inline constexpr const char kHelpFeedback[] = "\xE9rt\xE9kel\xE9sn\xE9l v\xE1laszonk\xE9nt egy visszajelz\xF5 f\xE1jl a MAPP\xC1-ba";
// {most} takes the largest number allowed, so the help can't drift away from the limit in the
// code. kHelpNames and kHelpComponents use {least} as well, with the byte 96, an en dash, between
// the two.
inline constexpr const char kHelpGenerate[] = "N v\xE9letlen feladat (legfeljebb {most}) a megold\xE1saival \xE9s\nMoodle XML-f\xE1jllal a megadott mapp\xE1" "ba (--seed, --names, --components)";
inline constexpr const char kHelpSeed[] = "a feladatgener\xE1l\xE1s kezd\xF5\xE9rt\xE9ke (alap\xE9rt\xE9k: {default})";
inline constexpr const char kHelpNames[] = "a gener\xE1lt feladatok attrib\xFAtumainak sz\xE1ma, {least}\x96{most} (alap\xE9rt\xE9k: {default})";
inline constexpr const char kHelpComponents[] = "a gener\xE1lt felbont\xE1sok komponenseinek sz\xE1ma, {least}\x96{most},\nkev\xE9s n\xE9vvel kevesebb (alap\xE9rt\xE9k: {default})";
inline constexpr const char kValueTask[] = "FELADAT";
inline constexpr const char kValueDir[] = "MAPPA";
inline constexpr const char kValueForm[] = "FORMA";
inline constexpr const char kMissingForm[] = "a kapcsol\xF3hoz bcnf, 3nf vagy 4nf kell";
inline constexpr const char kValueLanguage[] = "NYELV";
inline constexpr const char kHelpLang[] = "a program nyelve: hu (magyar, ez az alap\xE9rt\xE9k)\nvagy en (angol)";
inline constexpr const char kMissingLanguage[] = "a kapcsol\xF3hoz hu vagy en kell";
inline constexpr const char kGradeNoAnswer[] = "nincs megadva v\xE1laszf\xE1jl";
// Without components or dependencies in the task there is nothing to compare an answer with, so
// this concerns the teacher's file and not a student's.
inline constexpr const char kGradeTaskEmpty[] = "a feladatban nincs komponens vagy f\xFC" "gg\xF5" "s\xE9" "g, nincs mihez m\xE9" "rni a v\xE1" "laszokat";
inline constexpr const char kGradeNotText[] = "nem sz\xF6" "veg: vez\xE9" "rl\xF5" "karaktereket tartalmaz";
inline constexpr const char kGradeNoComponent[] = "a v\xE1" "laszban nincs komponens";
inline constexpr const char kGradeTaskUnreadable[] = "a feladatf\xE1jl nem olvashat\xF3";
inline constexpr const char kGradeNot[] = "nem";  // "nem BCNF (B->C)"
inline constexpr const char kGradeProgress[] = "\xE9rt\xE9kel\xE9s:";
// Comes with one of the reasons below. Naming what was skipped matters in grading: a missing
// answer would otherwise look as if it had never been handed in.
inline constexpr const char kGradeSkipped[] = "kihagyva";
inline constexpr const char kGradeSkippedSpecial[] = "nem k\xF6z\xF6ns\xE9ges f\xE1jl";
inline constexpr const char kGradeSkippedDangling[] = "hivatkoz\xE1s, amelynek c\xE9lja nem l\xE9tezik";
// Says outright that the answers in the folder weren't graded, so a reader of the results doesn't
// take the list as complete.
inline constexpr const char kGradeSkippedUnreadable[] = "a mappa nem olvashat\xF3, a benne l\xE9v\xF5 v\xE1laszok nincsenek \xE9rt\xE9kelve";
inline constexpr const char kGradeSkippedOwnOutput[] = "a fut\xE1s saj\xE1t kimenete";
inline constexpr const char kFbUnreadable[] = "A v\xE1lasz nem \xE9rt\xE9kelhet\xF5:";
// Read by students, so it teaches the accepted form by example: A,B for a component, A->B for a
// dependency, "Kulcsok: A,C" for a titled part. If the reader or kPartKeys changes, these examples
// have to change too.
inline constexpr const char kFbHandIn[] = "Sz\xF6vegf\xE1jlt adjon be (UTF-8 vagy Windows-1250): a felbont\xE1s komponenseit soronk\xE9nt, a neveket vessz\xF5vel elv\xE1lasztva (p\xE9ld\xE1ul A,B), ut\xE1nuk a f\xFCgg\xF5s\xE9geket (p\xE9ld\xE1ul A->B); vagy r\xE9szeket a c\xEDm\xFCkkel (Kulcsok: A,C).";
// A link to a folder can lead back to a folder above it, and following it could then go round
// without end or grade an answer twice.
inline constexpr const char kGradeSkippedFolderLink[] = "mapp\xE1ra mutat\xF3 hivatkoz\xE1s, a program nem k\xF6veti";
// The JSON written by one run would lie among the answers of the next and be read as if a student
// had written it. The folder is therefore refused also when it is somewhere below the answers.
inline constexpr const char kGradeJsonAmongAnswers[] =
    "a JSON-mappa nem lehet a v\xE1laszok mapp\xE1ja vagy annak r\xE9sze (a k\xF6vetkez\xF5 futtat\xE1s v\xE1laszk\xE9nt olvasn\xE1)";
inline constexpr const char kGradeFeedbackNotWritten[] = "a visszajelz\xE9s nem \xEDrhat\xF3 ki";
inline constexpr const char kGenerateNoDir[] = "a --generate ut\xE1n a mappa neve kell";
// --generate's limits: the text before the number, the text after it.
inline constexpr const char kGenerateMost[] = "legfeljebb";
inline constexpr const char kGenerateLeast[] = "legal\xE1" "bb";
inline constexpr const char kGenerateExercises[] = "feladat k\xE9rhet\xF5";
inline constexpr const char kGenerateNames[] = "n\xE9v kell";
// The upper limit follows from the naming: one letter from A to Z per name allows 26.
// kGenerateMost and the number come before it, and the joining code adds the spaces.
inline constexpr const char kGenerateLetters[] = "n\xE9v lehet (a nevek az A\x96Z bet\xFBk)";
inline constexpr const char kGenerateComponents[] = "komponens kell";
inline constexpr const char kGenerateComponentsMost[] = "komponens lehet";
// If no component may be part of another, few names leave room for few components. Three names
// allow at most three: A,B with A,C and B,C, or A with B and C. The number comes before this text.
inline constexpr const char kGenerateComponentsFit[] =
    "komponens f\xE9r el ennyi n\xE9vvel \xFAgy, hogy egyik se legyen a m\xE1sik r\xE9sze; t\xF6" "bb n\xE9v kell";
// The generator draws at random and gives up after many tries, so this doesn't prove that such an
// exercise is impossible. The advice is to loosen the parameters.
inline constexpr const char kGenerateNoExercise[] =
    "ezekkel a param\xE9terekkel sok pr\xF3" "b\xE1lkoz\xE1s ut\xE1n sem lett feladat; kevesebb komponens vagy t\xF6" "bb n\xE9v kell";
inline constexpr const char kGenerateProgress[] = "feladatok:";
inline constexpr const char kGenerateNotWritten[] = "a feladat nem \xEDrhat\xF3 ki";
// Generated exercises and their Moodle questions.
inline constexpr const char kExYes[] = "igen";
inline constexpr const char kExNo[] = "nem";
inline constexpr const char kExProblem[] = "A felbont\xE1s komponensei, majd a f\xFCgg\xF5s\xE9gek:";
inline constexpr const char kExNumber[] = ". feladat: ";
inline constexpr const char kExLosslessTitle[] = "vesztes\xE9gmentess\xE9g";
inline constexpr const char kExLosslessAsk[] = "Vesztes\xE9gmentes-e a felbont\xE1s a f\xFCgg\xF5s\xE9gekre n\xE9zve?";
inline constexpr const char kExPreservationTitle[] = "f\xFCgg\xF5s\xE9g\xF5rz\xE9s";
inline constexpr const char kExPreservationAsk[] = "F\xFCgg\xF5s\xE9g\xF5rz\xF5-e a felbont\xE1s?";
inline constexpr const char kExKeysTitle[] = "kulcsok";
// Prescribes the order of the keys and of the names in them, so that a correct answer has a single
// spelling. The keys {C,B} and {A} must be typed as "A; B,C". If the order used in the stored
// solution changes, this instruction has to change with it.
inline constexpr const char kExKeysAsk[] = "Adja meg a teljes s\xE9ma \xF6sszes kulcs\xE1t: a neveket vessz\xF5vel, a kulcsokat pontosvessz\xF5vel \xE9s sz\xF3k\xF6zzel elv\xE1lasztva, a kevesebb nevet tartalmaz\xF3 kulcsokkal kezdve, azonos m\xE9ret\xFB" "eket \xE1" "b\xE9" "c\xE9rendben (p\xE9ld\xE1ul: A; B,C).";
inline constexpr const char kExClosureTitle[] = "lez\xE1rt";
inline constexpr const char kExClosureAsk[] = "Adja meg a lez\xE1rtat a f\xFCgg\xF5s\xE9gekre n\xE9zve, a neveket \xE1" "b\xE9" "c\xE9rendben, vessz\xF5vel elv\xE1lasztva (p\xE9ld\xE1ul: A,B,C):";
inline constexpr const char kExFormTitle[] = "norm\xE1lforma";
// Asks about one relation holding all the names, not about the components listed in the task,
// whose forms may well be higher.
inline constexpr const char kExFormAsk[] = "Melyik a leger\xF5sebb norm\xE1lforma, amelyben a teljes s\xE9ma (minden n\xE9v egy rel\xE1" "ci\xF3" "ban) van a f\xFCgg\xF5s\xE9gekre n\xE9zve?";
inline constexpr const char kExCoverTitle[] = "minim\xE1lis fed\xE9s";
inline constexpr const char kExCoverAsk[] = "Minim\xE1lis fed\xE9se-e a f\xFCgg\xF5s\xE9geknek a k\xF6vetkez\xF5 halmaz?";
inline constexpr const char kExDecompositionTitle[] = "3NF felbont\xE1s";
inline constexpr const char kExDecompositionAsk[] = "Adja meg a teljes s\xE9ma egy vesztes\xE9gmentes, f\xFCgg\xF5s\xE9g\xF5rz\xF5 3NF felbont\xE1s\xE1t.";
// Shows one correct decomposition but says that others may be correct too, and gives the command
// that checks them. Two right answers can differ, so a comparison with the sample text alone
// wouldn't be fair.
inline constexpr const char kExDecompositionInfo[] = "Egy helyes v\xE1lasz (m\xE1s is lehet helyes; ellen\xF5rz\xE9se: morvelin --grade feladat.txt valasz.txt):";

inline constexpr const char kFbTitle[] = "\xC9rt\xE9kel\xE9s:";
inline constexpr const char kFbPassed[] = "Teljes\xEDtett tulajdons\xE1gok:";
// Names of the task that no component covers, while kFbExtra lists names the task doesn't know.
// Both can apply to one answer, for instance when a name is misspelled: the right one is missing
// and the wrong one is foreign.
inline constexpr const char kFbMissing[] = "Hi\xE1nyz\xF3 nevek (a feladat s\xE9m\xE1j\xE1" "ban vannak, egyik komponensben sincsenek):";
inline constexpr const char kFbExtra[] = "Idegen nevek (a feladat s\xE9m\xE1j\xE1" "ban nincsenek):";
inline constexpr const char kFbContained[] = "M\xE1s komponens r\xE9sze (vagy ism\xE9tl\xF5" "dik):";
inline constexpr const char kFbLossyLead[] = "Vesztes\xE9ges: az ellenp\xE9lda";
inline constexpr const char kFbLossyRows[] = "sorb\xF3l \xE9s";
// Completes "Veszteséges: az ellenpélda 3 sorból és 4 oszlopból áll; ...". Unlike the
// kCounterexampleSize pieces, these three have no spaces at their ends.
inline constexpr const char kFbLossyTail[] = "oszlopb\xF3l \xE1ll; a vet\xFCletek \xF6sszekapcsol\xE1sa a csupa a sort is adja, amely nincs benne.";
inline constexpr const char kFbLosslessUndecided[] = "A vesztes\xE9gmentess\xE9g nem d\xF5lt el: a chase el\xE9rte a sorkorl\xE1tot.";
// A join dependency speaks of a relation over exactly the names its parts cover. An answer with
// foreign names has a different schema, so the dependency can't be applied and no verdict is
// given.
inline constexpr const char kFbJoinUnjudged[] = "A vesztes\xE9gmentess\xE9g nem d\xF5lt el: az \xF6sszekapcsol\xE1si f\xFCgg\xF5s\xE9g a feladat nevein sz\xF3l, az idegen nevek mellett nem alkalmazhat\xF3.";
inline constexpr const char kFbNotPreserving[] = "Nem f\xFCgg\xF5s\xE9g\xF5rz\xF5, elv\xE9sz:";
inline constexpr const char kFbBelowLead[] = "Nem minden komponens";
inline constexpr const char kFbBelowTail[] = ":";
inline constexpr const char kFbNotEquivalent[] = "A megadott f\xFCgg\xF5s\xE9gek nem egyen\xE9rt\xE9k\xFB" "ek a feladat\xE9val; nem k\xF6vetkezik:";
// Speaks of the examined properties only, so it doesn't vouch for anything that wasn't asked for
// or checked.
inline constexpr const char kFbAllGood[] = "Minden vizsg\xE1lt tulajdons\xE1g teljes\xFCl.";
// The parts of an answer and what is wrong with each.
inline constexpr const char kFbParts[] = "R\xE9szek:";
// Titles of the parts in the feedback. kFbHandIn shows students the title "Kulcsok" in front of
// their keys, so rewording kPartKeys alone would make the two disagree.
inline constexpr const char kPartClosure[] = "Lez\xE1rt";
inline constexpr const char kPartKeys[] = "Kulcsok";
inline constexpr const char kPartCover[] = "Minim\xE1lis fed\xE9s";
inline constexpr const char kPartNormalForm[] = "Norm\xE1lforma";
inline constexpr const char kPartDecomposition[] = "Felbont\xE1s";
inline constexpr const char kPartDecompositionForm[] = "A felbont\xE1s norm\xE1lform\xE1ja";
inline constexpr const char kAnsDecompositionFormIs[] = "a felbont\xE1s norm\xE1lform\xE1ja:";
inline constexpr const char kAnsDecompositionFormUnknown[] = "a felbont\xE1s norm\xE1lform\xE1ja nem d\xF5lt el a korl\xE1ton bel\xFCl";
inline constexpr const char kAnsRight[] = "helyes";
inline constexpr const char kAnsWrong[] = "hib\xE1s";
// Kept apart from kAnsWrong because a search that reached its limit says nothing about the answer.
// Merging the two would mark a student down for the program's limit.
inline constexpr const char kAnsUndecided[] = "nem d\xF5lt el";
inline constexpr const char kAnsUnreadable[] = "nem olvashat\xF3";
inline constexpr const char kAnsExpectCover[] = "X->Y alak\xFA f\xFCgg\xF5s\xE9gek kellenek:";
inline constexpr const char kAnsUnknownName[] = "a feladatban nincs ilyen n\xE9v:";
// Names that the right closure has and the answer lacks; kAnsClosureExtra lists the opposite. An
// answer is right when both lists are empty.
inline constexpr const char kAnsClosureMissing[] = "hi\xE1nyzik bel\xF5le:";
inline constexpr const char kAnsClosureExtra[] = "nem eleme:";
inline constexpr const char kAnsNotSuperkey[] = "nem szuperkulcs:";
// Followed by a name that can be left out. If A alone is a key and the answer gives A,B, the set
// is a superkey but B is superfluous.
inline constexpr const char kAnsNotMinimal[] = "nem minim\xE1lis, szuperkulcs n\xE9lk\xFCle is:";
inline constexpr const char kAnsKeyMissing[] = "hi\xE1nyz\xF3 kulcs:";
inline constexpr const char kAnsRepeated[] = "k\xE9tszer szerepel:";
// The keys given can still be checked one by one, but whether any is missing depends on a complete
// search, so only the completeness is left open.
inline constexpr const char kAnsKeysIncomplete[] = "a kulcsok keres\xE9se meg\xE1llt a korl\xE1tn\xE1l, a felsorol\xE1s teljess\xE9ge nem d\xF5lt el";
// First half of an equivalence check: something in the answer that the task doesn't imply.
// kAnsTaskNotFromAnswer is the other half. A cover has to pass both, since one direction alone
// would accept a set that is too weak or too strong.
inline constexpr const char kAnsNotFromTask[] = "nem k\xF6vetkezik a feladat f\xFCgg\xF5s\xE9geib\xF5l:";
inline constexpr const char kAnsTaskNotFromAnswer[] = "a v\xE1laszb\xF3l nem k\xF6vetkezik:";
// Together with the next three texts this gives the conditions of a minimal cover beyond
// equivalence: single names on the right, nothing trivial, no dependency that follows from the
// others and no superfluous name on a left side.
inline constexpr const char kAnsNotSingle[] = "a jobb oldala nem egyetlen n\xE9v:";
inline constexpr const char kAnsTrivial[] = "trivi\xE1lis:";
inline constexpr const char kAnsRedundantDep[] = "f\xF6l\xF6sleges, a t\xF6" "bbib\xF5l k\xF6vetkezik:";
inline constexpr const char kAnsRedundantName[] = "f\xF6l\xF6sleges bal oldali n\xE9v:";
inline constexpr const char kAnsFormIs[] = "a s\xE9ma norm\xE1lform\xE1ja:";
inline constexpr const char kAnsFormUnknown[] = "a s\xE9ma norm\xE1lform\xE1ja nem d\xF5lt el a korl\xE1ton bel\xFCl";
inline constexpr const char kAnsExpectYesNo[] = "igen vagy nem a v\xE1lasz:";
inline constexpr const char kAnsExpectForm[] = "1NF, 2NF, 3NF, BCNF vagy 4NF a v\xE1lasz:";
inline constexpr const char kAnsExpectClosure[] = "{X}+ = Y alakban kell:";
inline constexpr const char kAnsTaskLossy[] = "a felbont\xE1s vesztes\xE9ges";
inline constexpr const char kAnsTaskLossless[] = "a felbont\xE1s vesztes\xE9gmentes";
inline constexpr const char kAnsTaskPreserving[] = "a felbont\xE1s f\xFCgg\xF5s\xE9g\xF5rz\xF5";
inline constexpr const char kAnsTaskLost[] = "a felbont\xE1s nem f\xFCgg\xF5s\xE9g\xF5rz\xF5, elv\xE9sz:";

// The chase that adds rows (multivalued and join dependencies).
inline constexpr const char kNewRow[] = ": \xFAj ";
// A multivalued dependency X->>Y adds a row that takes X and Y from one row and the rest from
// another. The pieces here number the new row and name the two sources, with kRestFrom in front of
// the second.
inline constexpr const char kNewRowOpen[] = ". sor (";
inline constexpr const char kFromRow[] = ". sorb\xF3l";
inline constexpr const char kRestFrom[] = "t\xF6" "bbi: ";
// Equating symbols can make two rows identical. A relation is a set, so one of them goes and the
// verdict is unaffected.
inline constexpr const char kSameRows[] = "Egyez\xF5 sorok, elhagyva: ";
inline constexpr const char kRowsStoppedLead[] = "A chase meg\xE1llt: a tabl\xF3 el\xE9rte a sorkorl\xE1tot (";
// Closes the parenthesis opened in kRowsStoppedLead, with the limit between them. No row of
// distinguished symbols so far isn't proof of loss, because a later step might have produced one,
// so the text says undecided.
inline constexpr const char kRowsStoppedTail[] = " sor; nagyobb korl\xE1t: --max-rows N). Csupa a sor addig nem jelent meg, a vesztes\xE9gmentess\xE9g nem d\xF5lt el.";
inline constexpr const char kRowsSummaryRows[] = " sor, ";
// The 50 is part of the sentence here, whereas kStepsSummarizedTail has the number put in front of
// it. A change of the limit in code therefore has to be made in this text by hand.
inline constexpr const char kRowsSummarySteps[] = " l\xE9p\xE9s; 50 sorn\xE1l vagy oszlopn\xE1l nagyobb tabl\xF3n\xE1l a l\xE9p\xE9sek \xE9s a sorok nem jelennek meg egyenk\xE9nt";
// The third verdict beside kLossless and kLossy, for a chase that stopped at its row limit. It
// corresponds to exit code 3 in kHelpExit.
inline constexpr const char kUndecided[] = "Eld\xF6ntetlen";
inline constexpr const char kCounterexampleUndecided[] = "Nincs ellenp\xE9lda: a chase a sorkorl\xE1tn\xE1l meg\xE1llt, miel\xF5tt v\xE9get \xE9rt volna.";
inline constexpr const char kByJoinTree[] = "Az \xF6sszekapcsol\xE1si fa pr\xF3" "b\xE1ja d\xF6nt\xF6tt.";
// The join tree has settled the verdict as lossy, but a counterexample would come from a finished
// chase, and that one stopped. The verdict therefore stands without rows to show for it.
inline constexpr const char kCounterexampleNotReached[] = "Vesztes\xE9ges (az \xF6sszekapcsol\xE1si fa pr\xF3" "b\xE1ja d\xF6nt\xF6tt), de a chase a sorkorl\xE1tn\xE1l meg\xE1llt, miel\xF5tt ellenp\xE9ld\xE1t adott volna.";
inline constexpr const char kHelpMaxRows[] = "a t\xF6" "bb\xE9rt\xE9k\xFB \xE9s \xF6sszekapcsol\xE1si f\xFCgg\xF5s\xE9gekkel fut\xF3 chase\nlegfeljebb ennyi sorig fut (alap\xE9rt\xE9k: {default})";
inline constexpr const char kHelp4nf[] = "4NF-felbont\xE1s a F\xC1JL-ba (feladatf\xE1jlk\xE9nt), a program\nsaj\xE1t ellen\xF5rz\xE9s\xE9vel \xE9s az elvesz\xF5 f\xFCgg\xF5s\xE9gekkel";
inline constexpr const char kJoinNotCovering[] = " \xF6sszekapcsol\xE1si f\xFCgg\xF5s\xE9g r\xE9szei nem fedik le ezeket az attrib\xFAtumokat: ";
// A multivalued right side can't be split as a functional one can: X->>A,B doesn't imply X->>A.
// The spelling thus changes the meaning, and the warning shows how to write the other reading.
inline constexpr const char kSpacedMultivaluedTail[] = " egy t\xF6" "bb\xE9rt\xE9k\xFB f\xFCgg\xF5s\xE9g, a jobb oldal\xE1n t\xF6" "bb attrib\xFAtummal (X->>A,B); ha kett\xF5t gondolt, \xEDrja \xF5ket k\xFCl\xF6n (X->>A X->>B)";
// Lists which results ignore multivalued and join dependencies. A new section, or one that starts
// to take them into account, has to be moved to the right side of this sentence.
inline constexpr const char kFunctionalOnly[] = "a kulcsok, a fed\xE9s, a 4NF alatti norm\xE1lform\xE1k, a 3NF- \xE9s BCNF-felbont\xE1s \xE9s a f\xFCgg\xF5s\xE9g\xF5rz\xE9s csak a funkcion\xE1lis f\xFCgg\xF5s\xE9gekb\xF5l sz\xE1mol (a t\xF6" "bb\xE9rt\xE9k\xFB \xE9s \xF6sszekapcsol\xE1si f\xFCgg\xF5s\xE9geket a chase, a --closure, a 4NF \xE9s a --4nf veszi figyelembe)";

// The fourth normal form and the dependency basis.
inline constexpr const char k4nfHeading[] = "4NF (t\xF6" "bb\xE9rt\xE9k\xFB f\xFCgg\xF5s\xE9gekkel):";
inline constexpr const char k4nfYes[] = ": 4NF";
inline constexpr const char k4nfNo[] = ": nem 4NF: ";
inline constexpr const char k4nfUndecidedLead[] = ": a 4NF nem d\xF5lt el ";
// Follows kUndecidedLead's counterpart k4nfUndecidedLead and the number of left sides tried. The
// search stopped before it found a violation or ruled one out.
inline constexpr const char k4nfUndecidedTail[] = " bal oldal vizsg\xE1lata ut\xE1n (nagyobb korl\xE1t: --max-subsets N)";
inline constexpr const char k4nfAll[] = "A felbont\xE1s minden komponense 4NF.";
inline constexpr const char k4nfNotAll[] = "A felbont\xE1s nem 4NF.";
// Applies when no component is known to fail but at least one is open. A single known failure
// already settles the question as k4nfNotAll.
inline constexpr const char k4nfAllUndecided[] = "A felbont\xE1s 4NF-je nem d\xF5lt el.";
inline constexpr const char k4nfDecompositionHeading[] = "4NF-felbont\xE1s:";
inline constexpr const char k4nfDecompositionStopped[] = "A bont\xE1s meg\xE1llt: egy komponens 4NF-je nem d\xF5lt el a korl\xE1ton bel\xFCl (--max-subsets N).";
// Gives the verdict without a finished chase: splitting on X->>Y into X with Y and X with the rest
// is lossless by theorem, and so is a series of such splits.
inline constexpr const char k4nfByTheorem[] = "Vesztes\xE9gmentes: igen (minden bont\xE1s X->>Y ment\xE9n vesztes\xE9gmentes; a chase a sorkorl\xE1tn\xE1l meg\xE1llt)";
inline constexpr const char k5nfHeading[] = "5NF (\xF6sszekapcsol\xE1si f\xFCgg\xF5s\xE9gekkel; minden \xF6sszekapcsol\xE1si f\xFCgg\xF5s\xE9g a kulcsokb\xF3l k\xF6vetkezik-e):";
inline constexpr const char k5nfYes[] = ": 5NF (minden adott f\xFCgg\xF5s\xE9g a kulcsokb\xF3l k\xF6vetkezik)";
// Over two names, A and B, the non-trivial way to split is into A and B, and with two parts a join
// dependency is a multivalued one. So 4NF already settles 5NF here.
inline constexpr const char k5nfYesTwoNames[] = ": 5NF (k\xE9t n\xE9vre minden \xF6sszekapcsol\xE1si f\xFCgg\xF5s\xE9g t\xF6" "bb\xE9rt\xE9k\xFB, \xE9s a komponens 4NF)";
// 5NF implies 4NF, so a component that fails 4NF needs no further test. By the same reasoning
// k5nfUndecided4nf leaves 5NF open when 4NF is.
inline constexpr const char k5nfNot4nf[] = ": nem 5NF, mert nem 4NF";
inline constexpr const char k5nfNoLead[] = ": nem 5NF: ";
inline constexpr const char k5nfNoTail[] = " nem k\xF6vetkezik a kulcsokb\xF3l";
inline constexpr const char k5nfUndecidedPart[] = ": az 5NF nem d\xF5lt el (csak a teljes s\xE9m\xE1t tart\xF3 komponensre d\xF6nthet\xF5 el)";
// The keys are computed from functional dependencies alone. Combined with the other kinds, smaller
// keys may exist, and the join dependency might follow from those, so a negative answer would
// claim too much.
inline constexpr const char k5nfUndecidedKeys[] = ": az 5NF nem d\xF5lt el (egy \xF6sszekapcsol\xE1si f\xFCgg\xF5s\xE9g a funkcion\xE1lis f\xFCgg\xF5s\xE9gek kulcsaib\xF3l nem k\xF6vetkezik, de a t\xF6" "bbi f\xFCgg\xF5s\xE9ggel egy\xFCtt a kulcsok kisebbek is lehetnek)";
inline constexpr const char k5nfUndecided4nf[] = ": az 5NF nem d\xF5lt el, mert a 4NF sem";
inline constexpr const char kBasisHeading[] = "F\xFCgg\xF5s\xE9gi b\xE1zis: ";
// The basis starts as one block with all the names outside X and is split from there. Over A,B,C,D
// with X = A, the block B,C,D becomes B and C,D once A->>B is applied; kBasisEnd introduces the
// result.
inline constexpr const char kBasisStart[] = "kezdetben: ";
inline constexpr const char kBasisEnd[] = "b\xE1zis: ";
inline constexpr const char kBasisClosure[] = "lez\xE1rt (a t\xF6" "bb\xE9rt\xE9k\xFB f\xFCgg\xF5s\xE9gekkel egy\xFCtt): ";

// For two components the join is lossless exactly if the common names multidetermine the rest of
// one of them. With A,B and B,C the common part is B, and B->C gives B->>C and by complement
// B->>A, so the test succeeds.
inline constexpr const char kTwoComponentTest[] = "K\xE9t komponens pr\xF3" "b\xE1ja (a k\xF6z\xF6s r\xE9sz ->> R1 t\xF6" "bbi r\xE9sze, a f\xFCgg\xF5s\xE9gi b\xE1zissal): ";
// Works when the components can be arranged in a tree, that is, when the decomposition is acyclic.
// One multivalued test per edge then replaces the chase.
inline constexpr const char kJoinTreeTest[] = "\xD6sszekapcsol\xE1si fa pr\xF3" "b\xE1ja (a felbont\xE1s aciklikus; minden \xE9l\xE9re a k\xF6z\xF6s r\xE9sz ->> az \xE9l egyik oldala, a f\xFCgg\xF5s\xE9gi b\xE1zissal): ";
// An edge is put together as " (" + one component + " és " + the other + "): következik". The
// parenthesis opened here is closed by kJoinTreeImplied or kJoinTreeNotImplied, so one of them has
// to follow.
inline constexpr const char kJoinTreeEdgeOpen[] = " (";
inline constexpr const char kJoinTreeEdgeParent[] = " \xE9s ";
inline constexpr const char kJoinTreeImplied[] = "): k\xF6vetkezik";
inline constexpr const char kJoinTreeNotImplied[] = "): nem k\xF6vetkezik";
// Implication and equivalence.
inline constexpr const char kImpliesHeading[] = "K\xF6vetkezik-e:";
inline constexpr const char kImpliesUnknown[] = "Ismeretlen n\xE9v (sem komponensben, sem f\xFCgg\xF5s\xE9gben nem szerepel):";
inline constexpr const char kImpliesYes[] = "Igen, k\xF6vetkezik. Levezet\xE9s az Armstrong-axi\xF3m\xE1kkal:";
inline constexpr const char kImpliesNo[] = "Nem k\xF6vetkezik: a lez\xE1rt nem tartalmazza:";
// Used where multivalued dependencies take part. A name is functionally determined if it forms a
// block by itself and some functional dependency determines it; a one-name block alone proves only
// a multivalued one.
inline constexpr const char kImpliesYesByClosure[] = "Igen, k\xF6vetkezik: a lez\xE1rt a t\xF6" "bb\xE9rt\xE9k\xFB f\xFCgg\xF5s\xE9gekkel egy\xFCtt tartalmazza (a jobb oldal minden neve egyelem\xFB blokk, amelyet funkcion\xE1lis f\xFCgg\xF5s\xE9g hat\xE1roz meg).";
inline constexpr const char kImpliesYesByBasis[] = "Igen, k\xF6vetkezik: Y - X a b\xE1zis blokkjainak uni\xF3ja.";
// X->>Y follows exactly if the names of Y outside X are a union of blocks. With X = A and the
// blocks B and C,D, A->>C,D follows but A->>C doesn't, because it cuts C,D in two; that block is
// printed after the colon.
inline constexpr const char kImpliesNoByBasis[] = "Nem k\xF6vetkezik: Y - X nem blokkok uni\xF3ja; ezt a blokkot kett\xE9v\xE1gja:";
// The functional and multivalued dependencies don't imply the one asked about, but a join
// dependency is also given and could. A plain "no" would be wrong here, hence the separate answer.
inline constexpr const char kImpliesUndecidedJoin[] = "Nem d\xF6nthet\xF5 el itt: a funkcion\xE1lis \xE9s t\xF6" "bb\xE9rt\xE9k\xFB f\xFCgg\xF5s\xE9gekb\xF5l nem k\xF6vetkezik, az \xF6sszekapcsol\xE1si f\xFCgg\xF5s\xE9g azonban m\xE9g k\xF6vetkezm\xE9nny\xE9 teheti.";
inline constexpr const char kImpliesRowsByBasis[] = "K\xE9t sor, amelyeken minden adott f\xFCgg\xF5s\xE9g teljes\xFCl, ez az egy nem (a b\xE1zis egy blokkj\xE1n k\xFCl\xF6nb\xF6znek, m\xE1shol egyeznek):";
// The two rows agree exactly on the closure of the left side. With A->B over A,B,C and the
// question A->C, the closure of A is A,B, so the rows 1,1,1 and 1,1,2 satisfy A->B and break A->C.
inline constexpr const char kImpliesRelation[] = "K\xE9t sor, amelyeken minden f\xFCgg\xF5s\xE9g teljes\xFCl, ez az egy nem (a lez\xE1rton egyeznek, m\xE1shol nem):";
inline constexpr const char kRuleGiven[] = "adott";
inline constexpr const char kRuleReflexivity[] = "reflexivit\xE1s";
inline constexpr const char kRuleTransitivity[] = "tranzitivit\xE1s";
inline constexpr const char kRuleUnion[] = "uni\xF3";
// The inference rule that takes X->Y from X->Y,Z. The Hungarian word is the same as for
// decomposing a relation, so the two uses can't share one text if a translation needs different
// words.
inline constexpr const char kRuleDecomposition[] = "felbont\xE1s";
inline constexpr const char kHelpImplies[] = "k\xF6vetkezik-e az X->Y f\xFCgg\xF5s\xE9g; ha igen, levezet\xE9s az\nArmstrong-axi\xF3m\xE1kkal, ha nem, a lez\xE1rt \xE9s k\xE9t sor, amely\nmegmutatja (t\xF6" "bbsz\xF6r is megadhat\xF3)";
inline constexpr const char kValueDependency[] = "X->Y";
inline constexpr const char kMissingDependency[] = "a kapcsol\xF3hoz f\xFCgg\xF5s\xE9g kell (A,B->C)";
inline constexpr const char kHelpEquivalent[] = "egyen\xE9rt\xE9k\xFB" "ek-e a f\xFCgg\xF5s\xE9gek a F\xC1JL f\xFCgg\xF5s\xE9geivel (a\nF\xC1JL feladatf\xE1jl); ami az egyikb\xF5l nem k\xF6vetkezik";
inline constexpr const char kEquivalentHeading[] = "Egyen\xE9rt\xE9k\xFBs\xE9g a f\xE1jl f\xFCgg\xF5s\xE9geivel:";
inline constexpr const char kEquivalentYes[] = "Egyen\xE9rt\xE9k\xFB" "ek: mindk\xE9t halmaz minden f\xFCgg\xF5s\xE9ge k\xF6vetkezik a m\xE1sikb\xF3l.";
inline constexpr const char kEquivalentNo[] = "Nem egyen\xE9rt\xE9k\xFB" "ek.";
// Followed by the input's dependencies that the file's don't imply; kEquivalentTheirsLead covers
// the other direction. Equivalence needs both lists to be empty.
inline constexpr const char kEquivalentOursLead[] = "A f\xE1jl f\xFCgg\xF5s\xE9geib\xF5l nem k\xF6vetkezik:";
inline constexpr const char kEquivalentTheirsLead[] = "A bemenet f\xFCgg\xF5s\xE9geib\xF5l nem k\xF6vetkezik (a f\xE1jl\xE9):";
inline constexpr const char kEquivalentUnreadable[] = "az \xF6sszevetend\xF5 f\xE1jl nem olvashat\xF3";

// The web page's own words; {name} marks a value the page puts in.
inline constexpr const char kPageTitle[] = "morvelin \x96 vesztes\xE9gmentes felbont\xE1s";
inline constexpr const char kPageTagline[] = "Vesztes\xE9gmentes-e a felbont\xE1s? Tabl\xF3m\xF3" "dszer (chase), l\xE9p\xE9sr\xF5l l\xE9p\xE9sre.";
inline constexpr const char kPageProblem[] = "Feladat";
inline constexpr const char kPageInputLabel[] = "Feladat: el\xF5" "bb a komponensek (A,B,C), ut\xE1na a f\xFCgg\xF5s\xE9gek (A,B->C), sz\xF3k\xF6zzel vagy sort\xF6r\xE9ssel elv\xE1lasztva";
inline constexpr const char kPageLanguage[] = "Nyelv:";
inline constexpr const char kPageExample[] = "P\xE9lda:";
inline constexpr const char kPageChoose[] = "\x96 v\xE1lasszon \x96";
// Byte 85 is the single-character ellipsis, and byte 96 in the line before is an en dash. Both are
// Windows-1250 codes that have to be converted for a page in UTF-8.
inline constexpr const char kPageOpenFile[] = "F\xE1jl megnyit\xE1sa\x85";
inline constexpr const char kPageNoFile[] = "nincs f\xE1jl kiv\xE1lasztva";
// Browsers don't send the part of an address after # to the server, which is what the promise that
// the task doesn't leave the machine rests on. Moving it into the query part would make this text
// false.
inline constexpr const char kPageShareTitle[] = "A feladat a hivatkoz\xE1s # ut\xE1ni r\xE9sz\xE9" "ben: nem ker\xFCl ki a g\xE9pr\xF5l";
inline constexpr const char kPageShare[] = "Hivatkoz\xE1s m\xE1sol\xE1sa";
inline constexpr const char kPageLive[] = "ellen\xF5rz\xE9s g\xE9pel\xE9s k\xF6zben";
inline constexpr const char kPageCheck[] = "Ellen\xF5rz\xE9s";
inline constexpr const char kPageWarnings[] = "Figyelmeztet\xE9sek";
inline constexpr const char kPageDropHint[] = "H\xFAzhat ide f\xE1jlt is (Windows-1250, UTF-8, UTF-8 vagy UTF-16 jel\xF6l\xE9ssel).";
inline constexpr const char kPageResult[] = "Eredm\xE9ny";
inline constexpr const char kPageReading[] = "Olvasat";
inline constexpr const char kPageDownloadReport[] = "Jegyz\xF5k\xF6nyv let\xF6lt\xE9se";
inline constexpr const char kPageCopySql[] = "SQL-szkript m\xE1sol\xE1sa";
inline constexpr const char kPageTableau[] = "Tabl\xF3";
// The same words as kInitialTableau without the colon, since on the page they stand as a heading
// or button and not in front of a listing.
inline constexpr const char kPageInitialTableau[] = "Kezdeti tabl\xF3";
inline constexpr const char kPageFirst[] = "Els\xF5";
inline constexpr const char kPagePrev[] = "El\xF5z\xF5";
inline constexpr const char kPageStep[] = "L\xE9p\xE9s";
inline constexpr const char kPageNext[] = "K\xF6vetkez\xF5";
inline constexpr const char kPageFinalTableau[] = "V\xE9gs\xF5 tabl\xF3";
inline constexpr const char kPageLast[] = "Utols\xF3";
inline constexpr const char kPageLegendA[] = "megk\xFCl\xF6nb\xF6ztetett jel";
inline constexpr const char kPageLegendRow[] = "sor";
inline constexpr const char kPageLegendAgree[] = "a bal oldalon egyez\xF5 sorok";
inline constexpr const char kPageLegendColumn[] = "oszlop";
inline constexpr const char kPageLegendLhs[] = "a bal oldal oszlopai";
inline constexpr const char kPageLegendCell[] = "cella";
inline constexpr const char kPageLegendChanged[] = "ami most v\xE1ltozott";
inline constexpr const char kPageCounterexample[] = "Ellenp\xE9lda";
// Refers to the last, highlighted row, unlike kCounterexampleExplained, which points to a row
// below. The page has to append the missing row to the table and highlight it for the sentence to
// make sense.
inline constexpr const char kPageCounterexampleExplained[] = "Ez a rel\xE1" "ci\xF3 minden f\xFCgg\xF5s\xE9get teljes\xEDt, de a komponensekre vett vet\xFCleteinek term\xE9szetes \xF6sszekapcsol\xE1sa tartalmazza az utols\xF3, kiemelt sort, amely nincs benne.";
inline constexpr const char kPagePreservation[] = "F\xFCgg\xF5s\xE9g\xF5rz\xE9s";
// The example labels state their verdict, so the task behind a label has to agree with it. Here
// the common name B determines C, which makes A,B with B,C lossless. Byte B7 is the middle dot.
inline constexpr const char kPageExampleRoad[] = "A,B \xB7 B,C \xB7 B->C (vesztes\xE9gmentes)";
inline constexpr const char kPageExampleFiveComponents[] = "\xF6t komponens, \xF6t f\xFCgg\xF5s\xE9g (tank\xF6nyvi)";
inline constexpr const char kPageExampleThreeWayLossy[] = "h\xE1rom komponens, A,C->B (vesztes\xE9ges)";
inline constexpr const char kPageExampleWholeSchema[] = "egy komponens a teljes s\xE9ma";
inline constexpr const char kPageExampleCityStreetZip[] = "v\xE1ros, utca, ir\xE1ny\xEDt\xF3sz\xE1m (nem f\xFCgg\xF5s\xE9g\xF5rz\xF5)";
inline constexpr const char kPageExampleMinimalCover[] = "minim\xE1lis fed\xE9s l\xE9p\xE9senk\xE9nt (-m)";
inline constexpr const char kPageWorkerStopped[] = "A munkasz\xE1l le\xE1llt.";
inline constexpr const char kPageLinkCopied[] = "A hivatkoz\xE1s a v\xE1g\xF3lapon.";
// For a link that was put into the address bar instead of the clipboard, so the user knows where
// to copy it from. kPageLinkCopied is the other outcome.
inline constexpr const char kPageLinkInBar[] = "A hivatkoz\xE1s a c\xEDmsorban.";
inline constexpr const char kPageChecking[] = "Ellen\xF5rz\xE9s\x85";
inline constexpr const char kPageDone[] = "K\xE9sz:";
inline constexpr const char kPageError[] = "Hiba:";
inline constexpr const char kPageHint[] = "\xCDrjon be egy feladatot (p\xE9ld\xE1ul: A,B B,C B->C), vagy v\xE1lasszon egy p\xE9ld\xE1t.";
// The values are placed by name, so a translation may reorder them, but the names in braces must
// stay as they are spelled here.
inline constexpr const char kPageSizes[] = "{components} komponens, {names} attrib\xFAtum, {deps} f\xFCgg\xF5s\xE9g";
// Begins with a comma to continue kPageSizes: "3 komponens, 4 attribútum, 2 függőség, UTF-8 fájl".
inline constexpr const char kPageUtf8File[] = ", UTF-8 f\xE1jl";
inline constexpr const char kPageUtf16File[] = ", UTF-16 f\xE1jl";
inline constexpr const char kPageCp1250File[] = ", Windows-1250 f\xE1jl";
// Starts with the full stop that ends the line before it. The limit of 50 is in the words, so it
// has to be edited together with the page's own limit.
inline constexpr const char kPageNotDrawn[] = ". 50 sorn\xE1l vagy oszlopn\xE1l nagyobb tabl\xF3t az oldal nem rajzol ki; a jegyz\xF5k\xF6nyv let\xF6lthet\xF5.";
inline constexpr const char kPageNoCounterexampleSql[] = "Vesztes\xE9gmentes felbont\xE1shoz nincs ellenp\xE9lda.";
inline constexpr const char kPageDownloadFile[] = "Feladatf\xE1jl let\xF6lt\xE9se";
inline constexpr const char kPageNewRow[] = "(\xFAj)";
inline constexpr const char kPageStepCount[] = "{step}. / {steps} l\xE9p\xE9s";
inline constexpr const char kPageNoEquating[] = "Kezdeti tabl\xF3 (nincs egyenl\xF5s\xEDt\xE9s)";
inline constexpr const char kPageFinalWithRow[] = "v\xE9gs\xF5 tabl\xF3, csupa a sor: {row}. sor";
inline constexpr const char kPageFinalNoRow[] = "v\xE9gs\xF5 tabl\xF3, nincs csupa a sor";
inline constexpr const char kPageProjections[] = "vet\xFCletek";
inline constexpr const char kPagePreserved[] = "meg\xF5rz\xF5" "dik";
inline constexpr const char kPageNotPreserved[] = "nem \xF5rz\xF5" "dik meg";
inline constexpr const char kPageSqlCopied[] = "Az SQL-szkript a v\xE1g\xF3lapon.";
inline constexpr const char kPageReportName[] = "jegyzokonyv.txt";
// Starts with a hyphen because it is the end of a file name; a prefix goes before it. This and
// kPageReportName are spelled without accents, so they read the same in any encoding.
inline constexpr const char kPageDecompositionName[] = "-felbontas.txt";
inline constexpr const char kPageMyAnswer[] = "Saj\xE1t v\xE1laszom (a tulajdons\xE1gai alapj\xE1n ellen\xF5rizve):";

inline constexpr const char kHelpTable[] = "a t\xE1" "bla sorai: CSV- vagy TSV-f\xE1jl, SQLite-f\xE1jl vagy\nPostgreSQL-kapcsolat (postgresql://...); feladatf\xE1jl n\xE9lk\xFCl\na t\xE1" "bl\xE1" "ban tal\xE1lt f\xFCgg\xF5s\xE9gek a feladat";
inline constexpr const char kValueSource[] = "FORR\xC1S";
inline constexpr const char kHelpTableName[] = "a t\xE1" "bla neve az adatb\xE1zisban (egyt\xE1" "bl\xE1s adatb\xE1zisn\xE1l\nelhagyhat\xF3)";
inline constexpr const char kValueName[] = "N\xC9V";
// Decides what a dependency means on empty cells. By default two rows with an empty A agree on A,
// so A->B requires the same B in both. With the option they don't agree on A and can't break A->B.
inline constexpr const char kHelpNullsDistinct[] = "az \xFCres cell\xE1k (NULL) semmivel sem egyenl\xF5k; alapb\xF3l\negym\xE1ssal egyenl\xF5k";
inline constexpr const char kHelpCheck[] = "a feladat f\xFCgg\xF5s\xE9gei a t\xE1" "bla sorain: teljes\xFClnek-e, \xE9s\nha nem, a sorok, amelyek megmutatj\xE1k";
// The check runs as SQL in the database and the rows aren't loaded. Dependencies that need the
// rows themselves get kCheckNeedsRows instead.
inline constexpr const char kHelpInDatabase[] = "a funkcion\xE1lis f\xFCgg\xF5s\xE9geket az adatb\xE1zis ellen\xF5rzi\nSQL-lel (SQLite, PostgreSQL): a t\xE1" "bla nem ker\xFCl mem\xF3ri\xE1" "ba";
inline constexpr const char kHelpDiscover[] = "a t\xE1" "bl\xE1" "ban teljes\xFCl\xF5 \xF6sszes minim\xE1lis, nem trivi\xE1lis\nfunkcion\xE1lis f\xFCgg\xF5s\xE9g";
inline constexpr const char kHelpRow[] = "benne kell-e lennie a SOR sornak (\xE9rt\xE9kei vessz\xF5vel, az\noszlopok sorrendj\xE9" "ben) minden rel\xE1" "ci\xF3" "ban, amely a t\xE1" "bla\nsorait tartalmazza \xE9s teljes\xEDti a f\xFCgg\xF5s\xE9geket";
inline constexpr const char kValueRow[] = "SOR";
inline constexpr const char kTableUnreadable[] = "A t\xE1" "bla nem olvashat\xF3";
inline constexpr const char kTableRagged[] = "a(z) {line}. sorban {fields} mez\xF5 van, a fejl\xE9" "cben {wanted}";
inline constexpr const char kTableOpenQuote[] = "a(z) {line}. sorban nyitott id\xE9z\xF5jel nincs lez\xE1rva";
inline constexpr const char kTableEmpty[] = "\xFCres: nincs fejl\xE9" "csor";
inline constexpr const char kTableBadEncoding[] = "hib\xE1s UTF-16";
inline constexpr const char kTableNoTable[] = "nincs ilyen t\xE1" "bla:";
inline constexpr const char kTableManyTables[] = "t\xF6" "bb t\xE1" "bla van benne, a --table-name v\xE1laszt:";
inline constexpr const char kTableNotBuiltIn[] = "ez a v\xE1ltozat nem olvas ilyen adatb\xE1zist";
// The 64 is written out in the text. It is also the number of bits in one word of set_ops.h:
// bit_words(64) is 1 and bit_words(65) is 2.
inline constexpr const char kTableTooWide[] = "legfeljebb 64 oszlopban keres f\xFCgg\xF5s\xE9geket";
inline constexpr const char kTableHeading[] = "T\xE1" "bla: {source}: {rows} sor, {columns} oszlop";
// Repeated rows are reported and not treated as an error, since a relation is a set and a second
// copy can't change which dependencies hold.
inline constexpr const char kTableRepeated[] = "{repeats} sor egy kor\xE1" "bbi ism\xE9tl\xE9se: rel\xE1" "ci\xF3k\xE9nt a t\xE1" "bla a k\xFCl\xF6nb\xF6z\xF5 sorainak halmaza";
inline constexpr const char kTableRenamed[] = "Az oszlop neve a feladatban:";
inline constexpr const char kCheckHeading[] = "A feladat f\xFCgg\xF5s\xE9gei a t\xE1" "bla sorain:";
inline constexpr const char kCheckHolds[] = "teljes\xFCl";
// {groups} counts the left-side values with differing right sides, not the rows. If A = 1 occurs
// with B = 2 and B = 3, and no other value of A has such a conflict, the number is 1.
inline constexpr const char kCheckFdFails[] = "nem teljes\xFCl: a bal oldal {groups} \xE9rt\xE9k\xE9n\xE9l elt\xE9r a jobb oldal, p\xE9ld\xE1ul:";
inline constexpr const char kCheckRow[] = "{row}. sor:";
// A multivalued dependency is broken by something absent: the two rows named require a third that
// the table lacks. The row printed after the colon is therefore not in the table.
inline constexpr const char kCheckMvdFails[] = "nem teljes\xFCl: a(z) {first}. \xE9s a(z) {second}. sor miatt benne kellene lennie ennek a sornak:";
inline constexpr const char kCheckJdFails[] = "nem teljes\xFCl: a vet\xFCletek \xF6sszekapcsol\xE1s\xE1" "ban benne van, a t\xE1" "bl\xE1" "ban nincs ez a sor:";
inline constexpr const char kCheckUndecided[] = "nem d\xF6nthet\xF5 el {rows} soron bel\xFCl (--max-rows)";
inline constexpr const char kCheckUnknownColumn[] = "nincs ilyen oszlop a t\xE1" "bl\xE1" "ban:";
inline constexpr const char kCheckNothing[] = "A feladatban nincs ellen\xF5rizhet\xF5 f\xFCgg\xF5s\xE9g.";
inline constexpr const char kCheckInDatabase[] = "A funkcion\xE1lis f\xFCgg\xF5s\xE9geket SQL-lel ellen\xF5rizte:";
inline constexpr const char kDiscoverHeading[] = "A t\xE1" "bl\xE1" "ban teljes\xFCl\xF5 minim\xE1lis funkcion\xE1lis f\xFCgg\xF5s\xE9gek: {count}";
// Left sides are tried by size, which is what makes a stopped search useful: up to {size} names
// the list is complete, and only larger ones may be missing.
inline constexpr const char kDiscoverStopped[] = "A keres\xE9s meg\xE1llt {checked} bal oldal ellen\xF5rz\xE9se ut\xE1n (--max-subsets): a legfeljebb {size} nev\xFB bal oldal\xFA" "ak mind itt vannak, a nagyobbak k\xF6z\xFCl hi\xE1nyozhat.";
inline constexpr const char kDiscoverNone[] = "Nincs ilyen f\xFCgg\xF5s\xE9g.";
inline constexpr const char kRowHeading[] = "Benne kell-e lennie a sornak:";
inline constexpr const char kRowYes[] = "Igen: a t\xE1" "bla sorai mellett a f\xFCgg\xF5s\xE9gek ezt is megk\xF6vetelik ({rows} sor a chase ut\xE1n).";
// The chase from the table's rows finished without producing the row, so its result is a relation
// that satisfies the dependencies and lacks it. kRowUndecided is for a chase that didn't finish.
inline constexpr const char kRowNo[] = "Nem: a chase ut\xE1n ({rows} sor) sincs benne, a f\xFCgg\xF5s\xE9gek nem k\xF6vetelik meg.";
// The rows contradict a functional dependency: the chase would have to equate two different
// values. No relation can then contain them and satisfy the dependencies, so the question has no
// ordinary answer.
inline constexpr const char kRowBroken[] = "Nem: a t\xE1" "bla sorai (a chase ut\xE1n) megs\xE9rtik ezt a f\xFCgg\xF5s\xE9get, \xEDgy egyetlen rel\xE1" "ci\xF3 sem tartalmazhatja \xF5ket:";
inline constexpr const char kRowUndecided[] = "Nem d\xF6nthet\xF5 el {rows} soron bel\xFCl (--max-rows).";
inline constexpr const char kRowWrongLength[] = "A sorban {given} \xE9rt\xE9k van, a t\xE1" "bl\xE1" "ban {wanted} oszlop.";
inline constexpr const char kNoTableForSection[] = "Ehhez a kapcsol\xF3hoz t\xE1" "bla kell (--table).";
inline constexpr const char kCheckNeedsRows[] = "nem ellen\xF5rizhet\xF5 az adatb\xE1zisban: a sorok kellenek hozz\xE1 (--in-database n\xE9lk\xFCl)";
// Has no {rows}, unlike kTableHeading, because the rows stream past during the check and their
// number isn't known when the heading is printed.
inline constexpr const char kTableHeadingColumns[] = "T\xE1" "bla: {source}: {columns} oszlop (a sorok az ellen\xF5rz\xE9s alatt folynak \xE1t, nem ker\xFClnek mem\xF3ri\xE1" "ba)";
inline constexpr const char kNoDecompositionTable[] = "Nincs meg\xEDt\xE9lend\xF5 felbont\xE1s: a feladat a t\xE1" "bla rel\xE1" "ci\xF3ja a benne tal\xE1lt f\xFCgg\xF5s\xE9gekkel";
inline constexpr const char kRowLeftOut[] = "Kimarad (a t\xE1" "bl\xE1" "ban nincs ilyen oszlop):";
inline constexpr const char kHelpArmstrong[] = "Armstrong-rel\xE1" "ci\xF3 a F\xC1JL-ba (CSV): egy t\xE1" "bla, amelyben\npontosan a f\xFCgg\xF5s\xE9gekb\xF5l k\xF6vetkez\xF5k teljes\xFClnek";
inline constexpr const char kArmstrongNotWritten[] = "Az Armstrong-rel\xE1" "ci\xF3 nem \xEDrhat\xF3 ki";
// {closed} is the number of closed sets the rows were built from. Rows that agree exactly on
// closed sets satisfy the implied dependencies and break the others, which is what "exactly"
// promises here.
inline constexpr const char kArmstrongHeading[] = "Armstrong-rel\xE1" "ci\xF3 ({rows} sor, {closed} z\xE1rt halmazb\xF3l): pontosan a f\xFCgg\xF5s\xE9gekb\xF5l k\xF6vetkez\xF5k teljes\xFClnek benne";
// The number of closed sets can grow exponentially with the names, so it has a limit. No partial
// table is offered, because with closed sets left out, dependencies that don't follow could appear
// to hold.
inline constexpr const char kArmstrongStopped[] = "Nem k\xE9sz\xFClt Armstrong-rel\xE1" "ci\xF3: a z\xE1rt halmazok sz\xE1ma t\xFAll\xE9pte a korl\xE1tot ({budget}, --max-subsets).";
inline constexpr const char kArmstrongTooWide[] = "Nem k\xE9sz\xFClt Armstrong-rel\xE1" "ci\xF3: legfeljebb 64 n\xE9vre k\xE9sz\xFCl.";
inline constexpr const char kArmstrongNoFile[] = "nincs mit ki\xEDrni: nem k\xE9sz\xFClt Armstrong-rel\xE1" "ci\xF3";
inline constexpr const char kHelpDdl[] = "a felbont\xE1s SQL-k\xE9nt a F\xC1JL-ba: t\xE1" "bl\xE1k kulcsokkal \xE9s idegen\nkulcsokkal, triggerek az el nem \xF5rz\xF6tt f\xFCgg\xF5s\xE9gekre; t\xE1" "bl\xE1val\n(--table) a sorok \xE1tvitele \xE9s a bizony\xEDt\xE1s lek\xE9rdez\xE9sei";
inline constexpr const char kHelpDialect[] = "az SQL nyelvj\xE1r\xE1sa: sqlite (alapb\xF3l) vagy postgresql";
inline constexpr const char kValueDialect[] = "NYELV";
inline constexpr const char kDdlNotWritten[] = "Az SQL-terv nem \xEDrhat\xF3 ki";
inline constexpr const char kDdlNoFile[] = "nincs mit ki\xEDrni: nincs komponens";
inline constexpr const char kDdlHeading[] = "SQL-terv ({dialect}): {tables} t\xE1" "bla, {keys} idegen kulcs, {triggers} trigger";
// The cells before and after show what the decomposition saves. Ten rows of A,B,C are 30 cells;
// split into A,B with 10 rows and B,C with 3 they are 20 + 6 = 26.
inline constexpr const char kDdlMigration[] = "A t\xE1" "bla sorai \xE1tker\xFClnek a komponensekbe; cell\xE1k: {before} el\xF5tte, {after} ut\xE1na.";
inline constexpr const char kDdlUnknownDialect[] = "ismeretlen SQL-nyelvj\xE1r\xE1s (sqlite vagy postgresql)";
inline constexpr const char kDiscoverProgress[] = "f\xFCgg\xF5s\xE9gek keres\xE9se: {size} nev\xFB bal oldalak ellen\xF5rz\xE9se, {found} jel\xF6lt";
inline constexpr const char kHelpSchema[] = "egy adatb\xE1zis terve a feladat: CREATE TABLE utas\xEDt\xE1sok\n(.sql f\xE1jl), SQLite-f\xE1jl vagy PostgreSQL-kapcsolat; minden\nt\xE1" "bla egy komponens, minden kulcs egy f\xFCgg\xF5s\xE9g (egy\nfeladatf\xE1jl f\xFCgg\xF5s\xE9gei hozz\xE1" "ad\xF3" "dnak)";
inline constexpr const char kSchemaUnreadable[] = "A s\xE9ma nem olvashat\xF3";
// Columns are named with their table, so equal names in two tables don't merge by accident. A
// foreign key takes the name of the column it refers to, and that shared name is what lets the
// components join.
inline constexpr const char kSchemaHeading[] = "S\xE9ma: {source}: {tables} t\xE1" "bla (az oszlopok neve t\xE1" "bla.oszlop; az idegen kulcs a hivatkozott oszlop nev\xE9t kapja)";
inline constexpr const char kSchemaNote[] = "Nem olvasva:";
inline constexpr const char kHelpWhy[] = "sorok, amelyek megmutatj\xE1k, mi\xE9rt sz\xE1m\xEDt: anom\xE1li\xE1k a BCNF\nalatti komponensekben, az elvesz\xF5 f\xFCgg\xF5s\xE9g megs\xE9rt\xE9se a\nkomponensek \xF6sszekapcsol\xE1s\xE1" "ban, a t\xE1" "bla saj\xE1t\n\xF6sszekapcsol\xE1s\xE1nak hamis sorai; SQL-szkriptk\xE9nt a F\xC1JL-ba";
inline constexpr const char kWhyNotWritten[] = "A p\xE9ldasorok szkriptje nem \xEDrhat\xF3 ki";
// Not a failure of writing: with the components in BCNF and the decomposition lossless and
// preserving, there is no fault for rows to demonstrate.
inline constexpr const char kWhyNoFile[] = "nincs mit ki\xEDrni: minden komponens BCNF-ben van, \xE9s a felbont\xE1s vesztes\xE9gmentes \xE9s f\xFCgg\xF5s\xE9g\xF5rz\xF5";
inline constexpr const char kWhyAnomaly[] = "{component}: nem BCNF, mert {dependency} bal oldala nem szuperkulcs. K\xE9t sor, amely ugyanazt a t\xE9nyt ism\xE9tli:";
// Together with the next two texts this shows the three classic anomalies on the rows printed
// before it. Here a fact is stored twice, and changing one copy leaves the two rows in
// contradiction.
inline constexpr const char kWhyUpdate[] = "M\xF3" "dos\xEDt\xE1s: ha csak az els\xF5 sorban lesz {value}, a k\xE9t sor ellentmond egym\xE1snak ({dependency}).";
inline constexpr const char kWhyInsert[] = "Besz\xFAr\xE1s: a(z) {fact} t\xE9ny nem t\xE1rolhat\xF3 a kulcs ({key}) \xE9rt\xE9ke n\xE9lk\xFCl.";
inline constexpr const char kWhyDelete[] = "T\xF6rl\xE9s: ha mindk\xE9t sort t\xF6rlik, a(z) {fact} t\xE9ny is elv\xE9sz.";
// Each component's rows respect its own keys, yet the joined rows break the dependency. That is
// why checks on single tables can't enforce a lost dependency.
inline constexpr const char kWhyLost[] = "{dependency} elv\xE9sz: a komponensek saj\xE1t kulcsai elfogadj\xE1k ezeket a sorokat, az \xF6sszekapcsol\xE1suk m\xE9gis megs\xE9rti:";
inline constexpr const char kWhyJoined[] = "Az \xF6sszekapcsol\xE1s k\xE9t sora:";
inline constexpr const char kWhySpurious[] = "A t\xE1" "bla saj\xE1t \xF6sszekapcsol\xE1sa {count} hamis sort ad (a t\xE1" "bl\xE1" "ban nincsenek), p\xE9ld\xE1ul:";
// Says deliberately that it holds for these rows. A table can rejoin exactly by chance although
// the decomposition is lossy for other contents, so this must not be read as a lossless verdict.
inline constexpr const char kWhySpuriousNone[] = "A t\xE1" "bla saj\xE1t \xF6sszekapcsol\xE1sa pontosan a t\xE1" "bla sorait adja: ezeken a sorokon nincs vesztes\xE9g.";
inline constexpr const char kPageTableRead[] = "T\xE1" "bla: {rows} sor, {columns} oszlop; a benne teljes\xFCl\xF5 {found} minim\xE1lis f\xFCgg\xF5s\xE9g a feladat.";
inline constexpr const char kMissingDialect[] = "a kapcsol\xF3hoz sqlite vagy postgresql kell";
// Gives the line where the row begins, since a quoted field may contain line breaks and the row
// can end much later. The two limits, 16 MB and 100 000 fields, are written in the text and have
// to match the reader's.
inline constexpr const char kTableRowTooLong[] = "a(z) {line}. sorban kezd\xF5" "d\xF5 sor nagyobb a megengedettn\xE9l (16 MB vagy 100 000 mez\xF5)";
inline constexpr const char kTableUtf16TooLarge[] = "UTF-16-ban 256 MB-n\xE1l nagyobb: mentse UTF-8-k\xE9nt";
inline constexpr const char kWebDdl[] = "SQL-terv (CREATE TABLE, triggerek)";
inline constexpr const char kWebWhy[] = "Sorok, amelyek megmutatj\xE1k, mi\xE9rt";
inline constexpr const char kPageCopyFile[] = "M\xE1sol\xE1s";
inline constexpr const char kPageFileCopied[] = "A v\xE1g\xF3lapra m\xE1solva";
inline constexpr const char kPageTableFromText[] = "A sz\xF6veg mint t\xE1" "bla (CSV)";
inline constexpr const char kPageUseFound[] = "A tal\xE1lt f\xFCgg\xF5s\xE9gek legyenek a feladat";
inline constexpr const char kPageTableFound[] = "A t\xE1" "bl\xE1" "ban teljes\xFCl\xF5 minim\xE1lis f\xFCgg\xF5s\xE9gek";
inline constexpr const char kPageTableChecks[] = "A feladat f\xFCgg\xF5s\xE9gei a t\xE1" "bla sorain";
inline constexpr const char kPageCheckHolds[] = "teljes\xFCl";
// The page marks the offending rows in colour, so this text points to them. The command line's
// counterpart, kCheckFdFails, quotes them instead.
inline constexpr const char kPageCheckFails[] = "nem teljes\xFCl; a kiemelt sorok s\xE9rtik";
inline constexpr const char kPageRowsShown[] = "az els\xF5 {shown} sor, \xF6sszesen {rows}";
inline constexpr const char kPageTable[] = "T\xE1" "bla";
// The count is a lower bound, because counting stopped at the budget. It ends with a semicolon and
// a space like kStepsSummarized, so the limit and kStepsSummarizedTail can follow either of them.
inline constexpr const char kStepsPastBudget[] = "T\xF6" "bb mint {count} cella v\xE1ltozott, a sz\xE1mol\xE1s itt meg\xE1llt; ";
// Prevents a false reading: past the budget the first row of distinguished symbols wasn't looked
// for, so its number is missing without implying that there is no such row.
inline constexpr const char kAllARowNotSought[] = "Hogy melyik az els\xF5 csupa a sor, azt {count} cellav\xE1ltoz\xE1son t\xFAl nem kereste.";
inline constexpr const char kTableReadProgress[] = "a t\xE1" "bla olvas\xE1sa: {rows} sor";
inline constexpr const char kPageDownloadScript[] = "SQL-szkript let\xF6lt\xE9se";
}  // namespace morvelin::text
// clang-format on
