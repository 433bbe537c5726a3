// Loading, binding and unloading libraries at run time, and the loader's
// failures.
#include <dlfcn.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <ostream>
#include <string>

#include "RunDirectory.h"
#include "dynlib.h"

namespace {

using tarvo::TDynamicLibrary;

// True when the library is mapped in the process. The probe takes a
// reference of its own, which is given back at once.
bool isResident(const std::string& path) {
    void* probe = dlopen(path.c_str(), RTLD_NOW | RTLD_NOLOAD);
    if (!probe) return false;
    dlclose(probe);
    return true;
}

using AnswerFn = int (*)();

TEST(DynamicLibrary, StartsEmptyAndUnloaded) {
    TDynamicLibrary lib;
    EXPECT_EQ(lib.FileName(), "");
    EXPECT_FALSE(lib.IsLoaded());
}

TEST(DynamicLibrary, LoadsBindsAndUnloads) {
    TDynamicLibrary lib;
    lib.SetFileName(TARVO_TESTLIB_ANSWER);
    lib.Load();
    ASSERT_TRUE(lib.IsLoaded());
    EXPECT_TRUE(lib.LoadError().empty());
    auto answer = reinterpret_cast<AnswerFn>(lib.GetProc("tarvo_test_answer"));
    ASSERT_NE(answer, nullptr);
    EXPECT_EQ(answer(), 42);

    lib.Unload();
    EXPECT_FALSE(lib.IsLoaded());
    EXPECT_FALSE(isResident(TARVO_TESTLIB_ANSWER));
}

TEST(DynamicLibrary, LoadTwiceLoadsOnce) {
    TDynamicLibrary lib;
    lib.SetFileName(TARVO_TESTLIB_ANSWER);
    lib.Load();
    lib.Load();
    // A second binding would keep the library mapped after one unload.
    lib.Unload();
    EXPECT_FALSE(isResident(TARVO_TESTLIB_ANSWER));
    lib.Unload();  // nothing left to do
    EXPECT_FALSE(lib.IsLoaded());
}

TEST(DynamicLibrary, SetFileNameUnloadsTheOldLibrary) {
    TDynamicLibrary lib;
    lib.SetFileName(TARVO_TESTLIB_ANSWER);
    lib.Load();
    lib.SetFileName("/nowhere/other.so");
    EXPECT_FALSE(lib.IsLoaded());
    EXPECT_EQ(lib.FileName(), "/nowhere/other.so");
    EXPECT_FALSE(isResident(TARVO_TESTLIB_ANSWER));
}

TEST(DynamicLibrary, DestructorUnloads) {
    {
        TDynamicLibrary lib;
        lib.SetFileName(TARVO_TESTLIB_ANSWER);
        lib.Load();
        ASSERT_TRUE(isResident(TARVO_TESTLIB_ANSWER));
    }
    EXPECT_FALSE(isResident(TARVO_TESTLIB_ANSWER));
}

TEST(DynamicLibrary, UnknownEntryPointIsNullWithoutError) {
    TDynamicLibrary lib;
    lib.SetFileName(TARVO_TESTLIB_ANSWER);
    lib.Load();
    EXPECT_EQ(lib.GetProc("no_such_entry"), nullptr);
    // Names are matched exactly: no case folding, no decoration added.
    EXPECT_EQ(lib.GetProc("TARVO_TEST_ANSWER"), nullptr);
    EXPECT_EQ(lib.GetProc("_tarvo_test_answer"), nullptr);
    EXPECT_NE(lib.GetProc("tarvo_test_answer"), nullptr);
}

// Failures that leave the loader unloaded without an error of their own;
// the next GetProc reports "Library is not open".
struct QuietCase {
    const char* name;
    const char* file;  // without a slash: made inside the test's directory
};

// Test listings show the case's name, not its bytes.
void PrintTo(const QuietCase& c, std::ostream* os) { *os << c.name; }

class QuietLoadFailure : public ::testing::TestWithParam<QuietCase> {};

TEST_P(QuietLoadFailure, GetProcThenReportsNotOpen) {
    tarvo::ScopedRunDirectory dir;
    { std::ofstream("not-a-library.so") << "plain text, not a shared library\n"; }
    std::string file = GetParam().file;
    if (!file.empty() && file.find('/') == std::string::npos) file = (dir.path() / file).string();

    TDynamicLibrary lib;
    lib.SetFileName(file);
    EXPECT_NO_THROW(lib.Load());
    EXPECT_FALSE(lib.IsLoaded());
    EXPECT_FALSE(lib.LoadError().empty());
    try {
        lib.GetProc("tarvo_test_answer");
        FAIL() << "GetProc on an unloaded library must fail";
    } catch (const tarvo::EDLLNotOpenError& e) {
        EXPECT_STREQ(e.what(), "Library is not open");
    }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, QuietLoadFailure,
    ::testing::Values(QuietCase{"NoSuchFile", "/nonexistent/dir/libnothing.so"},
                      QuietCase{"NotASharedLibrary", "not-a-library.so"},
                      // an empty name must not bind the running program
                      QuietCase{"EmptyName", ""}),
    [](const ::testing::TestParamInfo<QuietCase>& info) { return std::string(info.param.name); });

TEST(DynamicLibrary, GetProcBeforeAnyLoadIsCaughtAsTheFamilyRoot) {
    TDynamicLibrary lib;
    try {
        lib.GetProc("anything");
        FAIL() << "expected an error";
    } catch (const tarvo::EDLLError& e) {
        EXPECT_STREQ(e.what(), "Library is not open");
    }
}

TEST(DynamicLibrary, MissingDependencyRaisesFileNotFound) {
    TDynamicLibrary lib;
    lib.SetFileName(TARVO_TESTLIB_NEEDS_HELPER);
    try {
        lib.Load();
        FAIL() << "expected EFileNotFoundError";
    } catch (const tarvo::EFileNotFoundError& e) {
        EXPECT_STREQ(e.what(), "Library could not be located");
    }
    EXPECT_FALSE(lib.IsLoaded());
    EXPECT_NE(lib.LoadError().find("platform_testlib_helper"), std::string::npos)
        << lib.LoadError();
}

TEST(DynamicLibrary, UnresolvedSymbolRaisesInitError) {
    TDynamicLibrary lib;
    lib.SetFileName(TARVO_TESTLIB_UNRESOLVED);
    try {
        lib.Load();
        FAIL() << "expected EInitError";
    } catch (const tarvo::EInitError& e) {
        EXPECT_STREQ(e.what(), "Library failed to properly initialize");
    }
    EXPECT_FALSE(lib.IsLoaded());
    EXPECT_FALSE(isResident(TARVO_TESTLIB_UNRESOLVED));
}

TEST(DynamicLibrary, LoadsAgainAfterAFailedLoad) {
    TDynamicLibrary lib;
    lib.SetFileName("/nonexistent/libnothing.so");
    lib.Load();
    EXPECT_FALSE(lib.LoadError().empty());
    lib.SetFileName(TARVO_TESTLIB_ANSWER);
    lib.Load();
    EXPECT_TRUE(lib.IsLoaded());
    EXPECT_TRUE(lib.LoadError().empty());
}

}  // namespace
