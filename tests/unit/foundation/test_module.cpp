// A stand-in module: Chinese-named stdcall exports, one that pops fewer
// arguments than callers push, and one with the C convention (pops none).
#include <stdint.h>
#include <string.h>

namespace {
char g_record[64];
}

extern "C" {

int32_t __stdcall AddThree(int32_t a, int32_t b, int32_t c) { return a + b * 10 + c * 100; }

int32_t __stdcall RecordText(const char* text) {
    strncpy(g_record, text ? text : "", sizeof(g_record) - 1);
    return static_cast<int32_t>(strlen(g_record));
}

// Declared with one argument; callers that push three leave two behind.
int32_t __stdcall PopsOne(int32_t a) { return a * 2; }

int32_t __cdecl PopsNone(int32_t a, int32_t b) { return a - b; }

const char* __stdcall LastRecord() { return g_record; }
}
