/*
 * CUniqueHandle owns one value and calls its traits' Close when it is reset, reassigned or
 * destroyed. It compares against Traits::Invalid(), so handles that fail as null and handles that
 * fail as INVALID_HANDLE_VALUE both work. Release gives up ownership without closing, and Put
 * closes the held value and exposes the slot to functions that return handles through
 * out-parameters. CComPtr does the same for COM pointers but can also be copied, with AddRef. Each
 * alias at the end pairs a handle type with its traits; the wrong traits would close the value
 * with the wrong function or test against the wrong empty value.
 */
#pragma once
// Move-only owners for Win32 handles, BSTRs and COM interface pointers. Each traits type knows
// its handle's own invalid value (FindFirstFile and CreateFile give INVALID_HANDLE_VALUE, most
// others null). Used by the Win32 platform backend, the windows and the shell extension alike.
#include <windows.h>
#include <objbase.h>
#include <oleauto.h>

#include <utility>

namespace tw {

template <typename Traits>
class CUniqueHandle {
  public:
    using Handle = typename Traits::Handle;
    CUniqueHandle() = default;
    // Explicit, so a raw handle never becomes owned by accident. An invalid value passed in simply
    // reads as empty.
    explicit CUniqueHandle(Handle handle) : handle_(handle) {}
    ~CUniqueHandle() { Reset(); }
    CUniqueHandle(CUniqueHandle&& other) noexcept : handle_(other.Release()) {}
    CUniqueHandle& operator=(CUniqueHandle&& other) noexcept {
        // The source is released first and then what this object held is closed; the check skips
        // self-assignment.
        if (this != &other)
            Reset(other.Release());
        return *this;
    }
    CUniqueHandle(const CUniqueHandle&) = delete;
    CUniqueHandle& operator=(const CUniqueHandle&) = delete;

    Handle Get() const { return handle_; }
    // True for any value except the traits' invalid one. A CFileHandle from a failed CreateFileW
    // holds INVALID_HANDLE_VALUE and tests false, while a CFileHandle holding null would test
    // true.
    explicit operator bool() const { return handle_ != Traits::Invalid(); }
    // The caller becomes the owner of the returned handle and must close it.
    Handle Release() { return std::exchange(handle_, Traits::Invalid()); }
    // For out-parameters: closes what is held and hands out the slot.
    Handle* Put() {
        Reset();
        return &handle_;
    }
    // The held handle is closed before the new one is stored, so passing the handle already held
    // would leave a closed handle inside.
    void Reset(Handle handle = Traits::Invalid()) {
        if (handle_ != Traits::Invalid())
            Traits::Close(handle_);
        handle_ = handle;
    }

  private:
    Handle handle_ = Traits::Invalid();
};

// For kernel handles whose failure value is null.
struct KernelHandleTraits {
    using Handle = HANDLE;
    static Handle Invalid() { return nullptr; }
    static void Close(Handle h) { ::CloseHandle(h); }
};
// For CreateFileW results, whose failure value is INVALID_HANDLE_VALUE rather than null.
struct FileHandleTraits {
    using Handle = HANDLE;
    static Handle Invalid() { return INVALID_HANDLE_VALUE; }
    static void Close(Handle h) { ::CloseHandle(h); }
};
// Search handles must be closed with FindClose, not CloseHandle.
struct FindHandleTraits {
    using Handle = HANDLE;
    static Handle Invalid() { return INVALID_HANDLE_VALUE; }
    static void Close(Handle h) { ::FindClose(h); }
};
struct RegKeyTraits {
    using Handle = HKEY;
    static Handle Invalid() { return nullptr; }
    static void Close(Handle h) { ::RegCloseKey(h); }
};
// One traits type serves every GDI object, since DeleteObject frees any of them.
template <typename T>
struct GdiObjectTraits {
    using Handle = T;
    static Handle Invalid() { return nullptr; }
    static void Close(Handle h) { ::DeleteObject(h); }
};
struct IconTraits {
    using Handle = HICON;
    static Handle Invalid() { return nullptr; }
    static void Close(Handle h) { ::DestroyIcon(h); }
};
struct MenuTraits {
    using Handle = HMENU;
    static Handle Invalid() { return nullptr; }
    static void Close(Handle h) { ::DestroyMenu(h); }
};
struct BstrTraits {
    using Handle = BSTR;
    static Handle Invalid() { return nullptr; }
    static void Close(Handle h) { ::SysFreeString(h); }
};
// Memory the system allocated for the caller with LocalAlloc or CoTaskMemAlloc.
template <typename T>
struct LocalMemoryTraits {
    using Handle = T;
    static Handle Invalid() { return nullptr; }
    static void Close(Handle h) { ::LocalFree(h); }
};
// For memory that came from CoTaskMemAlloc.
template <typename T>
struct TaskMemoryTraits {
    using Handle = T;
    static Handle Invalid() { return nullptr; }
    static void Close(Handle h) { ::CoTaskMemFree(h); }
};
// FreeLibrary drops one load count of the module; the module stays loaded while other counts
// remain.
struct ModuleTraits {
    using Handle = HMODULE;
    static Handle Invalid() { return nullptr; }
    static void Close(Handle h) { ::FreeLibrary(h); }
};

using CHandle = CUniqueHandle<KernelHandleTraits>;
using CFileHandle = CUniqueHandle<FileHandleTraits>;
using CFindHandle = CUniqueHandle<FindHandleTraits>;
using CRegKey = CUniqueHandle<RegKeyTraits>;
using CFont = CUniqueHandle<GdiObjectTraits<HFONT>>;
using CBrush = CUniqueHandle<GdiObjectTraits<HBRUSH>>;
using CBitmap = CUniqueHandle<GdiObjectTraits<HBITMAP>>;
using CPen = CUniqueHandle<GdiObjectTraits<HPEN>>;
using CBstr = CUniqueHandle<BstrTraits>;
// T is the pointer type itself; for example, CLocalMemory<LPWSTR*> holds the array returned by
// CommandLineToArgvW.
template <typename T>
using CLocalMemory = CUniqueHandle<LocalMemoryTraits<T>>;
template <typename T>
using CTaskMemory = CUniqueHandle<TaskMemoryTraits<T>>;
using CIcon = CUniqueHandle<IconTraits>;
using CMenu = CUniqueHandle<MenuTraits>;
using CModule = CUniqueHandle<ModuleTraits>;

// An owning COM interface pointer.
template <typename T>
class CComPtr {
  public:
    CComPtr() = default;
    ~CComPtr() { Reset(); }
    // A copy adds a reference, so each owner releases exactly once.
    CComPtr(const CComPtr& other) : ptr_(other.ptr_) {
        if (ptr_)
            ptr_->AddRef();
    }
    CComPtr(CComPtr&& other) noexcept : ptr_(std::exchange(other.ptr_, nullptr)) {}
    // The parameter is taken by value, so the copy or move happens at the call. The swap then
    // takes the new pointer, and the old one is released when the parameter dies, which also makes
    // self-assignment work.
    CComPtr& operator=(CComPtr other) noexcept {
        std::swap(ptr_, other.ptr_);
        return *this;
    }
    T* Get() const { return ptr_; }
    T* operator->() const { return ptr_; }
    explicit operator bool() const { return ptr_ != nullptr; }
    // For out-parameters: releases what is held and hands out the slot.
    T** Put() {
        Reset();
        return &ptr_;
    }
    // ptr_ is cleared before Release is called, so anything that reaches this object during the
    // release finds it empty.
    void Reset() {
        if (ptr_)
            std::exchange(ptr_, nullptr)->Release();
    }

  private:
    T* ptr_ = nullptr;
};

}  // namespace tw
