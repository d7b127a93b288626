// greeting_contentgen: makes the content the program ships (clip-art,
// backgrounds, greeting pictures, templates and their previews) from the
// text descriptions in content/. The build runs it; a designer can run it by
// hand too:
//
//     greeting_contentgen clipart LIST SVGFOLDER OUTFOLDER
//     greeting_contentgen backgrounds LIST OUTFOLDER
//     greeting_contentgen greetings LIST OUTFOLDER
//     greeting_contentgen templates FOLDER BACKGROUNDLIST OUTFOLDER   (uses OUTFOLDER's pictures)
//     greeting_contentgen sketch OUTFOLDER SVG...      (small renders, for choosing clip-art)
//
// Exits with 1 and the place of the fault on any error in a description.
#include "BackgroundMaker.h"
#include "ClipArtMaker.h"
#include "LetteringMaker.h"
#include "SourceFile.h"
#include "TemplateMaker.h"

#include <QGuiApplication>
#include <cstdio>

namespace {

int Usage()
{
    std::fputs("usage: greeting_contentgen clipart LIST SVGFOLDER OUT | backgrounds LIST OUT |\n"
               "       greetings LIST OUT | templates FOLDER BACKGROUNDLIST OUT | sketch OUT SVG...\n",
               stderr);
    return 2;
}

int Run(const QStringList& args)
{
    if (args.size() < 3)
        return Usage();
    const QString& what = args[1];
    if (what == u"clipart" && args.size() == 5) {
        std::printf("%d clip-art pieces\n", ClipArtMaker::Make(args[2], args[3], args[4]));
    } else if (what == u"backgrounds" && args.size() == 4) {
        std::printf("%d backgrounds\n", BackgroundMaker::Make(args[2], args[3]));
    } else if (what == u"greetings" && args.size() == 4) {
        std::printf("%d greetings\n", LetteringMaker::Make(args[2], args[3]));
    } else if (what == u"templates" && args.size() == 5) {
        std::printf("%d templates\n", TemplateMaker::Make(args[2], args[3], args[4]));
    } else if (what == u"sketch" && args.size() >= 4) {
        ClipArtMaker::Sketch(args.mid(3), args[2]);
    } else {
        return Usage();
    }
    return 0;
}

} // namespace

int main(int argc, char** argv)
{
    // Fonts and pictures need a GUI application, never a display.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    try {
        return Run(app.arguments());
    } catch (const SourceError& error) {
        std::fprintf(stderr, "greeting_contentgen: %s\n", error.what());
        return 1;
    }
}
