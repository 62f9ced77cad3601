// In the builds with the address sanitizer every program of ours checks at its end that it left no memory that nothing
// owns. The desktop libraries below keep a little of their own to the end, which is theirs to free and not ours.

#if defined(__has_feature)
#if __has_feature(address_sanitizer)
extern "C" const char* __lsan_default_suppressions() {
    // The session bus, which the window library opens where a desktop is.
    return "leak:libdbus-1.so\n";
}
#endif
#endif
