// The file-name list of an engine run ("names.dat"): the version label,
// three banner lines for the report, and the paths of the project, the
// report, the plot data file and the CPT side file, one per CR LF line.
#pragma once

#include <array>
#include <filesystem>
#include <string>

namespace tarvo {

inline constexpr const char* kNamesFileName = "names.dat";
inline constexpr const char* kVersionLabel = "2014.6.10";

inline constexpr const char* kReportExt = ".tv6o";
inline constexpr const char* kPlotDataExt = ".tv6p";
inline constexpr const char* kCptSideExt = ".cpt";

using BannerLines = std::array<std::string, 3>;

// The paths of one run, all derived from the project's path.
struct RunFiles {
    std::string project;
    std::string report;    // ".tv6o"
    std::string plotData;  // ".tv6p"
    std::string cptSide;   // ".cpt"
};

// Replaces the extension of the path's last component (from its last dot) by
// ext, or appends ext when that component has none. A dot that opens the
// component ("/x/.tv6d") does not start an extension.
std::string ChangeFileExt(const std::string& path, const std::string& ext);

RunFiles RunFilesFor(const std::string& projectPath);

// The three lines the engine copies into its report banner.
BannerLines DefaultBannerLines();

// The whole file as it is written: eight lines, each ended by CR LF.
// Throws std::runtime_error when a line would hold a CR or LF of its own,
// which would shift every later line of the list.
std::string NamesFileText(const std::string& projectPath,
                          const BannerLines& banner = DefaultBannerLines());

// Writes (overwrites) the list into file. Throws std::runtime_error naming
// the file when it cannot be written completely.
void WriteNamesFile(const std::filesystem::path& file, const std::string& projectPath,
                    const BannerLines& banner = DefaultBannerLines());

}  // namespace tarvo
