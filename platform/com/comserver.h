// The in-process class server that each shared library is: one class of objects behind
// one interface, handed out by class factories, with one object that the library's own
// exported functions call.
//
// Lifetime: an object counts its clients' references (AddRef/Release) apart from the
// server's own holds (the library's interface object and each factory's object). It is
// destroyed when both reach zero, so a client's last Release never pulls the object from
// under the exports, and a count a client reads is only its own. Factories live as long
// as the server, which is as long as the library stays loaded.
#pragma once

#include "platform/com/comtypes.h"

#include <atomic>
#include <memory>
#include <new>
#include <utility>
#include <vector>

// The reference counting and interface lookup of an object implementing `Interface`,
// which names its identifier as `Interface::iid`.
template <class Interface> class ComObject : public Interface {
public:
    ComObject(const ComObject&) = delete;
    ComObject& operator=(const ComObject&) = delete;

    HRESULT QueryInterface(REFIID riid, void** ppv) override {
        if (!ppv)
            return E_POINTER;
        if (riid == IID_IUnknown || riid == Interface::iid) {
            *ppv = static_cast<Interface*>(this);
            AddRef();
            return S_OK;
        }
        *ppv = nullptr;
        return E_NOINTERFACE;
    }
    std::uint32_t AddRef() override { return ++references_; }
    std::uint32_t Release() override {
        const std::uint32_t left = --references_;
        if (left == 0 && holds_ == 0)
            delete this;
        return left;
    }

    // The server's own references.
    void hold() { ++holds_; }
    void drop() {
        if (--holds_ == 0 && references_ == 0)
            delete this;
    }

protected:
    ComObject() = default;
    virtual ~ComObject() = default;

private:
    std::atomic<std::uint32_t> references_{0};
    std::atomic<std::uint32_t> holds_{0};
};

template <class Object> class ComServer;

// Hands out the server's object. Every successful CreateInstance on one factory hands out
// the same object; constructing a factory makes a new object the library's interface
// object.
template <class Object> class ClassFactory final : public IClassFactory {
public:
    explicit ClassFactory(ComServer<Object>& server) : server_(server) {
        adopt(new (std::nothrow) Object);
        server_.lock();
    }
    ~ClassFactory() {
        if (object_)
            object_->drop();
    }
    ClassFactory(const ClassFactory&) = delete;
    ClassFactory& operator=(const ClassFactory&) = delete;

    HRESULT QueryInterface(REFIID riid, void** ppv) override {
        if (!ppv)
            return E_POINTER;
        if (riid == IID_IUnknown || riid == IID_IClassFactory) {
            *ppv = static_cast<IClassFactory*>(this);
            AddRef();
            return S_OK;
        }
        *ppv = nullptr;
        return E_NOINTERFACE;
    }
    // The server owns its factories, so a count of zero destroys nothing.
    std::uint32_t AddRef() override { return ++references_; }
    std::uint32_t Release() override { return --references_; }

    HRESULT CreateInstance(IUnknown* outer, REFIID riid, void** ppv) override {
        if (!ppv)
            return E_POINTER;
        *ppv = nullptr;
        if (outer)
            return CLASS_E_NOAGGREGATION;
        if (!object_ && !adopt(new (std::nothrow) Object))
            return E_OUTOFMEMORY;
        const HRESULT result = object_->QueryInterface(riid, ppv);
        if (FAILED(result))
            std::exchange(object_, nullptr)->drop();
        return result;
    }
    HRESULT LockServer(bool) override { return E_NOTIMPL; }

    Object* object() const { return object_; }

private:
    bool adopt(Object* object) {
        if (!object)
            return false;
        object->hold();
        object_ = object;
        server_.setInterfaceObject(object);
        return true;
    }

    ComServer<Object>& server_;
    Object* object_ = nullptr;
    std::atomic<std::uint32_t> references_{0};
};

// The library-wide state of one class server: its class identifier, the object the
// exports use, the latest factory and the lock count. A library constructs its server when
// it is loaded, which constructs the first factory.
template <class Object> class ComServer {
public:
    explicit ComServer(const CLSID& clsid) : clsid_(clsid) { makeFactory(); }
    ~ComServer() {
        setInterfaceObject(nullptr);
        factories_.clear();
    }
    ComServer(const ComServer&) = delete;
    ComServer& operator=(const ComServer&) = delete;

    // The object the exported functions forward to; null only when it could not be made.
    Object* interfaceObject() const { return interface_; }
    ClassFactory<Object>* factory() const { return factory_; }

    HRESULT getClassObject(REFCLSID rclsid, REFIID riid, void** ppv) {
        if (!ppv)
            return E_POINTER;
        *ppv = nullptr;
        if (!(rclsid == clsid_))
            return CLASS_E_CLASSNOTAVAILABLE;
        ClassFactory<Object>* made = makeFactory();
        if (!made)
            return E_OUTOFMEMORY;
        return made->QueryInterface(riid, ppv);
    }
    // Every factory construction takes a lock that is never given back, and loading the
    // library constructs one, so the answer stays S_FALSE.
    HRESULT canUnloadNow() const { return locks_ != 0 ? S_FALSE : S_OK; }

    void setInterfaceObject(Object* object) {
        if (object)
            object->hold();
        if (Object* previous = std::exchange(interface_, object))
            previous->drop();
    }
    void lock() { ++locks_; }

private:
    ClassFactory<Object>* makeFactory() {
        try {
            factories_.push_back(std::make_unique<ClassFactory<Object>>(*this));
        } catch (const std::bad_alloc&) {
            return nullptr;
        }
        factory_ = factories_.back().get();
        return factory_;
    }

    CLSID clsid_;
    Object* interface_ = nullptr;
    ClassFactory<Object>* factory_ = nullptr;
    std::atomic<std::int32_t> locks_{0};
    std::vector<std::unique_ptr<ClassFactory<Object>>> factories_;
};

// Runs an exported function's `call` on the server's interface object. Without an object
// there is nothing to forward to, and running out of memory must not leave the library
// through a C caller: both answer 1, the failure result of every export.
template <class Object, class Call>
int CallInterfaceObject(const ComServer<Object>& server, Call call) {
    Object* object = server.interfaceObject();
    if (!object)
        return 1;
    try {
        return call(*object);
    } catch (const std::bad_alloc&) {
        return 1;
    }
}
