/* Shows the crash the sanitizer run avoids with ASAN_OPTIONS=intercept_tls_get_addr=0: the leak
 * check at exit dies with "Tracer caught signal 11" whenever a library loaded at run time gets its
 * thread-local block 16 bytes past a 4 KiB boundary (for the game that library is the OpenGL
 * driver's LLVM, 24 bytes of thread-locals, first touched by the main thread).
 *
 * This libasan (GCC 12) records such blocks from its __tls_get_addr hook. A block at 16 bytes past
 * a page boundary it takes for one of glibc 2.19, whose 16-byte header held the block's size and
 * start. glibc now gets the block from malloc, so those 16 bytes are AddressSanitizer's own chunk
 * header: the leak check scans "size" bytes from "start", both made of header fields, and faults.
 * Here the allocator is steered so that the block lands there every time:
 *
 *   gcc -shared -fPIC -DTLS_MODULE -o libtls_module.so tls_size_guess.c
 *   gcc -g -fsanitize=address -o tls_size_guess tls_size_guess.c -ldl
 *   export ASAN_OPTIONS=detect_leaks=1:quarantine_size_mb=0:thread_local_quarantine_size_kb=0
 *   ./tls_size_guess                                           (Tracer caught signal 11, exit 1)
 *   ASAN_OPTIONS=$ASAN_OPTIONS:intercept_tls_get_addr=0 ./tls_size_guess          (exit 0)
 */
#ifdef TLS_MODULE

__thread char block[24];
void* touch(void) { return block; }

#else

#include <dlfcn.h>
#include <stdint.h>
#include <stdio.h>
#include <stdlib.h>

static void* kept[1 << 16];

int main(void)
{
    void* module = dlopen("./libtls_module.so", RTLD_NOW);
    if (!module) {
        fprintf(stderr, "%s\n", dlerror());
        return 2;
    }
    void* (*touch)(void) = (void* (*)(void))dlsym(module, "touch");
    /* Take chunks of the block's size until one sits 16 bytes past a page boundary, and give
     * that one back: without quarantine the next malloc of this size, glibc's block, gets it. */
    for (size_t i = 0; i < sizeof kept / sizeof kept[0]; ++i) {
        void* p = malloc(24);
        if (((uintptr_t)p & 4095) == 16) {
            free(p);
            break;
        }
        kept[i] = p;
    }
    printf("thread-local block at %p\n", touch());
    return 0;
}

#endif
