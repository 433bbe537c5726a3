// Tests of the recent-file captions: long paths shortened in the middle, "&" kept visible.
#include <gtest/gtest.h>

#include "RecentMenu.h"

using namespace mainlogic;

TEST(ShortenPathMiddle, CaseTable) {
    struct Case {
        const char* path;
        std::size_t max;
        const char* shown;
    } cases[] = {
        {"/home/user/pile.tv6d", 20, "/home/user/pile.tv6d"},  // fits
        {"/home/user/projects/2015/wharf/pile.tv6d", 30, "/home/.../2015/wharf/pile.tv6d"},
        {"/home/user/projects/2015/wharf/pile.tv6d", 38, "/home/.../2015/wharf/pile.tv6d"},
        {"/home/user/projects/2015/wharf/pile.tv6d", 29, "/home/.../wharf/pile.tv6d"},
        {"/home/user/projects/2015/wharf/pile.tv6d", 24, "/home/.../pile.tv6d"},
        {"docs/projects/2015/wharf/pile.tv6d", 25, "docs/.../wharf/pile.tv6d"},
        // No room for the first folder.
        {"/a-very-long-first-folder/x/pile.tv6d", 20, ".../pile.tv6d"},
        // A name too long by itself keeps its beginning and its extension.
        {"/home/user/an-extremely-long-project-name.tv6d", 24, ".../an-extrem...ame.tv6d"},
        {"an-extremely-long-project-name.tv6d", 20, "an-extrem...ame.tv6d"},
        // Characters, not bytes: "ü" is one.
        {"/home/jürgen/pfähle/süd/pile.tv6d", 33, "/home/jürgen/pfähle/süd/pile.tv6d"},
        {"/home/jürgen/pfähle/südhafen/pile.tv6d", 30, "/home/.../südhafen/pile.tv6d"},
        {"/x/üüüüüüüüüüüüüüüüüüüüüüüü.tv6d", 16, ".../üüüüü...tv6d"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        const std::string shown = ShortenPathMiddle(c.path, c.max);
        EXPECT_EQ(shown, c.shown);
    }
}

TEST(RecentItemText, NumberShortenedPathAndAmpersand) {
    const std::string deep =
        "/srv/share/" + std::string(40, 'd') + "/" + std::string(40, 'e') + "/site/pile.tv6d";
    const std::string text = RecentItemText(2, deep, "/home/user");
    EXPECT_EQ(text, "3 /srv/.../site/pile.tv6d");
    EXPECT_EQ(RecentItemText(0, "/home/user/p.tv6d", "/home/user"), "1 p.tv6d");
    EXPECT_EQ(RecentItemText(9, "/x/R&D/p&q.tv6d", "/home"), "10 /x/R&&D/p&&q.tv6d");
    // However long the path, the caption keeps to its room.
    const std::string longest = "/" + std::string(200, 'a') + "/" + std::string(200, 'b') + ".tv6d";
    EXPECT_LE(RecentItemText(9, longest, "/").size(), 3 + kRecentPathChars);
}
