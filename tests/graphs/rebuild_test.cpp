// Rebuilding a graph again and again, with the event loop running between the builds,
// keeps the program's memory flat: nothing keeps a record of every build.
#include "tests/graphs/graphfixture.h"

#include <malloc.h>

#if defined(__has_feature)
#if __has_feature(address_sanitizer)
#define QV_TEST_ASAN 1
#endif
#endif
#if defined(__SANITIZE_ADDRESS__)
#define QV_TEST_ASAN 1
#endif
#ifdef QV_TEST_ASAN
// The address sanitizer's count of the bytes allocated and not yet freed.
extern "C" std::size_t __sanitizer_get_current_allocated_bytes();
#endif

namespace {

// The bytes the program holds on its heap now.
std::size_t heapInUse() {
#ifdef QV_TEST_ASAN
    return __sanitizer_get_current_allocated_bytes();
#else
    return mallinfo2().uordblks;
#endif
}

TEST_F(GraphTest, RebuildingAGraphHundredsOfTimesKeepsMemoryFlat) {
    GraphData& graph = addGraph("wave");
    addFunction(graph, "f[x]");
    setX(graph, "x", -5, 5, 200);
    enterLine("f[x] = sin[x]*x");

    auto rebuild = [&](int times) {
        for (int i = 0; i < times; ++i) {
            show(graph);
            QTest::qWait(1);
        }
    };
    // The first builds fill the caches that every later build uses.
    rebuild(30);
    const std::size_t before = heapInUse();
    constexpr int rebuilds = 300;
    rebuild(rebuilds);
    const std::size_t after = heapInUse();
    const long long growth = static_cast<long long>(after) - static_cast<long long>(before);
    // A build that kept even 500 bytes would grow by 150 KB here.
    EXPECT_LT(growth, 100 * 1024) << "grew by " << growth / rebuilds << " bytes per build";
    EXPECT_TRUE(errors.Lines.empty());
}

} // namespace
