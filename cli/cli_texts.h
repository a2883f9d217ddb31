#pragma once

#include <string>
#include <string_view>

#include "platform/file_error.h"
#include "results/json_writer.h"

namespace ruvo {

// Every text ruvo-count shows on the terminal, in one language. A "%1" or
// "%2" in a text stands for what Fill puts there. The reports are not made
// from these: they stay Japanese whatever the user's language.
struct CliTexts {
    bool japanese;
    std::string_view usage;  // the whole --help text; %1: the counted extensions
    std::string_view seeHelp;
    std::string_view missingValue;    // %1 option
    std::string_view unknownOption;   // %1 option
    std::string_view ambiguousOption;  // %1 option, %2 its candidates
    std::string_view takesNoValue;    // %1 option
    std::string_view badJobs;         // %1 value
    std::string_view badFormat;       // %1 value
    std::string_view badEncoding;     // %1 value
    std::string_view badSortKey;      // %1 value
    std::string_view badRules;        // %1 value
    std::string_view badLanguage;     // %1 value
    std::string_view folderNameIsPath;  // %1 the --exclude-dir value with a slash, %2 it without a trailing one
    std::string_view badOutputName;   // %1 path
    std::string_view outputAndFormat;
    std::string_view noPaths;
    std::string_view encodingWithoutReport;
    std::string_view lfWithoutUtf8;
    std::string_view summaryWithReport;
    std::string_view plainWithoutCsv;
    std::string_view totalsWithReport;
    std::string_view encodingWithPlain;
    std::string_view nulWithoutList;
    std::string_view notWithDiff;      // %1 option
    std::string_view diffNeedsTwo;
    std::string_view notWithExplain;  // %1 option
    std::string_view explainNeedsOne;
    std::string_view diffKindsDiffer;  // %1 the old path, %2 the new
    std::string_view skippedFolder;
    std::string_view brokenLink;
    std::string_view notCounted;
    std::string_view cannotRead;
    std::string_view cannotWrite;
    std::string_view cannotSave;
    std::string_view cannotReadList;
    std::string_view nulInLineList;  // why a list of lines was read no further
    std::string_view notInGitWorkTree;
    std::string_view gitRepositoryNotOwned;    // %1 the repository's folder
    std::string_view cannotReadGitRepository;  // %1 what libgit2 said
    std::string_view standardOutput;
    std::string_view standardInput;
    std::string_view searching;  // %1 files found so far
    std::string_view counting;   // %1 files done, %2 files found so far
    std::string_view comparing;  // %1 pairs done, %2 all pairs
    std::string_view headings[6];  // source, comment, blank, total, ratio, name
    std::string_view languageHeading;   // the names' column of --totals by language
    std::string_view extensionHeading;  // and by extension
    std::string_view lineUnit;     // after each count in the table
    std::string_view oneFile;      // %1 the number 1
    std::string_view files;        // %1 any other number of files
    std::string_view allFiles;     // %1 the files
    std::string_view extensionFiles;  // %1 the extension, %2 its files
    std::string_view noExtension;
    std::string_view noLanguage;  // a file of no counted kind that was all blank
    // --diff: added, changed and deleted source and comment lines, status, name
    std::string_view diffHeadings[8];
    std::string_view statuses[6];  // in the order of DiffStatus
    std::string_view wholeFile;    // %1 the status: compared as one stretch
    // --languages: language, comment markers, extensions and file names
    std::string_view languageHeadings[3];
    std::string_view noComments;
    std::string_view proseLanguage;  // every line not blank is source
    std::string_view column7;        // COBOL's comment lines
    std::string_view column1;        // fixed-form Fortran's
    // Revisions compared, and submodules.
    std::string_view repositoryWithoutDiff;
    std::string_view unknownRevision;   // %1 as written
    std::string_view folderOrRevision;  // %1 as written
    std::string_view bareRepository;
    std::string_view workTree;           // the new side of --diff REV, as reports name it
    std::string_view submoduleLeftOut;   // a submodule in a revision, or not checked out
    std::string_view linkOutOfRevision;  // a link in a revision that leads out of its tree
    std::string_view badCountAs;     // %1 the mapping
    std::string_view countAsNotCompatible;
};

extern const CliTexts kJapaneseTexts;
extern const CliTexts kEnglishTexts;

// Japanese when the first of LC_ALL, LC_MESSAGES and LANG that is set and
// not empty starts with "ja", as setlocale would choose; English otherwise.
// Needs no locale installed, so it holds on a bare system.
const CliTexts& TextsForLocale(const char* lcAll, const char* lcMessages, const char* lang);
const CliTexts& TextsOfEnvironment();

// `text` with %1 and %2 replaced.
std::string Fill(std::string_view text, std::string_view first, std::string_view second = {});

// "N files" in the texts' language.
std::string FileCount(long long files, const CliTexts& texts);

// The help text, naming the extensions that are counted.
std::string UsageText(const CliTexts& texts);

// Why `error` happened, in the texts' language.
std::string ReasonOf(const FileError& error, const CliTexts& texts);

// Why files were not counted, as the JSON gives it, in the texts' language.
ReasonTexts ReasonTextsOf(const CliTexts& texts);

}  // namespace ruvo
