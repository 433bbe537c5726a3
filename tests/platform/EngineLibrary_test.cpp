// The engine library as the program binds it: loaded by path, entered by
// name, and really gone after it is freed, so that every run starts from the
// library's initial state.
#include <dlfcn.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>

#include "RunDirectory.h"
#include "dynlib.h"

namespace {

using EngineEntry = int32_t (*)(int32_t);

TEST(EngineLibrary, EntryIsExportedUnderBothNames) {
    tarvo::TDynamicLibrary engine;
    engine.SetFileName(TARVO_ENGINE_LIBRARY);
    engine.Load();
    ASSERT_TRUE(engine.IsLoaded()) << engine.LoadError();
    void* decorated = engine.GetProc("_ITARVO");
    ASSERT_NE(decorated, nullptr);
    EXPECT_EQ(engine.GetProc("ITARVO"), decorated);
}

TEST(EngineLibrary, OtherRequestsAnswerOneAndTouchNoFile) {
    tarvo::ScopedRunDirectory dir;  // empty: no names.dat to read
    tarvo::TDynamicLibrary engine;
    engine.SetFileName(TARVO_ENGINE_LIBRARY);
    engine.Load();
    ASSERT_TRUE(engine.IsLoaded()) << engine.LoadError();
    auto entry = reinterpret_cast<EngineEntry>(engine.GetProc("_ITARVO"));
    ASSERT_NE(entry, nullptr);
    for (int32_t request : {11, 0, 1, 9, -10}) {
        EXPECT_EQ(entry(request), 1) << "request " << request;
    }
    EXPECT_TRUE(std::filesystem::is_empty(dir.path()));
}

TEST(EngineLibrary, IsGoneAfterUnload) {
    tarvo::TDynamicLibrary engine;
    engine.SetFileName(TARVO_ENGINE_LIBRARY);
    engine.Load();
    ASSERT_TRUE(engine.IsLoaded()) << engine.LoadError();
    auto entry = reinterpret_cast<EngineEntry>(engine.GetProc("_ITARVO"));
    ASSERT_NE(entry, nullptr);
    EXPECT_EQ(entry(11), 1);
    engine.Unload();

    void* still = dlopen(TARVO_ENGINE_LIBRARY, RTLD_NOW | RTLD_NOLOAD);
    EXPECT_EQ(still, nullptr) << "the engine library stays mapped after it was freed";
    if (still) dlclose(still);
}

}  // namespace
