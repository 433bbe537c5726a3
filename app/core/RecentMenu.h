// RecentMenu: the captions of the File menu's recent-file items, which must not run off the
// screen however long the path.
#pragma once

#include <cstddef>
#include <string>

namespace mainlogic {

// The longest path a recent-file caption shows, in characters.
inline constexpr std::size_t kRecentPathChars = 60;

// The path shortened in the middle to at most maxChars characters (UTF-8
// characters, not bytes). A shorter path stays as it is. Otherwise the first
// folder and as many of the last parts as fit stay, the folders between them
// standing as "...": "/home/.../projects/pile.tv6d"; without room for the
// first folder it goes too (".../pile.tv6d"), and a file name too long by
// itself keeps its beginning and its end ("long-na...e.tv6d").
std::string ShortenPathMiddle(const std::string& path, std::size_t maxChars);

// The caption of recent-file item i (0-based) for a path: its number, a
// blank and the path, the current directory left out, shortened in the
// middle, and with "&" doubled so that the menu shows it and takes no
// mnemonic from it.
std::string RecentItemText(int i, const std::string& path, const std::string& currentDirectory);

}  // namespace mainlogic
