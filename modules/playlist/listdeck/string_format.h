// StringFormatWrapper: one GDI+ string format, keeping the status of the
// last call (each call is one GDI+ string-format function).
#pragma once
#include <memory>

#include "platform/directui/gdiplus_inc.h"

namespace quavio::listdeck {

// Owns at most one format. Calls that go through Keep record their status and return whether it
// was Ok; the plain getters leave the status alone. ok() therefore speaks of the last recorded
// call, not of whether a format exists: it is true on a fresh object whose format() is still null.
class StringFormatWrapper {
public:
    const Gdiplus::StringFormat* format() const { return format_.get(); }
    Gdiplus::Status status() const { return status_; }
    bool ok() const { return status_ == Gdiplus::Ok; }

    // Memory from Alloc belongs to the GDI+ allocator and must go back through Free, not through
    // delete or free.
    static void* Alloc(size_t size) { return Gdiplus::DllExports::GdipAlloc(size); }
    static void Free(void* p) { Gdiplus::DllExports::GdipFree(p); }
    // The status stays as the last recorded call left it.
    void Delete() { format_.reset(); }
    bool Create(int flags, LANGID language);
    // GDI+ shares its generic formats, so a clone is held and the setters change this copy alone.
    bool GenericDefault() { return CloneOf(Gdiplus::StringFormat::GenericDefault()); }
    bool GenericTypographic() { return CloneOf(Gdiplus::StringFormat::GenericTypographic()); }
    // An empty other has a null format, which gives InvalidParameter and keeps the present format.
    bool CloneFrom(const StringFormatWrapper& other) { return CloneOf(other.format()); }
    // Like the other setters, this records InvalidParameter when no format is held, instead of
    // dereferencing null.
    bool SetFlags(int flags) { return Keep(format_ ? format_->SetFormatFlags(flags) : Gdiplus::InvalidParameter); }
    int Flags() const { return format_ ? format_->GetFormatFlags() : 0; }
    bool SetAlign(Gdiplus::StringAlignment a) { return Keep(format_ ? format_->SetAlignment(a) : Gdiplus::InvalidParameter); }
    // Without a format the getters return a fixed fallback, here Near, which cannot be told from a
    // real setting by the value alone.
    Gdiplus::StringAlignment Align() const { return format_ ? format_->GetAlignment() : Gdiplus::StringAlignmentNear; }
    bool SetLineAlign(Gdiplus::StringAlignment a) {
        return Keep(format_ ? format_->SetLineAlignment(a) : Gdiplus::InvalidParameter);
    }
    Gdiplus::StringAlignment LineAlign() const {
        return format_ ? format_->GetLineAlignment() : Gdiplus::StringAlignmentNear;
    }
    bool SetTrimming(Gdiplus::StringTrimming t) { return Keep(format_ ? format_->SetTrimming(t) : Gdiplus::InvalidParameter); }
    Gdiplus::StringTrimming Trimming() const { return format_ ? format_->GetTrimming() : Gdiplus::StringTrimmingNone; }
    bool SetHotkeyPrefix(Gdiplus::HotkeyPrefix p) {
        return Keep(format_ ? format_->SetHotkeyPrefix(p) : Gdiplus::InvalidParameter);
    }
    Gdiplus::HotkeyPrefix HotkeyPrefix() const { return format_ ? format_->GetHotkeyPrefix() : Gdiplus::HotkeyPrefixNone; }
    bool SetTabStops(float first_offset, int count, const float* stops) {
        return Keep(format_ ? format_->SetTabStops(first_offset, count, stops) : Gdiplus::InvalidParameter);
    }
    int TabStopCount() const { return format_ ? format_->GetTabStopCount() : 0; }
    // Unlike the other readers this one records a status, so it is not const; stops must have room
    // for count values.
    bool TabStops(int count, float* first_offset, float* stops) {
        return Keep(format_ ? format_->GetTabStops(count, first_offset, stops) : Gdiplus::InvalidParameter);
    }
    bool SetDigitSubstitution(LANGID language, Gdiplus::StringDigitSubstitute method) {
        return Keep(format_ ? format_->SetDigitSubstitution(language, method) : Gdiplus::InvalidParameter);
    }
    Gdiplus::StringDigitSubstitute DigitSubstitution() const {
        return format_ ? format_->GetDigitSubstitutionMethod() : Gdiplus::StringDigitSubstituteUser;
    }
    bool SetMeasurableCharacterRanges(int count, const Gdiplus::CharacterRange* ranges) {
        return Keep(format_ ? format_->SetMeasurableCharacterRanges(count, ranges) : Gdiplus::InvalidParameter);
    }
    int MeasurableCharacterRangeCount() const { return format_ ? format_->GetMeasurableCharacterRangeCount() : 0; }

private:
    // A null source is recorded as InvalidParameter.
    bool CloneOf(const Gdiplus::StringFormat* source);
    bool Keep(Gdiplus::Status s) {
        status_ = s;
        return s == Gdiplus::Ok;
    }
    std::unique_ptr<Gdiplus::StringFormat> format_;
    Gdiplus::Status status_ = Gdiplus::Ok;
};

}  // namespace quavio::listdeck
