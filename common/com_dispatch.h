// Late-bound COM automation: create an object by ProgID and get, put or call
// its members by name. Texts cross as GBK (code page 936) and byte arrays as
// SAFEARRAYs of bytes. Every failure is a quiet false / empty value.
#pragma once
#include <windows.h>
#include <oaidl.h>

#include <initializer_list>
#include <string>
#include <string_view>

#include "common/codec_core.h"

namespace quavio {

// CoInitialize for the lifetime of the scope, undone only when it took.
class ComScope {
public:
    ComScope();
    ~ComScope();
    ComScope(const ComScope&) = delete;
    ComScope& operator=(const ComScope&) = delete;

private:
    bool initialized_ = false;
};

// An owned VARIANT.
class Variant {
public:
    Variant();
    Variant(int32_t value);
    Variant(bool value);
    Variant(const char* gbk);
    Variant(const std::string& gbk);
    Variant(const Bytes& bytes);  // VT_ARRAY | VT_UI1
    explicit Variant(IDispatch* object);  // adds a reference
    ~Variant();
    Variant(const Variant& o);
    Variant& operator=(const Variant& o);
    Variant(Variant&& o) noexcept;
    Variant& operator=(Variant&& o) noexcept;

    static Variant FromWide(std::wstring_view text);

    VARIANT* get() { return &v_; }
    const VARIANT* get() const { return &v_; }
    bool empty() const { return v_.vt == VT_EMPTY || v_.vt == VT_NULL; }

    // Conversions that give 0 / "" / no bytes when the value does not convert.
    int32_t ToInt() const;
    std::string ToText() const;  // GBK
    std::wstring ToWide() const;
    Bytes ToBytes() const;       // a byte array, or the bytes of a text
    IDispatch* ToDispatch() const;  // borrowed

private:
    VARIANT v_;
};

// An owned IDispatch pointer.
class Dispatch {
public:
    Dispatch() = default;
    explicit Dispatch(IDispatch* p, bool add_ref = true);
    ~Dispatch();
    Dispatch(const Dispatch& o);
    Dispatch& operator=(const Dispatch& o);
    Dispatch(Dispatch&& o) noexcept;
    Dispatch& operator=(Dispatch&& o) noexcept;

    // A new in-process or local server object; empty when it cannot be made.
    static Dispatch Create(const wchar_t* prog_id);

    IDispatch* get() const { return p_; }
    explicit operator bool() const { return p_ != nullptr; }
    void Reset();

    // Property get with optional index arguments (Item(3), SubMatches(0)).
    bool Get(const wchar_t* name, Variant* out, std::initializer_list<Variant> index = {}) const;
    Variant Get(const wchar_t* name, std::initializer_list<Variant> index = {}) const;
    Dispatch GetObject(const wchar_t* name, std::initializer_list<Variant> index = {}) const;
    // Property put; index arguments come first (Option(6) = false).
    bool Put(const wchar_t* name, const Variant& value, std::initializer_list<Variant> index = {}) const;
    // Method call with its arguments in order; result optional.
    bool Call(const wchar_t* name, std::initializer_list<Variant> args = {}, Variant* result = nullptr) const;

    // HRESULT of the last failed member access (0 after a success).
    HRESULT last_error() const { return last_error_; }

private:
    bool Invoke(const wchar_t* name, WORD flags, const Variant* args, size_t count, bool put,
                Variant* result) const;

    IDispatch* p_ = nullptr;
    mutable HRESULT last_error_ = S_OK;
};

}  // namespace quavio
