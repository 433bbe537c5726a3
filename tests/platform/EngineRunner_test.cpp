// The engine runner shared by Run Analysis and tarvo-run: one run of the real engine from start to
// clean-up, a run inside a run, and the reasons a binding fails.
#include "EngineRunner.h"

#include <dlfcn.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "NamesFile.h"
#include "NumericLocale.h"
#include "RunDirectory.h"
#include "ScopedTmpdir.h"

namespace fs = std::filesystem;

namespace {

bool EngineMapped() {
    void* handle = dlopen(TARVO_ENGINE_LIBRARY, RTLD_NOW | RTLD_NOLOAD);
    if (!handle) return false;
    dlclose(handle);
    return true;
}

// A scratch directory with a copy of the English example, and a private
// TMPDIR that shows whether a run leaves anything behind.
class EngineRunnerTest : public ::testing::Test {
protected:
    void SetUp() override {
        savedCwd = fs::current_path();
        work = fs::temp_directory_path() /
               ("tarvo-runner-test-" + std::to_string(::getpid()) + "-" +
                ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(work);
        tmp = work / "tmp";
        fs::create_directories(tmp);
        tmpdir.emplace(tmp);
        project = work / "pipe.tv6d";
        fs::copy_file(fs::path(TARVO_EXAMPLES) / "pipe-pile-clay-sand.tv6d", project);
        fs::copy_file(fs::path(TARVO_EXAMPLES) / "pipe-pile-clay-sand.cpt", work / "pipe.cpt");
        recording.current = "de_DE.UTF-8";
    }
    void TearDown() override {
        tmpdir.reset();
        fs::current_path(savedCwd);
        fs::remove_all(work);
    }
    // Nothing of a run is left: library, run directory, locale, current directory.
    void ExpectCleanedUp(const tarvo::TEngineRunner& runner) {
        EXPECT_FALSE(runner.EngineBound());
        EXPECT_FALSE(EngineMapped());
        EXPECT_TRUE(fs::is_empty(tmp)) << "run directory left behind";
        EXPECT_EQ(recording.current, "de_DE.UTF-8");
        EXPECT_EQ(fs::current_path(), savedCwd);
    }

    fs::path savedCwd, work, tmp, project;
    std::optional<TScopedTmpdir> tmpdir;
    tarvo::TRecordingNumericLocale recording;
};

TEST_F(EngineRunnerTest, RunsTheExampleAndCleansUp) {
    tarvo::TEngineRunner runner(recording);
    runner.SetEngineDirectory(fs::path(TARVO_ENGINE_LIBRARY).parent_path());
    std::vector<std::string> steps;
    const tarvo::TEngineResult result = runner.Run(
        project.string(), tarvo::DefaultBannerLines(),
        [&] {
            // During the call the list is in the current directory and the
            // numbers are read with ".".
            steps.push_back("begin");
            EXPECT_TRUE(fs::exists(fs::current_path() / "names.dat"));
            EXPECT_NE(fs::current_path(), savedCwd);
            EXPECT_EQ(recording.current, "C");
        },
        [&] { steps.push_back("end"); },
        [&](int32_t status) {
            steps.push_back("after " + std::to_string(status));
            EXPECT_TRUE(runner.EngineBound());
            EXPECT_TRUE(EngineMapped());
        });
    EXPECT_EQ(result.Call, tarvo::TEngineCall::Called);
    EXPECT_EQ(result.Status, 0);
    EXPECT_EQ(steps, (std::vector<std::string>{"begin", "end", "after 0"}));
    EXPECT_TRUE(fs::exists(work / "pipe.tv6o"));
    EXPECT_TRUE(fs::exists(work / "pipe.tv6p"));
    EXPECT_EQ(recording.sets, (std::vector<std::string>{"C", "de_DE.UTF-8"}));
    ExpectCleanedUp(runner);
}

// A run inside a run is refused, and an error thrown after the call still
// frees the library, removes the list and restores the locale.
TEST_F(EngineRunnerTest, RefusesASecondBindingAndCleansUpAfterAnError) {
    tarvo::TEngineRunner runner(recording);
    runner.SetEngineDirectory(fs::path(TARVO_ENGINE_LIBRARY).parent_path());
    tarvo::TEngineResult inner;
    const tarvo::TEngineResult outer = runner.Run(
        project.string(), tarvo::DefaultBannerLines(), nullptr, nullptr,
        [&](int32_t) { inner = runner.Run(project.string(), tarvo::DefaultBannerLines()); });
    EXPECT_EQ(outer.Call, tarvo::TEngineCall::Called);
    EXPECT_EQ(outer.Status, 0);
    EXPECT_EQ(inner.Call, tarvo::TEngineCall::AlreadyBound);
    EXPECT_FALSE(runner.EngineBound());

    EXPECT_THROW(runner.Run(project.string(), tarvo::DefaultBannerLines(), nullptr, nullptr,
                            [](int32_t) { throw std::runtime_error("failed after the call"); }),
                 std::runtime_error);
    ExpectCleanedUp(runner);
}

// Each way a binding fails names the library tried and the reason.
TEST_F(EngineRunnerTest, BindFailuresGiveThePathAndTheReason) {
    const struct {
        const char* name;
        const char* libraryCopied;  // copied in as libtarvocalc.so; null: none
        const char* reasonPart;
    } cases[] = {
        {"missing", nullptr, "cannot open shared object file: No such file or directory"},
        {"no_entry", TARVO_TESTLIB_ANSWER, "the library has no entry point _ITARVO"},
        {"unresolved", TARVO_TESTLIB_UNRESOLVED, "Library failed to properly initialize: "},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const fs::path dir = work / c.name;
        fs::create_directories(dir);
        if (c.libraryCopied) fs::copy_file(c.libraryCopied, dir / "libtarvocalc.so");
        tarvo::TEngineRunner runner(recording);
        runner.SetEngineDirectory(dir);
        bool called = false;
        const tarvo::TEngineResult result =
            runner.Run(project.string(), tarvo::DefaultBannerLines(), [&] { called = true; });
        EXPECT_EQ(result.Call, tarvo::TEngineCall::BindFailed);
        EXPECT_FALSE(called);
        EXPECT_EQ(result.LibraryPath, (dir / "libtarvocalc.so").string());
        EXPECT_NE(result.Reason.find(c.reasonPart), std::string::npos) << result.Reason;
        ExpectCleanedUp(runner);
    }
    EXPECT_FALSE(fs::exists(work / "pipe.tv6o"));
}

TEST_F(EngineRunnerTest, UnwritableRunDirectoryStopsBeforeBinding) {
    setenv("TMPDIR", (work / "no-such-tmp").c_str(), 1);
    tarvo::TEngineRunner runner(recording);
    runner.SetEngineDirectory(fs::path(TARVO_ENGINE_LIBRARY).parent_path());
    const tarvo::TEngineResult result = runner.Run(project.string(), tarvo::DefaultBannerLines());
    EXPECT_EQ(result.Call, tarvo::TEngineCall::NamesFileFailed);
    EXPECT_FALSE(result.Reason.empty());
    EXPECT_FALSE(fs::exists(work / "pipe.tv6o"));
    ExpectCleanedUp(runner);
}

}  // namespace
