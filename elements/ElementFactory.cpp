/*
 * Maps class names and drawing tools to element constructors through one table. The three lookups
 * scan it from the top and stop at the first match, by name or by kind. Names lead to default
 * constructors and tools to the constructors that take two points, so a class needs a row here
 * before it can be made either way.
 */
#include "elements/ElementFactory.h"

#include "elements/CBkgImage.h"
#include "elements/CBtImage.h"
#include "elements/CCalloutBL.h"
#include "elements/CCalloutBR.h"
#include "elements/CCircle.h"
#include "elements/CClosedCurve.h"
#include "elements/CFreehandLine.h"
#include "elements/CLine.h"
#include "elements/CRectRound.h"
#include "elements/CRectangle.h"
#include "elements/CRhombus.h"
#include "elements/CShapeArrow.h"
#include "elements/CShapeExplosion.h"
#include "elements/CShapeHeart.h"
#include "elements/CShapeMoon.h"
#include "elements/CShapeSmile.h"
#include "elements/CShapeStar.h"
#include "elements/CShapeSun.h"
#include "elements/CText.h"
#include "elements/CTriangle.h"

#include <functional>

namespace {

// One row of the table: the name and the kind are the two search keys, and the two functions are
// the two ways to construct the class.
struct ElementClass
{
    const char* name;
    quint16 kind;
    std::function<ElementPtr()> create;
    std::function<ElementPtr(QPoint, QPoint)> draw; // empty: not made by a drag
};

template <class T> ElementPtr make()
{
    return std::make_shared<T>();
}
template <class T> ElementPtr makeFrom(QPoint a, QPoint b)
{
    return std::make_shared<T>(a, b);
}

// The table is built on the first call and shared by all later ones; C++ makes that initialisation
// happen once even when threads race for it.
const std::vector<ElementClass>& classes()
{
    // Names and kinds are each unique here, so the order of the rows does not affect a lookup. An
    // empty last field leaves draw without a target.
    static const std::vector<ElementClass> table = {
        {"CLine", Kind::Line, make<CLine>, makeFrom<CLine>},
        {"CRectangle", Kind::Rectangle, make<CRectangle>, makeFrom<CRectangle>},
        {"CCircle", Kind::Circle, make<CCircle>, makeFrom<CCircle>},
        {"CRhombus", Kind::Rhombus, make<CRhombus>, makeFrom<CRhombus>},
        {"CRectRound", Kind::RectRound, make<CRectRound>, makeFrom<CRectRound>},
        {"CTriangle", Kind::Triangle, make<CTriangle>, makeFrom<CTriangle>},
        {"CFreehandLine", Kind::FreehandLine, make<CFreehandLine>, {}},
        {"CText", Kind::Text, make<CText>, makeFrom<CText>},
        {"CBtImage", Kind::Picture, make<CBtImage>, {}},
        {"CClosedCurve", Kind::ClosedCurve, make<CClosedCurve>, {}},
        {"CBkgImage", Kind::Background, make<CBkgImage>, {}},
        {"CCalloutBL", Kind::CalloutBL, make<CCalloutBL>, makeFrom<CCalloutBL>},
        {"CCalloutBR", Kind::CalloutBR, make<CCalloutBR>, makeFrom<CCalloutBR>},
        {"CShapeHeart", Kind::Heart, make<CShapeHeart>, makeFrom<CShapeHeart>},
        {"CShapeSmile", Kind::Smile, make<CShapeSmile>, makeFrom<CShapeSmile>},
        {"CShapeStar", Kind::Star, make<CShapeStar>, makeFrom<CShapeStar>},
        {"CShapeExplosion", Kind::Explosion, make<CShapeExplosion>, makeFrom<CShapeExplosion>},
        {"CShapeMoon", Kind::Moon, make<CShapeMoon>, makeFrom<CShapeMoon>},
        {"CShapeArrow", Kind::Arrow, make<CShapeArrow>, makeFrom<CShapeArrow>},
        {"CShapeSun", Kind::Sun, make<CShapeSun>, makeFrom<CShapeSun>},
        // The base class is registered like its kinds: a card may hold one
        // (it draws nothing), and it keeps the unknown kind.
        {"CElement", Kind::Unknown, make<CElement>, {}},
    };
    return table;
}

} // namespace

namespace ElementFactory {

ElementPtr CreateByClassName(const QByteArray& className)
{
    // The comparison is exact and case-sensitive, so "ctext" or an empty name falls through to the
    // null result, which callers must check for.
    for (const ElementClass& c : classes()) {
        if (className == c.name)
            return c.create();
    }
    return nullptr;
}

quint16 KindOfClass(const QByteArray& className)
{
    for (const ElementClass& c : classes()) {
        if (className == c.name)
            return c.kind;
    }
    // A registered "CElement" gives this same value, so the result alone does not tell it from an
    // unregistered name.
    return Kind::Unknown;
}

ElementPtr CreateForTool(quint16 tool, QPoint a, QPoint b)
{
    for (const ElementClass& c : classes()) {
        // Testing draw avoids calling an empty std::function, which would throw. Tool 207 makes a
        // CShapeStar from the two points; tool 114 matches the CFreehandLine row but has no draw,
        // so the result is null, as it is for 100, which has no row.
        if (c.kind == tool && c.draw)
            return c.draw(a, b);
    }
    return nullptr;
}

} // namespace ElementFactory
