#pragma once

#include <QDialog>

class QTabWidget;

// A modal sheet of pages with OK and Cancel (and Apply only when asked
// for), each page on a tab of its own.
class PropertySheet : public QDialog
{
    Q_OBJECT

public:
    explicit PropertySheet(const QString& caption, QWidget* parent = nullptr, bool withApply = false);

    // The sheet takes the page.
    void AddPage(QWidget* page, const QString& title);
    QTabWidget* Tabs() const { return m_tabs; }

Q_SIGNALS:
    void applied();

private:
    QTabWidget* m_tabs;
};
