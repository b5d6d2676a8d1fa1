// Mesa's software GL and the X/EGL loaders leak at exit from code LeakSanitizer
// cannot name; the kit's own leaks would show in the other test programs.
extern "C" const char* __asan_default_options() { return "detect_leaks=0"; }
