// The run directory: fresh, current while it lives, gone afterwards, and the
// previous current directory back in every case.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <stdexcept>
#include <string>

#include "RunDirectory.h"
#include "ScopedTmpdir.h"

namespace fs = std::filesystem;

namespace {

// The current directory and TMPDIR belong to the whole process, so the fixture puts both back
// after each test, also after a failed one.
class RunDirectoryTest : public ::testing::Test {
protected:
    void SetUp() override {
        start_ = fs::current_path();
        // Built without an argument, this only records TMPDIR. A test may then set the variable
        // itself and leave the undoing to TearDown.
        tmpdir_.emplace();
    }
    void TearDown() override {
        fs::current_path(start_);
        tmpdir_.reset();
    }
    fs::path start_;
    std::optional<TScopedTmpdir> tmpdir_;
};

TEST_F(RunDirectoryTest, IsFreshAndCurrentWhileItLives) {
    fs::path made;
    {
        tarvo::ScopedRunDirectory dir;
        made = dir.path();
        EXPECT_EQ(fs::current_path(), made);
        EXPECT_EQ(dir.previous(), start_);
        EXPECT_TRUE(fs::is_directory(made));
        EXPECT_TRUE(fs::is_empty(made));
        // The current directory is reported with symbolic links resolved, so the temporary
        // directory is made canonical before the comparison; otherwise a linked /tmp would fail
        // it.
        EXPECT_EQ(made.parent_path(), fs::canonical(fs::temp_directory_path()));
        // A search by rfind from position 0 can match only at the start, so this is a prefix test.
        EXPECT_EQ(made.filename().string().rfind("tarvo-run-", 0), 0u) << made;
    }
    EXPECT_EQ(fs::current_path(), start_);
    EXPECT_FALSE(fs::exists(made));
}

TEST_F(RunDirectoryTest, RemovesWhatTheRunLeftBehind) {
    fs::path made;
    {
        tarvo::ScopedRunDirectory dir;
        made = dir.path();
        std::ofstream("names.dat") << "2014.6.10\r\n";
        // A directory with content cannot be removed by a plain remove, so the clean-up has to be
        // recursive.
        fs::create_directories("sub/deeper");
        std::ofstream("sub/deeper/file.txt") << "x";
    }
    EXPECT_FALSE(fs::exists(made));
    EXPECT_EQ(fs::current_path(), start_);
}

TEST_F(RunDirectoryTest, RestoresWhenTheCallThrows) {
    fs::path made;
    try {
        tarvo::ScopedRunDirectory dir;
        made = dir.path();
        throw std::runtime_error("engine failed");
    } catch (const std::runtime_error&) {
    }
    // Shows that the constructor had finished: had it thrown a runtime_error itself, made would be
    // empty and the next check would pass for nothing.
    EXPECT_FALSE(made.empty());
    EXPECT_FALSE(fs::exists(made));
    EXPECT_EQ(fs::current_path(), start_);
}

TEST_F(RunDirectoryTest, NestedDirectoriesAreDistinctAndUnwindInOrder) {
    tarvo::ScopedRunDirectory outer;
    fs::path inner;
    {
        tarvo::ScopedRunDirectory nested;
        inner = nested.path();
        EXPECT_NE(inner, outer.path());
        // Each object returns to the directory it found, so they must be destroyed in reverse
        // order of creation, as nested scopes do.
        EXPECT_EQ(nested.previous(), outer.path());
    }
    EXPECT_EQ(fs::current_path(), outer.path());
    EXPECT_TRUE(fs::is_directory(outer.path()));
    EXPECT_FALSE(fs::exists(inner));
}

TEST_F(RunDirectoryTest, PreviousDirectoryRemovedMeanwhile) {
    tarvo::ScopedRunDirectory base;  // keeps the test's litter in one place
    fs::create_directory("gone-soon");
    fs::current_path("gone-soon");
    fs::path made;
    {
        tarvo::ScopedRunDirectory dir;
        made = dir.path();
        // Linux lets an empty directory be removed while it is some object's way back, so dir now
        // has no previous directory to return to.
        fs::remove(base.path() / "gone-soon");
    }
    EXPECT_FALSE(fs::exists(made));
    // The fallback is the directory that held the run directory. Staying put is impossible,
    // because the run directory is removed too.
    EXPECT_EQ(fs::current_path(), made.parent_path());
}

TEST_F(RunDirectoryTest, UnusableTemporaryDirectoryFailsCleanly) {
    tarvo::ScopedRunDirectory scratch;
    std::ofstream("a-file") << "x";
    const fs::path notADirectory = scratch.path() / "a-file";
    // TMPDIR now names a regular file, under which no directory can be made. The scratch directory
    // was created before this, so it is not affected.
    setenv("TMPDIR", notADirectory.c_str(), 1);
    EXPECT_THROW(tarvo::ScopedRunDirectory dir, std::runtime_error);
    // A constructor that throws gets no destructor call, so it must leave the current directory as
    // it was.
    EXPECT_EQ(fs::current_path(), scratch.path());
}

}  // namespace
