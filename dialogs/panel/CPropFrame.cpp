/*
 * Looks after the dock's content and its size. The constructor puts in a tab widget with the tips
 * page, and SetSheet replaces it with another sheet and its sink. A change of dock area or of the
 * floating state runs applySize, which chooses among the same three sizes that sizeHint reports.
 */
#include "dialogs/panel/CPropFrame.h"

#include "dialogs/panel/CPropBlank.h"

#include <QMainWindow>
#include <QTabWidget>

CPropFrame::CPropFrame(QWidget* parent) : QDockWidget(QStringLiteral("Properties"), parent)
{
    setObjectName(QString::number(kBarId));
    setAllowedAreas(Qt::AllDockWidgetAreas);
    setFeatures(QDockWidget::DockWidgetClosable | QDockWidget::DockWidgetMovable |
                QDockWidget::DockWidgetFloatable);

    auto* sheet = new QTabWidget;
    sheet->addTab(new CPropBlank, CPropBlank::Title());
    SetSheet(sheet);

    connect(this, &QDockWidget::dockLocationChanged, this, [this] { applySize(); });
    connect(this, &QDockWidget::topLevelChanged, this, [this] { applySize(); });
}

void CPropFrame::SetSheet(QWidget* sheet, PropertiesSink* sink)
{
    QWidget* old = widget();
    setWidget(sheet);
    m_sheet = sheet;
    m_sink = sink;
    // The old sheet is deleted only once the event loop runs, so a call coming from inside it can
    // still return. Setting the sheet already shown must not delete it.
    if (old && old != sheet)
        old->deleteLater();
}

QWidget* CPropFrame::Sheet() const
{
    return m_sheet;
}

QSize CPropFrame::sizeHint() const
{
    if (isFloating())
        return kFloating;
    auto* main = qobject_cast<QMainWindow*>(parentWidget());
    const Qt::DockWidgetArea area =
        main ? main->dockWidgetArea(const_cast<CPropFrame*>(this)) : Qt::RightDockWidgetArea;
    return (area == Qt::TopDockWidgetArea || area == Qt::BottomDockWidgetArea) ? kDockedAcross
                                                                               : kDockedAtSide;
}

void CPropFrame::applySize()
{
    if (isFloating()) {
        resize(kFloating);
        return;
    }
    auto* main = qobject_cast<QMainWindow*>(parentWidget());
    if (!main)
        return;
    const Qt::DockWidgetArea area = main->dockWidgetArea(this);
    // Only the size across the dock's edge is asked for: a height of 300 at the top or bottom, a
    // width of 235 at a side. The main window's layout settles the other one.
    if (area == Qt::TopDockWidgetArea || area == Qt::BottomDockWidgetArea)
        main->resizeDocks({this}, {kDockedAcross.height()}, Qt::Vertical);
    else
        main->resizeDocks({this}, {kDockedAtSide.width()}, Qt::Horizontal);
}
