#include "common/com_dispatch.h"

#include <string.h>

#include <vector>

#include "common/text_convert.h"

namespace quavio {

ComScope::ComScope() {
    HRESULT hr = CoInitialize(nullptr);
    initialized_ = SUCCEEDED(hr);  // S_FALSE (already initialised) also needs its uninit
}

ComScope::~ComScope() {
    if (initialized_) CoUninitialize();
}

Variant::Variant() { VariantInit(&v_); }

Variant::Variant(int32_t value) : Variant() {
    v_.vt = VT_I4;
    v_.lVal = value;
}

Variant::Variant(bool value) : Variant() {
    v_.vt = VT_BOOL;
    v_.boolVal = value ? VARIANT_TRUE : VARIANT_FALSE;
}

Variant::Variant(const char* gbk) : Variant(std::string(gbk ? gbk : "")) {}

Variant::Variant(const std::string& gbk) : Variant() {
    std::wstring w = GbkToWide(gbk);
    v_.vt = VT_BSTR;
    v_.bstrVal = SysAllocStringLen(w.data(), static_cast<UINT>(w.size()));
}

Variant Variant::FromWide(std::wstring_view text) {
    Variant v;
    v.v_.vt = VT_BSTR;
    v.v_.bstrVal = SysAllocStringLen(text.data(), static_cast<UINT>(text.size()));
    return v;
}

Variant::Variant(const Bytes& bytes) : Variant() {
    SAFEARRAY* sa = SafeArrayCreateVector(VT_UI1, 0, static_cast<ULONG>(bytes.size()));
    if (!sa) return;
    void* data = nullptr;
    if (!bytes.empty() && SUCCEEDED(SafeArrayAccessData(sa, &data))) {
        memcpy(data, bytes.data(), bytes.size());
        SafeArrayUnaccessData(sa);
    }
    v_.vt = VT_ARRAY | VT_UI1;
    v_.parray = sa;
}

Variant::Variant(IDispatch* object) : Variant() {
    if (!object) return;
    object->AddRef();
    v_.vt = VT_DISPATCH;
    v_.pdispVal = object;
}

Variant::~Variant() { VariantClear(&v_); }

Variant::Variant(const Variant& o) : Variant() { VariantCopy(&v_, const_cast<VARIANT*>(&o.v_)); }

Variant& Variant::operator=(const Variant& o) {
    if (this != &o) {
        VariantClear(&v_);
        VariantCopy(&v_, const_cast<VARIANT*>(&o.v_));
    }
    return *this;
}

Variant::Variant(Variant&& o) noexcept : v_(o.v_) { VariantInit(&o.v_); }

Variant& Variant::operator=(Variant&& o) noexcept {
    if (this != &o) {
        VariantClear(&v_);
        v_ = o.v_;
        VariantInit(&o.v_);
    }
    return *this;
}

int32_t Variant::ToInt() const {
    VARIANT tmp;
    VariantInit(&tmp);
    int32_t value = 0;
    if (SUCCEEDED(VariantChangeType(&tmp, const_cast<VARIANT*>(&v_), 0, VT_I4))) value = tmp.lVal;
    VariantClear(&tmp);
    return value;
}

std::wstring Variant::ToWide() const {
    if (v_.vt == VT_BSTR) return v_.bstrVal ? std::wstring(v_.bstrVal, SysStringLen(v_.bstrVal)) : std::wstring();
    VARIANT tmp;
    VariantInit(&tmp);
    std::wstring out;
    if (!empty() && SUCCEEDED(VariantChangeType(&tmp, const_cast<VARIANT*>(&v_), 0, VT_BSTR)) && tmp.bstrVal)
        out.assign(tmp.bstrVal, SysStringLen(tmp.bstrVal));
    VariantClear(&tmp);
    return out;
}

std::string Variant::ToText() const { return WideToGbk(ToWide()); }

Bytes Variant::ToBytes() const {
    const VARIANT* v = &v_;
    if (v->vt == (VT_BYREF | VT_VARIANT) && v->pvarVal) v = v->pvarVal;
    if ((v->vt & VT_ARRAY) && (v->vt & VT_TYPEMASK) == VT_UI1) {
        SAFEARRAY* sa = (v->vt & VT_BYREF) ? (v->pparray ? *v->pparray : nullptr) : v->parray;
        if (!sa || SafeArrayGetDim(sa) != 1) return Bytes();
        LONG lo = 0, hi = -1;
        SafeArrayGetLBound(sa, 1, &lo);
        SafeArrayGetUBound(sa, 1, &hi);
        if (hi < lo) return Bytes();
        Bytes out(static_cast<size_t>(hi - lo + 1));
        void* data = nullptr;
        if (FAILED(SafeArrayAccessData(sa, &data))) return Bytes();
        memcpy(out.data(), data, out.size());
        SafeArrayUnaccessData(sa);
        return out;
    }
    std::string text = ToText();
    return Bytes(text.begin(), text.end());
}

IDispatch* Variant::ToDispatch() const {
    if (v_.vt == VT_DISPATCH) return v_.pdispVal;
    if (v_.vt == (VT_BYREF | VT_DISPATCH) && v_.ppdispVal) return *v_.ppdispVal;
    return nullptr;
}

Dispatch::Dispatch(IDispatch* p, bool add_ref) : p_(p) {
    if (p_ && add_ref) p_->AddRef();
}

Dispatch::~Dispatch() { Reset(); }

Dispatch::Dispatch(const Dispatch& o) : Dispatch(o.p_) {}

Dispatch& Dispatch::operator=(const Dispatch& o) {
    if (this != &o) {
        Reset();
        p_ = o.p_;
        if (p_) p_->AddRef();
    }
    return *this;
}

Dispatch::Dispatch(Dispatch&& o) noexcept : p_(o.p_) { o.p_ = nullptr; }

Dispatch& Dispatch::operator=(Dispatch&& o) noexcept {
    if (this != &o) {
        Reset();
        p_ = o.p_;
        o.p_ = nullptr;
    }
    return *this;
}

void Dispatch::Reset() {
    if (p_) p_->Release();
    p_ = nullptr;
}

Dispatch Dispatch::Create(const wchar_t* prog_id) {
    CLSID clsid;
    if (FAILED(CLSIDFromProgID(prog_id, &clsid))) return Dispatch();
    IDispatch* p = nullptr;
    if (FAILED(CoCreateInstance(clsid, nullptr, CLSCTX_INPROC_SERVER | CLSCTX_LOCAL_SERVER, IID_IDispatch,
                                reinterpret_cast<void**>(&p))) ||
        !p)
        return Dispatch();
    return Dispatch(p, false);
}

bool Dispatch::Invoke(const wchar_t* name, WORD flags, const Variant* args, size_t count, bool put,
                      Variant* result) const {
    if (!p_) {
        last_error_ = E_POINTER;
        return false;
    }
    DISPID id = 0;
    LPOLESTR names[1] = {const_cast<LPOLESTR>(name)};
    HRESULT hr = p_->GetIDsOfNames(IID_NULL, names, 1, LOCALE_USER_DEFAULT, &id);
    if (FAILED(hr)) {
        last_error_ = hr;
        return false;
    }
    // DISPPARAMS lists arguments last to first.
    std::vector<VARIANT> list(count);
    for (size_t i = 0; i < count; ++i) list[count - 1 - i] = *args[i].get();
    DISPID put_id = DISPID_PROPERTYPUT;
    DISPPARAMS params = {list.empty() ? nullptr : list.data(), put ? &put_id : nullptr,
                         static_cast<UINT>(count), put ? 1u : 0u};
    Variant out;
    EXCEPINFO info;
    memset(&info, 0, sizeof info);
    UINT bad_arg = 0;
    hr = p_->Invoke(id, IID_NULL, LOCALE_USER_DEFAULT, flags, &params, put ? nullptr : out.get(), &info, &bad_arg);
    SysFreeString(info.bstrSource);
    SysFreeString(info.bstrDescription);
    SysFreeString(info.bstrHelpFile);
    if (FAILED(hr)) {
        last_error_ = hr == DISP_E_EXCEPTION && FAILED(info.scode) ? info.scode : hr;
        return false;
    }
    last_error_ = S_OK;
    if (result) *result = std::move(out);
    return true;
}

bool Dispatch::Get(const wchar_t* name, Variant* out, std::initializer_list<Variant> index) const {
    return Invoke(name, DISPATCH_PROPERTYGET | DISPATCH_METHOD, index.begin(), index.size(), false, out);
}

Variant Dispatch::Get(const wchar_t* name, std::initializer_list<Variant> index) const {
    Variant v;
    Get(name, &v, index);
    return v;
}

Dispatch Dispatch::GetObject(const wchar_t* name, std::initializer_list<Variant> index) const {
    Variant v;
    if (!Get(name, &v, index)) return Dispatch();
    return Dispatch(v.ToDispatch());
}

bool Dispatch::Put(const wchar_t* name, const Variant& value, std::initializer_list<Variant> index) const {
    std::vector<Variant> args(index);
    args.push_back(value);
    // The value is the named DISPID_PROPERTYPUT argument, i.e. first in DISPPARAMS.
    return Invoke(name, DISPATCH_PROPERTYPUT, args.data(), args.size(), true, nullptr);
}

bool Dispatch::Call(const wchar_t* name, std::initializer_list<Variant> args, Variant* result) const {
    return Invoke(name, DISPATCH_METHOD, args.begin(), args.size(), false, result);
}

}  // namespace quavio
