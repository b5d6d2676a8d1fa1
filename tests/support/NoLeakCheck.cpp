// Mesa's software GL leaks a little at exit from code LeakSanitizer cannot
// name, so the programs that open GL run without leak detection.
extern "C" const char* __asan_default_options() { return "detect_leaks=0"; }
