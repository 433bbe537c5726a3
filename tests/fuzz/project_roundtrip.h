// The project file round trip the project fuzz targets share: a project that
// reads is saved, read again and saved again, and the second pair of files
// must equal the first (what a save writes, a read gives back).
#pragma once

#include <memory>
#include <string>

#include "DataUnit.h"
#include "ProjectTables.h"
#include "fuzz_support.h"

namespace tarvofuzz {

// Reads `project` (with its side file beside it, if any) in the current or
// the older layout; a project that reads must save, and read back the same.
inline void ProjectRoundTrip(const fs::path& project, bool isCurrentFormat) {
    TProjectTables tables;
    std::unique_ptr<TProgramData> read;
    try {
        read = TProgramData::CreateFromFile(tables, project.string(), isCurrentFormat);
    } catch (const EInOutError&) {
        return;  // refused with the reader's message: fine
    }
    FUZZ_CHECK(read->CPTCount == static_cast<int>(read->CPTRows.size()));
    FUZZ_CHECK(read->CPTCount >= 0 && read->CPTCount <= MaxCPTRows);

    const fs::path first = ScratchDir() / "first.tv6d";
    const fs::path second = ScratchDir() / "second.tv6d";
    read->FileName = first.string();
    try {
        read->SaveToFile();
    } catch (const Exception& e) {
        Broken("a project that was read cannot be saved: " + e.Message());
    }

    TProjectTables tablesAgain;
    std::unique_ptr<TProgramData> again;
    try {
        again = TProgramData::CreateFromFile(tablesAgain, first.string(), true);
    } catch (const Exception& e) {
        Broken("a saved project cannot be read: " + e.Message());
    }
    again->FileName = second.string();
    try {
        again->SaveToFile();
    } catch (const Exception& e) {
        Broken("a saved project that was read again cannot be saved: " + e.Message());
    }
    const std::string firstText = ReadFile(first);
    const std::string secondText = ReadFile(second);
    if (firstText != secondText)
        Broken("the project changed on its way through a save and a read:\n--- saved\n" +
               firstText + "--- saved after reading it back\n" + secondText);
    FUZZ_CHECK(ReadFile(TProgramData::SideFileName(first.string())) ==
               ReadFile(TProgramData::SideFileName(second.string())));
}

}  // namespace tarvofuzz
