// The source the test programs' shared precompiled headers are built with
// (tests/CMakeLists.txt); it has nothing of its own.
