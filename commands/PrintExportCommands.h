#pragma once

#include "platform/CommandTarget.h"

#include <QObject>

class CQuindleDoc;
class QWidget;
struct ExportChoice;
class ViewHost;

// The design view's print and export commands: Print (with its "How to
// Print" choice), Print Preview, the printable image and the PDF export.
class PrintExportCommands : public QObject, public CommandTarget
{
    Q_OBJECT

public:
    // Dialogs open over `parent`, which owns these commands; `host` (may be
    // null) shows progress and the status texts.
    PrintExportCommands(CQuindleDoc& doc, QWidget* parent, ViewHost* host);

    bool OnCommand(int id) override;
    bool OnUpdateCommand(int id, State& state) override;

    // The export dialog with the picture ("jpg") or PDF ("pdf") kind, then the
    // export. False when cancelled.
    bool ExportCard(const QString& outputType);

private:
    void print();
    void exportAs(const ExportChoice& choice, float factor);

    CQuindleDoc& m_doc;
    QWidget* m_parent;
    ViewHost* m_host;
};
