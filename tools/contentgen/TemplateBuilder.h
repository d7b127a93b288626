#pragma once

#include "SourceFile.h"
#include "elements/CElement.h"

#include <QHash>
#include <QImage>
#include <QString>
#include <memory>

class CQuindleDoc;

// Builds one template card from its description (content/templates/*.card):
//
//     card fold=quarter-side sheet=letter
//     section 1 color=#fffaf2 background="Confetti"
//       greeting "Happy Birthday - Party" y=300 w=360
//       picture "Birthday and Party/Balloon Bunch" cx=212 y=40 h=220
//       text "For someone special" y=420 h=40 font="EB Garamond" size=14 italic color=#7a4e2d
//       shape heart rect=180,480,245,530 fill=#e25581 fill2=#f7a8c4 style=28
//       line rect=60,400,365,400 color=#c59b3c width=2
//
// Positions are card units (1/100 inch) from the section's top-left corner;
// every element stays inside the printable border, 35 units in from the edges.
// An element is placed by rect=left,top,right,bottom, or by x= or cx= (its
// centre) with w=, and y= or cy= with h=; without x and cx it is centred
// across the section, without y and cy down it. A picture without w or h
// keeps its proportions. Every element takes rotation=, opacity= and
// shadow=#colour with shadowalpha=, shadowdx= and shadowdy=.
//
// Pictures come from the content already made beside the program: picture
// names a clip-art piece (Graphics/<theme>/<name>.png), greeting a greeting
// picture; background= names a section background of
// content/backgrounds.txt, drawn for the section's own proportions. A picture takes tint=#colour
// to draw line art in the card's own colour, and border= with borderwidth=.
class TemplateBuilder
{
public:
    // `backgrounds`: the backgrounds' descriptions by name, drawn afresh in
    // each section's proportions.
    TemplateBuilder(const QString& contentFolder, const QHash<QString, SourceEntry>& backgrounds);
    ~TemplateBuilder();

    // The card the entries describe. Throws SourceError.
    std::unique_ptr<CQuindleDoc> Build(const QList<SourceEntry>& entries);

private:
    void Card(const SourceEntry& entry);
    void Section(const SourceEntry& entry);
    void AddText(const SourceEntry& entry);
    void AddShape(const SourceEntry& entry);
    void AddLine(const SourceEntry& entry);
    void AddPicture(const SourceEntry& entry, const QString& file);

    // The element's rectangle on the page, from the placing options; a
    // picture passes its own proportions (width / height) for a missing side.
    CardRect Place(const SourceEntry& entry, double aspect = 0) const;
    // Rotation, opacity and shadow, which every kind takes.
    void SetCommon(CElement& element, const SourceEntry& entry) const;
    // Adds the element on top; a fault when it leaves the printable border.
    void Append(const SourceEntry& entry, const ElementPtr& element);
    QImage LoadPicture(const SourceEntry& entry, const QString& file);

    QString m_contentFolder;
    const QHash<QString, SourceEntry>& m_backgrounds;
    std::unique_ptr<CQuindleDoc> m_doc;
    int m_section = 0;
    QHash<QString, QImage> m_pictures; // pictures already loaded, by file
};
