// The probe is written in assembly so that nothing but the callee moves the
// stack pointer between the call and the measurement: it keeps the stack
// pointer of the call site in EBX, which the callee must preserve, and
// compares it with the stack pointer after the return.
#include "StackProbe.h"

asm(R"(
    .text
    .globl _StackProbeCall
    .def _StackProbeCall; .scl 2; .type 32; .endef
_StackProbeCall:
    pushl %ebp
    movl %esp, %ebp
    pushl %ebx
    pushl %esi
    pushl %edi
    movl 16(%ebp), %ecx      # argBytes
    subl %ecx, %esp
    andl $-16, %esp          # the callee may expect an aligned stack
    movl %esp, %edi
    movl 12(%ebp), %esi      # args
    cld
    rep movsb                # arguments in place at the stack pointer
    movl %esp, %ebx          # stack pointer at the call
    call *8(%ebp)
    movl 20(%ebp), %ecx
    movl %eax, (%ecx)        # *returned = EAX
    movl %esp, %eax
    subl %ebx, %eax          # bytes the callee removed
    leal -12(%ebp), %esp
    popl %edi
    popl %esi
    popl %ebx
    popl %ebp
    ret
)");
