/* Preloaded into sanitizer test runs only: keeps every shared library mapped until the process
 * ends, so that the leak checker can name the OpenGL driver that the window loads and unloads
 * (it otherwise reports the driver's own allocations as "<unknown module>", which no suppression
 * can match).
 *   gcc -shared -fPIC -o keep_libraries.so keep_libraries.c
 *   LD_PRELOAD=$PWD/keep_libraries.so ASAN_OPTIONS=verify_asan_link_order=0 \
 *   LSAN_OPTIONS=suppressions=<tree>/tests/sanitizer/lsan.supp:print_suppressions=0 ctest
 */
int dlclose(void* handle)
{
    (void)handle;
    return 0;
}
