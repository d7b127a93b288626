#pragma once

#include "picture/CMetaFile.h"
#include "picture/MetaFilePaintBudget.h"

#include <QBrush>
#include <QColor>
#include <QFont>
#include <QPen>
#include <QPoint>
#include <QRect>
#include <QSize>
#include <QTransform>
#include <optional>
#include <vector>

class CancelFlag;
class MetaFileRecord;
class QPainter;
class QPainterPath;
class QPolygonF;

// Plays the records of a loaded metafile on a painter, as the Windows
// graphics device interface would: an object table of pens, brushes and
// fonts, a device context with its mapping, colours and modes, saved and
// restored on a stack. The metafile's frame (logical units) is stretched over
// (0, 0)-(size); with an empty frame the records draw in their own logical
// units, which is how the frame of a metafile without one is measured.
//
// Every count inside a record is checked against the record; the object
// table, the saved-state stack, the points drawn and the pixels of embedded
// bitmaps have hard limits, past which records are skipped. What the
// records paint is counted (MetaFilePaintBudget), and the play stops once
// they have painted far more than a drawing does, or once `cancel` is set.
class MetaFilePlayer
{
public:
    static constexpr int kMaxSavedStates = 256;
    static constexpr qint64 kMaxPoints = qint64(8) << 20;
    static constexpr qint64 kMaxBitmapPixels = qint64(64) << 20;

    MetaFilePlayer(const CMetaFile& metafile, QRect frame, QSize size, const CancelFlag* cancel = nullptr);
    CMetaFile::Played Play(QPainter& painter);
    // What the records drew, in the picture's units (in logical units when
    // the frame is empty).
    QRectF DrawnBounds() const { return m_drawn; }
    // The pixels the records painted (MetaFilePaintBudget).
    qint64 Painted() const { return m_budget.Painted(); }

private:
    struct Object
    {
        enum class Kind
        {
            Pen,
            Brush,
            Font,
            Other // palettes, regions: they take a slot and do nothing
        };
        Kind kind = Kind::Other;
        QPen pen;
        bool cosmeticPen = false;
        QBrush brush;
        QFont font;
        int escapement = 0; // tenths of a degree, anticlockwise
        int fontHeight = 0;
    };

    struct State
    {
        Object pen;
        Object brush;
        Object font;
        QColor textColor = Qt::black;
        QColor bkColor = Qt::white;
        bool opaqueBackground = true;
        Qt::FillRule fillRule = Qt::OddEvenFill;
        int textAlign = 0;
        int mapMode = 1;
        QPointF windowOrg, windowExt, viewportOrg, viewportExt;
        QPointF position;
    };

    // A point as records store it: y, then x.
    static QPointF PointAt(const MetaFileRecord& r, qsizetype offset);

    void Dispatch(const MetaFileRecord& r);
    void CreateObject(Object object);
    void SelectObject(int index);
    void DeleteObject(int index);
    void SaveState();
    void RestoreState(int which);
    void UpdateTransform();

    Object MakePen(const MetaFileRecord& r) const;
    Object MakeBrush(const MetaFileRecord& r) const;
    Object MakeFont(const MetaFileRecord& r) const;

    // Counts what a record is about to paint (`logical` in the painter's
    // present units); false, and the play stops, once the budget is spent.
    bool AffordFill(const QRectF& logical);
    bool AffordStroke(const QPainterPath& path, const QPen& pen);

    // Drawing with the current pen and brush.
    void StrokeAndFill(const QPainterPath& path, bool fill);
    void NoteDrawn(const QRectF& logical);
    bool CountPoints(qint64 points);
    bool ReadPolygon(const MetaFileRecord& r, qsizetype offset, int count, QPolygonF* polygon);
    void DrawPolygon(const MetaFileRecord& r, bool closed);
    void DrawPolyPolygon(const MetaFileRecord& r);
    void DrawArc(const MetaFileRecord& r, int kind);
    void DrawText(QPointF at, const QByteArray& bytes);
    void DrawBitmap(const MetaFileRecord& r, bool stretch, bool withColorUsage);
    void PatBlt(const MetaFileRecord& r);
    void ClipRect(const MetaFileRecord& r, bool intersect);
    QRectF RectParams(const MetaFileRecord& r, qsizetype offset) const;

    const CMetaFile& m_metafile;
    QRectF m_frame;
    QSizeF m_size;
    QPainter* m_painter = nullptr;
    std::vector<std::optional<Object>> m_objects;
    State m_state;
    std::vector<State> m_saved;
    qint64 m_points = 0;
    qint64 m_bitmapPixels = 0;
    QRectF m_drawn;
    const CancelFlag* m_cancel;
    MetaFilePaintBudget m_budget;
    bool m_overBudget = false;
};
