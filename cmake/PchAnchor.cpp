// Compiles the precompiled header that the interface test suites share.
