#pragma once
// Texts the platform services show on their own (a print job sent to a PDF file, a program
// that cannot be started, a text file that cannot be shown), in the display language of the
// program's own words (platform/appdata/own_words.h): both languages, Japanese first, until
// the program knows it. A text put in place with SetServiceText holds in every language.

#include <string>
#include <string_view>

namespace verko::services {

enum class ServiceText {
    kPrintedToPdf,        // %1: the PDF file's path
    kPrintFailed,         // %1: the printer or file
    kProgramStartFailed,  // %1: the program's path
    kTextFileUnreadable,  // %1: the file's path
};

// The text in force, with %1 replaced by `argument`.
std::string ServiceMessage(ServiceText which, std::string_view argument);
// Replaces the text (a %1 in it takes the argument); an empty text restores the default.
void SetServiceText(ServiceText which, std::string text);

}  // namespace verko::services
