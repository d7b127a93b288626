#pragma once

#include <QDockWidget>
#include <QPointer>
#include <QSize>

class PropertiesSink;
class QTabWidget;

// The "Properties" panel: a dock of the main window that holds the
// properties sheet. Until a sheet is given it shows the tips page alone.
class CPropFrame : public QDockWidget
{
    Q_OBJECT

public:
    static constexpr int kBarId = 123;
    // The sizes the panel takes docked at a side, docked at the top or
    // bottom, and floating.
    static constexpr QSize kDockedAtSide{235, 850};
    static constexpr QSize kDockedAcross{225, 300};
    static constexpr QSize kFloating{225, 355};

    explicit CPropFrame(QWidget* parent = nullptr);

    // The panel shows `sheet` from now on (and owns it); `sink` is the side
    // of it the design view fills and applies (none for the tips alone).
    void SetSheet(QWidget* sheet, PropertiesSink* sink = nullptr);
    QWidget* Sheet() const;
    PropertiesSink* Sink() const { return m_sink; }

    QSize sizeHint() const override;

private:
    void applySize();

    QPointer<QWidget> m_sheet;
    PropertiesSink* m_sink = nullptr;
};
