/*
 * Tests the COM side of the curve-fitting library: class factory, reference counts, and the
 * session that the object shares with the plain exported functions. The fixture's helpers obtain
 * the factory and an instance through the same calls a client would make. Tests that release the
 * object or fail to create it then run a complete fit through the exports, to show that these
 * still work.
 */
#include "components/DeridUzi/ideriduzi.h"
#include "tests/components/DeridUzi/fitmodlibrary.h"

namespace {

class FitmodClassTest : public FitmodTest {
protected:
    IClassFactory* classFactory() {
        void* factory = nullptr;
        EXPECT_EQ(lib().DllGetClassObject(CLSID_DeridUzi, IID_IClassFactory, &factory), S_OK);
        return static_cast<IClassFactory*>(factory);
    }
    IDeridUzi* createInstance(IClassFactory* factory) {
        void* object = nullptr;
        EXPECT_EQ(factory->CreateInstance(nullptr, IDeridUzi::iid, &object), S_OK);
        return static_cast<IDeridUzi*>(object);
    }
    // A fit through the exports still works, so they do not stand on a destroyed object.
    void expectExportsWork() {
        const Fit answer = fit({{1, 2}, {2, 4}}, 2);
        EXPECT_EQ(answer.result, 0) << answer.error;
    }
};

TEST_F(FitmodClassTest, HandsOutFactoriesOnlyForItsOwnClass) {
    // `out` starts non-null, so the null checks below prove that a refused request clears the
    // caller's pointer.
    void* out = this;
    // An interface id is passed where a class id belongs, so the class is unknown although the
    // requested interface is a valid one.
    EXPECT_EQ(lib().DllGetClassObject(IDeridUzi::iid, IID_IClassFactory, &out),
              CLASS_E_CLASSNOTAVAILABLE);
    EXPECT_EQ(out, nullptr);

    out = this;
    EXPECT_EQ(lib().DllGetClassObject(CLSID_DeridUzi, IDeridUzi::iid, &out), E_NOINTERFACE);
    EXPECT_EQ(out, nullptr);

    IClassFactory* factory = classFactory();
    ASSERT_NE(factory, nullptr);
    EXPECT_EQ(factory->LockServer(true), E_NOTIMPL);
    EXPECT_EQ(factory->Release(), 0u);
    // The library asks to stay loaded even though the factory's last Release has just returned 0.
    EXPECT_EQ(lib().DllCanUnloadNow(), S_FALSE);
}

TEST_F(FitmodClassTest, OneFactoryHandsOutOneObjectThatOutlivesItsClients) {
    IClassFactory* factory = classFactory();
    ASSERT_NE(factory, nullptr);
    void* out = this;
    int outer = 0;
    // The address of `outer` only has to be non-null: aggregation must be refused before the
    // pointer is used as an interface.
    EXPECT_EQ(factory->CreateInstance(reinterpret_cast<IUnknown*>(&outer), IDeridUzi::iid, &out),
              CLASS_E_NOAGGREGATION);
    EXPECT_EQ(out, nullptr);

    IDeridUzi* first = createInstance(factory);
    IDeridUzi* second = createInstance(factory);
    ASSERT_NE(first, nullptr);
    // Both requests return the same object, each adding a reference, so the count is 2 here;
    // AddRef makes it 3 and Release brings it back to 2.
    EXPECT_EQ(first, second);
    EXPECT_EQ(first->AddRef(), 3u);
    EXPECT_EQ(first->Release(), 2u);

    void* unknown = nullptr;
    EXPECT_EQ(first->QueryInterface(IID_IUnknown, &unknown), S_OK);
    EXPECT_EQ(unknown, first);
    out = this;
    EXPECT_EQ(first->QueryInterface(IID_IClassFactory, &out), E_NOINTERFACE);
    EXPECT_EQ(out, nullptr);

    // The object and the exports share one session.
    EXPECT_EQ(first->Init(host()), 0);
    EXPECT_EQ(lib().QNSetDataSize(1), 0);
    EXPECT_EQ(first->SetDataPoint(1, 1), 0);
    // The size of 1 was announced through the export and the object's call filled that one place,
    // so the export must refuse a second point.
    EXPECT_EQ(lib().QNSetDataPoint(2, 2), 1);
    EXPECT_EQ(first->Exit(), 0);

    // The successful QueryInterface for IUnknown raised the count to 3, while the refused one
    // added nothing. Three releases therefore return 2, 1 and 0.
    EXPECT_EQ(first->Release(), 2u);
    EXPECT_EQ(first->Release(), 1u);
    EXPECT_EQ(first->Release(), 0u);
    expectExportsWork();
    factory->Release();
}

TEST_F(FitmodClassTest, AFailedCreateInstanceLeavesTheExportsWorking) {
    IClassFactory* factory = classFactory();
    ASSERT_NE(factory, nullptr);
    void* out = this;
    EXPECT_EQ(factory->CreateInstance(nullptr, IID_IClassFactory, &out), E_NOINTERFACE);
    EXPECT_EQ(out, nullptr);
    expectExportsWork();

    // The factory makes a new object on the next request.
    IDeridUzi* object = createInstance(factory);
    ASSERT_NE(object, nullptr);
    // A count of 0 after one Release shows that the failed request left no reference behind.
    EXPECT_EQ(object->Release(), 0u);
    expectExportsWork();
    factory->Release();
}

} // namespace
