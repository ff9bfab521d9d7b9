#include "common/callthunk.h"

// quavio_call_thunk(fn, args, count, imbalance_out): the saved stack pointer is
// kept in EDI, which every conforming callee preserves.
extern "C" int32_t __cdecl quavio_call_thunk(const void* fn, const int32_t* args, int32_t count,
                                             int32_t* imbalance);

__asm__(
    ".text\n"
    ".globl _quavio_call_thunk\n"
    "_quavio_call_thunk:\n"
    "    pushl %ebp\n"
    "    movl %esp, %ebp\n"
    "    pushl %esi\n"
    "    pushl %edi\n"
    "    pushl %ebx\n"
    "    movl 12(%ebp), %esi\n"
    "    movl 16(%ebp), %ecx\n"
    "    movl %esp, %edi\n"
    "1:  testl %ecx, %ecx\n"
    "    jle 2f\n"
    "    decl %ecx\n"
    "    pushl (%esi,%ecx,4)\n"
    "    jmp 1b\n"
    "2:  call *8(%ebp)\n"
    "    movl %edi, %ecx\n"
    "    subl %esp, %ecx\n"
    "    movl %edi, %esp\n"
    "    movl 20(%ebp), %edx\n"
    "    testl %edx, %edx\n"
    "    je 3f\n"
    "    movl %ecx, (%edx)\n"
    "3:  popl %ebx\n"
    "    popl %edi\n"
    "    popl %esi\n"
    "    popl %ebp\n"
    "    ret\n");

namespace quavio {

int32_t CallStdcall(const void* fn, const int32_t* args, int count, int32_t* imbalance) {
    if (!fn) return 0;
    if (count < 0) count = 0;
    return quavio_call_thunk(fn, args, count, imbalance);
}

}  // namespace quavio
