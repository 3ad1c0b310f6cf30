// The extension object driven directly, as the shell drives it: class factory, reference counts,
// IDispatch over the type library, Initialize and QueryContextMenu.
#include <windows.h>
#include <shellapi.h>
#include <shlobj.h>

#include <gtest/gtest.h>

#include "drop_data_object.h"
#include "shellext/burrowkit_ids.h"
#include "shellext_test_support.h"

namespace tw::test {
namespace {

// Releases a COM pointer at the end of its scope.
template <typename T>
class CComRef {
  public:
    CComRef() = default;
    ~CComRef() { Reset(); }
    CComRef(const CComRef&) = delete;
    CComRef& operator=(const CComRef&) = delete;
    void Reset() {
        if (p)
            p->Release();
        p = nullptr;
    }
    // Hands the address of p to a creating call; p must be empty first or its old reference is
    // lost, which is why a CComRef is Reset before reuse.
    void** Out() { return reinterpret_cast<void**>(&p); }
    T* operator->() const { return p; }
    T* p = nullptr;
};

class ShellExtensionObject : public ::testing::Test {
  protected:
    // The library is checked before COM starts; TearDown pairs CoUninitialize with this call.
    void SetUp() override {
        ASSERT_TRUE(extension.Loaded());
        CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED);
    }
    void TearDown() override { CoUninitialize(); }

    // Loaded when the fixture is constructed, before SetUp runs.
    CLoadedExtension extension{ExtensionBesideTests()};
};

TEST_F(ShellExtensionObject, LibraryStaysLoadedWhileAnInstanceFactoryOrLockLives) {
    EXPECT_EQ(extension.CanUnloadNow(), S_OK);

    CComRef<IClassFactory> factory;
    ASSERT_EQ(extension.GetClassObject(kBurrowkitClsid, IID_IClassFactory, factory.Out()), S_OK);
    // A live class factory alone keeps the library loaded.
    EXPECT_EQ(extension.CanUnloadNow(), S_FALSE);

    CComRef<IUnknown> instance;
    ASSERT_EQ(factory->CreateInstance(nullptr, IID_IUnknown, instance.Out()), S_OK);
    // The lock counts apart from object references: once the factory is released, the instance and
    // the lock each still hold the library.
    EXPECT_EQ(factory->LockServer(TRUE), S_OK);
    factory.Reset();
    EXPECT_EQ(extension.CanUnloadNow(), S_FALSE);  // instance and lock

    instance.Reset();
    EXPECT_EQ(extension.CanUnloadNow(), S_FALSE);  // the lock alone

    // A factory is fetched again only to call LockServer(FALSE); once it is released nothing holds
    // the library.
    ASSERT_EQ(extension.GetClassObject(kBurrowkitClsid, IID_IClassFactory, factory.Out()), S_OK);
    EXPECT_EQ(factory->LockServer(FALSE), S_OK);
    factory.Reset();
    EXPECT_EQ(extension.CanUnloadNow(), S_OK);
}

TEST_F(ShellExtensionObject, FactoryServesOnlyItsClassAndRefusesAggregation) {
    CComRef<IUnknown> none;
    // IID_IUnknown serves as a class id the library does not serve; the out pointer must come back
    // null.
    EXPECT_EQ(extension.GetClassObject(IID_IUnknown, IID_IClassFactory, none.Out()),
              CLASS_E_CLASSNOTAVAILABLE);
    EXPECT_EQ(none.p, nullptr);

    CComRef<IClassFactory> factory;
    ASSERT_EQ(extension.GetClassObject(kBurrowkitClsid, IID_IClassFactory, factory.Out()), S_OK);
    CComRef<IUnknown> outer;
    // This instance only supplies a non-null outer object for the aggregation attempt.
    ASSERT_EQ(factory->CreateInstance(nullptr, IID_IUnknown, outer.Out()), S_OK);
    CComRef<IUnknown> aggregated;
    EXPECT_EQ(factory->CreateInstance(outer.p, IID_IUnknown, aggregated.Out()),
              CLASS_E_NOAGGREGATION);
    EXPECT_EQ(aggregated.p, nullptr);
    CComRef<IUnknown> unsupported;
    // The object does not implement IClassFactory, so asking for it fails and leaves the pointer
    // null.
    EXPECT_EQ(factory->CreateInstance(nullptr, IID_IClassFactory, unsupported.Out()),
              E_NOINTERFACE);
    EXPECT_EQ(unsupported.p, nullptr);
}

TEST_F(ShellExtensionObject, AnswersItsFourInterfacesWithOneIdentity) {
    CComRef<IUnknown> identity;
    ASSERT_EQ(extension.CreateInstance(IID_IUnknown, identity.Out()), S_OK);

    CComRef<IUnknown> own, dispatch, init, menu, other;
    ASSERT_EQ(identity->QueryInterface(kBurrowkitIid, own.Out()), S_OK);
    ASSERT_EQ(identity->QueryInterface(IID_IDispatch, dispatch.Out()), S_OK);
    ASSERT_EQ(identity->QueryInterface(IID_IShellExtInit, init.Out()), S_OK);
    ASSERT_EQ(identity->QueryInterface(IID_IContextMenu, menu.Out()), S_OK);
    // A later context-menu interface is refused.
    EXPECT_EQ(identity->QueryInterface(IID_IContextMenu2, other.Out()), E_NOINTERFACE);
    EXPECT_EQ(own.p, dispatch.p);  // the dual interface is the IDispatch
    EXPECT_EQ(own.p, identity.p);

    // init and menu may be separate pointers, but each must lead back to the identity through
    // IUnknown, as COM identity requires.
    for (IUnknown* each : {init.p, menu.p}) {
        CComRef<IUnknown> back;
        ASSERT_EQ(each->QueryInterface(IID_IUnknown, back.Out()), S_OK);
        EXPECT_EQ(back.p, identity.p);
    }
}

TEST_F(ShellExtensionObject, TypeLibraryResourceDescribesTheClassAndInterface) {
    CComRef<ITypeLib> library;
    // REGKIND_NONE reads the type library from the library file's resources without registering
    // it.
    ASSERT_EQ(LoadTypeLibEx(ExtensionBesideTests().c_str(), REGKIND_NONE,
                            reinterpret_cast<ITypeLib**>(library.Out())),
              S_OK);
    TLIBATTR* attributes = nullptr;
    ASSERT_EQ(library->GetLibAttr(&attributes), S_OK);
    EXPECT_TRUE(IsEqualGUID(attributes->guid, kBurrowkitLibid));
    EXPECT_EQ(attributes->wMajorVerNum, 1);
    EXPECT_EQ(attributes->wMinorVerNum, 0);
    library->ReleaseTLibAttr(attributes);

    CComRef<ITypeInfo> coclass, iface;
    ASSERT_EQ(
        library->GetTypeInfoOfGuid(kBurrowkitClsid, reinterpret_cast<ITypeInfo**>(coclass.Out())),
        S_OK);
    ASSERT_EQ(library->GetTypeInfoOfGuid(kBurrowkitIid, reinterpret_cast<ITypeInfo**>(iface.Out())),
              S_OK);

    // Name and help string, from a library (index -1 is the library itself) or a type.
    auto documentation = [](auto* source, INT member, std::wstring* name, std::wstring* help) {
        // Both strings are copied before they are freed; SysFreeString accepts null, so a missing
        // help string needs no special case.
        BSTR n = nullptr, h = nullptr;
        const HRESULT result = source->GetDocumentation(member, &n, &h, nullptr, nullptr);
        *name = n ? n : L"";
        *help = h ? h : L"";
        SysFreeString(n);
        SysFreeString(h);
        return result;
    };
    std::wstring name, help;
    ASSERT_EQ(documentation(library.p, -1, &name, &help), S_OK);
    EXPECT_EQ(name, L"BURROWKITLib");
    EXPECT_EQ(help, L"Burrowkit 1.0 Type Library");
    ASSERT_EQ(documentation(coclass.p, MEMBERID_NIL, &name, &help), S_OK);
    EXPECT_EQ(name, L"BurrowkitShlExt");
    EXPECT_EQ(help, L"BurrowkitShlExt Class");
    ASSERT_EQ(documentation(iface.p, MEMBERID_NIL, &name, &help), S_OK);
    EXPECT_EQ(name, L"IBurrowkitShlExt");
    EXPECT_EQ(help, L"IBurrowkitShlExt Interface");

    TYPEATTR* type = nullptr;
    ASSERT_EQ(iface->GetTypeAttr(&type), S_OK);
    // The interface is dual, which is why the own interface and IDispatch share one pointer in the
    // identity test.
    EXPECT_TRUE(type->wTypeFlags & TYPEFLAG_FDUAL);
    iface->ReleaseTypeAttr(type);
}

TEST_F(ShellExtensionObject, DispatchOffersOneTypeInfoAndNoMembers) {
    CComRef<IDispatch> dispatch;
    ASSERT_EQ(extension.CreateInstance(IID_IDispatch, dispatch.Out()), S_OK);

    UINT count = 0;
    ASSERT_EQ(dispatch->GetTypeInfoCount(&count), S_OK);
    EXPECT_EQ(count, 1u);

    CComRef<ITypeInfo> info;
    ASSERT_EQ(dispatch->GetTypeInfo(0, 0, reinterpret_cast<ITypeInfo**>(info.Out())), S_OK);
    TYPEATTR* type = nullptr;
    ASSERT_EQ(info->GetTypeAttr(&type), S_OK);
    EXPECT_TRUE(IsEqualGUID(type->guid, kBurrowkitIid));
    // IUnknown has 3 methods and IDispatch 4, so 3 + 4 = 7 leaves none of its own.
    EXPECT_EQ(type->cFuncs, 7);  // IUnknown and IDispatch, nothing of its own
    info->ReleaseTypeAttr(type);

    CComRef<ITypeInfo> beyond;
    // GetTypeInfoCount reported 1, so index 1 is past the end.
    EXPECT_EQ(dispatch->GetTypeInfo(1, 0, reinterpret_cast<ITypeInfo**>(beyond.Out())),
              DISP_E_BADINDEX);

    wchar_t memberName[] = L"Refresh";
    LPOLESTR names[] = {memberName};
    DISPID id = 0;
    // With no members of its own, any name lookup fails and Invoke with dispatch id 1 finds no
    // member.
    EXPECT_EQ(dispatch->GetIDsOfNames(IID_NULL, names, 1, 0, &id), DISP_E_UNKNOWNNAME);
    DISPPARAMS none = {};
    EXPECT_EQ(dispatch->Invoke(1, IID_NULL, 0, DISPATCH_METHOD, &none, nullptr, nullptr, nullptr),
              DISP_E_MEMBERNOTFOUND);
}

TEST_F(ShellExtensionObject, InitializeNeedsFileNames) {
    CComRef<IShellExtInit> init;
    ASSERT_EQ(extension.CreateInstance(IID_IShellExtInit, init.Out()), S_OK);

    CDropDataObject folders({L"D:\\A", L"D:\\B"});
    // This object refuses CF_HDROP, so Initialize gets no file names; a null data object is
    // refused the same way.
    CDropDataObject noFiles({}, false);
    EXPECT_EQ(init->Initialize(nullptr, &folders, nullptr), S_OK);
    EXPECT_EQ(init->Initialize(nullptr, &noFiles, nullptr), E_INVALIDARG);
    EXPECT_EQ(init->Initialize(nullptr, nullptr, nullptr), E_INVALIDARG);
}

TEST_F(ShellExtensionObject, MenuGetsOneItemWithPictureUnlessOnlyTheDefaultIsWanted) {
    CComRef<IShellExtInit> init;
    ASSERT_EQ(extension.CreateInstance(IID_IShellExtInit, init.Out()), S_OK);
    CComRef<IContextMenu> menu;
    ASSERT_EQ(init->QueryInterface(IID_IContextMenu, menu.Out()), S_OK);
    CDropDataObject folders({L"D:\\A"});
    ASSERT_EQ(init->Initialize(nullptr, &folders, nullptr), S_OK);

    struct Case {
        UINT flags;
        UINT index;  // where the shell asks for the item
        int added;
        int position;  // where it lands
    };
    // With two items already in the menu, index 1 puts the new item between them, index 0 before
    // both, and 0xFFFFFFFF past the end lands it at position 2; CMF_DEFAULTONLY, alone or with
    // CMF_EXPLORE, adds nothing.
    const Case cases[] = {
        {CMF_NORMAL, 1, 1, 1},          {CMF_EXPLORE, 0, 1, 0},
        {CMF_NORMAL, 0xFFFFFFFF, 1, 2},  // past the end: appended
        {CMF_DEFAULTONLY, 1, 0, 0},     {CMF_DEFAULTONLY | CMF_EXPLORE, 1, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "flags " << c.flags << ", index " << c.index);
        HMENU popup = CreatePopupMenu();
        AppendMenuW(popup, MF_STRING, 1, L"Открыть");
        AppendMenuW(popup, MF_STRING, 2, L"Свойства");

        // idCmdFirst is 100, so the single item gets id 100; the result's code counts the ids
        // used, 1 or 0.
        const HRESULT result = menu->QueryContextMenu(popup, c.index, 100, 200, c.flags);
        EXPECT_TRUE(SUCCEEDED(result));
        EXPECT_EQ(HRESULT_CODE(result), c.added);
        EXPECT_EQ(GetMenuItemCount(popup), 2 + c.added);
        if (c.added == 1) {
            wchar_t text[64] = {};
            GetMenuStringW(popup, c.position, text, 64, MF_BYPOSITION);
            EXPECT_STREQ(text, L"Tidewrack");
            EXPECT_EQ(GetMenuItemID(popup, c.position), 100u);
            MENUITEMINFOW item = {};
            item.cbSize = sizeof item;
            // MIIM_CHECKMARKS fetches the item's check-mark bitmaps; the unchecked one must be the
            // 16 by 16 picture.
            item.fMask = MIIM_CHECKMARKS;
            EXPECT_TRUE(GetMenuItemInfoW(popup, c.position, TRUE, &item));
            BITMAP picture = {};
            EXPECT_NE(GetObjectW(item.hbmpUnchecked, sizeof picture, &picture), 0);
            EXPECT_EQ(picture.bmWidth, 16);
            EXPECT_EQ(picture.bmHeight, 16);
        }
        DestroyMenu(popup);
    }
}

}  // namespace
}  // namespace tw::test
