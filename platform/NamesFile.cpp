// Writer of the file-name list that an engine run reads first.
#include "NamesFile.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <stdexcept>

namespace tarvo {

std::string ChangeFileExt(const std::string& path, const std::string& ext) {
    std::size_t nameStart = path.find_last_of('/');
    nameStart = (nameStart == std::string::npos) ? 0 : nameStart + 1;
    std::size_t dot = path.find_last_of('.');
    // In "/x/pile.tv6d" the name starts at 3 and the dot is at 7, so the stem "/x/pile" is kept.
    // In "/a.b/pile" the dot at 2 lies before the name start at 5 and belongs to a directory, so
    // ext is appended.
    if (dot == std::string::npos || dot <= nameStart) return path + ext;
    return path.substr(0, dot) + ext;
}

RunFiles RunFilesFor(const std::string& projectPath) {
    return RunFiles{projectPath, ChangeFileExt(projectPath, kReportExt),
                    ChangeFileExt(projectPath, kPlotDataExt),
                    ChangeFileExt(projectPath, kCptSideExt)};
}

BannerLines DefaultBannerLines() {
    return {"Axial capacity of driven piles by static and cone-based methods",
            "Capacity profiles, load transfer, t-z and Q-w curves",
            "Load-settlement of the pile under axial load"};
}

std::string NamesFileText(const std::string& projectPath, const BannerLines& banner) {
    const RunFiles files = RunFilesFor(projectPath);
    // The entries carry no labels and are told apart by position alone, so this order must not
    // change.
    const std::string lines[] = {kVersionLabel, banner[0],    banner[1],      banner[2],
                                 files.project, files.report, files.plotData, files.cptSide};
    std::string text;
    for (const std::string& line : lines) {
        if (line.find_first_of("\r\n") != std::string::npos)
            throw std::runtime_error("A line break inside a file-name list entry: " + line);
        text += line;
        text += "\r\n";
    }
    return text;
}

void WriteNamesFile(const std::filesystem::path& file, const std::string& projectPath,
                    const BannerLines& banner) {
    // The text is built before the file is opened, so a rejected entry leaves an existing file
    // untouched.
    const std::string text = NamesFileText(projectPath, banner);
    // Binary mode keeps the CR LF pairs exactly as NamesFileText made them.
    std::FILE* out = std::fopen(file.c_str(), "wb");
    if (!out)
        throw std::runtime_error("Cannot create " + file.string() + ": " + std::strerror(errno));
    bool ok = std::fwrite(text.data(), 1, text.size(), out) == text.size();
    // Saved at once, since fclose may overwrite errno.
    int error = errno;
    // Buffered data may reach the disk only here, so a full disk can show up as a failed close. An
    // earlier write error keeps precedence.
    if (std::fclose(out) != 0 && ok) {
        ok = false;
        error = errno;
    }
    if (!ok)
        throw std::runtime_error("Cannot write " + file.string() + ": " + std::strerror(error));
}

}  // namespace tarvo
