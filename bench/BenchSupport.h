#pragma once

#include <QImage>

class CQuindleDoc;

// What the benchmark programs share.
namespace BenchSupport {

// A photo-like picture: smooth ramps with a fine pattern, different per seed.
QImage SamplePhoto(int width, int height, int seed);

// The benchmarks' quarter-fold letter card: two 2000 x 1500 photos and
// `shapes` rectangles, ellipses, stars, texts and hearts over the four
// sections, with fills, hatches, shadows and turns.
void FillSampleCard(CQuindleDoc& doc, int shapes);

// Runs the registered benchmarks inside a headless application (a widget
// application when `widgets` is set); the program folder is the build folder.
int RunBenchmarks(int argc, char** argv, bool widgets);

} // namespace BenchSupport
