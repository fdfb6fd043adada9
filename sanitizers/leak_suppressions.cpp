// Leaks of libraries outside the suite that the leak checker of the
// sanitizer builds must not report as ours. fontconfig (2.14 on Debian 12)
// loses a few hundred bytes while it parses its configuration files, the
// first time a process looks a font up (the PDF printer does); no pointer
// of ours ever holds that memory. Linked into every target of a
// GESTIVA_SANITIZE build; the leak checker calls it at start.

extern "C" const char* __lsan_default_suppressions();

extern "C" const char* __lsan_default_suppressions() { return "leak:libfontconfig.so\n"; }
