#pragma once

#include <QPointer>
#include <QWidget>

class CQuindleDoc;

// The top-left corner of a card window: names the section being shown.
class CParentView00 : public QWidget
{
    Q_OBJECT

public:
    explicit CParentView00(CQuindleDoc& doc, QWidget* parent = nullptr);

    // Remembers the section (1 to 4) and repaints.
    void SetSection(int section);
    int Section() const { return m_section; }
    // What the pane shows: the section's name, empty for no section.
    QString Text() const;

    QSize sizeHint() const override { return QSize(130, 50); }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QPointer<CQuindleDoc> m_doc;
    int m_section = 0;
};
