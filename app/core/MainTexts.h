// MainTexts: the fixed texts of the main window: messages, captions, file names beside the program
// and the comments under the project's tables.
#pragma once

#include <string>

namespace mainlogic {

// Texts the main window shows, each kept in one place.
inline constexpr const char* kCaptionPrefix = "TARVO 2014.6.10 - Offshore - ";
inline constexpr const char* kVersionText = "2014.6.10";
inline constexpr const char* kApplicationTitle = "Tarvo 2014";
inline constexpr const char* kProjectFilter =
    "TARVO 2014(*.tv6d)|*.tv6d|TARVO Plus 5(*.tvd)|*.tvd|All Files(*.*)|*.*";
inline constexpr const char* kDefaultExt = "tv6d";
inline constexpr const char* kSaveQuestion = "Do you want to save any changes?";
inline constexpr const char* kSaveErrorText = "An error occured during saving";
inline constexpr const char* kNamesErrorText = "An error occured while writing file names";
inline constexpr const char* kReinitializeText = "Attempt to reinitialize DLL";
inline constexpr const char* kInitializeFailedText = "Attempt to initialize DLL failed";
inline constexpr const char* kCompletedText =
    "Computations are completed. Please, check output file for results or error messages.";
// A stop whose reason the output file gives is followed by the reason lines.
inline constexpr const char* kStoppedText =
    "Computations stopped on bad input. Please, check output file for the reason.";
inline constexpr const char* kStoppedWithoutReportText =
    "Computations stopped before the output file could be written.";
inline constexpr const char* kWordProcessorErrorText =
    "An error occurred in running the Word Processor";
// Where the settings file usually is, for messages when the store cannot tell.
inline constexpr const char* kSettingsFileShown = "~/.config/Velmar/TARVO.conf";
inline constexpr const char* kOffshoreClayComment =
    "PI and YSR are required only for Offshore-Pile Design Methods.";

// Help and manuals beside the program.
inline constexpr const char* kHelpContentsFile = "TARVO_2014.chm";
inline constexpr const char* kUsersManualFile = "TARVO 2014 Users Manual.pdf";
// The technical manual is opened as a document; nothing beside the program
// is ever run as a script.
inline constexpr const char* kTechnicalManualFile = "TARVO 2014 Technical Manual.pdf";

// The maker's addresses.
inline constexpr const char* kWebSite = "https://www.velmarinc.com/";
inline constexpr const char* kSupportMail = "support@velmarinc.com";
inline constexpr const char* kReleaseDate = "04/28/15";

// The comments under the soil layer, sand and clay tables; lines end with CR.
std::string SoilComments();
std::string SandComments();
// The clay table's comments before the offshore line is added.
std::string ClayBaseComments();

}  // namespace mainlogic
