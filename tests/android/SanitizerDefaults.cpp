// Only in sanitizer builds. The Java VM allocates for the life of the process and never frees on
// exit, so its own allocations are kept out of the leak report: a leak whose innermost frames are in
// the VM's libraries is the VM's. Recording only the innermost frames keeps a leak of ours (whose
// innermost frames are our code or the C++ library, even when a native method was called from Java)
// from being matched through the VM frames further out.
extern "C" const char* __asan_default_options() {
    return "malloc_context_size=3";
}

extern "C" const char* __lsan_default_suppressions() {
    return "leak:libjvm.so\nleak:libjava.so\nleak:libjli.so\nleak:libzip.so\nleak:libnio.so\nleak:libnet."
           "so\n";
}
