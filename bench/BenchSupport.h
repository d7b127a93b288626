#pragma once

#include <QImage>

// What the benchmark programs share.
namespace BenchSupport {

// A photo-like picture: smooth ramps with a fine pattern, different per seed.
QImage SamplePhoto(int width, int height, int seed);

// Runs the registered benchmarks inside a headless application (a widget
// application when `widgets` is set); the program folder is the build folder.
int RunBenchmarks(int argc, char** argv, bool widgets);

} // namespace BenchSupport
