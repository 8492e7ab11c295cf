/* Calls into a gauge module and records the stack pointer and callee-saved registers
 * afterwards, so a calling-convention mismatch is reported instead of corrupting the stack.
 *
 * uint32_t host_checked_call(void* fn, const uint32_t* args, uint32_t nargs,
 *                            uint32_t returns_double, HostCallState* state)
 *
 * The arguments are pushed right to left; the callee must pop them (stdcall) and keep EBX,
 * ESI, EDI and EBP. They are loaded with sentinels before the call and read back after it.
 * state: +0 esp before the arguments, +4 esp after the call, +8 ebx, +12 esi, +16 edi,
 *        +20 ebp, +24 double result (when returns_double). Not reentrant.
 */
    .text
    .globl _host_checked_call
_host_checked_call:
    pushl %ebp
    movl %esp, %ebp
    pushl %ebx
    pushl %esi
    pushl %edi
    movl %ebp, saved_ebp
    movl 24(%ebp), %eax
    movl %eax, saved_state
    movl %esp, (%eax)              /* esp before the arguments */
    movl %esp, saved_esp
    movl 20(%ebp), %eax
    movl %eax, saved_double
    movl 16(%ebp), %ecx            /* nargs */
    movl 12(%ebp), %edx            /* args */
1:  testl %ecx, %ecx
    jz 2f
    decl %ecx
    pushl (%edx,%ecx,4)
    jmp 1b
2:  movl 8(%ebp), %eax             /* fn */
    movl $0x5eb05eb0, %ebx
    movl $0x51515151, %esi
    movl $0xd1d1d1d1, %edi
    movl $0xbebebebe, %ebp
    call *%eax
    movl %eax, result_eax
    movl saved_state, %eax
    movl %esp, 4(%eax)
    movl %ebx, 8(%eax)
    movl %esi, 12(%eax)
    movl %edi, 16(%eax)
    movl %ebp, 20(%eax)
    cmpl $0, saved_double
    je 3f
    fstpl 24(%eax)
3:  movl saved_esp, %esp
    movl saved_ebp, %ebp
    movl result_eax, %eax
    popl %edi
    popl %esi
    popl %ebx
    popl %ebp
    ret

    .data
    .align 4
saved_ebp:    .long 0
saved_esp:    .long 0
saved_state:  .long 0
saved_double: .long 0
result_eax:   .long 0
