// The process-wide set-up of a fuzzer that builds widgets: a QApplication on the offscreen
// platform, created before the first input.
#include <QApplication>

#include <cstdlib>

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    setenv("QT_QPA_PLATFORM", "offscreen", 1);
    // Qt may take its own options out of the arguments; libFuzzer's stay untouched this way.
    static int argc = 1;
    static char name[] = "fuzzer";
    static char* argv[] = {name, nullptr};
    static QApplication application(argc, argv);
    return 0;
}

// Fontconfig keeps the patterns of the font database until FcFini, which Qt never calls: they
// are no leak of ours.
extern "C" const char* __lsan_default_suppressions() {
    return "leak:libfontconfig.so\n";
}
