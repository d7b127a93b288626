#pragma once

#include <QPointer>
#include <QWidget>

class CQuindleDoc;

// Stands in the design view's pane until the design view itself is there:
// the grey desk with the page of the current section on it, in the section's
// background colour, at the view's first zoom. It edits nothing.
class PagePlaceholderView : public QWidget
{
    Q_OBJECT

public:
    explicit PagePlaceholderView(CQuindleDoc& doc, QWidget* parent = nullptr);

    // The page's rectangle in the pane, in pixels.
    QRect PageRect() const;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QPointer<CQuindleDoc> m_doc;
};

// Stands in a ruler's pane until the rulers are there: the plain pane.
class RulerPlaceholder : public QWidget
{
    Q_OBJECT

public:
    RulerPlaceholder(Qt::Orientation orientation, QWidget* parent = nullptr);
    Qt::Orientation Orientation() const { return m_orientation; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    Qt::Orientation m_orientation;
};
