// Tests of the Qt platform pieces: settings store, numeric locale switch, file dialog filters.
#include <gtest/gtest.h>

#include <QSettings>
#include <clocale>

#include "FileDialogs.h"
#include "NumericLocale.h"
#include "Settings.h"

TEST(QtSettingsStore, WritesUnderTheProgramsGroupAndReadsBack) {
    tarvo::TQtSettingsStore store;
    store.Write("Word Processor", "/usr/bin/gedit");
    // The key helper turns 1 into "File1", the literal name read back below; the value has a space
    // to show that paths survive it.
    store.Write(tarvo::RecentFileKey(1), "/p/a b.tv6d");
    store.Flush();
    EXPECT_TRUE(store.Exists());
    EXPECT_EQ(store.Read("Word Processor"), "/usr/bin/gedit");
    EXPECT_EQ(store.Read("File1"), "/p/a b.tv6d");
    // A key that was not written reads as an empty string.
    EXPECT_EQ(store.Read("File2"), "");
    // Where another program (or a later version) would find them.
    QSettings raw("Velmar", "TARVO");
    EXPECT_EQ(raw.value("2014.6.10/Word Processor").toString(), "/usr/bin/gedit");
    EXPECT_TRUE(raw.fileName().startsWith(qEnvironmentVariable("XDG_CONFIG_HOME")));
}

TEST(ScopedNumericLocale, SwitchesToCAndRestoresOnEveryPath) {
    // Starting from a locale named other than "C" lets the last check tell a restored locale from
    // one left switched.
    ASSERT_NE(std::setlocale(LC_NUMERIC, "C.utf8"), nullptr);
    tarvo::TProcessNumericLocale locale;
    try {
        tarvo::TScopedNumericLocale dot(locale);
        EXPECT_STREQ(std::setlocale(LC_NUMERIC, nullptr), "C");
        // Unwinding destroys the scoped object before the handler is entered, so the old locale
        // must be back by the check after it.
        throw std::runtime_error("leave by an error");
    } catch (const std::runtime_error&) {
    }
    EXPECT_STREQ(std::setlocale(LC_NUMERIC, nullptr), "C.utf8");
    // The locale belongs to the whole process, so later tests would inherit it.
    std::setlocale(LC_NUMERIC, "C");
}

TEST(FileDialogFilters, ConvertedForQt) {
    // Descriptions and patterns alternate between the bars: six pieces make three filters.
    const auto filters = tarvo::QtNameFilters(
        "TARVO 2014(*.tv6d)|*.tv6d|TARVO Plus 5(*.tvd)|*.tvd|All Files(*.*)|*.*");
    ASSERT_EQ(filters.size(), 3u);
    EXPECT_EQ(filters[0], "TARVO 2014(*.tv6d)");
    EXPECT_EQ(filters[1], "TARVO Plus 5(*.tvd)");
    // "*.*" would hide files without an extension.
    EXPECT_EQ(filters[2], "All Files(*)");
    // A description without its pattern gets it in brackets, with semicolons turned into spaces.
    EXPECT_EQ(tarvo::QtNameFilters("Text|*.txt;*.dat")[0], "Text(*.txt *.dat)");
}
