#include "platform/com/comserver.h"

#include <gtest/gtest.h>

namespace {

class IProbe : public IUnknown {
public:
    static constexpr IID iid = {0x11111111, 0x2222, 0x3333, {4, 4, 5, 5, 5, 5, 5, 5}};
    virtual int value() = 0;

protected:
    ~IProbe() = default;
};
constexpr CLSID kProbeClass = {0x66666666, 0x7777, 0x8888, {9, 9, 9, 9, 9, 9, 9, 9}};

int living = 0;

class Probe final : public ComObject<IProbe> {
public:
    Probe() { ++living; }
    ~Probe() override { --living; }
    int value() override { return 7; }
};

IProbe* create(ClassFactory<Probe>* factory) {
    void* out = nullptr;
    EXPECT_EQ(factory->CreateInstance(nullptr, IProbe::iid, &out), S_OK);
    return static_cast<IProbe*>(out);
}

TEST(ComServer, KeepsObjectsWhileTheServerOrAClientHoldsThem) {
    living = 0;
    {
        ComServer<Probe> server(kProbeClass);
        ASSERT_NE(server.interfaceObject(), nullptr);
        EXPECT_EQ(living, 1);
        EXPECT_EQ(server.canUnloadNow(), S_FALSE);

        // A client's last release leaves the object the exports use.
        ClassFactory<Probe>* first = server.factory();
        IProbe* probe = create(first);
        EXPECT_EQ(probe, server.interfaceObject());
        EXPECT_EQ(probe->Release(), 0u);
        EXPECT_EQ(living, 1);
        EXPECT_EQ(server.interfaceObject()->value(), 7);

        // A new factory brings a new interface object; the first factory keeps its own,
        // and a client holding it keeps it past the server.
        void* out = nullptr;
        ASSERT_EQ(server.getClassObject(kProbeClass, IID_IClassFactory, &out), S_OK);
        EXPECT_NE(out, static_cast<IClassFactory*>(first));
        EXPECT_EQ(living, 2);
        EXPECT_NE(server.interfaceObject(), probe);
        IProbe* kept = create(first);
        EXPECT_EQ(kept, probe);

        // A failed request lets go of the factory's object, unless another holds it.
        void* none = nullptr;
        EXPECT_EQ(server.factory()->CreateInstance(nullptr, IID_IClassFactory, &none),
                  E_NOINTERFACE);
        EXPECT_EQ(living, 2);
        EXPECT_EQ(first->CreateInstance(nullptr, IID_IClassFactory, &none), E_NOINTERFACE);
        EXPECT_EQ(living, 2);
        EXPECT_EQ(kept->Release(), 0u);
        EXPECT_EQ(living, 1);
    }
    EXPECT_EQ(living, 0);
}

} // namespace
